/*
 * Puts the riddle form's labels, placeholders and topic caption into the interface language;
 * AddRiddle calls it from its Start, before it loads the topic list.
 */
#include "community/AddRiddleLocalization.h"

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

void AddRiddleLocalization::UpdateLocalization() {
    engine::Caption(TEMATIKA_TEXT, DataHelper::LR("ТЕМАТИКА", "TOPIC"));
    // The dropdown's caption is assigned directly rather than through a helper, hence the null
    // check here.
    if (FIRSTTEMATIKABUTTON) FIRSTTEMATIKABUTTON->caption = DataHelper::LR("ОБЫЧНАЯ", "COMMON");
    engine::Caption(ConfirmBUTTON, DataHelper::LR("ПОДТВЕРДИТЬ", "CONFIRM"));
    engine::Caption(RIDDLETEXT_TEXT, DataHelper::LR("ТЕКСТ ЗАГАДКИ", "RIDDLE TEXT"));
    engine::Placeholder(RIDDLETEXTplaceholder_TEXT,
                        DataHelper::LR("Введите текст загадки", "Enter the text of riddle"));
    engine::Caption(TIP_TEXT, DataHelper::LR("ПОДСКАЗКА", "HINT"));
    engine::Placeholder(TIPplaceholder_TEXT,
                        DataHelper::LR("Введите подсказку на загадку", "Enter a hint for the riddle"));
    engine::Caption(ANSWER_TEXT, DataHelper::LR("ОТВЕТ", "ANSWER"));
    engine::Placeholder(ANSWERplaceholder_TEXT, DataHelper::LR("Введите текст ответа", "Enter anwser text"));
}
