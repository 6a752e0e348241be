#pragma once
// The game data: everything the game keeps across runs, as class-level fields (no instances).
// The fields are listed in the order of the save file; Stats reads and writes them all at once.

#include <cstdint>
#include <string>
#include <vector>

class GD {
public:
    GD() = delete;

    static int32_t OpenLevels;    // levels 1 to OpenLevels can be played
    static std::string Language;  // the chosen interface language; empty: none chosen yet
    static int32_t NumGameForAd;  // scene changes out of a level since the last full-screen advert
    static bool Reviewed;         // the player has used the rate-the-game button
    static bool unnamed;          // kept with the game data and carried through, never consulted
    static bool Sounds;           // sound effects on
    static bool Music;            // music on
    static std::vector<bool> MyChars;  // one per character; carried through, never consulted
    static int32_t IChangeChar;   // the chosen character

    // The values of a new save file.
    static constexpr int32_t kNewOpenLevels = 1;
    static constexpr int kCharacterCount = 3;
    static void SetNewFileValues();

    // The character to play: IChangeChar when it names one of the characters, else the first
    // (a save may hold any number there). IChangeChar itself keeps what the file says until
    // the player chooses again.
    static int32_t PlayedChar();
};
