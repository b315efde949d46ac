/*
 * Plays through the riddle-making lesson against a scripted server reply and prints the lesson
 * window flag, the scene name and the log to the console. It checks nothing with EXPECT, so what
 * happened is read from the output.
 */
#include <iostream>
#include "tests/community/riddle_support.h"
#include "tutorials/Learning.h"
namespace {
class Tmp : public riddletest::RiddleTest {};
TEST_F(Tmp, Lessons) {
    Learning::LearningON = true;
    server().Reply(riddletest::kNew, "Done");
    Open("NewRiddle");
    Advance(2);
    std::cout << "window shown " << Learning::LearningWindowShowed << "\n";
    Press("NextScreenButton"); Advance(2);
    std::cout << "window shown " << Learning::LearningWindowShowed << "\n";
    Type("QuestionInput", "Вопрос"); Type("AnswerInput", "ответ");
    Press("HelpStep2Button"); Advance(1.5); Press("HelpStep2Button"); Advance(1.5);
    Press("AgreeButton");
    AwaitScene("ListOfRiddles");
    Advance(2);
    std::cout << "window shown " << Learning::LearningWindowShowed << "\n";
    Press("FIRST_RIDDLE"); Advance(2);
    // Each Escape needs a frame to be taken up, then two seconds for the change it starts to
    // settle before the next press.
    eng().QueueKey(engine::Key::Escape); Frame(); Advance(2);
    eng().QueueKey(engine::Key::Escape); Frame(); Advance(2);
    std::cout << "scene " << Scene() << "\n";
    for (const auto& e : log().entries()) std::cout << static_cast<int>(e.level) << " " << e.text << "\n";
}
}
