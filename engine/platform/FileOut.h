#pragma once
// A text file the game writes as it goes (the trace, a recording), as a std::ostream.
//
// Two things set it apart from a std::ofstream. The file is opened close-on-exec, so a program
// the game starts (the desktop's opener of a web address) never inherits it. And what is
// buffered goes out in whole lines: when the buffer fills, only the lines it holds whole are
// written and the start of the next waits for its end, so a game killed between two writes
// leaves a file of whole lines (a flush writes everything).

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace engine {

class FileOut {
public:
    enum class Mode {
        // Made or emptied, as a file named on the command line is: a link is followed and a
        // device (/dev/stdout, /dev/full) is written as it stands.
        Replace,
        // Made new: refused when anything (a file, a link) stands under the name already.
        CreateNew,
    };

    // Nothing, with the reason in `why` ("No such file or directory", "File exists"), when
    // the file cannot be opened.
    static std::unique_ptr<FileOut> open(const std::string& path, Mode mode, std::string* why = nullptr);
    ~FileOut();
    FileOut(const FileOut&) = delete;
    FileOut& operator=(const FileOut&) = delete;

    std::ostream& stream() { return stream_; }
    // Why the first write that failed did ("No space left on device"); empty while all went out.
    const std::string& error() const { return buffer_.error; }
    // The bytes handed to the file so far (whole lines, and the rest at each flush).
    size_t written() const { return buffer_.written; }

private:
    struct LineBuffer : std::streambuf {
        int fd = -1;
        std::vector<char> space;
        std::string error;
        size_t written = 0;
        void start(int file);
        bool send(const char* p, size_t n);
        bool drain(bool wholeLinesOnly);
        int_type overflow(int_type c) override;
        int sync() override;
    };
    explicit FileOut(int fd);
    LineBuffer buffer_;
    std::ostream stream_;
};

}  // namespace engine
