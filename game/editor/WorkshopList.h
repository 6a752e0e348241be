#pragma once
// The level workshop's list of levels: the player's own (LevelStore) and, on a second page,
// the shipped ones, each with its name, size, gold count, proven mark and a small picture of
// its grid. New opens a new level; Edit opens the chosen one (a shipped level as a copy, saved
// under a name of the player's); Play plays one of the player's levels in the level scene
// (PlayedLevel::Kind::Mine, back to this list after); Duplicate and Rename ask for a name;
// Delete asks first. Close goes back to the main menu.
//
// The behaviour sits on the list's panel ("Editor/Levels"). The panel holds a fixed number of
// row slots under "List" (each a button with the children "Picture", "Name", "Size", "Gold",
// "Proven"); a row shown takes its level's name as its own, so a script clicks
// "Editor/Levels/List/<name>". Besides: "Mine", "Shipped" (the two lists), "Prev", "Next",
// "Page" (the page label), "Empty" (shown without levels), "Title", and the buttons "New",
// "Edit", "Play", "Duplicate", "Rename", "Delete", "Close".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Picture.h"
#include "game/editor/LevelStore.h"

class WorkshopList : public engine::Behaviour {
public:
    // The shipped levels the second page lists: 1.txt to 30.txt of the asset folder.
    static constexpr int kShippedLevels = 30;
    // The size of a cell in the small pictures, in pixels.
    static constexpr int kThumbCell = 3;
    // The most a small picture takes in its row (canvas units).
    static constexpr float kThumbWidth = 100.f;
    static constexpr float kThumbHeight = 60.f;

    void update() override;

    // Reads the levels again and shows the current page.
    void Refresh();
    void ShowShipped(bool shipped);
    void Page(int delta);
    // Chooses the row (by its slot) or the level (by its name).
    void Choose(size_t slot);
    void ChooseName(const std::string& name);

    void New();
    void Edit();
    void Play();
    void Duplicate();
    void Rename();
    void Delete();
    void Close();

    // The small picture of a level's rows: a few pixels a cell, a colour a kind.
    static std::shared_ptr<engine::Picture> Thumbnail(const GridRows& rows, int width, int height);

    const std::vector<LevelStore::Entry>& entries() const { return entries_; }
    const std::string& chosen() const { return chosen_; }

private:
    void Show();
    size_t Slots() const;
    const LevelStore::Entry* Chosen() const;
    std::string PathOf(const std::string& name) const;
    void Tell(const std::string& text);
    // Asks for a new name for the chosen level (the dialog titled by the text `title`), then
    // `act` makes it: copies or renames its files; a refusal is shown in the dialog.
    void AskForName(const char* title, const std::string& initial,
                    std::function<LevelStore::Outcome(const std::string& from, const std::string& to)> act);

    std::vector<LevelStore::Entry> entries_;
    std::vector<std::shared_ptr<engine::Picture>> thumbs_;  // one for each entry
    bool shipped_ = false;
    int page_ = 0;
    std::string chosen_;
};
