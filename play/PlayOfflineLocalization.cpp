/*
 * Fills the captions of the offline play screen through DataHelper::LR, skipping unset references.
 * Relabel guards the work by scene name.
 */
#include "play/PlayOfflineLocalization.h"

#include "core/DataHelper.h"

namespace {
void Set(const engine::Ref<engine::Text>& t, const char* rus, const char* eng) {
    if (t) t->text = DataHelper::LR(rus, eng);
}
}  // namespace

void PlayOfflineLocalization::UpdateLocalization() {
    Set(CurScore_TEXT, "Доступно:", "Available:");
    Set(HINT_TEXT, "ТУТ ДОЛЖНА БЫТЬ ПОДСКАЗКА!", "HERE SHOULD BE A HINT!");
    // The prices are literal text in both languages; a changed price has to be edited here in each
    // string.
    Set(OPENLETTER_TEXT, "Открыть букву: 50", "Open the letter: 50");
    Set(REMOVEWRONGLETTER_TEXT, "Убрать лишние буквы: 100", "Remove wrong letters: 100");
    Set(SHOWHINT_TEXT, "Показать подсказку: 100", "Show a hint: 100");
    Set(OPENWORD_TEXT, "Открыть слово: 100", "Open word: 100");
    Set(ASKFRIENDS_TEXT, "Спросить у друзей:", "Ask friends:");
}

// On another scene the captions keep the text they had.
void PlayOfflineLocalization::Relabel() {
    if (DataHelper::CurrentScene == "PlayRiddleOffline") UpdateLocalization();
}
