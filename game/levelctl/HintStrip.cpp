/*
 * Shows a waiting hint once: start takes the moves out of LevelHints::Pending, fills the slots
 * from the left, fits the strip's width to them and runs Show, which hides the row again after a
 * time.
 */
#include "game/levelctl/HintStrip.h"

#include <algorithm>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Trace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Picture.h"
#include "engine/ui/RectTransform.h"
#include "game/levelctl/LevelHints.h"

void HintStrip::start() {
    if (engine::GameObject* r = row.get()) r->setActive(false);
    if (LevelHints::Pending.empty() || !row) return;
    const std::vector<HintStep> steps = std::move(LevelHints::Pending);
    // Emptied here, so a later replay without a new search shows no hint.
    LevelHints::Pending.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        const bool used = i < steps.size();
        if (engine::GameObject* o = slots[i].object.get()) o->setActive(used);
        if (!used) continue;
        if (engine::Image* p = slots[i].picture.get())
            p->setPicture(engine::Registry::get<engine::Picture>(LevelHints::PictureOf(steps[i].kind)));
        if (engine::Text* t = slots[i].count.get()) t->setText(steps[i].count > 1 ? std::to_string(steps[i].count) : "");
    }
    const size_t shown = std::min(steps.size(), slots.size());
    // One extra step is for the lamp: three moves give two margins and four steps.
    if (auto* rt = gameObject()->getComponent<engine::RectTransform>(); rt && step > 0.f)
        rt->setSize({margin * 2.f + step * static_cast<float>(shown + 1), rt->size().y});
    engine::Trace::emit("hint", {{"what", "shown"}, {"moves", static_cast<int>(shown)}});
    startRoutine(Show());
}

engine::Routine HintStrip::Show() {
    row->setActive(true);
    co_await engine::WaitForSecondsRealtime(LevelHints::kShowSeconds);
    // Looked up again, since the row may be gone after the wait.
    if (engine::GameObject* r = row.get()) r->setActive(false);
}
