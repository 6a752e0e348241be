#pragma once
// The level menu's hint service (game/levelctl/LevelHints.h) as the application provides it:
// the level solver, in a process of its own (SolveJob), on the level's file in the asset folder,
// for a few seconds. In the window game it works in the background while the menu waits; in the
// headless driver its answer is waited for at once, so that a run plays the same, frame for
// frame, however long the solver takes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SolveJob.h"
#include "game/levelctl/LevelHints.h"

namespace app {

class SolverHints : public HintService {
public:
    static constexpr double kSeconds = 5.0;
    static constexpr int kJobs = 2;
    // The grubdelve executable the solver runs as; empty: this process's own.
    static std::string Program;

    explicit SolverHints(bool waitForAnswer) : wait_(waitForAnswer) {}

    void Ask(int32_t level, int32_t character) override;
    std::optional<std::vector<HintStep>> Answer() override;
    void Forget() override;

    // The moves of the solver's plan lines ("R 3", "face L", "dig", "wait 0.5").
    static std::vector<HintStep> stepsOf(const std::vector<std::string>& plan);

private:
    bool wait_;
    bool failed_ = false;
    std::unique_ptr<SolveJob> job_;
};

}  // namespace app
