/*
 * Turns a level into a background solver job and the finished job's plan into hint steps. Ask
 * starts the job, Answer is called until it returns a value, and Forget drops the job. No value
 * means still working or nothing asked; an empty list means there is no hint to give.
 */
#include "app/SolverHints.h"

#include <sstream>

#include "engine/platform/Paths.h"
#include "game/level/PlayedLevel.h"

namespace app {

std::string SolverHints::Program;

void SolverHints::Ask(int32_t level, int32_t character) {
    Forget();
    SolveJobRequest req;
    req.program = Program;
    // A level played from its text (a test play, one of the player's own) is solved from that
    // text; a numbered one from its file.
    if (PlayedLevel::Custom() && PlayedLevel::Text) req.levelText = *PlayedLevel::Text;
    else req.levelFile = engine::Paths::join(engine::Paths::assetDir(), std::to_string(level) + ".txt");
    req.character = character;
    req.seconds = kSeconds;
    req.jobs = kJobs;
    job_ = std::make_unique<SolveJob>();
    std::string problem;
    // A failed start is remembered, so Answer gives an empty list instead of leaving the menu
    // waiting.
    failed_ = !job_->start(req, problem);
}

std::optional<std::vector<HintStep>> SolverHints::Answer() {
    if (!job_) return std::nullopt;
    if (failed_) return std::vector<HintStep>();
    if (wait_) job_->wait();
    else job_->poll();
    // In the background mode the job moves on only through the poll above, so Answer has to be
    // called repeatedly.
    if (job_->running()) return std::nullopt;
    if (job_->state() != SolveJob::State::Won) return std::vector<HintStep>();
    return stepsOf(job_->plan());
}

void SolverHints::Forget() {
    job_.reset();  // a running solver is stopped
    failed_ = false;
}

std::vector<HintStep> SolverHints::stepsOf(const std::vector<std::string>& plan) {
    using Kind = HintStep::Kind;
    std::vector<HintStep> steps;
    for (const std::string& line : plan) {
        // Drops a trailing comment; without a '#', find gives npos and the whole line is kept.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string op, arg;
        words >> op >> arg;
        int count = 1;
        // Only directions carry a count: "R 3" gives 3, "R" and "R 0" give 1, and "wait 0.5" stays
        // at 1.
        if (op == "L" || op == "R" || op == "U" || op == "D") count = arg.empty() ? 1 : std::max(1, std::stoi(arg));
        std::optional<Kind> kind;
        if (op == "L") kind = Kind::Left;
        else if (op == "R") kind = Kind::Right;
        else if (op == "U") kind = Kind::Up;
        else if (op == "D") kind = Kind::Down;
        else if (op == "face") kind = arg == "L" ? Kind::FaceLeft : Kind::FaceRight;
        else if (op == "dig") kind = Kind::Dig;
        else if (op == "bomb") kind = Kind::Bomb;
        else if (op == "switch") kind = Kind::Switch;
        else if (op == "wait") kind = Kind::Wait;
        // Lines with an unknown first word, and blank ones, add no step.
        if (kind) steps.push_back({*kind, count});
    }
    return steps;
}

}  // namespace app
