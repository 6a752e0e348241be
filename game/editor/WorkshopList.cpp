/*
 * Shows the workshop's levels a page at a time, either the player's own or the shipped ones, and
 * acts on the chosen one. Refresh reads the files into entries_, builds thumbs_ in the same order,
 * settles the choice and the page, and ends in Show, which only paints that state onto the
 * widgets. The choice is kept as a name, so it survives a reread that moves the entries. Opening a
 * level fills EditorSession first and then has the LevelEditor show it; the name and question
 * dialogs are looked up under the editor's object.
 */
#include "game/editor/WorkshopList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/editor/EditorDialogs.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LevelEditor.h"
#include "game/lang/Localization.h"
#include "game/level/LevelFile.h"
#include "game/level/PlayedLevel.h"
#include "game/levelctl/LevelController.h"

namespace {

// A missing object, or one without a Text, is passed over, so callers can hand in the result of
// find directly.
void SetLabel(engine::GameObject* o, const std::string& text) {
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) {
        if (t->text() != text) t->setText(text);
    }
}

// The colour of a kind of cell in a small picture: the colours the level shows it in, so the
// picture reads as the level does; what a cell hides shows in its own colour.
engine::Vec4 ThumbColour(char32_t c) {
    // Codes that share a case cannot be told apart in the picture, and a code without a case looks
    // like an open cell.
    switch (c) {
        case U'X': return {0.55f, 0.55f, 0.58f, 1.f};
        case U'Z': return {0.42f, 0.40f, 0.40f, 1.f};
        case U'D': case U'N': return {0.52f, 0.34f, 0.18f, 1.f};
        case U'T': return {0.40f, 0.26f, 0.14f, 1.f};
        case U'A': case U'C': return {0.35f, 0.62f, 0.22f, 1.f};
        case U'G': return {1.f, 0.82f, 0.15f, 1.f};
        case U'L': case U'F': return {1.f, 0.42f, 0.05f, 1.f};
        case U'E': case U'B': return {0.85f, 0.15f, 0.15f, 1.f};
        case U'S': return {0.90f, 0.72f, 0.45f, 1.f};
        case U'P': return {0.86f, 0.88f, 0.92f, 1.f};
        case U'M': case U'Y': return {0.15f, 0.15f, 0.15f, 1.f};
        case U'J': case U'I': return {0.55f, 0.75f, 0.95f, 1.f};
        default: return {0.10f, 0.08f, 0.07f, 1.f};  // open
    }
}

engine::GameObject* Editor() {
    LevelEditor* e = LevelEditor::_LevelEditor.get();
    return e ? e->gameObject() : nullptr;
}

// Gives null when there is no editor, no child of that name or no such component on it, so callers
// have one test to make.
template <class T>
T* Dialog(const char* name) {
    engine::GameObject* e = Editor();
    engine::GameObject* o = e ? e->find(name) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

bool DialogOpen() {
    NameEntry* n = Dialog<NameEntry>("Name");
    AskDialog* a = Dialog<AskDialog>("Ask");
    return (n && n->IsOpen()) || (a && a->IsOpen());
}

}  // namespace

std::shared_ptr<engine::Picture> WorkshopList::Thumbnail(const GridRows& rows, int width, int height) {
    auto p = std::make_shared<engine::Picture>();
    // At least one cell each way, so an entry that could not be read (0 by 0) still gets a
    // picture, filled with plain grey below.
    p->width = std::max(1, width) * kThumbCell;
    p->height = std::max(1, height) * kThumbCell;
    p->rgba.assign(static_cast<size_t>(p->width) * p->height * 4, 0);
    for (int y = 0; y < p->height; ++y) {
        for (int x = 0; x < p->width; ++x) {
            const int r = y / kThumbCell, c = x / kThumbCell;
            // Rows may be shorter than the widest one; a place without a character is drawn as a
            // blank. Blanks in the top row get a sky colour, those below it the dark of an open
            // cell.
            const char32_t code = GridCharAt(rows, c, r).value_or(U' ');
            const engine::Vec4 colour = rows.empty()                ? engine::Vec4(0.3f, 0.3f, 0.3f, 1.f)
                                        : r == 0 && code == U' ' ? engine::Vec4(0.45f, 0.6f, 0.8f, 1.f)
                                                                 : ThumbColour(code);
            uint8_t* px = &p->rgba[(static_cast<size_t>(y) * p->width + x) * 4];
            // Adding a half rounds to the nearest step instead of cutting off: 0.85 gives 216.75,
            // stored as 217.
            for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(colour[k] * 255.f + 0.5f);
        }
    }
    return p;
}

// The page size is however many rows the scene puts under "List"; zero is possible, and the
// callers allow for it.
size_t WorkshopList::Slots() const {
    engine::GameObject* list = gameObject()->find("List");
    return list ? list->childCount() : 0;
}

// Depends on the tab being shown: the same name leads to the asset folder for shipped levels and
// to the player's folder otherwise.
std::string WorkshopList::PathOf(const std::string& name) const {
    return shipped_ ? engine::Paths::join(engine::Paths::assetDir(), name + ".txt") : LevelStore::PathOf(name);
}

// The pointer leads into entries_ and is good only until the next Refresh. Actions that finish
// later, in a dialog's answer, therefore copy the name first. It is null when chosen_ names
// nothing in the list.
const LevelStore::Entry* WorkshopList::Chosen() const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const LevelStore::Entry& e) { return e.name == chosen_; });
    return it == entries_.end() ? nullptr : &*it;
}

void WorkshopList::Refresh() {
    if (shipped_) {
        entries_.clear();
        for (int n = 1; n <= kShippedLevels; ++n) {
            const std::string name = std::to_string(n);
            entries_.push_back(LevelStore::Describe(name, PathOf(name)));
            entries_.back().proven = false;  // proven by their replays, not by a workshop proof
        }
    } else {
        entries_ = LevelStore::List();
    }
    // thumbs_ is rebuilt whole, since Show uses one index for both it and entries_.
    thumbs_.clear();
    for (const LevelStore::Entry& e : entries_) thumbs_.push_back(Thumbnail(e.rows, e.width, e.height));
    // A choice that is gone from the list falls back to the first level, or to none when the list
    // is empty.
    if (!Chosen()) chosen_ = entries_.empty() ? "" : entries_.front().name;
    // Rounds up, with at least one page and never a division by zero: 10 levels in 4 rows give (10
    // + 3) / 4 = 3 pages, so page_ is held within 0 to 2. This must come before Show, which takes
    // page_ as valid.
    const int pages = std::max<int>(1, static_cast<int>((entries_.size() + std::max<size_t>(1, Slots()) - 1) / std::max<size_t>(1, Slots())));
    page_ = std::clamp(page_, 0, pages - 1);
    Show();
}

void WorkshopList::ShowShipped(bool shipped) {
    // Pressing the tab already shown keeps its page and choice; a real change drops both, and
    // Refresh then chooses the first level of the other list.
    if (shipped_ == shipped) return;
    shipped_ = shipped;
    page_ = 0;
    chosen_.clear();
    Refresh();
}

void WorkshopList::Page(int delta) {
    // May step outside the range for a moment; Refresh brings it back before anything is shown.
    page_ += delta;
    Refresh();
}

void WorkshopList::Show() {
    engine::GameObject* list = gameObject()->find("List");
    const size_t slots = Slots();
    for (size_t i = 0; list && i < slots; ++i) {
        engine::GameObject* row = list->child(i);
        // Page 2 (counted from 0) with 4 rows puts entry 2 * 4 + 1 = 9 in row 1.
        const size_t at = static_cast<size_t>(page_) * slots + i;
        row->setActive(at < entries_.size());
        if (at >= entries_.size()) {
            // Used rows carry their level's name as object name, so an unused one must give it up,
            // or find could still meet a level that is no longer there.
            row->setName("Row" + std::to_string(i));
            continue;
        }
        const LevelStore::Entry& e = entries_[at];
        row->setName(e.name);
        SetLabel(row->find("Name"), shipped_ ? Localization::Get("EditorShippedName", {e.name}) : e.name);
        SetLabel(row->find("Size"), e.rows.empty() ? Localization::Get("EditorNotALevelShort")
                                                   : Localization::Get("EditorSize", {std::to_string(e.width), std::to_string(e.height)}));
        SetLabel(row->find("Gold/Text"), std::to_string(e.gold));
        if (engine::GameObject* proven = row->find("Proven")) proven->setActive(e.proven);
        if (engine::GameObject* pic = row->find("Picture")) {
            auto* image = pic->getComponent<engine::Image>();
            if (image && image->picture() != thumbs_[at]) image->setPicture(thumbs_[at]);
            // The level's own shape inside the picture's place: a wide level wide, a deep one deep.
            if (auto* rt = pic->getComponent<engine::RectTransform>(); rt && e.width > 0 && e.height > 0) {
                // The smaller ratio fits both ways without distortion: in a place of, say, 120 by
                // 80, a level of 40 by 20 cells gets min(3, 4) = 3 and is shown 120 by 60.
                const float scale = std::min(kThumbWidth / e.width, kThumbHeight / e.height);
                rt->setSizeDelta({scale * e.width, scale * e.height});
            }
        }
        if (auto* image = row->getComponent<engine::Image>()) {
            image->setColor(e.name == chosen_ ? engine::Vec4(0.55f, 0.42f, 0.16f, 1.f) : engine::Vec4(0.22f, 0.17f, 0.12f, 1.f));
        }
    }
    // The same count as in Refresh, needed here because Choose, ChooseName and the arrow keys call
    // Show without a Refresh.
    const size_t pages = slots ? std::max<size_t>(1, (entries_.size() + slots - 1) / slots) : 1;
    SetLabel(gameObject()->find("Page"), Localization::Get("EditorPage", {std::to_string(page_ + 1), std::to_string(pages)}));
    SetLabel(gameObject()->find("Title"), Localization::Get(shipped_ ? "EditorShippedLevels" : "EditorMyLevels"));
    if (engine::GameObject* empty = gameObject()->find("Empty")) empty->setActive(entries_.empty());
    // What the chosen level allows: a shipped level only opens as a copy.
    const bool any = Chosen() != nullptr;
    // Duplicate, Rename, Delete and Play also test shipped_ themselves, so the rule holds even
    // when they are not called from these buttons.
    for (auto [name, on] : {std::pair{"Edit", any}, std::pair{"Play", any && !shipped_}, std::pair{"Duplicate", any && !shipped_},
                            std::pair{"Rename", any && !shipped_}, std::pair{"Delete", any && !shipped_},
                            std::pair{"Prev", page_ > 0}, std::pair{"Next", static_cast<size_t>(page_ + 1) < pages}}) {
        if (engine::GameObject* b = gameObject()->find(name)) b->setActive(on);
    }
    for (auto [name, on] : {std::pair{"Mine", !shipped_}, std::pair{"Shipped", shipped_}}) {
        engine::GameObject* tab = gameObject()->find(name);
        if (auto* image = tab ? tab->getComponent<engine::Image>() : nullptr) {
            image->setColor(on ? engine::Vec4(0.95f, 0.7f, 0.2f, 1.f) : engine::Vec4(0.55f, 0.38f, 0.16f, 1.f));
        }
    }
}

void WorkshopList::Choose(size_t slot) {
    // The slot counts from the top of the page; a row past the last level chooses nothing.
    const size_t at = static_cast<size_t>(page_) * Slots() + slot;
    if (at < entries_.size()) ChooseName(entries_[at].name);
}

// Repaints without reading the files again. A name that is not in the list leaves nothing chosen,
// and the buttons that need a level go away.
void WorkshopList::ChooseName(const std::string& name) {
    chosen_ = name;
    Show();
}

void WorkshopList::update() {
    // While a dialog is open the arrows must not move the choice behind it.
    if (DialogOpen() || entries_.empty()) return;
    using engine::Input;
    using engine::Key;
    // Up and down choose the row before or after; the page follows.
    const int step = (Input::getKeyDown(Key::Down) ? 1 : 0) - (Input::getKeyDown(Key::Up) ? 1 : 0);
    // Up and Down pressed in the same frame cancel out.
    if (step == 0) return;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const LevelStore::Entry& e) { return e.name == chosen_; });
    // Stops at both ends rather than going round. With no valid choice it counts from the first
    // entry, so Down takes the second and Up the first.
    const long i = std::clamp<long>((it == entries_.end() ? 0 : it - entries_.begin()) + step, 0, static_cast<long>(entries_.size()) - 1);
    chosen_ = entries_[static_cast<size_t>(i)].name;
    // With 4 rows, entry 9 is on page 9 / 4 = 2. Without rows there is no page to work out, and
    // the division is skipped.
    if (Slots()) page_ = static_cast<int>(static_cast<size_t>(i) / Slots());
    Show();
}

void WorkshopList::Tell(const std::string& text) {
    // The text goes both to the editor's note, which passes after a few seconds, and to the list's
    // own message line, which stays until another replaces it.
    if (LevelEditor* e = LevelEditor::_LevelEditor.get()) e->Tell(text);
    SetLabel(gameObject()->find("Message"), text);
}

void WorkshopList::New() {
    // The session has to hold the new level before ShowOpened, which displays whatever the session
    // has.
    EditorSession::OpenNew();
    if (LevelEditor* e = LevelEditor::_LevelEditor.get()) e->ShowOpened();
}

void WorkshopList::Edit() {
    const LevelStore::Entry* e = Chosen();
    if (!e) return;
    if (shipped_) {
        // A shipped level is the game's: it opens as a copy, saved under a name of the player's.
        std::string why;
        std::optional<std::string> bytes = LevelStore::Read(PathOf(e->name), &why);
        EditorSession::OpenText(bytes.value_or(""), "", "");
        EditorSession::Name = Localization::Get("EditorShippedCopy", {e->name});
    } else {
        // The player's own level is opened by its path, unlike the shipped copy above, which is
        // handed over as text.
        EditorSession::OpenFile(PathOf(e->name));
    }
    if (LevelEditor* editor = LevelEditor::_LevelEditor.get()) editor->ShowOpened();
}

void WorkshopList::Play() {
    const LevelStore::Entry* e = Chosen();
    if (!e || shipped_) return;
    std::string why;
    std::optional<std::string> bytes = LevelStore::Read(PathOf(e->name), &why);
    // A file that cannot be read does not stop here: the empty bytes and the reason in why go
    // along to PlayedLevel. All of this is handed over before the level scene is loaded.
    PlayedLevel::Play(PlayedLevel::Kind::Mine, std::move(bytes), e->name, EditorSession::Winter, engine::Random::next(),
                      LevelController::kEditorScene, why);
    engine::loadScene(LevelController::kLevelScene);
}

// Shared by Duplicate and Rename, which differ only in title, first suggestion and the act that is
// run. The answer arrives after this method has returned, so from and act are captured by value;
// the callback returns nothing when the name is accepted and the player's message when it is
// refused.
void WorkshopList::AskForName(const char* title, const std::string& initial,
                              std::function<LevelStore::Outcome(const std::string& from, const std::string& to)> act) {
    const LevelStore::Entry* e = Chosen();
    NameEntry* names = Dialog<NameEntry>("Name");
    if (!e || shipped_ || !names) return;
    const std::string from = e->name;
    names->Ask(Localization::Get(title, {from}), initial, [this, from, act](const std::string& to) -> std::optional<std::string> {
        // The unchanged name ends the dialog quietly; passed on, it would be refused as taken, by
        // the level itself.
        if (to == from) return std::nullopt;
        LevelStore::Outcome o = act(from, to);
        if (!o.ok) return o.shown;
        engine::Trace::emit("editor", {{"what", "saved"}, {"file", EditorSession::Shown(LevelStore::PathOf(to))}});
        // Set before Refresh, which keeps a choice it finds in the list, so the new or renamed
        // level ends up chosen.
        chosen_ = to;
        Refresh();
        return std::nullopt;
    });
}

void WorkshopList::Duplicate() {
    // For "Cave" the suggestion is "Cave 2". It is not checked beforehand; if that name is taken,
    // LevelStore::Duplicate refuses it and the message comes back through the dialog.
    if (const LevelStore::Entry* e = Chosen()) AskForName("EditorDuplicateAs", e->name + " 2", LevelStore::Duplicate);
}

void WorkshopList::Rename() {
    if (const LevelStore::Entry* e = Chosen()) AskForName("EditorRenameAs", e->name, LevelStore::Rename);
}

void WorkshopList::Delete() {
    const LevelStore::Entry* e = Chosen();
    AskDialog* ask = Dialog<AskDialog>("Ask");
    if (!e || shipped_ || !ask) return;
    // Copied because the answer may come after a Refresh has replaced the entries that e points
    // into.
    const std::string name = e->name;
    ask->Ask(Localization::Get("EditorDeleteQuestion", {name}),
             {Localization::Get("EditorDelete"),
              [this, name] {
                  LevelStore::Outcome o = LevelStore::Remove(name);
                  if (!o.ok) Tell(o.shown);
                  // The list is read again even after a failure, since the level file may be gone
                  // although its proof could not be removed. With the choice cleared, Refresh
                  // takes the first level left.
                  chosen_.clear();
                  Refresh();
              }},
             {});
}

void WorkshopList::Close() { engine::loadScene(LevelController::kMainMenuScene); }
