/*
 * Takes one level through the solver and turns the result into text and an exit code. The
 * arguments are parsed and the level text is checked before anything is created on disk. The level
 * then gets its place in a SolverStart, which the search, the printed replay command and the final
 * check of the script share. While the search runs, Ctrl+C only sets a flag handed to it. Its
 * outcome picks the report: a failure, a proof that no win exists, the best partial play, or a win
 * that is written out and played again.
 */
#include "app/SolveTool.h"

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/LevelSolver.h"
#include "app/Options.h"
#include "app/SolutionScript.h"
#include "engine/platform/AssetFiles.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const char* const kUsage = "usage: grubdelve level solve FILE [--char N] [--seconds S] [--jobs N] [--out SCRIPT]\n";
constexpr int kMaxJobs = 64;

// Written by the signal handler and given to the solver as its cancel flag. There is one for the
// whole process, so searches have to run one after another.
std::atomic<bool> gInterrupted{false};

extern "C" void onInterrupt(int) { gInterrupted = true; }

// Ctrl+C stops the search, which then reports what it knows; the old handler comes back after.
class InterruptScope {
public:
    InterruptScope() {
        // Cleared before the handler goes in: an interrupt left from an earlier search must not
        // stop this one, and clearing it afterwards could lose a Ctrl+C that had just arrived.
        gInterrupted = false;
        struct sigaction sa {};
        sa.sa_handler = onInterrupt;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &old_);
    }
    ~InterruptScope() { sigaction(SIGINT, &old_, nullptr); }

private:
    struct sigaction old_ {};
};

struct Request {
    std::string file;
    std::optional<int> character;
    double seconds = 120.0;
    int jobs = 1;
    std::string out;
};

int usage(std::ostream& err, const std::string& problem) {
    err << "grubdelve level solve: " << problem << "\n" << kUsage;
    return 2;
}

// Returns the complaint, or nullopt when the words are good; on a complaint `r` may be half
// filled. Each option steps over its own value, so in "7.txt --jobs 4" the 4 is not taken for a
// second file, and a value may itself begin with a dash. A repeated option keeps its last value.
std::optional<std::string> parse(const std::vector<std::string>& args, Request& r) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string v = hasValue ? args[i + 1] : "";
        if (a == "--char") {
            int n = 0;
            if (!hasValue || !parseWhole(v, n) || n < 0 || n > 2) return "--char needs a character number: 0, 1 or 2";
            r.character = n;
            ++i;
        } else if (a == "--seconds") {
            if (!hasValue || !parseReal(v, r.seconds) || r.seconds <= 0.0 || r.seconds > kMaxRunSeconds)
                return "--seconds needs a number of seconds above 0";
            ++i;
        } else if (a == "--jobs") {
            if (!hasValue || !parseWhole(v, r.jobs) || r.jobs < 1 || r.jobs > kMaxJobs)
                return "--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs);
            ++i;
        } else if (a == "--out") {
            if (!hasValue || v.empty()) return "--out needs a file name";
            r.out = v;
            ++i;
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option " + a;
        } else if (r.file.empty()) {
            r.file = a;
        } else {
            return "one level FILE at a time";
        }
    }
    // An empty name counts as not given, so an empty argument ends here too.
    if (r.file.empty()) return "which level FILE?";
    return std::nullopt;
}

// A folder of the solver's own, removed with this object.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "grubdelve-solve-XXXXXX").string();
        // mkdtemp replaces the X's in the string's own buffer. On failure path_ stays empty, which
        // the caller must test before using the folder.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Scratch() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Nine digits at most, so that std::stoi in placeLevel cannot overflow an int.
bool isLevelNumber(const std::string& s) {
    return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

// Reads and checks the level as the game reads it; its problems are printed as level check
// prints them.
bool readable(const std::string& file, std::ostream& err) {
    std::string why;
    // One byte more than the limit is asked for, so that a file over it can be told from one
    // exactly at it.
    std::optional<std::string> bytes = engine::AssetFiles::source().read(file, kMaxLevelBytes + 1, &why);
    std::vector<LevelProblem> problems;
    if (!bytes) {
        problems.push_back(UnreadableLevelFile(why));
    } else {
        // A letter counts as known when CubeControl has a cube for it, so the check follows the
        // game's own table.
        problems = ParseLevelText(*bytes, [](char32_t c) { return CubeControl::CubeFromLetter(c).has_value(); }).problems;
    }
    SortAndCapProblems(problems);
    for (const LevelProblem& p : problems) err << p.Text(file) << "\n";
    return problems.empty();
}

// Where the game finds the level: N.txt is level N of its folder, any other name level 1 of a
// copy in `scratch`.
bool placeLevel(const std::string& file, const std::string& scratch, SolverStart& start, std::ostream& err) {
    const fs::path p(file);
    // For example, levels/12.txt becomes level 12 with assets "levels", and a bare 12.txt uses the
    // current folder. The file is then played where it lies, without a copy.
    if (isLevelNumber(p.stem().string()) && p.extension() == ".txt") {
        start.level = std::stoi(p.stem().string());
        start.assets = p.has_parent_path() ? p.parent_path().string() : ".";
        return true;
    }
    std::error_code ec;
    const fs::path staged = fs::path(scratch) / "levels";
    // A failure here is not tested by itself: without the folder the copy below fails as well, and
    // that error is the one reported.
    fs::create_directories(staged, ec);
    fs::copy_file(p, staged / "1.txt", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        err << "grubdelve level solve: cannot copy " << file << ": " << ec.message() << "\n";
        return false;
    }
    start.level = 1;
    start.assets = staged.string();
    return true;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

void printPlan(const SolveResult& r, int fps, std::ostream& out) {
    for (const std::string& line : planLines(r.play, r.goldTotal, fps)) out << "#> " << line << "\n";
}

// The headless run that plays the script; a level played from a copy is named by its folder
// as the player would lay it out.
std::string runCommand(const Request& req, const SolverStart& s, const std::string& script, bool copied) {
    // The scratch folder is gone once the tool ends, so for a copied level the command shows the
    // placeholder DIR instead of a path that no longer exists.
    std::string c = "grubdelve --headless --level " + std::to_string(s.level) + " --assets " +
                    (copied ? std::string("DIR") : s.assets);
    if (s.character) c += " --char " + std::to_string(*s.character);
    c += " --script " + script;
    if (copied) c += " (DIR holding a copy of " + req.file + " as 1.txt)";
    return c;
}

int reportFound(const Request& req, const SolverStart& start, const SolveResult& r, bool copied, std::ostream& out,
                std::ostream& err) {
    const std::string script = req.out.empty() ? fs::path(req.file).stem().string() + ".solution.txt" : req.out;
    const double length = r.playSeconds;
    const std::vector<std::string> header = {
        "Level " + req.file + ", won in " + seconds(length) + " s of play by this plan, which grubdelve level solve found.",
        "Play it: " + runCommand(req, start, fs::path(script).filename().string(), copied)};
    {
        // The inner block closes the stream, which flushes the script to disk before checkScript
        // opens it.
        std::ofstream f(script, std::ios::trunc);
        f << solutionScript(header, planLines(r.play, r.goldTotal, start.fps), timedLines(r.inputs, r.frames, start.fps));
        if (!f) {
            err << "grubdelve level solve: cannot write " << script << "\n";
            return 2;
        }
    }
    // The win counts only if the written file wins when played by itself. When it does not, the
    // exit code is 2 and the script stays on disk.
    const ScriptVerdict v = checkScript(start, script);
    if (!v.won) {
        err << "grubdelve level solve: " << req.file << ": the play found did not win when " << script
            << " was played from a fresh data folder: " << v.text << "\n";
        return 2;
    }
    out << req.file << ": a win in " << seconds(length) << " s of play, " << r.play.size() << " moves (" << r.states
        << " states tried in " << seconds(r.seconds) << " s, the first win after " << seconds(r.firstWin) << " s)\n";
    printPlan(r, start.fps, out);
    out << "written to " << script << "; checked from a fresh data folder: " << runCommand(req, start, script, copied)
        << " " << v.text << "\n";
    return 0;
}

void showProgress(const SolveProgress& p, bool terminal, std::ostream& err) {
    // SolveJob::readProgress reads this wording back from the solver's error stream, so the two
    // must change together. Each report is flushed at once for that reader.
    char line[160];
    std::snprintf(line, sizeof line, "solve: %ld states, gold %d of %d, %.1f s%s", p.states, p.bestGold, p.goldTotal,
                  p.seconds, p.found ? ", a win found, looking for a quicker one" : "");
    // The carriage return goes back to the line's start and the escape sequence erases to its end,
    // so a shorter report leaves no tail of a longer one.
    if (terminal) err << "\r" << line << "\x1b[K" << std::flush;
    else err << line << "\n" << std::flush;
}

}  // namespace

int solveToolMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Request req;
    if (auto problem = parse(args, req)) return usage(err, *problem);
    if (!readable(req.file, err)) return 2;
    Scratch scratch;
    if (scratch.path().empty()) {
        err << "grubdelve level solve: no temporary folder to play in\n";
        return 2;
    }
    SolveOptions o;
    if (!placeLevel(req.file, scratch.path(), o.start, err)) return 2;
    o.start.character = req.character;
    // Inside the scratch folder, so that what the searched games store is removed with it.
    o.start.dataDir = (fs::path(scratch.path()) / "data").string();
    o.seconds = req.seconds;
    o.jobs = req.jobs;
    o.cancel = &gInterrupted;
    // isatty speaks only for descriptor 2, so any stream other than std::cerr gets plain lines.
    const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO);
    double lastLine = 0.0;
    o.progress = [&](const SolveProgress& p) {
        // Off a terminal, reports at 0.4, 1.1, 1.9 and 2.2 s print only those at 1.1 and 2.2, each
        // at least a second after the last one printed.
        if (!terminal && p.seconds - lastLine < 1.0) return;
        lastLine = p.seconds;
        showProgress(p, terminal, err);
    };
    SolveResult r;
    {
        // The scope ends with the search, so during the report and the script check Ctrl+C acts as
        // it did before.
        InterruptScope ctrlC;
        r = solveLevel(o);
    }
    if (terminal) err << "\n";
    switch (r.outcome) {
        case SolveResult::Outcome::Broken:
            err << "grubdelve level solve: " << req.file << ": " << r.problem << "\n";
            return 2;
        case SolveResult::Outcome::Unwinnable:
            out << req.file << " cannot be won:\n";
            for (const ProofFinding& f : r.proof) out << "  " << f.why << "\n";
            return 3;
        case SolveResult::Outcome::NotFound:
            out << req.file << ": no win found: the search stopped because " << r.stopped << " (" << r.states
                << " states tried in " << seconds(r.seconds) << " s).";
            if (r.goldTotal == 0) {  // stopped before the game had started: no play to show
                out << "\n";
                return 1;
            }
            out << " The most gold taken: " << r.bestGold << " of " << r.goldTotal << ", by this play of "
                << seconds(r.playSeconds) << " s:\n";
            printPlan(r, o.start.fps, out);
            return 1;
        case SolveResult::Outcome::Found:
            break;
    }
    // Assets that begin with the scratch path mean placeLevel made a copy; rfind from position 0
    // is a starts-with test.
    return reportFound(req, o.start, r, o.start.assets.rfind(scratch.path(), 0) == 0, out, err);
}

}  // namespace app
