#pragma once
// What the game needs of the browser when it runs in a web page; on the desktop there is no
// page, and these do nothing.
//
// The page (web/pre.js) mounts the data folder on the browser's lasting storage (IndexedDB)
// and fills it from there before the game starts. Files written to it live in memory until
// the folder is copied back to that storage: dataChanged() asks for the copy, which runs
// after the current frame, and once more after it when more changes came during the copy.
// The page can wait for every change asked for so far to be stored (whenDataStored() in
// pre.js), and copies the folder when it is hidden or closed, too.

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
};

}  // namespace engine
