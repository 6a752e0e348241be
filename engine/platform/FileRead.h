#pragma once
// Reading a whole file with a limit, the way every file the game reads from its folders is read.
//
// FileRead::regular() takes plain files only: what stands under the name is opened without
// waiting (a pipe with nobody writing into it does not stop the game) and looked at before a
// byte is read, so a pipe, a device (a link to /dev/zero), a socket or a folder under that
// name is refused with a few words saying what it is, and never read. A link to a plain file
// is read as that file. No more than `limit` bytes are taken: a longer file is refused as too
// long, with its first `limit` bytes kept for a reader that wants to show them.
//
// FileRead::any() is for a file named on the command line, which may well be a pipe or a
// device (`--script /dev/stdin`, `--replay <(zcat run.txt.gz)`): anything but a folder is read,
// up to the same kind of limit, so an endless source costs `limit` bytes and no more.
//
// The file is open only inside the call, and opened close-on-exec.

#include <cstddef>
#include <string>

namespace engine {

struct FileRead {
    bool ok = false;       // `bytes` is the whole file
    bool missing = false;  // nothing stands under the name (then `why` is "no such file" or near it)
    bool tooLong = false;  // more than `limit` bytes: `bytes` holds the first `limit` of them
    std::string bytes;
    // When not ok, what is wrong in a few words for a message: "no such file", "it is a pipe,
    // not a file", "it is a device, not a file", "it is a folder, not a file", "not readable
    // (permission denied)", "it is longer than 65536 bytes", ...
    std::string why;

    static FileRead regular(const std::string& path, size_t limit);
    static FileRead any(const std::string& path, size_t limit);
};

}  // namespace engine
