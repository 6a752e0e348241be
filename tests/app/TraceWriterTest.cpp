// The trace's lines: JSON whatever the game hands the writer (any bytes in a text, any clock),
// in the forms that tools and tests read, byte for byte.

#include "app/TraceWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace {

using app::TraceWriter;
using nlohmann::json;

std::string line(double t, const std::vector<engine::TraceField>& fields) {
    std::string l = TraceWriter::line(42, t, t, "log", fields);
    EXPECT_EQ(l.back(), '\n');
    l.pop_back();
    return l;
}

TEST(TraceWriter, NumbersKeepTheirFixedForm) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},           {1.0 / 60, "0.016667"}, {1.5, "1.5"},           {12.0, "12"},
        {-0.0, "0"},          {-1e-7, "0"},           {-2.25, "-2.25"},       {1e-6, "0.000001"},
        {7e-7, "0.000001"},   {123456.0000004, "123456"}, {1e15, "1000000000000000"},
        {std::nan(""), "null"}, {std::numeric_limits<double>::infinity(), "null"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(TraceWriter::number(v), text) << v;
    EXPECT_EQ(line(0.5, {{"volume", 0.8}, {"priority", 128}, {"playing", true}, {"name", "Doors"}}),
              R"({"frame":42,"t":0.5,"rt":0.5,"ev":"log","volume":0.8,"priority":128,"playing":true,"name":"Doors"})");
}

TEST(TraceWriter, ClocksFarPastAnyRunStillPrintTheirWholeValue) {
    // A double's fixed form can take 309 digits before the point; from about 1e57 on it used
    // to overflow the formatter's buffer, which then printed whatever the buffer held.
    for (double v : {1e57, 1e60, -3.5e200, std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()}) {
        const std::string s = TraceWriter::number(v);
        EXPECT_EQ(s.find_first_not_of("-0123456789"), std::string::npos) << s;
        EXPECT_EQ(json::parse(s).get<double>(), v) << s;
        const json event = json::parse(line(v, {}));
        EXPECT_EQ(event["t"].get<double>(), v);
    }
    EXPECT_EQ(TraceWriter::number(1e60), "999999999999999949387135297074018866963645011013410073083904");
}

TEST(TraceWriter, TextsKeepTheirEscapes) {
    // Valid text is written as it always was: the short escapes for quote, backslash, newline,
    // return and tab, \u00XX for the other control characters, everything else as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"a\nb\rc\td", R"("a\nb\rc\td")"},
        {std::string("\b\f\x01\x1f", 4), R"("\u0008\u000c\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"\u0421rack \u5173\u5361 \U0001F600", "\"\u0421rack \u5173\u5361 \U0001F600\""},
        {"", R"("")"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(TraceWriter::quote(text), written);
        EXPECT_EQ(json::parse(written).get<std::string>(), text);
    }
}

TEST(TraceWriter, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    const std::string bad[] = {
        "\xff",                  // never in UTF-8
        "level \xc3",            // cut after a lead byte
        "\xc3\x28 (",            // a lead byte without its continuation
        "\xc0\xaf",              // an overlong slash
        "\xed\xa0\x80",          // a surrogate half
        "\xf4\x90\x80\x80",      // past U+10FFFF
        "\x80 alone",            // a continuation byte alone
    };
    for (const std::string& text : bad) {
        const std::string l = line(1, {{"text", text}, {text, 1}});
        json event;
        ASSERT_NO_THROW(event = json::parse(l)) << l;
        const std::string back = event["text"].get<std::string>();
        EXPECT_NE(back.find("\uFFFD"), std::string::npos) << l;
        EXPECT_EQ(event.size(), 6u) << "the key is a JSON string too: " << l;
    }
    // The valid text around a bad byte is kept.
    EXPECT_EQ(json::parse(TraceWriter::quote("Canvas/\xff/Play")).get<std::string>(), "Canvas/\uFFFD/Play");
}

TEST(TraceWriter, AnyBytesMakeALineOfJson) {
    std::mt19937 random(34);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
    for (int i = 0; i < 3000; ++i) {
        std::string text(static_cast<size_t>(length(random)), '\0');
        for (char& c : text) c = static_cast<char>(byte(random));
        const std::string l = line(i * 0.1, {{"text", text}});
        json event;
        ASSERT_NO_THROW(event = json::parse(l)) << l;
        // Text that was valid UTF-8 comes back as it went in.
        bool valid = true;
        try {
            (void)json(text).dump();
        } catch (const json::type_error&) {
            valid = false;
        }
        if (valid) {
            EXPECT_EQ(event["text"].get<std::string>(), text) << l;
        }
    }
}

}  // namespace
