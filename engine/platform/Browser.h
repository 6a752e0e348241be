#pragma once
// What the game needs of the browser when it runs in a web page; on the desktop there is no
// page, and these do nothing.
//
// The page (web/pre.js) mounts the data folder on the browser's lasting storage (IndexedDB)
// and fills it from there before the game starts. Files written to it live in memory until
// the folder is copied back to that storage: dataChanged() asks for the copy, which runs
// after the current frame, and once more after it when more changes came during the copy.
// The page can wait for every change asked for so far to be stored (whenDataStored() in
// pre.js), and copies the folder when it is hidden or closed, too. When the browser refuses
// (its storage is full, or it keeps nothing for the page, as in some private windows), the page
// says so and the game hears it at the start of its next frame (onStorage()).

#include <functional>

namespace engine {

class Browser {
public:
    // In a web page.
    static bool inPage();
    // Hands the frame loop to the browser: `frame` runs at each of the page's animation frames
    // until it returns false. Returns at once; the page keeps the program alive. Outside a
    // page nothing runs.
    static void runFrames(std::function<bool()> frame);
    // The data folder has changed (a file was replaced the safe way): have it stored.
    static void dataChanged();

    // What the browser's lasting storage did with the data folder, as last heard of.
    enum class Storage {
        Kept,        // every copy so far was stored (or none was needed yet)
        CannotOpen,  // the stored folder could not be read at the start: nothing will be kept
        Full,        // a copy was refused for want of room
        Refused,     // a copy failed for another reason
    };
    // `listener` hears the state after each copy (and after the start, when the folder could
    // not be opened), at the start of the next frame, never in the middle of one. Outside a
    // page it is never called.
    static void onStorage(std::function<void(Storage)> listener);
};

}  // namespace engine
