#include "content/ui/Note.h"

#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace content {
namespace {

constexpr int kNoteSortOrder = 200;  // above the adverts, too
constexpr const char* kNoteName = "Note";

class NoteTimer : public engine::Behaviour {
public:
    void start() override { shownAt_ = engine::Time::realtimeSinceStartup(); }
    void update() override {
        if (engine::Time::realtimeSinceStartup() - shownAt_ >= kNoteSeconds) engine::destroy(gameObject());
    }

private:
    double shownAt_ = 0.0;
};

}  // namespace

void showNote(const std::string& text, const std::string& detail) {
    if (engine::GameObject* old = engine::Engine::get().findByPath(kNoteName)) engine::destroy(old);
    engine::GameObject* canvas = makeScreenCanvas(kNoteName, kNoteSortOrder);
    if (detail.empty()) {
        engine::Image* plate = makePicture("Plate", canvas, pinned({.anchor = point::kBottom, .offset = {0, 24}, .size = {420, 56}}),
                                           {0.05f, 0.04f, 0.03f, 0.85f});
        plate->setRaycastTarget(false);
        makeLabel("Text", plate->gameObject(), fill(), text, 28);
    } else {
        // Wide enough for a file's path on the second line (a path never wraps: no blanks).
        engine::Image* plate = makePicture("Plate", canvas, pinned({.anchor = point::kBottom, .offset = {0, 24}, .size = {900, 88}}),
                                           {0.05f, 0.04f, 0.03f, 0.85f});
        plate->setRaycastTarget(false);
        makeLabel("Text", plate->gameObject(), pinned({.anchor = point::kTop, .offset = {0, -8}, .size = {880, 40}}), text, 28);
        engine::Text* more = makeLabel("Detail", plate->gameObject(), pinned({.anchor = point::kBottom, .offset = {0, 8}, .size = {880, 32}}), detail, 20);
        more->setColor({1.f, 0.92f, 0.6f, 1.f});
    }
    canvas->addComponent<NoteTimer>();
}

}  // namespace content
