/*
 * Puts the interface language into the riddle-writing screen by one pass over its wired controls.
 * Each text is a Russian and English pair that DataHelper::LR chooses from, and the chosen one
 * goes straight into the control. The type drop-down differs: its options are rebuilt from one
 * comma-separated string that DataHelper supplies. Nothing is remembered between calls, so a
 * change of language takes effect when UpdateLocalization runs again.
 */
#include "community/NewRiddleLocalization.h"

#include <string>

#include "core/DataHelper.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"

// Texts are written without looking at what the controls hold, so the method can be repeated after
// each language change. The captions do not depend on one another and may be reordered; only the
// steps for the type options have a fixed order. In each pair the Russian text comes first and the
// English second, and swapping them would show the wrong language without any error.
void NewRiddleLocalization::UpdateLocalization() {
    engine::Caption(ToTextBUTTON, DataHelper::LR("ПЕРЕЙТИ К ТЕКСТУ ЗАГАДКИ", "EDIT RIDDLE"));
    engine::Caption(ConfirmBUTTON, DataHelper::LR("ПОДТВЕРДИТЬ", "CONFIRM"));
    engine::Caption(Type_TEXT, DataHelper::LR("ТИП", "TYPE"));
    engine::Caption(Tematika_TEXT, DataHelper::LR("ТЕМАТИКА", "TOPIC"));
    engine::Caption(Difficult_TEXT, DataHelper::LR("СЛОЖНОСТЬ", "COMPLEXITY"));
    engine::Caption(RIDDLETEXT_TEXT, DataHelper::LR("ТЕКСТ ЗАГАДКИ", "RIDDLE TEXT"));
    // The target is an input field although its name ends in _TEXT, which is why this goes through
    // Placeholder and not Caption. The same holds for the other fields with "placeholder" in their
    // names.
    engine::Placeholder(RIDDLETEXTplaceholder_TEXT,
                        DataHelper::LR("Введите текст загадки", "Enter the text of riddle"));
    engine::Caption(TIP_TEXT, DataHelper::LR("ПОДСКАЗКА", "HINT"));
    engine::Placeholder(TIPplaceholder_TEXT,
                        DataHelper::LR("Введите подсказку на загадку", "Enter a hint for the riddle"));
    engine::Caption(ANSWER_TEXT, DataHelper::LR("ОТВЕТ", "ANSWER"));
    // From here to the answers caption the texts belong to the quiz block, which has its own
    // question and hint controls. A new wording for the letter riddle therefore has to be repeated
    // here if the quiz is to follow it.
    engine::Caption(RIDDLETEXT2_TEXT, DataHelper::LR("ТЕКСТ ВИКТОРИНЫ", "QUIZ TEXT"));
    engine::Placeholder(RIDDLETEXT2placeholder_TEXT,
                        DataHelper::LR("Введите текст викторины", "Enter the text of quiz"));
    engine::Caption(TIP2_TEXT, DataHelper::LR("ПОДСКАЗКА", "HINT"));
    engine::Placeholder(TIP2placeholder_TEXT,
                        DataHelper::LR("Введите подсказку для викторины", "Enter a hint for the quiz"));
    engine::Caption(ANSWER2_TEXT, DataHelper::LR("ОТВЕТЫ", "ANSWERS"));
    // This is the single answer field of the letter riddle, set among the quiz texts; the four
    // numbered placeholders that follow are the quiz answers.
    engine::Placeholder(ANSWERplaceholder_TEXT, DataHelper::LR("Введите текст ответа", "Enter anwser text"));
    // The four numbered placeholders are the references that the class leaves out of its
    // ENGINE_REQUIRED list.
    engine::Placeholder(ANSWER1placeholder_TEXT, DataHelper::LR("Первый ответ", "First answer"));
    engine::Placeholder(ANSWER2placeholder_TEXT, DataHelper::LR("Второй ответ", "Second answer"));
    engine::Placeholder(ANSWER3placeholder_TEXT, DataHelper::LR("Третий ответ", "Third answer"));
    engine::Placeholder(ANSWER4placeholder_TEXT, DataHelper::LR("Четвертый ответ", "Fourth anwser"));

    // The three types, in the interface language.
    const std::string types = DataHelper::ReturnStringType("");
    // With no drop-down wired, or an empty string of types, the options already there are kept
    // instead of leaving an empty control. NewRiddle::WritingQuiz compares with the Russian word
    // in either language, so an English option text copied unchanged into TypeOfRiddle would not
    // count as a quiz.
    if (TypeDropDown && !types.empty()) {
        // Clearing comes first, otherwise a second call would add three more options below the old
        // three. The refresh comes last because the closed control still shows the text of an
        // option that has just been replaced.
        TypeDropDown->ClearOptions();
        TypeDropDown->AddOptions(engine::text::Split(types, ","));
        TypeDropDown->RefreshShownValue();
    }

    // Help for the first step, where type, topic and cost are chosen. It tells the player rules of
    // the game, such as the single try in a quiz and coins equal to the complexity, so a change to
    // those rules has to be carried into both languages here. Each \n\n makes a blank line between
    // paragraphs.
    engine::Caption(Help1_TEXT,
                    DataHelper::LR("В этом разделе вы можете определить основные критерии для вашей загадки. Вначале определите Тематику, наиболее подходящую по смыслу для задуманной вами загадки.\n\nТип загадки влияет на способ её отгадывания:\n\nЗагадка. Это последовательное открытие букв, и правильных и не правильных. Допускается стирание не правильных с точки зрения игрока букв. Пока не набран корректный ответ загадка не будет отгадана.\n\nВикторина. При решении викторины вам предлагается открыть один из четерех варинтов ответа. Права на ошибку у вас нет.\n\nСекрет. При решении Секрета открываются только правильные буквы, в том числе повторы. При ошибочном выборе лимит времени значительно сокращается.\n\nОбратите внимание на Сложность Загадки. Если соперник не отгадает вашу Загадку вам будут начислены монеты эквивалентно её Сложности (плюс бонусы, выбранные вами в умениях). Модератор может изменить уровень Сложности по своему усмотрению.\n\nУдачи!", "In this section you can define the basic criteria for your riddle. In the beginning, define the Theme, which is most suitable in meaning for the riddle you have conceived..\n\nThe type of riddle affects the way it is guessed:\n\nRiddle. This is a consistent opening of letters, both correct and not correct.It is possible to erase letters that are not correct from the point of view of the player. Until the correct answer is typed the riddle will not be guessed.\n\nQuiz.When solving a quiz you are invited to open one of the four answers.You do not have the right to make a mistake.\n\nSecret. When deciding a Secret, only the correct letters, including repetitions, are opened. If you make a mistake, the time limit is significantly reduced.\n\nPay attention to the Complexity of Riddle. If the opponent does not solve your Riddle, you will be rewarded with coins equivalent to the Complexity of the Riddle (plus the bonuses chosen by you in the skills). The moderator can change the level of Complexity on his own.\n\nGood luck!"));
    // Help for the second step of a letter riddle. The 14 characters it names are plain text, not
    // taken from a constant, so the number does not follow a change of limits in NewRiddle.
    engine::Caption(Help2_TEXT,
                    DataHelper::LR("В этом разделе определяется текст загадки, ответ на неё и подсказка. При заполнении рекомендуется следовать нескольким простым правилам.\n\nВо - первых, подсказка не должна быть слишком очевидной, но должна иметь чёткую логическую взаимосвязь с ответом на загадку.\n\nВо - вторых, ответ на загадку должен быть односложным, не может превышать 14 символов и главное - он должен соответствовать загадке.\n\nВ - третьих, сам текст загадки должен быть составлен корректно. Уважайте других игроков и самих себя. Помните, что вы играете для удовольствия и саморазвития.\n\nПосле завершения Модерации текст загадки и ответ на неё станут недоступны для редактирования.", "This section defines the text of the puzzle, the answer to it and a hint. When filling it is recommended to follow a few simple rules.\n\nFirst, the clue should not be too obvious, but should have a clear logical relationship with the answer to the riddle.\n\nSecondly, the answer to the riddle should be monosyllabic, can not exceed 14 characters and most importantly - it must match the riddle.\n\nThirdly, the very text of the puzzle must be compiled correctly.Respect other players and yourself.Remember that you play for pleasure and self - development.\n\nAfter the completion of the Moderation, the text of the puzzle and the answer to it will become inaccessible for editing."));
    // The quiz form of the second-step help. It differs from the one before in its second rule:
    // answers may have several words, and one of them has to be marked as correct, which NewRiddle
    // keeps as CorrectAnswer, 1 to 4.
    engine::Caption(Help3_TEXT,
                    DataHelper::LR("В этом разделе определяется текст загадки, ответы на неё и подсказка. При заполнении рекомендуется следовать нескольким простым правилам.\n\nВо - первых, подсказка не должна быть слишком очевидной, но должна иметь чёткую логическую взаимосвязь с ответом на загадку.\n\nВо - вторых, ответы на викторину могут быть составлены из нескольких слов, один из них них должен быть правильным. Его необходимо пометить галкой.\n\nВ - третьих, сам текст викторины должен быть составлен корректно. Уважайте других игроков и самих себя.Помните, что вы играете для удовольствия и саморазвития.\n\nПосле завершения Модерации текст викторины и ответы на неё станут недоступны для редактирования.", "This section defines the text of the puzzle, the answer to it and a hint. When filling it is recommended to follow a few simple rules.\n\nFirst, the clue should not be too obvious, but should have a clear logical relationship with the answer to the riddle.\n\nSecondly, the answers to the quiz can be composed of several words, one of them must be correct. It must be marked with a daw.\n\nThirdly, the very text of the quiz must be compiled correctly. Respect other players and yourself.Remember that you play for pleasure and self - development.\n\nAfter the completion of the Moderation, the text of the quiz and the answers to it will become inaccessible for editing."));
}
