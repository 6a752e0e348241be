#pragma once
// Every text the player sees, in eight languages, and the current language dictionary through
// which all labels are filled. The tables are fixed: one array of 20 keys and, per language,
// 20 texts in the same order. Applying a language fills `current` from its table, shows that
// language's flag on the main menu, relabels the main menu, and saves the choice in the game
// data at once.
//
// The texts the game shows beyond those 20 (notices, adverts, hints, tips) are further rows,
// one per key with its text in each of the eight languages (FurtherTexts.cpp). They are read
// through the same Get, in the applied language; `current` keeps exactly the 20 pairs. A row
// that lacks a language is a fault the tests catch: nothing falls back to another language.
// A text may hold places "{0}", "{1}" for what is not words (a number, a file name), filled by
// Get's arguments in every language alike.
//
// Class-level members only; nothing creates instances.

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class Localization {
public:
    Localization() = delete;

    static constexpr int kTextCount = 20;
    using Table = std::array<std::string, kTextCount>;
    // Applied for an empty name (none chosen yet) and for a name that is none of the eight.
    static constexpr const char* kFallbackLanguage = "Russia";

    // True from the start; false once an empty language name has been applied.
    static bool LangChoose;
    // Key to text in the applied language; empty until a language is applied.
    static std::map<std::string, std::string> current;

    static const Table keys;
    static const Table Russia, UK, France, Germany, Italy, China, Spain, Brazil;

    static constexpr int kLanguageCount = 8;
    // The language names, in the order of the tables above and of the columns of a Further row.
    static const std::array<const char*, kLanguageCount> kLanguageNames;

    // A text after the first 20: its key and its text in each language.
    struct Further {
        const char* key;
        const char* Russia;
        const char* UK;
        const char* France;
        const char* Germany;
        const char* Italy;
        const char* China;
        const char* Spain;
        const char* Brazil;
        // The text in language `language` (an index into kLanguageNames); null where it lacks one.
        const char* in(int language) const;
    };
    // Every further row, keys unique and none of them one of the first 20.
    static const std::vector<Further>& FurtherTexts();
    // The level workshop's further rows, among those above.
    static const std::vector<Further>& WorkshopTexts();
    // The row of `key`, or null.
    static const Further* FindFurther(const std::string& key);

    // Applies the language named `lan` ("Russia", "UK", "France", "Germany", "Italy", "China",
    // "Spain", "Brazil"; exact letter case). "" applies and stores "Russia" and clears
    // LangChoose; any other name applies the Russian texts, shows no flag and is stored as is.
    static void InitLanguage(std::string lan);
    // Shows the flag child of the main menu's language button named `lan`, hides the others.
    // Without a main menu (the level scene) it does nothing.
    static void IconLocal(const std::string& lan);
    // Relabels the main menu (the text label that is the first child of the quick-start button,
    // the rate button and the three character headers), applying "Russia" first if no language
    // was applied yet. Objects that are not there are left alone.
    static void LocolizeMenu();

    // The text for `key` in the applied language: one of the first 20 from `current`, a further
    // one from its row. A key that is neither, or a further key before any language is applied,
    // is logged and shown as itself.
    static std::string Get(const std::string& key);
    // The same with its places filled: "{0}" by the first argument, "{1}" by the second, ...
    static std::string Get(const std::string& key, std::initializer_list<std::string> args);
    // The index (into kLanguageNames) whose texts are applied; -1 while `current` is empty.
    static int Applied();

    // A text the platform gives in English (why a file cannot be read), in the applied
    // language: the further text whose English is exactly `english`; `english` itself when no
    // row has it (a rare system message) or no language is applied.
    static std::string FromEnglish(const std::string& english);

    // A key's name as a hint shows it ("Space", "Esc", "J"), in the applied language: the
    // further text "Key" + name where the name is a word, the name itself for a letter or a
    // function key, which every keyboard prints alike.
    static std::string KeyName(const std::string& english);
    // A further text in English with its places filled, whatever language is applied: for the
    // debug log and the trace, which are the developers'.
    static std::string English(const std::string& key, const std::vector<std::string>& args = {});

    // `text` with "{i}" replaced by args[i].
    static std::string Fill(std::string text, const std::vector<std::string>& args);

private:
    static int applied_;
};
