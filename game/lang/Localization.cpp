/*
 * Turns a language name into the dictionary behind every label. InitLanguage picks a table, pairs
 * its rows with keys to fill current, refreshes the main menu and saves the name in GD; Get then
 * answers from current. The menu objects come from MenuController's static references, so with no
 * menu loaded the dictionary still changes and the relabelling is skipped. InitLanguage and
 * LocolizeMenu call each other, and the size of current is what stops them.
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

// Rows are matched by position only: keys[13] is "Aply", so row 13 here is "Применить" and in UK
// "Apply". A new text needs the same index in keys and in every language table. A table left one
// row short still compiles, and its last text is then an empty string.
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
    "Gagner!",
    "Vaincre",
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
    "Juste un grand type",
    "Equipé de munitions",
    "Sens le danger",
};

const Localization::Table Localization::Germany = {
    "Play",
    "Level",
    "Pause",
    "Win!",
    "Defeat",
    "Sehr niedrig",
    "Niedrig",
    "Mittel",
    "Hoch",
    "Sehr hoch",
    "Ultra",
    "Musik",
    "Sounds",
    "Übernehmen",
    "Grubdelve",
    "Bewerten Sie das Spiel",
    "Auswahl",
    "Just a Great Guy",
    "Ausgestattet mit Munition",
    "Senses Danger",
};

const Localization::Table Localization::Italy = {
    "Gioca",
    "Livello",
    "Pausa",
    "Vinci!",
    "Sconfiggi",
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
    "Senses Danger",
};

const Localization::Table Localization::China = {
    "播放",
    "级别",
    "暂停",
    "胜利！",
    "失败",
    "非常低",
    "低",
    "中等",
    "高",
    "非常高",
    "超",
    "音乐",
    "声音",
    "应用",
    "Grubdelve",
    "评分游戏",
    "选择",
    "一个好人",
    "装有弹药",
    "感觉危险",
};

const Localization::Table Localization::Spain = {
    "Jugar",
    "Nivel",
    "Pausa",
    "¡Gana!",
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
    "Play",
    "Level",
    "Pause",
    "Win!",
    "Derrota",
    "Muito baixo",
    "Baixo",
    "Médio",
    "Alto",
    "Muito alto",
    "Ultra",
    "Music",
    "Sounds",
    "Apply",
    "Grubdelve",
    "Classifique o jogo",
    "Choice",
    "Just a Great Guy",
    "Equipado com munição",
    "Detecta o perigo",
};

namespace {

struct Language {
    const char* name;
    const Localization::Table* texts;
};

// The names do three jobs: InitLanguage matches them, GD stores them, and IconLocal compares them
// with the names of the flag objects. Renaming one here alone would make a saved choice unknown
// and fall back to the Russian texts. The entries point at the tables, so no texts are copied.
const std::array<Language, 8> kLanguages = {{
    {"Russia", &Localization::Russia},
    {"UK", &Localization::UK},
    {"France", &Localization::France},
    {"Germany", &Localization::Germany},
    {"Italy", &Localization::Italy},
    {"China", &Localization::China},
    {"Spain", &Localization::Spain},
    {"Brazil", &Localization::Brazil},
}};

// Sets the label (first child) of a menu object to the text of `key`.
void relabel(const engine::Ref<engine::GameObject>& object, const char* key) {
    engine::GameObject* o = object.get();
    if (!o) return;  // no main menu loaded
    // The text component is looked for on the first child, so that child has to stay first in the
    // scene object.
    engine::GameObject* first = o->child(0);
    auto* label = first ? first->getComponent<engine::Text>() : nullptr;
    if (!label) {
        engine::Debug::log("Localization: " + o->name() + " has no text label to show " + key);
        return;
    }
    label->setText(Localization::Get(key));
}

}  // namespace

void Localization::InitLanguage(std::string lan) {
    // Russian is preset, so a name that matches no entry keeps these texts without a further
    // branch.
    const Table* source = &Russia;
    bool known = false;
    for (const auto& l : kLanguages) {
        if (lan == l.name) {
            source = l.texts;
            known = true;
        }
    }
    // Only an empty name is replaced. An unknown one such as "Poland" keeps its spelling through
    // to GD::Language while showing Russian texts.
    if (!known && lan.empty()) {
        LangChoose = false;
        lan = kFallbackLanguage;
    }

    // Runs after the replacement above, so an empty name shows the flag of "Russia".
    IconLocal(lan);
    // emplace does not overwrite an existing key, so without clearing first the previous
    // language's texts would stay.
    current.clear();
    for (int i = 0; i < kTextCount; ++i) current.emplace(keys[i], (*source)[i]);
    // current now has as many entries as keys, so this call goes straight to relabelling. That
    // relies on the keys being distinct: a duplicate would leave current one entry short, and the
    // two methods would call each other without end.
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
        // Every flag is set on each pass, so the previous language's flag goes off without being
        // remembered.
        flag->setActive(flag->name() == lan);
    }
}

void Localization::LocolizeMenu() {
    // Before any language is applied, current has 0 entries against 20 keys. This call fills it,
    // and also stores and saves the fallback as the chosen language, so a saved name should be
    // applied before this method is first used.
    if (current.size() != keys.size()) InitLanguage(kFallbackLanguage);
    relabel(MenuController::bQuckStart, "Start");
    relabel(MenuController::bReviev, "Reviev");
    relabel(MenuController::HeaderMiner, "MinerDescription");
    relabel(MenuController::HeaderMilitaryMiner, "MinerMilitaryDescription");
    relabel(MenuController::HeaderMouseMiner, "MinerMouseDescription");
}

std::string Localization::Get(const std::string& key) {
    // Looked up with find because operator[] would insert an empty text for a missing key, and the
    // changed size would make LocolizeMenu apply the fallback language.
    auto it = current.find(key);
    if (it != current.end()) return it->second;
    engine::Debug::log("Localization: no text for the key \"" + key + "\"");
    return key;
}
