/*
 * Fills the online main menu with text in the current language: Relabel leads to
 * UpdateLocalization, which sets the plain captions through DataHelper::LR and then rebuilds three
 * drop-downs through Fill. The drop-downs compare DataHelper::CurLanguage themselves instead of
 * going through LR.
 */
#include "play/MainLocalization.h"

#include <string>

#include "core/DataHelper.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"

namespace {

// Options from a comma list by the exact interface language; another language gives none.
void Fill(const engine::Ref<engine::Dropdown>& d, const char* rus, const char* eng) {
    // An unassigned drop-down is skipped, since the calls below go straight through the reference.
    if (!d) return;
    std::string list;
    if (DataHelper::CurLanguage == "Russian") list = rus;
    if (DataHelper::CurLanguage == "English") list = eng;
    // Old options go first, so relabelling replaces the list instead of appending to it; with an
    // unmatched language the drop-down stays empty.
    d->ClearOptions();
    if (list.empty()) return;
    d->AddOptions(engine::text::Split(list, ","));
    d->RefreshShownValue();
}

}  // namespace

void MainLocalization::UpdateLocalization() {
    engine::Caption(NewRiddleBUTTON, DataHelper::LR("ЗАГАДАТЬ", "MAKE A RIDDLE"));
    engine::Caption(SolveRiddleBUTTON, DataHelper::LR("ОТГАДАТЬ", "GUESS A RIDDLE"));
    engine::Caption(Competitor_TEXT, DataHelper::LR("Соперник", "Riddler"));
    engine::Caption(Retrieving_players_TEXT,
                    DataHelper::LR("Получаем список игроков...", "Getting the list of riddlers..."));
    engine::Caption(Error_TEXT, DataHelper::LR("Обнаружена ошибка!", "Error!"));
    engine::Caption(Type_TEXT, DataHelper::LR("ТИП", "TYPE"));
    engine::Caption(Language_TEXT, DataHelper::LR("ЯЗЫК", "LANGUAGE"));
    engine::Caption(Tematika_TEXT, DataHelper::LR("ТЕМАТИКА", "TOPIC"));
    engine::Caption(Difficult_TEXT, DataHelper::LR("СЛОЖНОСТЬ", "COMPLEXITY"));
    engine::Caption(From_TEXT, DataHelper::LR("ОТ", "FROM"));
    engine::Caption(To_TEXT, DataHelper::LR("ДО", "TO"));
    engine::Caption(TIP_TEXT, DataHelper::LR("ТУТ ДОЛЖЕН БЫТЬ ТЕКСТ СООБЩЕНИЯ!", "HERE SHOULD BE A MESSAGE TEXT!"));
    // Both lists keep the same order, so a position means the same option in either language:
    // counting from 0, position 2 is ВИКТОРИНА or QUIZ.
    Fill(TypeDropDown, "ЛЮБАЯ,ЗАГАДКА,ВИКТОРИНА,СЕКРЕТ", "ANY,RIDDLE,QUIZ,SECRET");
    Fill(LanguageDropDown, "ЛЮБОЙ,РУССКИЙ,АНГЛИЙСКИЙ", "ANY,RUSSIAN,ENGLISH");
    Fill(PVPDropDown, "СЛУЧАЙНАЯ,ПРЕВОСХОДСТВО,КООПЕРАТИВ", "RANDOM,DOMINATION,COOPERATIVE");
}
