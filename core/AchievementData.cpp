/*
 * Keeps a done flag, a progress count and a threshold for each achievement and decides when one is
 * complete. The fields are statics that other code reads by name, and a table of pointers reaches
 * the same fields by string id. Progress stored here is compared with its threshold, and on
 * reaching it the save service is asked to record the completion; the done flag is set separately
 * by UpdateAchieveComplete. Requests that need the service log a login warning when it cannot be
 * found. SetAchieveConditions has to run before any check can succeed.
 */
#include "core/AchievementData.h"

#include <map>

#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "core/HubScreen.h"
#include "core/bl_SaveInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

// Expanded once per id in VARDELO_ACHIEVEMENTS, as are the table rows and the id list below, so
// these three cannot drift apart. The display names and the thresholds are written by hand and
// need their own line for a new id.
#define VARDELO_ACHIEVEMENT_DEFINE(id)          \
    bool AchievementData::Achieve_##id = false; \
    int AchievementData::AchieveProgress_##id = 0; \
    int AchievementData::AchieveConditions_##id = 0;
VARDELO_ACHIEVEMENTS(VARDELO_ACHIEVEMENT_DEFINE)
#undef VARDELO_ACHIEVEMENT_DEFINE

namespace {

// Points at the static fields themselves, so a write through an entry is seen by code that uses
// the field by name, and the other way round.
struct Entry {
    bool* done;
    int* progress;
    int* conditions;
};

// Built on the first call and never changed afterwards, so pointers into it stay valid for as long
// as the statics live.
const std::map<std::string, Entry>& Table() {
    static const std::map<std::string, Entry> table = {
#define VARDELO_ACHIEVEMENT_ENTRY(id)                                                                 \
    {#id, Entry{&AchievementData::Achieve_##id, &AchievementData::AchieveProgress_##id, \
                &AchievementData::AchieveConditions_##id}},
        VARDELO_ACHIEVEMENTS(VARDELO_ACHIEVEMENT_ENTRY)
#undef VARDELO_ACHIEVEMENT_ENTRY
    };
    return table;
}

const Entry* Lookup(const std::string& id) {
    const auto& table = Table();
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

struct Names {
    const char* id;
    const char* rus;
    const char* eng;
};

// Names shown by the notice and the achievements screen.
const Names kNames[] = {
    {"Perfect", "Совершенный", "Perfect"},
    {"Vershina", "Вершина", "Peak"},
    {"Champion", "Абсолютный чемпион", "Absolute Champion"},
    {"Uchastie", "Главное – участие", "Warrior"},
    {"Prevoshodstvo", "Превосходство", "Superiority"},
    {"Riddler", "Загадочник", "The Riddler"},
    {"Istok", "Исток империи", "The Origins"},
    {"Tochniy", "Точный расчет!", "Exact calculation!"},
    {"Potok", "Поток времени", "The flow of time"},
    {"Solncevorot", "Солнцеворот", "Solstice"},
    {"Lightway", "Лёгкий путь", "Easy way"},
    {"Tayni", "Тайны поколений", "Secrets of Generations"},
    {"TimeIsMoney", "Время — деньги!", "Time is money!"},
    {"United", "Единство", "Unity"},
    {"Opinion", "Есть мнение!", "There is an opinion!"},
    {"Author", "Писатель и Судья", "Writer and Judge"},
    {"Znamenit", "Знаменитость", "The famous person"},
    {"Defender", "Страж знаний", "Guardian of knowledge"},
    {"Overmind", "Сверхразум", "Overmind"},
    {"Polyglot", "Полиглот", "Polyglot"},
    {"OldFriend", "Старый знакомый", "Old friend"},
    {"CheredaPobed", "Череда побед", "Win streak"},
    {"Allknown", "Всезнание", "Omniscience"},
    {"Genius", "Гений", "Genius"},
    {"Skald", "Скальд", "Skald"},
    {"Letopisec", "Летописец", "Chronicler"},
    {"Wonderkind", "Вундеркинд", "Infant-prodigy"},
    {"Trickster", "Трикстер", "Trickster"},
    {"Mudrec", "Мудрец", "Sage"},
    {"Shaman", "Шаман", "Shaman"},
    {"Ucheniy", "Ученый", "Scientist"},
    {"Nenasitniy", "Ненасытный", "Insatiable"},
    {"Uroboros", "Уроборос", "Ouroboros"},
    {"Granit", "Гранит науки", "Science Bastion"},
    {"Desertir", "Дезертир", "Deserter"},
};

// The id must match exactly, case included; an id without a row gives null, which the name getters
// turn into an empty string.
const Names* NamesOf(const std::string& id) {
    for (const auto& n : kNames)
        if (id == n.id) return &n;
    return nullptr;
}

// Null when no engine is running, when the scene has no save object, or when that object lacks the
// component. The engine is tested first because the search needs one.
bl_SaveInfo* SaveService() {
    if (!engine::Engine::CurrentOrNull()) return nullptr;
    engine::GameObject* info = engine::Find(bl_SaveInfo::SaveInfoName);
    return info ? info->GetComponent<bl_SaveInfo>() : nullptr;
}

void LoginWarning() { engine::LogWarning("Please Login Before open this scene"); }

}  // namespace

// Keeps the order of the macro list, whereas Table() iterates in alphabetical order of the ids.
const std::vector<std::string>& AchievementData::AchieveIDs() {
    static const std::vector<std::string> ids = {
#define VARDELO_ACHIEVEMENT_ID(id) #id,
        VARDELO_ACHIEVEMENTS(VARDELO_ACHIEVEMENT_ID)
#undef VARDELO_ACHIEVEMENT_ID
    };
    return ids;
}

bool AchievementData::IsAchieve(const std::string& AchieveID) { return Lookup(AchieveID) != nullptr; }

// Hands out the live field, not a copy; null for an unknown id. The two getters below work the
// same way.
bool* AchievementData::DoneField(const std::string& AchieveID) {
    const Entry* e = Lookup(AchieveID);
    return e ? e->done : nullptr;
}

int* AchievementData::ProgressField(const std::string& AchieveID) {
    const Entry* e = Lookup(AchieveID);
    return e ? e->progress : nullptr;
}

int* AchievementData::ConditionsField(const std::string& AchieveID) {
    const Entry* e = Lookup(AchieveID);
    return e ? e->conditions : nullptr;
}

std::string AchievementData::AchieveNameRussian(const std::string& AchieveID) {
    const Names* n = NamesOf(AchieveID);
    return n ? n->rus : "";
}

std::string AchievementData::AchieveNameEnglish(const std::string& AchieveID) {
    const Names* n = NamesOf(AchieveID);
    return n ? n->eng : "";
}

std::string AchievementData::AchieveName(const std::string& AchieveID) {
    const Names* n = NamesOf(AchieveID);
    return n ? DataHelper::LR(n->rus, n->eng) : "";
}

// Clears the thresholds too, so after a reset no achievement can complete until
// SetAchieveConditions has run again.
void AchievementData::SetDefaults() {
    for (const auto& [id, e] : Table()) {
        *e.done = false;
        *e.progress = 0;
        *e.conditions = 0;
    }
}

void AchievementData::SetAchieveConditions() {
    // Sum of the ten upgrade maxima. UpdateIngameProgress adds the matching ten current levels, so
    // the two sums must change together: a term missing from the progress could leave the
    // threshold out of reach.
    AchieveConditions_Perfect = DataHelper::MaxLevelTournamentReturn + DataHelper::MaxLevelTimeToAnswer +
                                DataHelper::MaxLevelPercentBonusScore + DataHelper::MaxLevelPercentUnScore +
                                DataHelper::MaxLevelBoosterLong + DataHelper::MaxLevelCostDecrease +
                                DataHelper::MaxLevelSecretsOpen + DataHelper::MaxLevelMaxHelpPoints +
                                DataHelper::MaxLevelUnBurnedHelpPoint + DataHelper::MaxLevelAdsIncome;
    AchieveConditions_Vershina = DataHelper::LevelCAP;
    AchieveConditions_Champion = 3;
    AchieveConditions_Uchastie = 10;
    AchieveConditions_Prevoshodstvo = 100;
    AchieveConditions_Riddler = 10;
    // The progress side adds the same 1, so completion still falls on the maximum level: with a
    // maximum of 4 the threshold is 5, and level 4 gives 5.
    AchieveConditions_Istok = DataHelper::MaxLevelSecretsOpen + 1;
    AchieveConditions_Tochniy = 1;
    AchieveConditions_Potok = 1;
    AchieveConditions_Solncevorot = 50;
    AchieveConditions_Lightway = 100;
    AchieveConditions_Tayni = 500;
    AchieveConditions_TimeIsMoney = 10000;
    AchieveConditions_United = 50;
    AchieveConditions_Opinion = 1;
    AchieveConditions_Author = 100;
    AchieveConditions_Znamenit = 50;
    AchieveConditions_Defender = 50;
    AchieveConditions_Overmind = 1000;
    AchieveConditions_Polyglot = 30;
    AchieveConditions_OldFriend = 5;
    AchieveConditions_CheredaPobed = 15;
    AchieveConditions_Allknown = 8;
    AchieveConditions_Genius = 100;
    AchieveConditions_Skald = 100;
    AchieveConditions_Letopisec = 100;
    AchieveConditions_Wonderkind = 20;
    AchieveConditions_Trickster = 20;
    AchieveConditions_Mudrec = 20;
    AchieveConditions_Shaman = 20;
    AchieveConditions_Ucheniy = 20;
    AchieveConditions_Nenasitniy = 50;
    AchieveConditions_Uroboros = 1000;
    AchieveConditions_Granit = 100;
    AchieveConditions_Desertir = 300;
}

// Recomputes the three achievements that follow from the player's levels instead of counting
// events, so repeated calls do not inflate them. All three values are stored before the first
// check.
void AchievementData::UpdateIngameProgress() {
    AchieveProgress_Perfect = DataHelper::LevelOfTournamentReturn + DataHelper::LevelOfTimeToAnswer +
                              DataHelper::LevelOfBonusScore + DataHelper::LevelOfUnScore +
                              DataHelper::LevelOfBoosterLong + DataHelper::LevelOfCostDecrease +
                              DataHelper::LevelOfSecret + DataHelper::LevelOfMaxHelpPoints +
                              DataHelper::LevelOfUnBurnedHelpPoint + DataHelper::LevelOfAdsIncome;
    AchieveProgress_Vershina = DataHelper::LevelOfPlayer;
    AchieveProgress_Istok = DataHelper::LevelOfSecret + 1;
    CheckAchieveConditions("Perfect");
    CheckAchieveConditions("Vershina");
    CheckAchieveConditions("Istok");
}

// Passes a new total to the save service and leaves the local progress field as it is;
// UpdateAchieveProgress is the method that writes that field.
void AchievementData::CheckAndUpdateExternalProgress(const std::string& AchieveID, int AchieveProgress) {
    bl_SaveInfo* save = SaveService();
    if (!save) return LoginWarning();
    save->SaveAchieveProgress(AchieveID, AchieveProgress);
}

// Overwrites the count rather than adding to it, then tests the threshold. An unknown id is
// ignored.
void AchievementData::UpdateAchieveProgress(const std::string& AchieveID, int ProgressAmount) {
    int* progress = ProgressField(AchieveID);
    if (!progress) return;
    *progress = ProgressAmount;
    CheckAchieveConditions(AchieveID);
}

void AchievementData::CheckAchieveConditions(const std::string& AchieveID) {
    const Entry* e = Lookup(AchieveID);
    // A finished achievement is not reported again.
    if (!e || *e->done) return;
    // Thresholds are 0 until the login sets them: nothing is complete before that.
    if (*e->conditions <= 0) return;
    // At or above counts, so progress that jumps past the threshold still completes. For
    // "Uchastie" with threshold 10, 9 does nothing, while 10 or 12 completes it.
    if (*e->progress >= *e->conditions) AchieveComplete(AchieveID);
}

// Leaves the done flag alone, so CheckAchieveConditions keeps asking until UpdateAchieveComplete
// has set it.
void AchievementData::AchieveComplete(const std::string& AchieveID) {
    bl_SaveInfo* save = SaveService();
    if (!save) return LoginWarning();
    save->SaveAchieveComplete(AchieveID);
}

// Sets the flag without looking at progress or threshold; an unknown id changes nothing.
void AchievementData::UpdateAchieveComplete(const std::string& AchieveID) {
    if (bool* done = DoneField(AchieveID)) *done = true;
}

void AchievementData::CheckMainAchieves() {
    bl_SaveInfo* save = SaveService();
    if (!save) return LoginWarning();
    save->CheckMainAchieves();
}

void AchievementData::CheckWinAchieves() { CheckMainAchieves(); }

// Leaving adds one to "Desertir" and "Granit" but sends 0 for "CheredaPobed", which starts the win
// streak over. Achievements already done are skipped, so a finished streak is not reset.
void AchievementData::CountDesertion() {
    if (!Achieve_Desertir) CheckAndUpdateExternalProgress("Desertir", AchieveProgress_Desertir + 1);
    if (!Achieve_CheredaPobed) CheckAndUpdateExternalProgress("CheredaPobed", 0);
    if (!Achieve_Granit) CheckAndUpdateExternalProgress("Granit", AchieveProgress_Granit + 1);
}

// Adds to the local field directly and does not send the new count to the save service; only a
// completion goes there.
void AchievementData::UpdateAchieveProgressByOne(const std::string& AchieveID) {
    int* progress = ProgressField(AchieveID);
    if (!progress) return;
    *progress += 1;
    CheckAchieveConditions(AchieveID);
}

// The threshold is kept, so the achievement can be earned again from 0 without another
// SetAchieveConditions.
void AchievementData::UpdateAchieveUnComplete(const std::string& AchieveID) {
    const Entry* e = Lookup(AchieveID);
    if (!e) return;
    *e->done = false;
    *e->progress = 0;
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation;
// the lambda itself runs later, when the statics are reset.
const bool kStaticsReset = game::AddStaticsReset([] {
    AchievementData::SetDefaults();
});
}  // namespace

namespace {
// Opening the store page to rate the game counts towards "Opinion".
const bool kRatedHook = OnGameEvent(GameEvent::AppRated, [] {
    // The threshold of "Opinion" is 1, so from progress 0 the total sent is 1, which already meets
    // it; once the flag is set, further openings send nothing.
    if (!AchievementData::Achieve_Opinion)
        AchievementData::CheckAndUpdateExternalProgress("Opinion", AchievementData::AchieveProgress_Opinion + 1);
});
}  // namespace
