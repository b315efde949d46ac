/*
 * Sets the start button's caption and the long help text of the offline menu in the current
 * language; Relabel is the hub's way in, and calling it again rewrites the same two texts.
 */
#include "play/MainOfflineLocalization.h"

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

void MainOfflineLocalization::UpdateLocalization() {
    engine::Caption(NewRiddleBUTTON, DataHelper::LR("НАЧАТЬ ИГРУ", "NEW GAME"));
    // The text is assigned through the reference itself, hence the test before it. Each \n\n
    // leaves a blank line between paragraphs, and both languages keep the same three-paragraph
    // layout.
    if (HELP_TEXT)
        HELP_TEXT->text = DataHelper::LR(
            "В оффлайн режиме вы не сможете составлять свои загадки для других игроков, также как и их вопросы будут "
            "недоступны вам.\n\nНо зато на вас не будут налагаться никакие ограничения по времени отгадывания.\n\nЭтот "
            "режим хорошо подойдёт для ознакомления с возможностями игры и тренировки перед решением по-настоящему "
            "сложных загадок!",
            "In offline mode, you will not be able to make your riddles for other players, as well as their questions "
            "will not be available to you.\n\nBut you will not be imposing any time limit on the guessing.\n\nThis mode "
            "is well suited for getting acquainted with the possibilities of the game and training before guessing "
            "really difficult riddles!");
}
