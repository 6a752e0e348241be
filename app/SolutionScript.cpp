/*
 * Turns a solver's inputs into the text of a timed input script, and checks by a real headless run
 * that such a script wins. timedLines stamps each input with frameTime, and solutionScript puts
 * the header and plan in front of those lines as comments. checkScript plays a script in a
 * throwaway data folder, collects the trace in memory and hands it to judgeTrace, which needs
 * nothing but the trace text.
 */
#include "app/SolutionScript.h"

#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Headless.h"
#include "app/Options.h"

namespace app {
namespace {

// A fresh folder under the system's temporary folder, removed with this object.
class FreshFolder {
public:
    FreshFolder() {
        // mkdtemp fills in the XXXXXX in place, so pattern then holds the real name. When it fails
        // path_ stays empty, which checkScript tests for and the destructor skips.
        std::string pattern = (std::filesystem::temp_directory_path() / "grubdelve-check-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~FreshFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

std::string frameTime(int frame, int fps) {
    // Widened before the multiplication, which would overflow an int after a few thousand frames.
    // Frame 13 at 60 fps gives 13000000 / 60 = 216666, written 0.216666. The zero padding matters:
    // frame 1 gives 16666 and must read 0.016666, not 0.16666.
    const long long micro = static_cast<long long>(frame) * 1000000 / fps;
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%06lld", micro / 1000000, micro % 1000000);
    return text;
}

std::vector<std::string> timedLines(const std::vector<SolverInput>& inputs, int endFrame, int fps) {
    std::vector<std::string> lines;
    for (const SolverInput& in : inputs) lines.push_back(frameTime(in.frame, fps) + " " + SolverPlay::scriptText(in));
    // Nothing a line does in the frame of the win can change it: the gold is taken earlier in
    // that frame, in its physics step. The line only makes the run last past the save.
    lines.push_back(frameTime(endFrame, fps) + " axis Horizontal 0");
    return lines;
}

std::string solutionScript(const std::vector<std::string>& header, const std::vector<std::string>& plan,
                           const std::vector<std::string>& timed) {
    std::string out;
    for (const std::string& h : header) out += "# " + h + "\n";
    for (const std::string& p : plan) out += "#> " + p + "\n";
    for (const std::string& t : timed) out += t + "\n";
    return out;
}

ScriptVerdict judgeTrace(const std::string& trace) {
    ScriptVerdict v;
    std::istringstream lines(trace);
    std::string line;
    std::optional<long> winFrame;
    bool goldGone = false;
    bool saved = false;
    std::optional<std::string> death;
    std::optional<long> goldLeft;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // Parsed without exceptions: a line that is not JSON comes back as discarded and is passed
        // over.
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object()) continue;
        const std::string ev = e.value("ev", "");
        const long frame = e.value("frame", 0L);
        if (ev == "menu" && e.value("state", "") == "Win" && !winFrame) {
            winFrame = frame;
            v.seconds = e.value("t", 0.0);
        } else if (ev == "gold") {
            goldLeft = e.value("need", -1L);
            // Stays true once set; a zero count in frame 1 or before does not set it.
            goldGone = goldGone || (*goldLeft == 0 && frame > 1);
        } else if (ev == "save" && winFrame && frame >= *winFrame && e.value("OpenLevels", 0) >= 2) {
            // Needs the win line earlier in the trace, so a save made before the win proves
            // nothing.
            saved = true;
        } else if (ev == "die" && e.value("who", "") == "player" && !death) {
            death = "dies at " + std::to_string(e.value("t", 0.0)) + " s in cell (" + std::to_string(e.value("col", 0)) +
                    ", " + std::to_string(e.value("row", 0)) + ")";
        }
    }
    // A death anywhere in the trace spoils the win, even one after the win menu.
    v.won = winFrame && goldGone && saved && !death;
    char text[64];
    std::snprintf(text, sizeof text, "wins at %.2f s", v.seconds);
    // Without a win, the first death is told rather than the gold count; "?" means that no gold
    // line was seen.
    if (v.won) v.text = text;
    else if (death) v.text = *death;
    else v.text = "no win: " + (goldLeft ? std::to_string(*goldLeft) : std::string("?")) + " gold left";
    return v;
}

ScriptVerdict checkScript(const SolverStart& start, const std::string& script) {
    // Lives until the function returns, so the folder is there for the whole run and is removed on
    // each way out.
    FreshFolder data;
    if (data.path().empty()) return {false, 0.0, "no temporary folder for the check"};
    Options o;
    o.headless = true;
    o.level = start.level;
    o.character = start.character;
    o.assets = start.assets;
    o.dataDir = data.path();
    o.fps = start.fps;
    o.script = script;
    o.trace = "-";
    std::ostringstream trace;
    std::ostringstream err;
    if (runHeadless(o, trace, err) != 0) return {false, 0.0, "the headless run failed: " + err.str()};
    return judgeTrace(trace.str());
}

}  // namespace app
