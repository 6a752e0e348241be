#pragma once
// The level workshop's two dialogs, each a panel over a veil that takes every press behind it
// (so no button or key shortcut under it answers while it is open).
//
// NameEntry asks for a level's name: the player types (Input::textTyped; Backspace takes the
// last character back), Enter or OK hands the name to the dialog's callback, which either
// takes it (the dialog closes) or says why not (the message shows under the name, the dialog
// stays). Escape or Cancel closes it without a name.
//
// AskDialog asks a question with up to three answers (Yes, No, Cancel); Escape is Cancel.
//
// The panels' children the behaviours use: NameEntry "Box/Title", "Box/Field" (with "Text" and
// "Caret"), "Box/Message",
// "Box/OK", "Box/Cancel"; AskDialog "Box/Text", "Box/Yes", "Box/No", "Box/Cancel", each button
// with a "Label".

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

class NameEntry : public engine::Behaviour {
public:
    // Takes a name: nothing when it is taken, else the message why not.
    using Taker = std::function<std::optional<std::string>(const std::string& name)>;

    // The longest name the field takes in (what the name rules allow, and a little more so a
    // name too long is refused with a message rather than cut).
    static constexpr size_t kLongestTyped = 96;
    // How far the typed text stands in from the field's left edge (canvas units).
    static constexpr float kFieldInset = 14.f;

    void Ask(const std::string& title, const std::string& initial, Taker taker);
    void Ok();
    void Cancel();
    bool IsOpen() const;
    const std::string& typed() const { return typed_; }

    void update() override;

private:
    void Show();
    std::string typed_;
    std::string message_;
    Taker taker_;
    int asks_ = 0;
};

class AskDialog : public engine::Behaviour {
public:
    struct Answer {
        std::string label;
        std::function<void()> then;
    };
    // `no` with an empty label is left out; Cancel always closes it.
    void Ask(const std::string& question, Answer yes, Answer no);
    void Choose(int answer);  // 0 yes, 1 no, 2 cancel
    bool IsOpen() const;

private:
    Answer yes_, no_;
};
