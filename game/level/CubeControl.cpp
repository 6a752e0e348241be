#include "game/level/CubeControl.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/LevelController.h"
#include "game/player/Mine.h"
#include "game/scenery/BackdropCover.h"
#include "game/scenery/CubeVievControl.h"
#include "game/sound/AudioController.h"

namespace {

// Moves a child out to the cell's parent where it stands, so it outlives the cell.
void MoveOut(engine::GameObject* child, engine::GameObject* cell) {
    if (child) child->setParent(cell->parent(), true);
}

// Sets off the explosive that the first child of a released bomb holder carries.
void Detonate(engine::GameObject* holder) {
    engine::GameObject* bomb = holder->childCount() ? holder->child(0) : nullptr;
    if (Mine* explosive = bomb ? bomb->getComponent<Mine>() : nullptr) explosive->Detonate();
}

engine::ParticleSystem* EffectOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::ParticleSystem>() : nullptr;
}
}  // namespace

std::vector<engine::Ref<CubeControl>> CubeControl::WaitForDestroy;

// (round(x), -round(y)) of the world position, halves to the even integer.
GridPos CubeControl::CubePosition() const { return GridPosOf(gameObject()->position()); }

void CubeControl::start() {
    // The frame update only destroys a doomed cell; until then the cell is left out of it.
    setWantsUpdate(IwillBeDestroed);
    CubePos = CubePosition();
    if (!IwillBeDestroed) {
        inCover_ = true;
        BackdropCover::CellStands(CubePos);
    }
    if (TypeCube == Gold_G) {
        LevelController::GoldNeed += 1;
        if (engine::Text* label = LevelController::labelGoldNeed.get()) {
            label->setText(std::to_string(LevelController::GoldNeed));
        }
        engine::Trace::emit("gold", {{"need", LevelController::GoldNeed}});
    }
}

void CubeControl::update() {
    if (IwillBeDestroed) engine::destroy(gameObject());
}

engine::CapsuleCollider* CubeControl::Trigger() const {
    return gameObject()->getComponent<engine::CapsuleCollider>();
}

void CubeControl::onTriggerEnter(engine::Collider& other) {
    if (TypeCube == BrokenDirt_T && other.gameObject()->tag() == "Player") StartLongDestroy();
}

void CubeControl::TryDestroyMe(bool dynamite) {
    if (Doom(dynamite) && TypeCube != Mine_M) FindNoneCube(false);
}

bool CubeControl::Doom(bool dynamite) {
    if (IwillBeDestroed) return false;
    if (TypeCube == DontDestroy_X || TypeCube == Lava_L) return false;
    if (TypeCube == BrokenDontDestroy_Z && !dynamite) return false;

    engine::GameObject* self = gameObject();
    if (engine::GameObject* effect = self->find(kDestroyEffectChild)) {
        MoveOut(effect, self);
        if (auto* particles = EffectOf(effect)) particles->play();
        engine::destroy(effect, kEffectLifetime);
    }
    MoveOut(self->find(kBackdropChild), self);

    IwillBeDestroed = true;
    LeaveCover();
    setWantsUpdate(true);
    if (WaitForDestroy.empty()) PlayBrickSound();
    WaitForDestroy.push_back(this);
    if (!LevelGenerator::NowIsGenerateGraph) {
        if (LevelGenerator* grid = LevelGenerator::_LevelGenerator.get())
            grid->StartGenerateGraph();
    }
    ReleaseContent();
    return true;
}

void CubeControl::ReleaseContent() {
    engine::GameObject* self = gameObject();
    switch (TypeCube) {
        case Gold_G:
        case Stairs_S:
        case JustBombWeapon_J:
        case Ships_P:
        case JustDynamiteWeapon_I:
        case Enemy_E:
        case EnemyBomb_B:
        case Mine_M:
        case Dynamite_Y:
            if (engine::GameObject* content = self->childCount() ? self->child(0) : nullptr) {
                if (!content->activeSelf()) content->setActive(true);
                if (TypeCube == Mine_M || TypeCube == Dynamite_Y) Detonate(content);
                MoveOut(content, self);
            }
            break;
        case Flame_F:
            if (engine::GameObject* flame = self->find(kFlameChild)) {
                flame->setActive(true);
                MoveOut(flame, self);
            }
            break;
        case GrasWithBomb_C:
            if (engine::GameObject* bomb = self->find(kHeldBombChild)) {
                bomb->setActive(true);
                Detonate(bomb);
                MoveOut(bomb, self);
            }
            break;
        case BrokenDirt_T:
            if (auto* trigger = Trigger()) trigger->setEnabled(false);
            break;
        default:
            break;
    }
}

void CubeControl::PlayBrickSound() {
    // "Bricks1" or "Bricks2" with equal chance, on the shared sound player.
    const std::string name = "Bricks" + std::to_string(engine::Random::range(1, 3));
    if (AudioController* audio = AudioController::_AudioController.get()) {
        audio->PlaySound(name, kBrickVolume, kBrickPriority, gameObject()->position());  // heard from the cell
    }
}

void CubeControl::PlayCrackSound() {
    // The name starts with the Cyrillic capital letter Es (U+0421), as the clip table has it.
    if (auto* audio = gameObject()->getComponent<AudioController>()) {
        audio->PlaySound("\u0421rack", kCrackVolume, kCrackPriority);
    }
}

CubeControl* CubeControl::Neighbour(int look) const {
    // Up, down, left and right in the cell's own frame: a cell turned face-up has its up and
    // down out of the level's plane, where no cell is.
    static const engine::Vec3 kLooks[kLookCount] = {
        {0.f, 1.f, 0.f}, {0.f, -1.f, 0.f}, {-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}};
    engine::GameObject* self = gameObject();
    const engine::Vec3 dir = glm::normalize(self->transformDirection(kLooks[look]));
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(self->position(), dir, kNeighbourRay, hit)) return nullptr;
    engine::GameObject* other = hit.gameObject();
    return other ? other->getComponent<CubeControl>() : nullptr;
}

// The opening of hidden neighbours spreads from cell to cell depth first: each opened
// neighbour looks at its own four neighbours before the cell that opened it looks at its next
// one. The walk keeps its own stack instead of recursing, so a level-wide region of hollows or
// cracked dirt needs no deep call stack; the order of looks and openings is that of the
// recursion.
void CubeControl::FindNoneCube(bool broke) {
    struct Visit {
        CubeControl* cell;
        int look;
        bool startsCollapse;  // a cracked cell reached by the walk starts its routine when done
    };
    std::vector<Visit> stack{{this, 0, false}};
    while (!stack.empty()) {
        Visit& top = stack.back();
        if (top.look == kLookCount) {
            CubeControl* done = top.cell;
            const bool collapse = top.startsCollapse;
            stack.pop_back();
            if (collapse) done->startRoutine(done->LongDestroy());
            continue;
        }
        CubeControl* cell = top.cell;
        const int look = top.look++;
        CubeControl* next = cell->Neighbour(look);
        if (!next) continue;
        if (broke) {
            if (next->TypeCube == BrokenDirt_T && !next->ILongDestroid) {
                next->BeginCollapse();
                stack.push_back({next, 0, true});
            }
            continue;
        }
        bool opens = false;
        switch (next->TypeCube) {
            case Gold_G:
            case None_N:
            case Stairs_S:
            case Enemy_E:
            case EnemyBomb_B:
            case Flame_F:
            case JustBombWeapon_J:
            case JustDynamiteWeapon_I:
                opens = true;
                break;
            case Ships_P:
            case Mine_M:
                // Only a collapsing cracked cell right above opens spikes and bombs.
                opens = cell->TypeCube == BrokenDirt_T && look == kLookDown;
                break;
            default:
                break;
        }
        if (opens && next->Doom(false) && next->TypeCube != Mine_M)
            stack.push_back({next, 0, false});
    }
}

void CubeControl::BeginCollapse() {
    if (auto* trigger = Trigger()) trigger->setEnabled(false);
    ILongDestroid = true;
}

void CubeControl::StartLongDestroy() {
    BeginCollapse();
    FindNoneCube(true);
    startRoutine(LongDestroy());
}

engine::Routine CubeControl::LongDestroy() {
    PlayCrackSound();
    if (auto* look = gameObject()->getComponent<CubeVievControl>()) look->BrokeMe();
    if (auto* particles = EffectOf(gameObject()->find(kDestroyEffectChild))) particles->play();
    co_await engine::WaitForSeconds(kCollapseDelay);
    if (auto* particles = EffectOf(gameObject()->find(kDestroyEffectChild))) particles->stop();
    TryDestroyMe(false);
}

void CubeControl::CubesChangeChar(int32_t stolbec, int32_t stroka, char32_t ch) {
    GridRows& rows = LevelGenerator::cubes;
    if (!GridCharAt(rows, stolbec, stroka)) return;
    std::u32string row = rows[static_cast<size_t>(stroka)];
    row[static_cast<size_t>(stolbec)] = ch;
    rows[static_cast<size_t>(stroka)] = std::move(row);
}

void CubeControl::LeaveCover() {
    if (!inCover_) return;
    inCover_ = false;
    BackdropCover::CellGone(CubePos);
}

void CubeControl::onDestroy() {
    LeaveCover();
    // A cell that never started has no grid position of its own to clear.
    if (hasStarted()) {
        const char32_t was = GridCharAt(LevelGenerator::cubes, CubePos).value_or(U' ');
        const char32_t now = was == U'S' ? U's' : was == U'P' ? U'p' : U' ';
        CubesChangeChar(CubePos.x, CubePos.y, now);
        // A scene change takes every cell with it; that is not the level's story.
        if (!engine::Engine::get().unloadingScene()) engine::Trace::emit(
            "cell",
            {{"col", CubePos.x}, {"row", CubePos.y}, {"kind", CharToUtf8(LetterOf(TypeCube))}});
    }
    auto& list = WaitForDestroy;
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [this](const engine::Ref<CubeControl>& c) { return !c || c.get() == this; }),
        list.end());
}
