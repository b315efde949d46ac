/*
 * Writes the offline play screen's captions, but through Relabel just when that scene is current;
 * a direct call to UpdateLocalization skips the scene check.
 */
#include "play/PlayOfflineLocalization.h"

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

void PlayOfflineLocalization::UpdateLocalization() {
    engine::Caption(CurScore_TEXT, DataHelper::LR("Доступно:", "Available:"));
    engine::Caption(HINT_TEXT, DataHelper::LR("ТУТ ДОЛЖНА БЫТЬ ПОДСКАЗКА!", "HERE SHOULD BE A HINT!"));
    // The prices in these four captions are part of the strings, so each must be edited in both
    // languages.
    engine::Caption(OPENLETTER_TEXT, DataHelper::LR("Открыть букву: 50", "Open the letter: 50"));
    engine::Caption(REMOVEWRONGLETTER_TEXT, DataHelper::LR("Убрать лишние буквы: 100", "Remove wrong letters: 100"));
    engine::Caption(SHOWHINT_TEXT, DataHelper::LR("Показать подсказку: 100", "Show a hint: 100"));
    engine::Caption(OPENWORD_TEXT, DataHelper::LR("Открыть слово: 100", "Open word: 100"));
    engine::Caption(ASKFRIENDS_TEXT, DataHelper::LR("Спросить у друзей:", "Ask friends:"));
}

void PlayOfflineLocalization::Relabel() {
    // In another scene the captions are left as they are.
    if (DataHelper::CurrentScene == "PlayRiddleOffline") UpdateLocalization();
}
