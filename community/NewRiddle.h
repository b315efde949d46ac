#pragma once
// The riddle-writing screen. For now only the hand-over of the riddle to change,
// which My riddles fills and the player's reset clears.
#include <string>

#include "engine/scene/Component.h"

class NewRiddle : public engine::Component {
public:
    static int RiddleIDFOREDIT;
    static int EDIT_Riddle_COST;
    static int EDIT_Riddle_MAXWINS;
    static int EDIT_Riddle_MAXLOSSES;
    static std::string EDIT_Riddle_QUESTION;
    static std::string EDIT_Riddle_ANSWER;
    static std::string EDIT_Riddle_ANSWER2;
    static std::string EDIT_Riddle_ANSWER3;
    static std::string EDIT_Riddle_ANSWER4;
    static std::string EDIT_Riddle_QUESTIONA;
    static std::string EDIT_Riddle_ANSWER1A;
    static std::string EDIT_Riddle_ANSWER2A;
    static std::string EDIT_Riddle_ANSWER3A;
    static std::string EDIT_Riddle_ANSWER4A;
    static int EDIT_Riddle_CORRECTANSWER;
    static std::string EDIT_Riddle_TIP;
    static std::string EDIT_Riddle_TIPA;
    static std::string EDIT_Riddle_TYPE;
    static std::string EDIT_Riddle_TOPIC;
    static int EDIT_Riddle_MODERATED;

    // What the screen hub reads and calls (the writing screen fills them in).
    bool HelpPanelSwitchedON = false;
    void FromRiddleTextAgreeScene() {}
    void HelpButton1Pressed() {}
    void HelpButton2Pressed() {}
    void StartPanels() {}
    void ClosePanels() {}
};
