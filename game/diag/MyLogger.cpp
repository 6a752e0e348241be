/*
 * Appends time-stamped lines to a log file, opening and closing it within each Write, so no file
 * handle or other state is kept between calls. File system errors come back as false from Write
 * and are ignored by ClearLog.
 */
#include "game/diag/MyLogger.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

namespace {

std::string inDataFolder(const char* name) {
    return engine::Paths::join(engine::Paths::dataDir(), name);
}

}  // namespace

std::string MyLogger::TimeStamp(float seconds) {
    char buf[32];
    // Seven digits also decide the notation: 10000000 becomes "1e+07", then "1E+07".
    auto r = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::general,
                           kTimeStampDigits);
    std::string text(buf, r.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';  // general format writes its exponent as "E+07"
    }
    return text;
}

bool MyLogger::Write(const std::string& str) {
    std::error_code ec;
    fs::create_directories(inDataFolder(kLogFolder), ec);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (ec) return false;
    float now = engine::Engine::exists() ? static_cast<float>(engine::Engine::get().realtime()) : 0.f;
    std::ofstream out(inDataFolder(kLogFile), std::ios::binary | std::ios::app);
    if (!out) return false;
    out << TimeStamp(now) << kSeparator << str << '\n';
    // Forces the data out now, so that a failed write shows in the stream state returned below.
    out.flush();
    return static_cast<bool>(out);
}

void MyLogger::ClearLog() {
    std::error_code ec;
    if (!fs::is_directory(inDataFolder(kLogFolder), ec)) return;
    const std::string file = inDataFolder(kLogFile);
    if (fs::is_regular_file(file, ec)) fs::remove(file, ec);
}
