#pragma once
// A small reader and writer for the .NET binary object-stream format (MS-NRBF), limited to
// streams that hold one root object of one of these kinds:
//
//   a boxed System.Int32 or System.Boolean   (SystemClassWithMembersAndTypes, member "m_value")
//   a string                                  (BinaryObjectString, UTF-8)
//   an array of booleans                      (ArraySinglePrimitive of Boolean)
//
// Every stream is laid out the way the .NET and Mono formatters write one root object:
//
//   SerializationHeader  00 | root id 1 | header id -1 | major 1 | minor 0   (int32, little end)
//   the value record     object id 1
//   MessageEnd           0B
//
// Several streams may follow one another in one buffer; the reader takes them one at a time.
//
// The reader is strict: anything but exactly this layout is an error that names the record and
// the byte offset where the problem lies. It is bounded: every length and count is checked
// against the bytes that are left before anything is allocated, so a damaged or hostile buffer
// can never make it allocate more than the buffer's own size, crash or loop.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Why a stream could not be read. `record` is the record kind being read ("SerializationHeader",
// "SystemClassWithMembersAndTypes", "BinaryObjectString", "ArraySinglePrimitive",
// "MessageEnd"), `offset` the byte where the problem was found, `what` the problem.
struct NrbfError {
    std::string record;
    size_t offset = 0;
    std::string what;

    // "<record> at byte <offset>: <what>"
    std::string message() const;
};

// Appends complete one-object streams to a byte buffer.
class NrbfWriter {
public:
    void writeInt32(int32_t value);
    void writeBoolean(bool value);
    // `utf8` is written as UTF-8; a byte sequence that is not valid UTF-8 is written with each
    // bad sequence replaced by U+FFFD, so that whatever is written reads back.
    void writeString(std::string_view utf8);
    void writeBooleanArray(const std::vector<bool>& values);

    const std::vector<uint8_t>& bytes() const { return out_; }

private:
    void header();
    void boxedPrimitive(std::string_view className, uint8_t primitiveType);
    void int32(int32_t v);
    void lengthPrefixed(std::string_view s);

    std::vector<uint8_t> out_;
};

// Reads one-object streams from a byte buffer, one call per stream. A call that fails returns
// nothing and leaves error() set; the reader then stays failed and later calls fail at once.
class NrbfReader {
public:
    explicit NrbfReader(std::span<const uint8_t> data) : data_(data) {}

    std::optional<int32_t> readInt32();
    std::optional<bool> readBoolean();
    std::optional<std::string> readString();
    std::optional<std::vector<bool>> readBooleanArray();

    const std::optional<NrbfError>& error() const { return error_; }
    // The byte where the next stream starts (or where the failing one started).
    size_t offset() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }

private:
    class Cursor;
    template <class T, class Body>
    std::optional<T> stream(Body body);

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    std::optional<NrbfError> error_;
};

// True when `s` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view s);

}  // namespace engine
