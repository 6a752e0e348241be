/*
 * Shows a short message on a canvas of its own and removes it when its time is up. showNote()
 * builds the plate and labels, and a timer component on the canvas destroys it; the canvas's fixed
 * name is how the next call finds a note still showing.
 */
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
    // Looked up before the new canvas takes the same name, so the search cannot return the new
    // note.
    if (engine::GameObject* old = engine::Engine::get().findByPath(kNoteName)) engine::destroy(old);
    engine::GameObject* canvas = makeScreenCanvas(kNoteName, kNoteSortOrder);
    // With a second line, wide enough for a file's path on it (a path never wraps: no blanks).
    const bool twoLines = !detail.empty();
    const engine::Vec2 size = twoLines ? engine::Vec2(900, 88) : engine::Vec2(420, 56);
    engine::Image* plate =
        makePicture("Plate", canvas, pinned({.anchor = point::kBottom, .offset = {0, 24}, .size = size}), kPlateColour);
    plate->setRaycastTarget(false);
    if (twoLines) {
        // The lines fill the plate's 88 units exactly: 8 + 40 from the top, 32 + 8 from the
        // bottom.
        makeLabel("Text", plate->gameObject(), pinned({.anchor = point::kTop, .offset = {0, -8}, .size = {880, 40}}), text, 28);
        engine::Text* more = makeLabel("Detail", plate->gameObject(), pinned({.anchor = point::kBottom, .offset = {0, 8}, .size = {880, 32}}), detail, 20);
        more->setColor(kPlateAccent);
    } else {
        makeLabel("Text", plate->gameObject(), fill(), text, 28);
    }
    // On the canvas, the root of the note, because the timer destroys the object it sits on.
    canvas->addComponent<NoteTimer>();
}

}  // namespace content
