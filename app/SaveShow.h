#pragma once
// `grubdelve save show [FILE] [--data-dir DIR]`: prints the nine values of a save file, one
// `field: value` line each by the field names of the game data, from FILE or from the save of
// the data folder. A damaged file gets the lines that could be read, then a message naming the
// record and the byte offset, and exit status 1.

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `args` are the words after "save show". Returns the exit status: 0 shown, 1 no readable
// save, 2 a usage error.
int saveShowMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
