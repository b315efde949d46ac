/*
 * Fills the captions of the online play screen, and the hint inside its review field, with the
 * text DataHelper::LR returns. The two Set overloads let labels and the input field share one call
 * form, and Relabel limits the work to one scene.
 */
#include "play/PlayOnlineLocalization.h"

#include "core/DataHelper.h"

namespace {
void Set(const engine::Ref<engine::Text>& t, const char* rus, const char* eng) {
    if (t) t->text = DataHelper::LR(rus, eng);
}
// Just the placeholder is replaced, so a review the player has already typed is left alone by a
// relabel.
void Set(const engine::Ref<engine::InputField>& f, const char* rus, const char* eng) {
    if (f) f->placeholder = DataHelper::LR(rus, eng);
}
}  // namespace

void PlayOnlineLocalization::UpdateLocalization() {
    Set(MakeRepost_TEXT, "Оставьте свой отзыв о загадке!", "Leave your feedback about the riddle!");
    Set(MakeRepostPlaceholder_TEXT, "Введите текст вашего отзыва", "Enter your feedback here");
    Set(Rating_TEXT, "Рейтинг загадки", "Riddle Rating");
    Set(RiddleRecieved_TEXT, "Получена загадка от: ", "A riddle from:");
    Set(RecievedPlayer_TEXT, "Игрока!", "Player!");
    Set(Error_TEXT, "Обнаружена ошибка!", "Error!");
    Set(HINT_TEXT, "ТУТ ДОЛЖНА БЫТЬ ПОДСКАЗКА!", "HERE SHOULD BE A HINT!");
    Set(CurScore_TEXT, "Доступно:", "Available:");
    Set(OPENLETTER_TEXT, "Открыть букву: 50", "Open the letter: 50");
    Set(REMOVEWRONGLETTER_TEXT, "Убрать лишние буквы: 100", "Hide wrong characters: 100");
    Set(SHOWHINT_TEXT, "Показать подсказку: 100", "Show hint: 100");
    Set(OPENWORD_TEXT, "Открыть слово: 100", "Open word: 100");
    Set(ASKFRIENDS_TEXT, "Спросить у друзей:", "Ask friends:");
    Set(ADSWin_TEXT, "Увеличить выигрыш:", "Increase your gain:");
    Set(ADSLose_TEXT, "Снизить потери:", "Reduce losses:");
}

// The comparison is with the whole scene name, so "PlayRiddleOffline" does not match.
void PlayOnlineLocalization::Relabel() {
    if (DataHelper::CurrentScene == "PlayRiddle") UpdateLocalization();
}
