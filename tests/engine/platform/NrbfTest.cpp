/*
 * Tests the writer and reader of a binary serialization format against files made by an outside
 * serializer, then against each other, then with damaged bytes. Every value is a complete stream
 * of its own, with header and end record, and a save is nine of them in a row. The reader takes
 * one stream per call and moves forward only on success. Its first failure is kept in error() with
 * the record, the byte and the reason, and ends all further reading.
 */
#include "engine/platform/Nrbf.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/SaveStreams.h"
#include "tests/support/TempDir.h"

namespace {

using engine::NrbfReader;
using engine::NrbfWriter;
using testing_support::readBytes;

// The nine values of a save, in file order, as the outside serializer's fixtures hold them.
using Nine = testing_support::SaveValues;

// Pairs a stored file with the values it holds. It is used both ways: writing the values must give
// the file, and reading the file must give the values.
struct Fixture {
    const char* file;
    Nine values;
};

// Values are matched by position, in the order in which the read test checks the fields, so a
// field put in the middle shifts all that follow.
const Fixture kFixtures[] = {
    {"save-new.gd", {1, "", 0, false, false, true, true, {true, true, true}, 0}},
    {"save-progress.gd", {17, "China", 2, true, true, false, true, {true, false, true}, 2}},
};

std::vector<uint8_t> fixtureBytes(const char* name) {
    return readBytes(std::string(GRUBDELVE_FIXTURE_DIR) + "/save/" + name);
}

TEST(Nrbf, WritesTheOutsideSerializersBytesExactly) {
    for (const auto& f : kFixtures) {
        auto expected = fixtureBytes(f.file);
        // An absent or empty fixture stops here under its own name, rather than appearing as a
        // mismatch of bytes.
        ASSERT_FALSE(expected.empty()) << f.file;
        // Comparing with foreign bytes matters because a writer and a reader that share one
        // mistake would still agree in a round trip.
        EXPECT_EQ(testing_support::writeSaveValues(f.values), expected) << f.file;
    }
}

TEST(Nrbf, ReadsTheOutsideSerializersFiles) {
    for (const auto& f : kFixtures) {
        auto bytes = fixtureBytes(f.file);
        NrbfReader r(bytes);
        Nine v{};
        ASSERT_TRUE(testing_support::readSaveValues(r, v)) << f.file << ": " << r.error()->message();
        // Nine values must use up the whole file, so leftover bytes fail here even when every
        // value was read correctly.
        EXPECT_TRUE(r.atEnd()) << f.file;
        EXPECT_EQ(v.openLevels, f.values.openLevels);
        EXPECT_EQ(v.language, f.values.language);
        EXPECT_EQ(v.numGameForAd, f.values.numGameForAd);
        EXPECT_EQ(v.reviewed, f.values.reviewed);
        EXPECT_EQ(v.fifth, f.values.fifth);
        EXPECT_EQ(v.sounds, f.values.sounds);
        EXPECT_EQ(v.music, f.values.music);
        EXPECT_EQ(v.chars, f.values.chars);
        EXPECT_EQ(v.changeChar, f.values.changeChar);
    }
}

TEST(Nrbf, StringsCarryASevenBitLengthPrefixAndRoundTrip) {
    struct Case {
        std::string text;
        std::vector<uint8_t> prefix;
    };
    // Each prefix byte carries seven bits, lowest first, and its high bit says that another
    // follows. 300 is 2 * 128 + 44, so it is written 0xAC (44 with the high bit set) and then
    // 0x02. The lengths 127, 128 and 16384 sit where the prefix grows by a byte, and the last text
    // takes 33 bytes, 0x21.
    const Case cases[] = {
        {"", {0x00}},
        {std::string(127, 'a'), {0x7F}},
        {std::string(128, 'b'), {0x80, 0x01}},
        {std::string(300, 'c'), {0xAC, 0x02}},
        {std::string(16384, 'd'), {0x80, 0x80, 0x01}},
        {"Русский 中文 ¡Hola! ！", {0x21}},  // the prefix counts bytes, not characters
    };
    for (const auto& c : cases) {
        NrbfWriter w;
        w.writeString(c.text);
        const auto& bytes = w.bytes();
        // The prefix starts at byte 22, after 17 bytes of header, one of record kind and four of
        // object id. The size is asserted first because the iterators below would otherwise run
        // past the end.
        ASSERT_GE(bytes.size(), 22 + c.prefix.size());
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 22, bytes.begin() + 22 + c.prefix.size()),
                  c.prefix)
            << c.text.size();
        NrbfReader r(bytes);
        auto back = r.readString();
        ASSERT_TRUE(back) << r.error()->message();
        EXPECT_EQ(*back, c.text);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(Nrbf, IntegersAndArraysRoundTripAtTheirLimits) {
    for (int32_t v : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
        NrbfWriter w;
        w.writeInt32(v);
        NrbfReader r(w.bytes());
        // The read gives an optional, and an empty one equals no value, so a failed read fails
        // this comparison too.
        EXPECT_EQ(r.readInt32(), v);
    }
    for (const std::vector<bool>& a : {std::vector<bool>{}, std::vector<bool>(200, true),
                                       std::vector<bool>{false, true, false, false, true}}) {
        NrbfWriter w;
        w.writeBooleanArray(a);
        NrbfReader r(w.bytes());
        EXPECT_EQ(r.readBooleanArray(), a);
    }
}

TEST(Nrbf, InvalidUtf8IsWrittenAsReplacementCharactersAndRejectedOnRead) {
    NrbfWriter w;
    // 0xC3 opens a two-byte character but '(' cannot continue it, so only 0xC3 is replaced and '('
    // is kept. 0xFF is never valid in UTF-8. Each becomes EF BF BD, the replacement character
    // U+FFFD.
    w.writeString("ab\xC3(\xFF");
    NrbfReader r(w.bytes());
    EXPECT_EQ(r.readString(), "ab\xEF\xBF\xBD(\xEF\xBF\xBD");

    // The same bytes from a foreign writer.
    std::vector<uint8_t> bytes = w.bytes();
    // Keeps the header, record kind and object id, then adds a length of 3, the bytes 61 C3 28 and
    // the end record. The stream is well formed apart from its text, so the error can only concern
    // the encoding.
    bytes.resize(22);
    for (uint8_t b : {0x03, 0x61, 0xC3, 0x28, 0x0B}) bytes.push_back(b);
    NrbfReader bad(bytes);
    EXPECT_FALSE(bad.readString());
    ASSERT_TRUE(bad.error());
    EXPECT_EQ(bad.error()->record, "BinaryObjectString");
    EXPECT_NE(bad.error()->what.find("UTF-8"), std::string::npos);
}

// One stream of each kind, as the writer makes it.
std::vector<uint8_t> stream(char kind) {
    NrbfWriter w;
    switch (kind) {
        case 'i': w.writeInt32(7); break;
        case 'b': w.writeBoolean(true); break;
        case 's': w.writeString("Grubdelve is fun"); break;
        case 'a': w.writeBooleanArray({true, false, true}); break;
    }
    return w.bytes();
}

// Reads one stream of `kind`; returns whether it succeeded.
bool readKind(NrbfReader& r, char kind) {
    // Another letter gives false without touching the reader. The caller also demands an error, so
    // a mistyped row cannot pass as a rejected stream.
    switch (kind) {
        case 'i': return r.readInt32().has_value();
        case 'b': return r.readBoolean().has_value();
        case 's': return r.readString().has_value();
        case 'a': return r.readBooleanArray().has_value();
    }
    return false;
}

TEST(Nrbf, MalformedStreamsNameTheRecordAndTheByte) {
    struct Case {
        const char* name;
        char written;  // the kind of stream made
        char read;     // the kind asked for
        size_t patchAt;
        std::vector<uint8_t> patch;  // bytes written over the stream at patchAt
        const char* record;
        size_t offset;
        const char* says;
    };
    // Offsets follow the layout the writer makes. In an integer stream the record kind is at 17,
    // object id at 18, class name at 22, member count at 35, member type at 48, value at 49 and
    // end at 53. "System.Boolean" is two letters longer than "System.Int32", so a boolean's value
    // is at 51. An array has its length at 22, element type at 26 and elements from 27, so the bad
    // byte at 28 is element 1, counted from zero.
    const Case cases[] = {
        {"not a stream", 'i', 'i', 0, {0x01}, "SerializationHeader", 0, "ClassWithId"},
        {"root id", 'i', 'i', 1, {0x02}, "SerializationHeader", 1, "root id is 2"},
        {"version", 'i', 'i', 9, {0x02}, "SerializationHeader", 9, "major version"},
        {"text where an integer belongs", 's', 'i', 0, {}, "SystemClassWithMembersAndTypes", 17,
         "BinaryObjectString"},
        {"integer where text belongs", 'i', 's', 0, {}, "BinaryObjectString", 17,
         "SystemClassWithMembersAndTypes"},
        {"boolean where an integer belongs", 'b', 'i', 0, {}, "SystemClassWithMembersAndTypes",
         22, "System.Boolean"},
        {"object id", 'i', 'i', 18, {0x05}, "SystemClassWithMembersAndTypes", 18, "object id"},
        {"class name longer than the data", 'i', 'i', 22, {0xFF, 0x7F},
         "SystemClassWithMembersAndTypes", 22, "bytes left"},
        {"member count", 'i', 'i', 35, {0x02}, "SystemClassWithMembersAndTypes", 35,
         "member count"},
        {"member type", 'i', 'i', 48, {0x01}, "SystemClassWithMembersAndTypes", 48,
         "member primitive type"},
        {"boolean value", 'b', 'b', 51, {0x02}, "SystemClassWithMembersAndTypes", 51,
         "not a boolean"},
        {"missing end", 'i', 'i', 53, {0x00}, "MessageEnd", 53, "SerializationHeader"},
        {"unknown record", 'i', 'i', 17, {0x7E}, "SystemClassWithMembersAndTypes", 17,
         "unknown record kind (0x7E)"},
        {"string prefix too long", 's', 's', 22, {0x80, 0x80, 0x80, 0x80, 0x80},
         "BinaryObjectString", 22, "malformed length"},
        {"string prefix past 31 bits", 's', 's', 22, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
         "BinaryObjectString", 22, "beyond 31 bits"},
        {"array longer than the data", 'a', 'a', 22, {0xFF, 0xFF, 0xFF, 0x7F},
         "ArraySinglePrimitive", 27, "truncated in elements"},
        {"negative array length", 'a', 'a', 22, {0xFF, 0xFF, 0xFF, 0xFF}, "ArraySinglePrimitive",
         22, "negative"},
        {"array of another type", 'a', 'a', 26, {0x08}, "ArraySinglePrimitive", 26,
         "element type"},
        {"array element", 'a', 'a', 28, {0x03}, "ArraySinglePrimitive", 28, "element 1"},
    };
    for (const auto& c : cases) {
        auto bytes = stream(c.written);
        // at() throws when a patch would reach past the stream, so a wrong offset in the table
        // fails the test instead of writing outside the buffer.
        for (size_t i = 0; i < c.patch.size(); ++i) bytes.at(c.patchAt + i) = c.patch[i];
        NrbfReader r(bytes);
        EXPECT_FALSE(readKind(r, c.read)) << c.name;
        ASSERT_TRUE(r.error()) << c.name;
        EXPECT_EQ(r.error()->record, c.record) << c.name << ": " << r.error()->message();
        EXPECT_EQ(r.error()->offset, c.offset) << c.name << ": " << r.error()->message();
        EXPECT_NE(r.error()->what.find(c.says), std::string::npos)
            << c.name << ": " << r.error()->message();
        EXPECT_EQ(r.offset(), 0u) << "a failed stream is not consumed";
    }
}

TEST(Nrbf, EveryCutOfASaveIsAnErrorAtOrBeforeTheCut) {
    for (const auto& f : kFixtures) {
        auto bytes = fixtureBytes(f.file);
        // Tries every shorter length, from nothing to one byte missing. Cuts that fall exactly
        // between two streams must fail as well, since all nine values are needed.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
            NrbfReader r(part);
            Nine v{};
            EXPECT_FALSE(testing_support::readSaveValues(r, v)) << f.file << " cut at " << cut;
            ASSERT_TRUE(r.error()) << f.file << " cut at " << cut;
            // The reported byte may be where the broken item starts, ahead of the cut, but it can
            // never lie beyond the data given.
            EXPECT_LE(r.error()->offset, cut) << r.error()->message();
            EXPECT_NE(r.error()->message().find("at byte " + std::to_string(r.error()->offset)),
                      std::string::npos);
        }
    }
}

TEST(Nrbf, AFailedReaderStaysFailed) {
    auto bytes = stream('s');
    auto more = stream('i');
    bytes.insert(bytes.end(), more.begin(), more.end());
    NrbfReader r(bytes);
    // Asking for an integer where a string stands fails at byte 17, the record kind. The string
    // read that follows would succeed on a fresh reader, and the error must still be the first
    // one.
    EXPECT_FALSE(r.readInt32());
    EXPECT_FALSE(r.readString()) << "the string stream is not read after a failure";
    EXPECT_EQ(r.error()->offset, 17u);
}

}  // namespace
