/*
 * Loads a script and plays its events into the running engine: input, adverts, the screen size and
 * the level workshop. loadScript fills a list in time order, and inputPhase walks its events once
 * with an index that only moves forward, handing those that have come due to applyScriptEvent.
 * That function keeps no state of its own and relies on the checks made when the line was parsed.
 * A quit event ends the walk for good and asks the application to stop.
 */
#include "app/ScriptFeeder.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"
#include "engine/ui/Slider.h"
#include "game/editor/LevelEditor.h"

namespace app {

void applyScriptEvent(const ScriptEvent& ev, engine::ScriptedAdvertService& ads) {
    using K = ScriptEvent::Kind;
    switch (ev.kind) {
        case K::Axis:
            engine::Input::setAxis(ev.name, ev.value);
            break;
        case K::Key:
            // The lookup is dereferenced untested: parseScriptWords lets no key event through
            // whose name it does not know.
            if (ev.what == "down") engine::Input::keyDown(*engine::keyFromName(ev.name));
            else if (ev.what == "up") engine::Input::keyUp(*engine::keyFromName(ev.name));
            else engine::Input::pressKey(*engine::keyFromName(ev.name));
            break;
        case K::Click: {
            engine::GameObject* target = engine::Engine::get().findByPath(ev.name);
            // A click that finds no active widget is only logged; the events after it still play.
            if (!target || !target->activeInHierarchy() || !engine::Input::click(target)) {
                engine::Debug::log("click: no active widget at " + ev.name);
            }
            break;
        }
        case K::Slide: {
            // As a drag would: the slider settles the value (range, whole numbers) and tells
            // its listeners when it changed.
            engine::GameObject* target = engine::Engine::get().findByPath(ev.name);
            auto* slider = target ? target->getComponent<engine::Slider>() : nullptr;
            if (!slider || !target->activeInHierarchy() || !slider->interactable()) {
                engine::Debug::log("slide: no active slider at " + ev.name);
            } else {
                slider->setValue(ev.value);
            }
            break;
        }
        case K::Pointer: {
            engine::PointerEvent p;
            p.pointer = ev.pointer;
            p.phase = ev.what == "down" ? engine::PointerPhase::Down
                      : ev.what == "drag" ? engine::PointerPhase::Drag
                                          : engine::PointerPhase::Up;
            // For an up without a position these are 0, 0, and only hasPosition tells that from a
            // real 0, 0.
            p.position = {ev.x, ev.y};
            p.hasPosition = ev.hasPosition;
            engine::Input::pointer(p);
            break;
        }
        case K::Advert:
            ads.scriptEvent(ev.name == "rewarded" ? engine::AdvertKind::Rewarded
                                                  : engine::AdvertKind::Interstitial,
                            ev.what, "script line " + std::to_string(ev.line));
            break;
        case K::Device:
            engine::Input::noteDevice(ev.name == "gamepad" ? engine::InputDevice::Gamepad
                                      : ev.name == "mouse" ? engine::InputDevice::Mouse
                                      : ev.name == "touch" ? engine::InputDevice::Touch
                                                           : engine::InputDevice::Keyboard);
            break;
        case K::Screen:
            engine::Screen::setSize(static_cast<int>(ev.x), static_cast<int>(ev.y));
            break;
        case K::Wheel:
            engine::Input::wheel(ev.value, {ev.x, ev.y});
            break;
        case K::Type:
            engine::Input::typeText(ev.name);
            break;
        case K::Drop:
            engine::Input::dropFile(ev.name);
            break;
        case K::Cell:
        case K::Drag:
            if (!LevelEditor::ScriptDrag(ev.col, ev.row, ev.col2, ev.row2)) {
                engine::Debug::log(std::string(ev.kind == K::Cell ? "cell" : "drag") + ": no level is open in the workshop");
            }
            break;
        // Does nothing here: the caller has to act on a quit itself, as ScriptFeeder::inputPhase
        // does.
        case K::Quit:
            break;
    }
}

void ScriptFeeder::inputPhase() {
    double now = engine::Engine::get().realtime();
    // The small margin absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, and an
    // event at 1.0 still plays then. One call plays all the events that are due, so a long frame
    // skips none; stopping at the first later time works only on a sorted list.
    while (!quit_ && next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        if (events_[next_].kind == ScriptEvent::Kind::Quit) {
            quit_ = true;
            engine::Application::quit();
        } else {
            applyScriptEvent(events_[next_], ads_);
            // Told after the event is applied; a quit does not reach the tap.
            if (tap_) tap_(events_[next_]);
        }
        ++next_;
    }
}

bool loadScript(const std::string& file, std::vector<ScriptEvent>& events, std::ostream& err) {
    events.clear();
    // No file name means no script, which is a success with an empty list.
    if (file.empty()) return true;
    // Any file but a folder (a pipe or a device too), read up to the cap, so an endless source
    // never fills the memory.
    engine::FileRead read = engine::FileRead::any(file, kMaxScriptBytes);
    // Tested before `ok`, so that a script over the cap gets its own message.
    if (read.tooLong) {
        err << "grubdelve: the script " << file << " is longer than " << kMaxScriptBytes
            << " bytes, more than a script may be\n";
        return false;
    }
    if (!read.ok) {
        err << "grubdelve: cannot read the script " << file << ": " << read.why << "\n";
        return false;
    }
    std::istringstream lines(std::move(read.bytes));
    ScriptParse parsed = parseScript(lines, file);
    if (parsed.error) {
        err << parsed.error->message() << "\n";
        return false;
    }
    // Filled only once the whole script has parsed; after a failure above, the list stays empty as
    // cleared at the start.
    events = std::move(parsed.events);
    return true;
}

}  // namespace app
