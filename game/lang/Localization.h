#pragma once
// Every text the player sees, in eight languages, and the current language dictionary through
// which all labels are filled. The tables are fixed: one array of 20 keys and, per language,
// 20 texts in the same order. Applying a language fills `current` from its table, shows that
// language's flag on the main menu, relabels the main menu, and saves the choice in the game
// data at once.
//
// Class-level members only; nothing creates instances.

#include <array>
#include <map>
#include <string>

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

    // The text for `key` in the applied language. A key that is not in the dictionary is logged
    // and shown as itself.
    static std::string Get(const std::string& key);
};
