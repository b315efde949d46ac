/*
 * Writes the screen's fixed texts in the interface language by handing each Russian and English
 * pair to DataHelper::LR and storing the one it returns in the linked control. UpdateLocalization
 * does it all in one pass through two small helpers, which skip controls the scene has not linked.
 * The type control differs: its options come from DataHelper as one comma-separated string.
 * Nothing is remembered between calls, so a change of language needs UpdateLocalization to run
 * again.
 */
#include "community/NewRiddleLocalization.h"

#include <string>

#include "core/DataHelper.h"
#include "engine/text/Text.h"

namespace {

// Both languages are passed at each call, so a text and its translation stay side by side. An
// unset reference is skipped, and one missing control does not stop the captions after it.
void Caption(const engine::Ref<engine::Text>& t, const char* rus, const char* eng) {
    if (t) t->text = DataHelper::LR(rus, eng);
}

// Changes only the hint of the input and not its text, so a call in the middle of writing a riddle
// leaves what the player has typed.
void Placeholder(const engine::Ref<engine::InputField>& input, const char* rus, const char* eng) {
    if (input) input->placeholder = DataHelper::LR(rus, eng);
}

}  // namespace

void NewRiddleLocalization::UpdateLocalization() {
    // The step 1 captions come first, then those of the letter riddle block, then those of the
    // quiz block. The order of these calls has no effect, since each writes a different field.
    Caption(ToTextBUTTON, "ПЕРЕЙТИ К ТЕКСТУ ЗАГАДКИ", "EDIT RIDDLE");
    Caption(ConfirmBUTTON, "ПОДТВЕРДИТЬ", "CONFIRM");
    Caption(Type_TEXT, "ТИП", "TYPE");
    Caption(Tematika_TEXT, "ТЕМАТИКА", "TOPIC");
    Caption(Difficult_TEXT, "СЛОЖНОСТЬ", "COMPLEXITY");
    Caption(RIDDLETEXT_TEXT, "ТЕКСТ ЗАГАДКИ", "RIDDLE TEXT");
    Placeholder(RIDDLETEXTplaceholder_TEXT, "Введите текст загадки", "Enter the text of riddle");
    Caption(TIP_TEXT, "ПОДСКАЗКА", "HINT");
    Placeholder(TIPplaceholder_TEXT, "Введите подсказку на загадку", "Enter a hint for the riddle");
    Caption(ANSWER_TEXT, "ОТВЕТ", "ANSWER");
    Caption(RIDDLETEXT2_TEXT, "ТЕКСТ ВИКТОРИНЫ", "QUIZ TEXT");
    Placeholder(RIDDLETEXT2placeholder_TEXT, "Введите текст викторины", "Enter the text of quiz");
    Caption(TIP2_TEXT, "ПОДСКАЗКА", "HINT");
    Placeholder(TIP2placeholder_TEXT, "Введите подсказку для викторины", "Enter a hint for the quiz");
    Caption(ANSWER2_TEXT, "ОТВЕТЫ", "ANSWERS");
    // This is the single answer of the letter riddle. The quiz has four answers instead, so the
    // next four hints are numbered to tell its inputs apart.
    Placeholder(ANSWERplaceholder_TEXT, "Введите текст ответа", "Enter anwser text");
    Placeholder(ANSWER1placeholder_TEXT, "Первый ответ", "First answer");
    Placeholder(ANSWER2placeholder_TEXT, "Второй ответ", "Second answer");
    Placeholder(ANSWER3placeholder_TEXT, "Третий ответ", "Third answer");
    Placeholder(ANSWER4placeholder_TEXT, "Четвертый ответ", "Fourth anwser");

    // The three types, in the interface language.
    const std::string types = DataHelper::ReturnStringType("");
    // An empty string leaves the control with the options it has, rather than clearing it and
    // leaving nothing to choose. Otherwise the old options go first, so that a second call does
    // not add the new language's names below them. A string such as "A,B,C" gives three options
    // with the values 0, 1 and 2, so the order of the names in it decides which type each value
    // stands for.
    if (TypeDropDown && !types.empty()) {
        TypeDropDown->ClearOptions();
        TypeDropDown->AddOptions(engine::text::Split(types, ","));
        // The control shows a copy of the chosen option's text, which has to be drawn again once
        // the options have changed language.
        TypeDropDown->RefreshShownValue();
    }

    // Step 1 help: topic, the three types and complexity. Each help text is one string with \n\n
    // between its paragraphs, so a paragraph added to one language needs its partner in the other.
    Caption(Help1_TEXT,
            "В этом разделе вы можете определить основные критерии для вашей загадки. Вначале определите Тематику, наиболее подходящую по смыслу для задуманной вами загадки.\n\nТип загадки влияет на способ её отгадывания:\n\nЗагадка. Это последовательное открытие букв, и правильных и не правильных. Допускается стирание не правильных с точки зрения игрока букв. Пока не набран корректный ответ загадка не будет отгадана.\n\nВикторина. При решении викторины вам предлагается открыть один из четерех варинтов ответа. Права на ошибку у вас нет.\n\nСекрет. При решении Секрета открываются только правильные буквы, в том числе повторы. При ошибочном выборе лимит времени значительно сокращается.\n\nОбратите внимание на Сложность Загадки. Если соперник не отгадает вашу Загадку вам будут начислены монеты эквивалентно её Сложности (плюс бонусы, выбранные вами в умениях). Модератор может изменить уровень Сложности по своему усмотрению.\n\nУдачи!",
            "In this section you can define the basic criteria for your riddle. In the beginning, define the Theme, which is most suitable in meaning for the riddle you have conceived..\n\nThe type of riddle affects the way it is guessed:\n\nRiddle. This is a consistent opening of letters, both correct and not correct.It is possible to erase letters that are not correct from the point of view of the player. Until the correct answer is typed the riddle will not be guessed.\n\nQuiz.When solving a quiz you are invited to open one of the four answers.You do not have the right to make a mistake.\n\nSecret. When deciding a Secret, only the correct letters, including repetitions, are opened. If you make a mistake, the time limit is significantly reduced.\n\nPay attention to the Complexity of Riddle. If the opponent does not solve your Riddle, you will be rewarded with coins equivalent to the Complexity of the Riddle (plus the bonuses chosen by you in the skills). The moderator can change the level of Complexity on his own.\n\nGood luck!");
    // Step 2 help for a riddle with a single answer. The quiz has its own text below, because
    // there the player writes several answers and marks the right one.
    Caption(Help2_TEXT,
            "В этом разделе определяется текст загадки, ответ на неё и подсказка. При заполнении рекомендуется следовать нескольким простым правилам.\n\nВо - первых, подсказка не должна быть слишком очевидной, но должна иметь чёткую логическую взаимосвязь с ответом на загадку.\n\nВо - вторых, ответ на загадку должен быть односложным, не может превышать 14 символов и главное - он должен соответствовать загадке.\n\nВ - третьих, сам текст загадки должен быть составлен корректно. Уважайте других игроков и самих себя. Помните, что вы играете для удовольствия и саморазвития.\n\nПосле завершения Модерации текст загадки и ответ на неё станут недоступны для редактирования.",
            "This section defines the text of the puzzle, the answer to it and a hint. When filling it is recommended to follow a few simple rules.\n\nFirst, the clue should not be too obvious, but should have a clear logical relationship with the answer to the riddle.\n\nSecondly, the answer to the riddle should be monosyllabic, can not exceed 14 characters and most importantly - it must match the riddle.\n\nThirdly, the very text of the puzzle must be compiled correctly.Respect other players and yourself.Remember that you play for pleasure and self - development.\n\nAfter the completion of the Moderation, the text of the puzzle and the answer to it will become inaccessible for editing.");
    Caption(Help3_TEXT,
            "В этом разделе определяется текст загадки, ответы на неё и подсказка. При заполнении рекомендуется следовать нескольким простым правилам.\n\nВо - первых, подсказка не должна быть слишком очевидной, но должна иметь чёткую логическую взаимосвязь с ответом на загадку.\n\nВо - вторых, ответы на викторину могут быть составлены из нескольких слов, один из них них должен быть правильным. Его необходимо пометить галкой.\n\nВ - третьих, сам текст викторины должен быть составлен корректно. Уважайте других игроков и самих себя.Помните, что вы играете для удовольствия и саморазвития.\n\nПосле завершения Модерации текст викторины и ответы на неё станут недоступны для редактирования.",
            "This section defines the text of the puzzle, the answer to it and a hint. When filling it is recommended to follow a few simple rules.\n\nFirst, the clue should not be too obvious, but should have a clear logical relationship with the answer to the riddle.\n\nSecondly, the answers to the quiz can be composed of several words, one of them must be correct. It must be marked with a daw.\n\nThirdly, the very text of the quiz must be compiled correctly. Respect other players and yourself.Remember that you play for pleasure and self - development.\n\nAfter the completion of the Moderation, the text of the quiz and the answers to it will become inaccessible for editing.");
}
