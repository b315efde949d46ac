/*
 * Writes the online play screen's captions in the current language: the review input, the riddle's
 * header, the priced hints and the two advertisement offers. Relabel checks the current scene
 * first and then hands over to UpdateLocalization, which has no check of its own and can be
 * repeated freely.
 */
#include "play/PlayOnlineLocalization.h"

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

void PlayOnlineLocalization::UpdateLocalization() {
    engine::Caption(MakeRepost_TEXT,
                    DataHelper::LR("Оставьте свой отзыв о загадке!", "Leave your feedback about the riddle!"));
    // This reference is an input field, not a text, so its placeholder is set and what the player
    // has typed is not the target.
    engine::Placeholder(MakeRepostPlaceholder_TEXT,
                        DataHelper::LR("Введите текст вашего отзыва", "Enter your feedback here"));
    engine::Caption(Rating_TEXT, DataHelper::LR("Рейтинг загадки", "Riddle Rating"));
    engine::Caption(RiddleRecieved_TEXT, DataHelper::LR("Получена загадка от: ", "A riddle from:"));
    engine::Caption(RecievedPlayer_TEXT, DataHelper::LR("Игрока!", "Player!"));
    engine::Caption(Error_TEXT, DataHelper::LR("Обнаружена ошибка!", "Error!"));
    engine::Caption(HINT_TEXT, DataHelper::LR("ТУТ ДОЛЖНА БЫТЬ ПОДСКАЗКА!", "HERE SHOULD BE A HINT!"));
    engine::Caption(CurScore_TEXT, DataHelper::LR("Доступно:", "Available:"));
    // The prices here and in the next three captions are literal text, written once per language.
    engine::Caption(OPENLETTER_TEXT, DataHelper::LR("Открыть букву: 50", "Open the letter: 50"));
    engine::Caption(REMOVEWRONGLETTER_TEXT, DataHelper::LR("Убрать лишние буквы: 100", "Hide wrong characters: 100"));
    engine::Caption(SHOWHINT_TEXT, DataHelper::LR("Показать подсказку: 100", "Show hint: 100"));
    engine::Caption(OPENWORD_TEXT, DataHelper::LR("Открыть слово: 100", "Open word: 100"));
    engine::Caption(ASKFRIENDS_TEXT, DataHelper::LR("Спросить у друзей:", "Ask friends:"));
    engine::Caption(ADSWin_TEXT, DataHelper::LR("Увеличить выигрыш:", "Increase your gain:"));
    engine::Caption(ADSLose_TEXT, DataHelper::LR("Снизить потери:", "Reduce losses:"));
}

void PlayOnlineLocalization::Relabel() {
    // The name must match exactly: "PlayRiddleOffline" does not pass this test.
    if (DataHelper::CurrentScene == "PlayRiddle") UpdateLocalization();
}
