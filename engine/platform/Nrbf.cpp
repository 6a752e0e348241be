/*
 * Encodes and decodes single-value object streams, with one set of constants serving both
 * directions so that the reader demands what the writer emits. The writer appends a header, a
 * value record and an end marker to one growing buffer. Each read call goes through stream(),
 * which runs a Cursor from the current position, lets a lambda parse the value record, and commits
 * the new position only after the end marker has been checked. A problem travels as a Failure
 * thrown by the Cursor to stream(), which stores it and so blocks later reads.
 */
#include "engine/platform/Nrbf.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Record kinds (RecordTypeEnum) that these streams use.
constexpr uint8_t kSerializationHeader = 0x00;
constexpr uint8_t kSystemClassWithMembersAndTypes = 0x04;
constexpr uint8_t kBinaryObjectString = 0x06;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kArraySinglePrimitive = 0x0F;

// BinaryTypeEnum and PrimitiveTypeEnum values.
constexpr uint8_t kBinaryTypePrimitive = 0x00;
constexpr uint8_t kPrimitiveBoolean = 0x01;
constexpr uint8_t kPrimitiveInt32 = 0x08;

// The one root object of every stream, and the header values the formatters write for it.
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

constexpr std::string_view kInt32Class = "System.Int32";
constexpr std::string_view kBooleanClass = "System.Boolean";
constexpr std::string_view kValueMember = "m_value";

// A length prefix holds at most 31 bits in at most five bytes of seven bits each.
constexpr int kMaxPrefixBytes = 5;

// The kind is the index into the table, so the entries must stay in numeric order. The null
// entries hold the places 0x12 to 0x14; these and kinds from 0x17 up give nullptr.
const char* recordName(uint8_t kind) {
    // Every RecordTypeEnum value, so that a foreign record is named in messages.
    static constexpr std::array<const char*, 23> names = {
        "SerializationHeader", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
        "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes", "BinaryObjectString",
        "BinaryArray", "MemberPrimitiveTyped", "MemberReference", "ObjectNull", "MessageEnd",
        "BinaryLibrary", "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive",
        "ArraySingleObject", "ArraySingleString", nullptr, nullptr, nullptr, "MethodCall",
        "MethodReturn"};
    if (kind < names.size() && names[kind]) return names[kind];
    return nullptr;
}

std::string hexByte(uint8_t b) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 0xF]};
}

// Kind 0x05 gives "ClassWithMembersAndTypes record (0x05)", and 0x13 gives "unknown record kind
// (0x13)".
std::string describeRecord(uint8_t kind) {
    const char* name = recordName(kind);
    std::string text = name ? std::string(name) + " record" : std::string("unknown record kind");
    return text + " (0x" + hexByte(kind) + ")";
}

// Length in bytes of the well-formed UTF-8 sequence at s[i], or 0 if there is none.
size_t utf8SequenceLength(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b = byte(i);
    if (b < 0x80) return 1;
    size_t len;
    uint32_t cp;
    uint32_t min;
    if ((b & 0xE0) == 0xC0) {
        // The mask keeps the lead byte's payload bits, and `min` is the smallest code point that
        // needs this length, used below to reject overlong forms.
        len = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, cp = b & 0x07, min = 0x10000;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        return 0;
    }
    // Must come before the loop, because byte() does no bounds check of its own.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // C0 80 is refused here: it decodes to 0, below the two-byte minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

std::string sanitizeUtf8(std::string_view s) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (size_t n = utf8SequenceLength(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out.append(kReplacement);
            // Only one byte is skipped, so a valid sequence right after a bad byte is still found.
            // A cut-off E2 82 at the end therefore becomes two replacement characters.
            ++i;
        }
    }
    return out;
}

// Thrown inside the reader only; NrbfReader::stream turns it into error().
struct Failure {
    NrbfError error;
};

}  // namespace

std::string NrbfError::message() const {
    return record + " at byte " + std::to_string(offset) + ": " + what;
}

bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Writer

void NrbfWriter::int32(int32_t v) {
    // Shifting the unsigned form gives the two's complement bytes, lowest first: 1 becomes 01 00
    // 00 00 and -1 becomes FF FF FF FF.
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void NrbfWriter::lengthPrefixed(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    // The loop body runs at least once, so an empty string still gets its length byte 00.
    do {
        // Seven bits go out per byte, lowest group first, with the top bit set while more follow:
        // 300 becomes AC 02.
        uint8_t b = n & 0x7F;
        n >>= 7;
        out_.push_back(n ? (b | 0x80) : b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfWriter::header() {
    out_.push_back(kSerializationHeader);
    int32(kRootId);
    int32(kHeaderId);
    int32(kMajorVersion);
    int32(kMinorVersion);
}

// Stops just before the value; the caller must append the value's bytes and then the end marker.
void NrbfWriter::boxedPrimitive(std::string_view className, uint8_t primitiveType) {
    header();
    out_.push_back(kSystemClassWithMembersAndTypes);
    int32(kRootId);
    lengthPrefixed(className);
    int32(1);  // member count
    lengthPrefixed(kValueMember);
    out_.push_back(kBinaryTypePrimitive);
    out_.push_back(primitiveType);
}

void NrbfWriter::writeInt32(int32_t value) {
    boxedPrimitive(kInt32Class, kPrimitiveInt32);
    int32(value);
    out_.push_back(kMessageEnd);
}

void NrbfWriter::writeBoolean(bool value) {
    boxedPrimitive(kBooleanClass, kPrimitiveBoolean);
    out_.push_back(value ? 1 : 0);
    out_.push_back(kMessageEnd);
}

void NrbfWriter::writeString(std::string_view utf8) {
    header();
    out_.push_back(kBinaryObjectString);
    int32(kRootId);
    if (isValidUtf8(utf8)) {
        lengthPrefixed(utf8);
    } else {
        // The prefix counts the bytes of the cleaned text, which can be longer than the input
        // since one bad byte becomes three.
        lengthPrefixed(sanitizeUtf8(utf8));
    }
    out_.push_back(kMessageEnd);
}

void NrbfWriter::writeBooleanArray(const std::vector<bool>& values) {
    header();
    out_.push_back(kArraySinglePrimitive);
    int32(kRootId);
    // For {true, false} the rest of the stream is 02 00 00 00 (count), 01 (element type), 01 00
    // (elements), 0B (end).
    int32(static_cast<int32_t>(values.size()));
    out_.push_back(kPrimitiveBoolean);
    for (bool v : values) out_.push_back(v ? 1 : 0);
    out_.push_back(kMessageEnd);
}

// ---------------------------------------------------------------------------------------------
// Reader

// Reads fields of the record that is being parsed; every read checks the bytes left first.
class NrbfReader::Cursor {
public:
    Cursor(std::span<const uint8_t> data, size_t pos) : data_(data), pos_(pos) {}

    size_t pos() const { return pos_; }

    // Starts the next record, which must be of kind `kind`.
    void beginRecord(uint8_t kind, const char* name) {
        // Set before the checks, so that a failure here or in a later field names the record being
        // read.
        record_ = name;
        size_t at = pos_;
        if (pos_ >= data_.size()) fail(at, "the data ends where this record should begin");
        uint8_t found = data_[pos_++];
        if (found != kind) {
            fail(at, "found " + describeRecord(found) + " where this record was expected");
        }
    }

    uint8_t u8(const char* field) {
        need(1, field);
        return data_[pos_++];
    }

    int32_t i32(const char* field) {
        need(4, field);
        uint32_t u = 0;
        // The byte is widened to unsigned before the shift, so moving 0x80 or more up by 24 bits
        // cannot overflow a signed int.
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<int32_t>(u);
    }

    void expectI32(const char* field, int32_t want) {
        // Saved before i32() advances, so a mismatch is reported at the field's first byte.
        size_t at = pos_;
        int32_t got = i32(field);
        if (got != want) {
            fail(at, std::string(field) + " is " + std::to_string(got) + ", expected " +
                         std::to_string(want));
        }
    }

    void expectU8(const char* field, uint8_t want) {
        size_t at = pos_;
        uint8_t got = u8(field);
        if (got != want) {
            fail(at, std::string(field) + " is 0x" + hexByte(got) + ", expected 0x" +
                         hexByte(want));
        }
    }

    bool boolean(const char* field) {
        size_t at = pos_;
        uint8_t b = u8(field);
        if (b > 1) fail(at, std::string(field) + " is 0x" + hexByte(b) + ", not a boolean");
        return b == 1;
    }

    // A string with its 7-bit length prefix; it must be valid UTF-8.
    std::string string(const char* field) {
        size_t at = pos_;
        uint32_t len = 0;
        for (int i = 0;; ++i) {
            // Reached when the fifth byte still has its continuation bit set; the loop stops
            // without reading a sixth.
            if (i == kMaxPrefixBytes) fail(at, std::string(field) + " has a malformed length");
            uint8_t b = u8(field);
            len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) {
                // Four bytes supply 28 bits, so the fifth may add only three more; 0x07 there is
                // the largest value that keeps the length within 31 bits.
                if (i == kMaxPrefixBytes - 1 && b > 0x07) {
                    fail(at, std::string(field) + " has a length beyond 31 bits");
                }
                break;
            }
        }
        // Checked before the string is built, so a false length cannot cause a large allocation or
        // a read past the end.
        if (len > data_.size() - pos_) {
            fail(at, std::string(field) + " length " + std::to_string(len) + " is more than the " +
                         std::to_string(data_.size() - pos_) + " bytes left");
        }
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), len);
        // pos_ is still at the text's first byte here, so this error points at the text, while
        // length errors point at the prefix.
        if (!isValidUtf8(s)) fail(pos_, std::string(field) + " is not valid UTF-8");
        pos_ += len;
        return s;
    }

    void expectString(const char* field, std::string_view want) {
        size_t at = pos_;
        std::string got = string(field);
        if (got != want) {
            fail(at, std::string(field) + " is \"" + sanitizeUtf8(got) + "\", expected \"" +
                         std::string(want) + "\"");
        }
    }

    // The class record of a boxed primitive, up to its value.
    void boxedPrimitiveHead(std::string_view className, uint8_t type) {
        beginRecord(kSystemClassWithMembersAndTypes, "SystemClassWithMembersAndTypes");
        expectI32("object id", kRootId);
        expectString("class name", className);
        expectI32("member count", 1);
        expectString("member name", kValueMember);
        expectU8("member binary type", kBinaryTypePrimitive);
        expectU8("member primitive type", type);
    }

    // Takes `n` bytes after checking they are there.
    std::span<const uint8_t> bytes(size_t n, const char* field) {
        need(n, field);
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

    [[noreturn]] void fail(size_t at, std::string what) const {
        throw Failure{NrbfError{record_, at, std::move(what)}};
    }

private:
    void need(size_t n, const char* field) const {
        // Compares with the bytes left rather than computing pos_ + n, which could wrap for a huge
        // n. The subtraction cannot wrap because pos_ never passes the end.
        if (n > data_.size() - pos_) {
            fail(pos_, std::string("truncated in ") + field + " (" + std::to_string(n) +
                           " bytes needed, " + std::to_string(data_.size() - pos_) + " left)");
        }
    }

    std::span<const uint8_t> data_;
    size_t pos_;
    std::string record_;
};

// Runs one stream: header, `body` for the value record, message end. On any failure the reader
// keeps the error and its offset stays at the start of the failing stream.
template <class T, class Body>
std::optional<T> NrbfReader::stream(Body body) {
    // The first error is final: later calls return here and leave it unchanged.
    if (error_) return std::nullopt;
    // The cursor advances its own copy of the position, so a failure midway leaves pos_ where it
    // was.
    Cursor c(data_, pos_);
    try {
        c.beginRecord(kSerializationHeader, "SerializationHeader");
        c.expectI32("root id", kRootId);
        c.expectI32("header id", kHeaderId);
        c.expectI32("major version", kMajorVersion);
        c.expectI32("minor version", kMinorVersion);
        // `body` must consume exactly the value record, since the next byte has to be the end
        // marker.
        T value = body(c);
        c.beginRecord(kMessageEnd, "MessageEnd");
        pos_ = c.pos();
        return value;
    } catch (const Failure& f) {
        error_ = f.error;
        return std::nullopt;
    }
}

std::optional<int32_t> NrbfReader::readInt32() {
    return stream<int32_t>([](Cursor& c) {
        c.boxedPrimitiveHead(kInt32Class, kPrimitiveInt32);
        return c.i32("m_value");
    });
}

std::optional<bool> NrbfReader::readBoolean() {
    return stream<bool>([](Cursor& c) {
        c.boxedPrimitiveHead(kBooleanClass, kPrimitiveBoolean);
        return c.boolean("m_value");
    });
}

std::optional<std::string> NrbfReader::readString() {
    return stream<std::string>([](Cursor& c) {
        c.beginRecord(kBinaryObjectString, "BinaryObjectString");
        c.expectI32("object id", kRootId);
        return c.string("value");
    });
}

std::optional<std::vector<bool>> NrbfReader::readBooleanArray() {
    return stream<std::vector<bool>>([](Cursor& c) {
        c.beginRecord(kArraySinglePrimitive, "ArraySinglePrimitive");
        c.expectI32("object id", kRootId);
        size_t at = c.pos();
        int32_t length = c.i32("length");
        // Refused before the cast to size_t, which would turn -1 into a huge count.
        if (length < 0) c.fail(at, "length " + std::to_string(length) + " is negative");
        c.expectU8("element type", kPrimitiveBoolean);
        // bytes() checks the count against what is left before anything is allocated.
        auto raw = c.bytes(static_cast<size_t>(length), "elements");
        std::vector<bool> values;
        values.reserve(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] > 1) {
                // The cursor is already past the elements, so it steps back to the bad one: in a
                // first stream with four elements it stands at 31, and element 2 is at 31 - 4 + 2
                // = 29.
                c.fail(c.pos() - raw.size() + i, "element " + std::to_string(i) + " is 0x" +
                                                     hexByte(raw[i]) + ", not a boolean");
            }
            values.push_back(raw[i] == 1);
        }
        return values;
    });
}

}  // namespace engine
