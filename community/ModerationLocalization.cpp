/*
 * Writes the captions and input placeholders of the moderation screen, each list getting one
 * Russian and English pair from which DataHelper::LR picks.
 */
#include "community/ModerationLocalization.h"

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

namespace {

// Each text in the list gets the same caption; an empty list writes nothing.
void Caption(const ModerationLocalization::Texts& texts, const char* rus, const char* eng) {
    for (const auto& t : texts) engine::Caption(t, DataHelper::LR(rus, eng));
}
void Placeholder(const ModerationLocalization::Inputs& inputs, const char* rus, const char* eng) {
    for (const auto& f : inputs) engine::Placeholder(f, DataHelper::LR(rus, eng));
}

}  // namespace

// The language is picked during the call, so texts already written keep their language until this
// runs again.
void ModerationLocalization::UpdateLocalization() {
    Caption(COMPLEXITY, "СЛОЖНОСТЬ", "COMPLEXITY");
    Caption(CheckBUTTON, "ПРОВЕРИТЬ НОВУЮ ЗАГАДКУ", "CHECK A NEW RIDDLE");
    Caption(ConfirmBUTTON, "УТВЕРДИТЬ", "CONFIRM");
    Caption(Tematika_TEXT, "ТЕМАТИКА", "TOPIC");
    Caption(Remove_TEXT, "УБРАТЬ", "REMOVE");
    Caption(RIDDLETEXT_TEXT, "ТЕКСТ ЗАГАДКИ", "RIDDLE TEXT");
    Placeholder(RIDDLETEXTplaceholder_TEXT, "Введите текст загадки", "Enter the text of riddle");
    Caption(TIP_TEXT, "ПОДСКАЗКА", "HINT");
    Placeholder(TIPplaceholder_TEXT, "Введите подсказку на загадку", "Enter a hint for the riddle");
    Caption(ANSWER_TEXT, "ОТВЕТ", "ANSWER");
    Placeholder(ANSWERplaceholder_TEXT, "Введите текст ответа", "Enter anwser text");
}
