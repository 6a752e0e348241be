/*
 * Plays solver moves in a running headless session and reads the result back as a SolverState.
 * begin() has to succeed before play(), since it creates the feed through which input enters the
 * game. The move methods advance the game only through frame(), which queues the input, runs one
 * session frame and counts it. Between moves look() gathers the grid, the player and the scene
 * objects into a Snapshot, from which state() derives the key, the possible moves and the
 * estimates. The grid, the gold count and the player are static members of the level classes, so
 * they are shared by the whole process.
 */
#include "app/SolverPlay.h"

#include <cmath>
#include <sstream>

#include "app/ScriptFeeder.h"
#include "app/SolverMap.h"
#include "app/Systems.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/physics/CharacterController.h"
#include "game/enemy/Enemy.h"
#include "game/level/CubeControl.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/Gold.h"
#include "game/levelctl/LevelController.h"
#include "game/player/CharContr.h"
#include "game/player/Dynamite.h"
#include "game/player/Mine.h"
#include "game/player/MyBombs.h"
#include "game/player/Weapon.h"

namespace app {
namespace {

// The widgets the moves press, as input scripts name them.
const char* const kDigButton = "Canvas/PlayButtoms/Kopai";
const char* const kBombButton = "Canvas/PlayButtoms/BombButton";
const char* const kSwitchButton = "Canvas/PlayButtoms/BombButton/SwitchWeapon";

// Play turns this into whole frames: 30 at 60 frames a second.
constexpr double kWaitSeconds = 0.5;
constexpr int kTurnFrames = 8;      // a half turn takes four; a margin
constexpr int kStallFrames = 3;     // frames without moving before a walk counts as stopped
constexpr float kFacing = 0.99f;    // how straight the character must face a side to act on it
// Roots are visited at depth 0 and an object at depth 3 is still examined, but its children are
// not.
constexpr int kObjectDepth = 3;     // released contents sit this close to the top of the scene

// FNV-1a over the bytes of the values added.
class Hasher {
public:
    // Hashes the object's raw bytes, so a type given here must have no padding and no pointers, or
    // equal states could get different keys. The order of the calls matters too.
    template <class T>
    void add(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

// An empty optional, a place the grid has no character for, is neither walkable nor diggable, so
// no move is offered into it.
bool walkable(std::optional<char32_t> c) { return c && (*c == U's' || IsWhiteSpace(*c)); }

// A cell the dig can take: not open, not stone, lava, cracked stone or standing spikes.
bool diggable(std::optional<char32_t> c) {
    return c && !walkable(c) && *c != U'X' && *c != U'L' && *c != U'Z' && *c != U'p';
}

Options optionsFor(const SolverStart& s) {
    Options o;
    o.headless = true;
    o.level = s.level;
    o.character = s.character;
    o.assets = s.assets;
    o.dataDir = s.dataDir;
    o.fps = s.fps;
    return o;
}

// Both the live feed and scriptText go through this mapping, so the text of an input names the
// same widget or axis that was used in play. The value counts for the axes only; a click ignores
// it.
ScriptEvent eventFor(const SolverInput& in) {
    ScriptEvent ev;
    switch (in.what) {
        case SolverInput::AxisHorizontal:
        case SolverInput::AxisVertical:
            ev.kind = ScriptEvent::Kind::Axis;
            ev.name = in.what == SolverInput::AxisHorizontal ? "Horizontal" : "Vertical";
            ev.value = static_cast<float>(in.value);
            break;
        case SolverInput::Dig:
            ev.kind = ScriptEvent::Kind::Click;
            ev.name = kDigButton;
            break;
        case SolverInput::Bomb:
            ev.kind = ScriptEvent::Kind::Click;
            ev.name = kBombButton;
            break;
        default:
            ev.kind = ScriptEvent::Kind::Click;
            ev.name = kSwitchButton;
            break;
    }
    return ev;
}

// The pointer leads into the caller's vector and is good only as long as that vector is.
const engine::TraceValue* field(const std::vector<engine::TraceField>& fields, const char* key) {
    for (const engine::TraceField& f : fields) {
        if (f.key == key) return &f.value;
    }
    return nullptr;
}

// The type is tested first because std::get throws when the variant holds something else. A
// missing key or a value that is not a string counts as no match.
bool fieldIs(const std::vector<engine::TraceField>& fields, const char* key, const char* text) {
    const engine::TraceValue* v = field(fields, key);
    return v && std::holds_alternative<std::string>(*v) && std::get<std::string>(*v) == text;
}

}  // namespace

// Puts the moves' input into the frame, at the input phase, where a script's lines go.
class SolverPlay::Feed : public engine::EngineSystem {
public:
    explicit Feed(engine::ScriptedAdvertService& ads) : ads_(ads) {}
    void queue(const SolverInput& in) { pending_.push_back(eventFor(in)); }
    // Applies the events in the order they were queued, then empties the list so that each one
    // acts in a single frame.
    void inputPhase() override {
        for (const ScriptEvent& ev : pending_) applyScriptEvent(ev, ads_);
        pending_.clear();
    }

private:
    engine::ScriptedAdvertService& ads_;
    std::vector<ScriptEvent> pending_;
};

// The game at a decision point, as the search reads it.
struct SolverPlay::Snapshot {
    // Stays false when there is no player; the other fields then keep their defaults and must not
    // be read as a position in the level.
    bool ok = false;
    GridPos cell;
    engine::Vec3 position{0.f};
    bool onStairs = false;
    int bombs = 0;          // in hand
    int burning = 0;        // bombs whose fuse burns
    bool dynamite = false;  // in hand or burning
    int slots = 0;
    bool inFlight = false;   // something will change without any input: a fuse, a collapse, a death
    bool enemies = false;
    bool bombsToFind = false;     // pickups and hidden bombs still in the level
    bool dynamiteToFind = false;
    std::vector<GridPos> gold;
    std::vector<GridPos> dynamiteLying;
    // Hash of what look() read. Equal keys are meant to stand for the same situation, so whatever
    // changes the course of play belongs in it.
    uint64_t key = 0;
};

SolverPlay::SolverPlay(const SolverStart& start) : start_(start), session_(optionsFor(start)) {}

// The sink installed by begin() captures this, so it must be gone before the object is.
SolverPlay::~SolverPlay() { engine::Trace::setSink({}); }

std::optional<std::string> SolverPlay::begin() {
    // The run tells nothing (no trace, no error stream): the search hears the game through its
    // own trace sink, set before the level starts so the first frame's events reach it.
    engine::Trace::setSink([this](std::string_view ev, const std::vector<engine::TraceField>& f) {
        // Only the first win message sets the time; later ones would move winTime_ past the real
        // moment of the win.
        if (ev == "menu" && fieldIs(f, "state", "Win") && !won_) {
            won_ = true;
            winTime_ = engine::Engine::get().time();
        }
        if (ev == "die" && fieldIs(f, "who", "player")) dead_ = true;
    });
    if (auto problem = session_.begin(nullptr, nullptr)) return problem;
    feed_ = std::make_unique<Feed>(session_.scriptedAdverts());
    // The loop below stops with frame_ at 11. Inputs are stamped frame_ + 1, so the first move's
    // input lands on frame 12, unless settle() has to run more frames for a fall.
    session_.systems().addFirst(feed_.get());
    while (frame_ < kFirstMoveFrame - 1) frame(0, 0);
    if (!LevelGenerator::LoadProblem.empty()) return LevelGenerator::LoadProblem;
    if (!player()) return std::string("the level scene has no player");
    settle();  // a character that starts over a gap falls first
    fed_.clear();
    return std::nullopt;
}

// Null when the level has no player object or the object has no CharContr; play() and look() test
// for this before using it.
CharContr* SolverPlay::player() const {
    engine::GameObject* p = LevelController::player.get();
    return p ? p->getComponent<CharContr>() : nullptr;
}

int SolverPlay::goldLeft() const { return LevelController::GoldNeed; }

// Stamped with the frame about to run, since frame() raises frame_ only after the session has run
// it. The input goes both to the game and to fed_, the record that play() reports.
void SolverPlay::feed(SolverInput::What what, int value) {
    const SolverInput in{frame_ + 1, what, static_cast<int8_t>(value)};
    fed_.push_back(in);
    feed_->queue(in);
}

// An axis is sent only when its value changes, so holding right for twenty frames makes one input,
// and the axis stays held across moves until a later frame asks for another value. Axis changes
// are queued before the press, so a button pressed with (0, 0) acts after the stick is let go.
void SolverPlay::frame(int horizontal, int vertical, std::optional<SolverInput::What> press) {
    if (horizontal != axisH_) feed(SolverInput::AxisHorizontal, axisH_ = horizontal);
    if (vertical != axisV_) feed(SolverInput::AxisVertical, axisV_ = vertical);
    if (press) feed(*press, 0);
    session_.runFrame(session_.frameTime());
    ++frame_;
}

// --- the moves -----------------------------------------------------------------------------

MoveReport SolverPlay::play(SolverMove move) {
    fed_.clear();
    const int from = frame_;
    bool turned = false;
    const int side = moveSide(move);
    // After a win or a death the move runs no frames, and the report carries 0 frames and the
    // unchanged state.
    if (!over() && player()) {
        switch (move) {
            case SolverMove::Left:
            case SolverMove::Right:
                walk(side);
                break;
            case SolverMove::Up:
                climb(1);
                break;
            case SolverMove::Down:
                climb(-1);
                break;
            case SolverMove::DigLeft:
            case SolverMove::DigRight:
                turned = faceTowards(side);
                dig(side);
                break;
            case SolverMove::BombLeft:
            case SolverMove::BombRight:
                turned = faceTowards(side);
                bomb(side);
                break;
            case SolverMove::Switch:
                frame(0, 0, SolverInput::Switch);
                break;
            case SolverMove::Wait:
                for (int n = 0; n < static_cast<int>(kWaitSeconds * start_.fps) && !over(); ++n) frame(0, 0);
                break;
        }
    }
    MoveReport r;
    r.state = state();
    r.played = {move, turned, frame_ - from, LevelController::GoldNeed};
    // The loop below copies up to this capped count, so it never goes past kMaxMoveInputs entries.
    r.inputCount = static_cast<uint8_t>(std::min<size_t>(fed_.size(), kMaxMoveInputs));
    for (int i = 0; i < r.inputCount; ++i) r.inputs[i] = fed_[static_cast<size_t>(i)];
    return r;
}

// Grid columns and world x share one unit, so the target is simply the next column number. The
// loop has a limit of four seconds of frames, in case the character neither arrives nor stalls.
void SolverPlay::walk(int side) {
    CharContr* c = player();
    const float step = c->MoveSpeed / static_cast<float>(start_.fps);
    const float target = static_cast<float>(c->MyPosition().x + side);
    int still = 0;
    for (int n = 0; n < 4 * start_.fps && !over(); ++n) {
        const float x = c->gameObject()->position().x;
        // Stop in the frame that comes closest to the centre of the cell.
        if (std::fabs(x + static_cast<float>(side) * step - target) >= std::fabs(x - target)) break;
        frame(side, 0);
        // A single still frame is not enough to give up, as movement may start late; kStallFrames
        // of them in a row end the walk, and any real movement resets the count.
        if (std::fabs(c->gameObject()->position().x - x) > 1e-4f) still = 0;
        else if (++still >= kStallFrames) break;
    }
    settle();
}

void SolverPlay::climb(int dir) {
    CharContr* c = player();
    const float step = c->MoveSpeed / static_cast<float>(start_.fps);
    // Rows grow downwards while world y grows upwards, so row r lies at y = -r. From row 5,
    // climbing up (dir 1) aims at -4 and climbing down (dir -1) at -6.
    const float target = -static_cast<float>(c->MyPosition().y - dir);
    int still = 0;
    for (int n = 0; n < 4 * start_.fps && !over(); ++n) {
        const float y = c->gameObject()->position().y;
        if (std::fabs(y + static_cast<float>(dir) * step - target) >= std::fabs(y - target)) break;
        frame(0, dir);
        if (std::fabs(c->gameObject()->position().y - y) > 1e-4f) still = 0;
        else if (++still >= kStallFrames) break;
    }
    settle();
}

// Until the character stands: on the ground, or held by a ladder.
void SolverPlay::settle() {
    // Tests before running a frame, so a character already standing costs nothing and keeps its
    // axis held. Otherwise frames with both axes released follow, for ten seconds at most.
    for (int n = 0; n < 10 * start_.fps && !over(); ++n) {
        CharContr* c = player();
        engine::CharacterController* body = c->ch_contr.get();
        if (c->CollisionWithStairs > 0 || (body && body->isGrounded())) return;
        frame(0, 0);
    }
}

// Returns whether any frame was spent on turning, which planLines later shows as a "face" line. A
// character already facing the side runs no frame here. The loop gives up after kTurnFrames, and
// the caller presses its button either way.
bool SolverPlay::faceTowards(int side) {
    CharContr* c = player();
    bool turned = false;
    for (int n = 0; n < kTurnFrames && !over(); ++n) {
        // The x part of the forward vector times the side is the cosine of the angle to that side;
        // above 0.99 means within about 8 degrees.
        if (c->gameObject()->forward().x * static_cast<float>(side) > kFacing) break;
        frame(side, 0);
        turned = true;
    }
    return turned;
}

void SolverPlay::dig(int side) {
    const GridPos at = player()->MyPosition();
    // The wait below ends on any change of this cell, whatever it becomes, so the old character is
    // kept for comparison. A dig that changes nothing ends after one second of frames.
    const std::optional<char32_t> before = GridCharAt(LevelGenerator::cubes, at.x + side, at.y);
    frame(0, 0, SolverInput::Dig);
    // The strike comes a swing after the press (later if a swing is still going on); the cell
    // is gone a frame after it.
    for (int n = 0; n < start_.fps && !over(); ++n) {
        if (GridCharAt(LevelGenerator::cubes, at.x + side, at.y) != before) break;
        frame(0, 0);
    }
}

// The side is not needed here, because faceTowards() has already turned the character.
void SolverPlay::bomb(int /*side*/) {
    auto inHand = [this] {
        int n = 0;
        for (const MyBombs& b : player()->listMyBombs) n += b.count;
        return n;
    };
    const int before = inHand();
    frame(0, 0, SolverInput::Bomb);
    // The bomb is down once the total over all slots drops below the count before the press; the
    // wait is limited to one second of frames.
    for (int n = 0; n < start_.fps && !over() && inHand() >= before; ++n) frame(0, 0);
}

// --- reading the game back -------------------------------------------------------------------

SolverPlay::Snapshot SolverPlay::look() const {
    Snapshot s;
    CharContr* c = player();
    if (!c) return s;
    s.ok = true;
    s.cell = c->MyPosition();
    s.position = c->gameObject()->position();
    s.onStairs = c->CollisionWithStairs > 0;
    Hasher h;
    const GridRows& rows = LevelGenerator::cubes;
    // The row break added after each row keeps grids apart that hold the same characters split
    // into rows differently.
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t col = 0; col < rows[r].size(); ++col) {
            const char32_t ch = rows[r][col];
            h.add(ch);
            if (ch == U'G') s.gold.push_back({static_cast<int32_t>(col), static_cast<int32_t>(r)});
            s.dynamiteToFind = s.dynamiteToFind || ch == U'I' || ch == U'Y';
            s.bombsToFind = s.bombsToFind || ch == U'I' || ch == U'Y' || ch == U'J' || ch == U'M' || ch == U'C';
        }
        h.add(U'\n');
    }
    // Facing is reduced to right, left or neither, so that slight differences in angle do not make
    // new states: 0.98 gives 1 and 0.3 gives 0. Likewise the cell is hashed but the exact position
    // is not.
    const float facing = c->gameObject()->forward().x;
    h.add(s.cell);
    h.add(static_cast<int8_t>(facing > 0.5f ? 1 : facing < -0.5f ? -1 : 0));
    h.add(s.onStairs);
    h.add(LevelController::GoldNeed);
    for (const MyBombs& b : c->listMyBombs) {
        h.add(b.type);
        h.add(b.count);
        s.bombs += b.count;
        s.dynamite = s.dynamite || b.type == TypeMine::JustDynamite;
    }
    s.slots = static_cast<int>(c->listMyBombs.size());
    // The selected bomb is part of the state, since the same bombs in hand play differently with
    // another one chosen.
    h.add(MyBombs::iUseBomb);
    if (engine::Animator* anim = c->ch_anim.get()) h.add(anim->stateIndex());

    // Released contents: gold, pickups, enemies and burning bombs, all near the top of the scene.
    engine::Scene& scene = engine::Engine::get().activeScene();
    // Takes itself as its first argument because a lambda cannot name itself. An object of a known
    // kind is recorded and its children are skipped; other objects are searched further down. The
    // letter hashed first keeps the kinds apart when they share a cell.
    auto visit = [&](auto&& self, engine::GameObject* o, int depth) -> void {
        if (!o->activeInHierarchy()) return;
        if (Enemy* e = o->getComponent<Enemy>()) {
            h.add('e');
            h.add(e->Type);
            h.add(e->MyPosition());
            h.add(e->iWillBeeDie);
            s.enemies = true;
            s.inFlight = s.inFlight || e->iWillBeeDie;
            return;
        }
        // A placed bomb makes the state in flight and counts as burning, not as in hand. Burning
        // dynamite still sets s.dynamite, since its blast can yet open cracked stone.
        if (Mine* m = o->getComponent<Mine>()) {
            h.add('m');
            h.add(GridPosOf(o->position()));
            s.inFlight = true;
            ++s.burning;
            s.dynamite = s.dynamite || dynamic_cast<Dynamite*>(m) != nullptr;
            return;
        }
        if (o->getComponent<Gold>()) {
            h.add('g');
            // Joins the pieces still hidden in the grid, so s.gold holds both kinds for the map
            // and the proof.
            s.gold.push_back(GridPosOf(o->position()));
            h.add(s.gold.back());
            return;
        }
        if (Weapon* w = o->getComponent<Weapon>()) {
            h.add('w');
            h.add(GridPosOf(o->position()));
            s.bombsToFind = true;
            if (w->typeOfBomb == TypeMine::JustDynamite) {
                s.dynamiteToFind = true;
                s.dynamiteLying.push_back(GridPosOf(o->position()));
            }
            return;
        }
        if (depth >= kObjectDepth) return;
        for (size_t i = 0; i < o->childCount(); ++i) self(self, o->child(i), depth + 1);
    };
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        engine::GameObject* root = scene.root(i);
        // Level cells are not hashed again, as their characters are in the key already; they only
        // tell whether one is about to go.
        if (CubeControl* cell = root->getComponent<CubeControl>()) {
            s.inFlight = s.inFlight || cell->ILongDestroid || cell->IwillBeDestroed;
            continue;
        }
        // The player's state was hashed above, and the canvas holds no level contents.
        if (root->getComponent<CharContr>() || root->tag() == "Canvas") continue;
        visit(visit, root, 0);
    }
    // Something on its way: the state is that moment's, not one to meet again later.
    if (s.inFlight) h.add(frame_);
    s.key = h.value();
    return s;
}

// Offers moves by what the neighbouring cells hold and does not promise that they succeed. An open
// cell to the left gives Left, and BombLeft if a bomb is in hand; a diggable one gives DigLeft;
// stone gives nothing.
SolverMoveSet SolverPlay::movesFromHere(const Snapshot& s) const {
    if (over() || !s.ok) return 0;
    const GridRows& rows = LevelGenerator::cubes;
    auto at = [&](int dx, int dy) { return GridCharAt(rows, s.cell.x + dx, s.cell.y + dy); };
    SolverMoveSet set = 0;
    for (int side : {-1, 1}) {
        const bool left = side < 0;
        if (walkable(at(side, 0))) set |= moveBit(left ? SolverMove::Left : SolverMove::Right);
        if (diggable(at(side, 0))) set |= moveBit(left ? SolverMove::DigLeft : SolverMove::DigRight);
        if (s.bombs > 0 && walkable(at(side, 0))) set |= moveBit(left ? SolverMove::BombLeft : SolverMove::BombRight);
    }
    // Up a ladder, or over its top into the open (where a gold piece may wait).
    if (s.onStairs && walkable(at(0, -1))) set |= moveBit(SolverMove::Up);
    if (s.onStairs && walkable(at(0, 1))) set |= moveBit(SolverMove::Down);
    // With fewer than two slots there is no other bomb to switch to.
    if (s.slots >= 2) set |= moveBit(SolverMove::Switch);
    // Waiting is offered only where something can change by itself; elsewhere it would lead back
    // to the same situation.
    if (s.inFlight || s.enemies) set |= moveBit(SolverMove::Wait);
    return set;
}

SolverState SolverPlay::state() {
    const Snapshot s = look();
    SolverState st;
    st.key = s.key;
    st.frame = frame_;
    // The engine clock runs on after the win, so a won state reports the time noted by the trace
    // sink.
    st.seconds = static_cast<float>(won_ ? winTime_ : engine::Engine::get().time());
    st.goldLeft = LevelController::GoldNeed;
    st.col = s.cell.x;
    st.row = s.cell.y;
    st.won = won_;
    st.dead = dead_;
    st.moves = movesFromHere(s);
    // A finished game or a missing player needs no estimates, so guide, bound and hopeless keep
    // their defaults.
    if (over() || !s.ok) return st;
    MapInput map;
    map.rows = &LevelGenerator::cubes;
    map.player = s.position;
    map.gold = s.gold;
    map.bombs = s.bombs + s.burning;  // a burning bomb's blast is coming
    map.dynamite = s.dynamite;
    map.bombsToFind = s.bombsToFind;
    map.dynamiteToFind = s.dynamiteToFind;
    map.cellsPerSecond = player()->MoveSpeed;
    map.fps = start_.fps;
    st.guide = guideSeconds(map);
    st.bound = boundFrames(map);
    // One piece that can never be reached is enough to give up the state, because the win needs
    // the gold count at 0.
    st.hopeless = !proveUnreachableGold({&LevelGenerator::cubes, s.cell, s.gold, s.dynamite, s.dynamiteLying}).empty();
    return st;
}

// Runs the same proof as state(), but keeps the reasons instead of a yes or no. Without a player
// the gold list is empty and so is the result.
std::vector<ProofFinding> SolverPlay::unreachableGold() {
    const Snapshot s = look();
    return proveUnreachableGold({&LevelGenerator::cubes, s.cell, s.gold, s.dynamite, s.dynamiteLying});
}

// The frame number is not part of the text, so a caller that writes a script has to place the line
// by in.frame itself.
std::string SolverPlay::scriptText(const SolverInput& in) {
    const ScriptEvent ev = eventFor(in);
    if (ev.kind == ScriptEvent::Kind::Axis) return "axis " + ev.name + " " + std::to_string(in.value);
    return "click " + ev.name;
}

}  // namespace app
