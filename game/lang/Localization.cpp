/*
 * Holds the language tables, the dictionary of the applied language and the lookups that labels
 * and messages go through. Applying a language picks a table by its index, refills the dictionary,
 * relabels the main menu and writes the choice to the game data. A lookup tries that dictionary
 * first and then the further rows, whose column is the index of the applied language. The
 * dictionary and that index are shared by the whole program and change together.
 */
#include "game/lang/Localization.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/MenuController.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

bool Localization::LangChoose = true;
std::map<std::string, std::string> Localization::current;
// Not to be read alone: Applied() trusts it only while `current` holds all its pairs.
int Localization::applied_ = -1;

// The position here is the language index that `kTables`, `applied_` and the columns of a further
// row share, so a reordering has to be made in all of them.
const std::array<const char*, Localization::kLanguageCount> Localization::kLanguageNames = {
    "Russia", "UK", "France", "Germany", "Italy", "China", "Spain", "Brazil"};

// Row i of every table is the text for keys[i].
const Localization::Table Localization::keys = {
    "Start",
    "Level",
    "Pause",
    "Win",
    "Lose",
    "Very Low",
    "Low",
    "Medium",
    "High",
    "Very High",
    "Ultra",
    "Music",
    "Sounds",
    "Aply",
    "Grubdelve",
    "Reviev",
    "Change",
    "MinerDescription",
    "MinerMilitaryDescription",
    "MinerMouseDescription",
};

// Texts are matched by position only: entry 13, "Применить", belongs to keys[13], "Aply". A
// surplus entry does not compile, but a missing one shifts those after it and leaves the last text
// empty without any error.
const Localization::Table Localization::Russia = {
    "Играть",
    "Уровень",
    "Пауза",
    "Победа!",
    "Поражение",
    "Очень низкие",
    "Низкие",
    "Средние",
    "Высокие",
    "Очень высокие",
    "Ультра",
    "Музыка",
    "Звуки",
    "Применить",
    "Grubdelve",
    "Оцени игру",
    "Выбор",
    "Просто отличный парень",
    "Снаряжен боеприпасами",
    "Чувствует опасность",
};

const Localization::Table Localization::UK = {
    "Play",
    "Level",
    "Pause",
    "Win!",
    "Defeat",
    "Very Low",
    "Low",
    "Medium",
    "High",
    "Very High",
    "Ultra",
    "Music",
    "Sounds",
    "Apply",
    "Grubdelve",
    "Rate the Game",
    "Choice",
    "Just a Great Guy",
    "Equipped with Ammo",
    "Senses Danger",
};

const Localization::Table Localization::France = {
    "Jouer",
    "Niveau",
    "Pause",
    "Victoire\u00A0!",
    "Défaite",
    "Très faible",
    "Faible",
    "Moyen",
    "Élevé",
    "Très élevé",
    "Ultra",
    "Musique",
    "Sons",
    "Appliquer",
    "Grubdelve",
    "Évaluez le jeu",
    "Choix",
    "Juste un chic type",
    "Équipé de munitions",
    "Flaire le danger",
};

const Localization::Table Localization::Germany = {
    "Spielen",
    "Level",
    "Pause",
    "Gewonnen!",
    "Verloren",
    "Sehr niedrig",
    "Niedrig",
    "Mittel",
    "Hoch",
    "Sehr hoch",
    "Ultra",
    "Musik",
    "Soundeffekte",
    "Übernehmen",
    "Grubdelve",
    "Bewerten Sie das Spiel",
    "Auswahl",
    "Einfach ein toller Kerl",
    "Ausgestattet mit Munition",
    "Wittert Gefahr",
};

const Localization::Table Localization::Italy = {
    "Gioca",
    "Livello",
    "Pausa",
    "Vittoria!",
    "Sconfitta",
    "Molto basso",
    "Basso",
    "Medio",
    "Alto",
    "Molto alto",
    "Ultra",
    "Musica",
    "Suoni",
    "Applica",
    "Grubdelve",
    "Valuta il gioco",
    "Scelta",
    "Solo un bravo ragazzo",
    "Dotato di munizioni",
    "Fiuta il pericolo",
};

const Localization::Table Localization::China = {
    "开始游戏",
    "关卡",
    "暂停",
    "胜利！",
    "失败",
    "非常低",
    "低",
    "中等",
    "高",
    "非常高",
    "极致",
    "音乐",
    "音效",
    "应用",
    "Grubdelve",
    "给游戏评分",
    "选择",
    "一个好伙计",
    "自带弹药",
    "能察觉危险",
};

const Localization::Table Localization::Spain = {
    "Jugar",
    "Nivel",
    "Pausa",
    "¡Victoria!",
    "Derrota",
    "Muy bajo",
    "Bajo",
    "Medio",
    "Alto",
    "Muy alto",
    "Ultra",
    "Música",
    "Sonidos",
    "Aplicar",
    "Grubdelve",
    "Califica el juego",
    "Elección",
    "Simplemente un gran tipo",
    "Equipado con munición",
    "Detecta el peligro",
};

const Localization::Table Localization::Brazil = {
    "Jogar",
    "Fase",
    "Pausa",
    "Vitória!",
    "Derrota",
    "Muito baixo",
    "Baixo",
    "Médio",
    "Alto",
    "Muito alto",
    "Ultra",
    "Música",
    "Sons",
    "Aplicar",
    "Grubdelve",
    "Avalie o jogo",
    "Escolha",
    "Só um cara legal",
    "Equipado com munição",
    "Detecta o perigo",
};

namespace {

// The tables in the order of kLanguageNames.
const std::array<const Localization::Table*, Localization::kLanguageCount> kTables = {
    &Localization::Russia, &Localization::UK,    &Localization::France, &Localization::Germany,
    &Localization::Italy,  &Localization::China, &Localization::Spain,  &Localization::Brazil,
};

// Has to stay the position of kFallbackLanguage in kLanguageNames, since the stored name and the
// table used are set apart from each other.
constexpr int kFallbackIndex = 0;  // Russia

// Sets the label (first child) of a menu object to the text of `key`.
void relabel(const engine::Ref<engine::GameObject>& object, const char* key) {
    engine::GameObject* o = object.get();
    if (!o) return;  // no main menu loaded
    engine::GameObject* first = o->child(0);
    auto* label = first ? first->getComponent<engine::Text>() : nullptr;
    if (!label) {
        engine::Debug::log("Localization: " + o->name() + " has no text label to show " + key);
        return;
    }
    label->setText(Localization::Get(key));
}

}  // namespace

// An exact match gives the index, "France" giving 2. An empty name is replaced by "Russia" before
// it is stored, whereas an unknown one such as "Poland" borrows table 0 but keeps its own name for
// the flags and the save.
void Localization::InitLanguage(std::string lan) {
    int index = -1;
    for (int i = 0; i < kLanguageCount; ++i) {
        if (lan == kLanguageNames[i]) index = i;
    }
    if (index < 0 && lan.empty()) {
        LangChoose = false;
        lan = kFallbackLanguage;
    }
    if (index < 0) index = kFallbackIndex;
    const Table* source = kTables[index];

    IconLocal(lan);
    // Needed because emplace keeps an existing entry: without the clearing, a second language
    // would leave the texts of the first in place.
    current.clear();
    for (int i = 0; i < kTextCount; ++i) current.emplace(keys[i], (*source)[i]);
    applied_ = index;
    // Runs only after `current` is full, because LocolizeMenu calls back into this method when the
    // size does not match.
    LocolizeMenu();
    GD::Language = lan;
    Stats::StatsWrite();
}

void Localization::IconLocal(const std::string& lan) {
    engine::GameObject* button = MenuController::bLocalization.get();
    if (!button) return;
    const size_t count = button->childCount();
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* flag = button->child(i);
        // Sets every flag, not just the chosen one, so the flag of the previous language goes off
        // in the same pass.
        flag->setActive(flag->name() == lan);
    }
}

void Localization::LocolizeMenu() {
    // InitLanguage calls this method again, and that inner call finds 20 pairs and goes straight
    // to the labels. This ends only because the keys are all different: a duplicate would leave
    // `current` at 19 pairs and the two methods would call each other without end. The call also
    // stores "Russia" as the chosen language.
    if (current.size() != keys.size()) InitLanguage(kFallbackLanguage);
    relabel(MenuController::bQuckStart, "Start");
    relabel(MenuController::bReviev, "Reviev");
    relabel(MenuController::HeaderMiner, "MinerDescription");
    relabel(MenuController::HeaderMilitaryMiner, "MinerMilitaryDescription");
    relabel(MenuController::HeaderMouseMiner, "MinerMouseDescription");
}

int Localization::Applied() {
    // The further texts go with the 20 in `current`: none while that is empty.
    return current.size() == keys.size() ? applied_ : -1;
}

std::string Localization::Get(const std::string& key) {
    auto it = current.find(key);
    if (it != current.end()) return it->second;
    // Reached by keys outside the dictionary. With no language applied the index is -1, no text
    // comes back, and the key is logged and returned.
    if (const Further* row = FindFurther(key)) {
        if (const char* text = row->in(Applied())) return text;
    }
    engine::Debug::log("Localization: no text for the key \"" + key + "\"");
    return key;
}

std::string Localization::Get(const std::string& key, std::initializer_list<std::string> args) {
    return Fill(Get(key), std::vector<std::string>(args));
}

// Reads the English column directly, so it works before any language is applied. A key without a
// row is itself used as the text to fill.
std::string Localization::English(const std::string& key, const std::vector<std::string>& args) {
    const Further* row = FindFurther(key);
    return Fill(row ? row->UK : key, args);
}

std::string Localization::FromEnglish(const std::string& english) {
    // Built once, on the first call, and keeps pointers into the vector of FurtherTexts(), which
    // therefore must not change afterwards. Where two rows share the same English, the earlier one
    // wins.
    static const std::map<std::string, const Further*> byEnglish = [] {
        std::map<std::string, const Further*> m;
        for (const Further& row : FurtherTexts()) m.emplace(row.UK, &row);
        return m;
    }();
    auto it = byEnglish.find(english);
    const char* text = it == byEnglish.end() ? nullptr : it->second->in(Applied());
    return text ? text : english;
}

std::string Localization::KeyName(const std::string& english) {
    // The row is looked for first because Get would log a missing key and return it with its
    // prefix: "J" would show as "KeyJ".
    return FindFurther("Key" + english) ? Get("Key" + english) : english;
}
