// Keeps SDL's video subsystem, and with it the X display connection, open for the whole test
// run. Windows come and go with every test; without this, the display and Mesa's driver (with
// the libraries it brings in) would be unloaded and loaded again each time. At exit the leak
// checker of the sanitizer build can then name the system libraries behind the allocations it
// reports, which tests/sanitizer/lsan.supp suppresses by name.

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class KeepDisplay : public ::testing::Environment {
public:
    void SetUp() override { open_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    void TearDown() override {}  // left open until the process ends, on purpose

private:
    bool open_ = false;
};

const auto* const kKeepDisplay = ::testing::AddGlobalTestEnvironment(new KeepDisplay);

}  // namespace
