/*
 * Runs two dialogs of the editor: one takes a typed line and hands it to a callback that may
 * refuse it, the other asks a question and runs the callback of the chosen answer. Each is open
 * exactly while its game object is active, and its texts are written into child objects found by
 * path. Callbacks may open the same dialog again, so the state of the old question is kept apart
 * from that of a new one.
 */
#include "game/editor/EditorDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/lang/Localization.h"

namespace {

// Does nothing when the root, the child or its Text component is missing.
void SetText(engine::GameObject* root, const char* path, const std::string& text) {
    engine::GameObject* o = root ? root->find(path) : nullptr;
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) t->setText(text);
}

// Takes the last character (not the last byte) of UTF-8 text away.
void EraseLast(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Bytes of the form 10xxxxxx continue a character, so the loop goes on past them: from 61
        // C3 A9 it removes A9, then C3, and stops with 61 left.
        if ((c & 0xC0) != 0x80) break;  // the lead byte of the character is gone too
    }
}

}  // namespace

// --- NameEntry ---------------------------------------------------------------------------

void NameEntry::Ask(const std::string& title, const std::string& initial, Taker taker) {
    // Numbers each question, so Ok() can tell whether its taker opened a new one.
    ++asks_;
    taker_ = std::move(taker);
    typed_ = initial;
    message_.clear();
    SetText(gameObject(), "Box/Title", title);
    SetText(gameObject(), "Box/OK/Label", Localization::Get("SaveProblemClose"));
    SetText(gameObject(), "Box/Cancel/Label", Localization::Get("EditorCancel"));
    gameObject()->setActive(true);
    Show();
}

bool NameEntry::IsOpen() const { return gameObject()->activeSelf(); }

void NameEntry::Ok() {
    if (!IsOpen() || !taker_) return;
    // The taker may ask again (another dialog's question first): then the dialog is its.
    Taker taker = taker_;
    const int asked = asks_;
    std::optional<std::string> refused = taker(typed_);
    // A changed count means taker_ and typed_ now belong to the new question; closing or clearing
    // here would destroy it. The old taker's result is dropped.
    if (asks_ != asked) return;
    // A returned text is the reason for refusing: it is shown and the dialog stays open with the
    // same taker and typed text. No value means accepted.
    if (refused) {
        message_ = *refused;
        Show();
        return;
    }
    taker_ = {};
    gameObject()->setActive(false);
}

void NameEntry::Cancel() {
    taker_ = {};
    gameObject()->setActive(false);
}

void NameEntry::update() {
    if (!IsOpen()) return;
    bool changed = false;
    for (char c : engine::Input::textTyped()) {
        if (typed_.size() >= kLongestTyped) break;
        typed_ += c;
        changed = true;
    }
    // Handled after the typed text, so a Backspace in the same frame takes away what was just
    // added.
    if (engine::Input::getKeyDown(engine::Key::Backspace) && !typed_.empty()) {
        EraseLast(typed_);
        changed = true;
    }
    if (changed) {
        // The refusal was about the text before this edit, so it goes away with the first change.
        message_.clear();
        Show();
    }
}

void NameEntry::Show() {
    SetText(gameObject(), "Box/Field/Text", typed_);
    SetText(gameObject(), "Box/Message", message_);
    // The caret at the end of what was typed.
    engine::GameObject* text = gameObject()->find("Box/Field/Text");
    engine::GameObject* caret = gameObject()->find("Box/Field/Caret");
    auto* label = text ? text->getComponent<engine::Text>() : nullptr;
    auto* rt = caret ? caret->getComponent<engine::RectTransform>() : nullptr;
    if (label && rt) rt->setAnchoredPosition({kFieldInset + engine::Text::roughWidth(typed_, label->fontSize()), 0.f});
}

// --- AskDialog -----------------------------------------------------------------------------

void AskDialog::Ask(const std::string& question, Answer yes, Answer no) {
    yes_ = std::move(yes);
    no_ = std::move(no);
    SetText(gameObject(), "Box/Text", question);
    SetText(gameObject(), "Box/Yes/Label", yes_.label);
    SetText(gameObject(), "Box/No/Label", no_.label);
    SetText(gameObject(), "Box/Cancel/Label", Localization::Get("EditorCancel"));
    // An empty label means there is no such answer, leaving Yes and Cancel. The button is set
    // either way because an earlier question may have hidden it.
    if (engine::GameObject* b = gameObject()->find("Box/No")) b->setActive(!no_.label.empty());
    gameObject()->setActive(true);
}

bool AskDialog::IsOpen() const { return gameObject()->activeSelf(); }

// 0 is yes and 1 is no; any other number closes the dialog without running anything.
void AskDialog::Choose(int answer) {
    if (!IsOpen()) return;
    gameObject()->setActive(false);
    // The callback is taken out and both answers are cleared before it runs, so it can call Ask()
    // again without its new answers being wiped.
    std::function<void()> then = answer == 0 ? yes_.then : answer == 1 ? no_.then : nullptr;
    yes_ = {};
    no_ = {};
    if (then) then();
}
