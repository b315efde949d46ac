/*
 * Puts the main menu's captions and three drop-down lists into the interface language. Captions go
 * through DataHelper::LR, while the lists compare the language name themselves, and an unset
 * reference is skipped in both cases.
 */
#include "play/MainLocalization.h"

#include <string>

#include "core/DataHelper.h"
#include "engine/text/Text.h"

namespace {

void Set(const engine::Ref<engine::Text>& t, const char* rus, const char* eng) {
    if (t) t->text = DataHelper::LR(rus, eng);
}

// Options from a comma list by the exact interface language; another language gives none.
void Fill(const engine::Ref<engine::Dropdown>& d, const char* rus, const char* eng) {
    if (!d) return;
    std::string list;
    // The match is exact and case-sensitive. Both lists must keep the same order, since a choice
    // is a position: 0 is ЛЮБАЯ or ANY in the type list.
    if (DataHelper::CurLanguage == "Russian") list = rus;
    if (DataHelper::CurLanguage == "English") list = eng;
    // Clearing comes before adding, so a second call replaces the options instead of doubling
    // them.
    d->ClearOptions();
    if (list.empty()) return;
    d->AddOptions(engine::text::Split(list, ","));
    d->RefreshShownValue();
}

}  // namespace

void MainLocalization::UpdateLocalization() {
    Set(NewRiddleBUTTON, "ЗАГАДАТЬ", "MAKE A RIDDLE");
    Set(SolveRiddleBUTTON, "ОТГАДАТЬ", "GUESS A RIDDLE");
    Set(Competitor_TEXT, "Соперник", "Riddler");
    Set(Retrieving_players_TEXT, "Получаем список игроков...", "Getting the list of riddlers...");
    Set(Error_TEXT, "Обнаружена ошибка!", "Error!");
    Set(Type_TEXT, "ТИП", "TYPE");
    Set(Language_TEXT, "ЯЗЫК", "LANGUAGE");
    Set(Tematika_TEXT, "ТЕМАТИКА", "TOPIC");
    Set(Difficult_TEXT, "СЛОЖНОСТЬ", "COMPLEXITY");
    Set(From_TEXT, "ОТ", "FROM");
    Set(To_TEXT, "ДО", "TO");
    Set(TIP_TEXT, "ТУТ ДОЛЖЕН БЫТЬ ТЕКСТ СООБЩЕНИЯ!", "HERE SHOULD BE A MESSAGE TEXT!");
    Fill(TypeDropDown, "ЛЮБАЯ,ЗАГАДКА,ВИКТОРИНА,СЕКРЕТ", "ANY,RIDDLE,QUIZ,SECRET");
    Fill(LanguageDropDown, "ЛЮБОЙ,РУССКИЙ,АНГЛИЙСКИЙ", "ANY,RUSSIAN,ENGLISH");
    Fill(PVPDropDown, "СЛУЧАЙНАЯ,ПРЕВОСХОДСТВО,КООПЕРАТИВ", "RANDOM,DOMINATION,COOPERATIVE");
}
