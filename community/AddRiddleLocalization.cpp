/*
 * Writes the labels, input placeholders and topic caption of a riddle-entry form, handing
 * DataHelper::LR a Russian and an English text for each. The whole pass can be repeated, since
 * every assignment replaces the former text.
 */
#include "community/AddRiddleLocalization.h"

#include "core/DataHelper.h"

namespace {

// An unset reference is skipped, so a scene that lacks one label still gets the others.
void Caption(const engine::Ref<engine::Text>& t, const char* rus, const char* eng) {
    if (t) t->text = DataHelper::LR(rus, eng);
}
void Placeholder(const engine::Ref<engine::InputField>& f, const char* rus, const char* eng) {
    if (f) f->placeholder = DataHelper::LR(rus, eng);
}

}  // namespace

void AddRiddleLocalization::UpdateLocalization() {
    Caption(TEMATIKA_TEXT, "ТЕМАТИКА", "TOPIC");
    // Sets just the shown caption; the dropdown's options are not touched here.
    if (FIRSTTEMATIKABUTTON) FIRSTTEMATIKABUTTON->caption = DataHelper::LR("ОБЫЧНАЯ", "COMMON");
    Caption(ConfirmBUTTON, "ПОДТВЕРДИТЬ", "CONFIRM");
    Caption(RIDDLETEXT_TEXT, "ТЕКСТ ЗАГАДКИ", "RIDDLE TEXT");
    Placeholder(RIDDLETEXTplaceholder_TEXT, "Введите текст загадки", "Enter the text of riddle");
    Caption(TIP_TEXT, "ПОДСКАЗКА", "HINT");
    Placeholder(TIPplaceholder_TEXT, "Введите подсказку на загадку", "Enter a hint for the riddle");
    Caption(ANSWER_TEXT, "ОТВЕТ", "ANSWER");
    Placeholder(ANSWERplaceholder_TEXT, "Введите текст ответа", "Enter anwser text");
}
