#pragma once
// The complaints screen "BanRiddle": the player names what is wrong with the riddle
// just played; the screen posts it and goes back whatever the server answers.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class BanRiddle : public engine::Component {
public:
    // ---- scene data
    std::string BanRiddlePHP_Url;
    engine::Ref<engine::Dropdown> TopicDropDown;  // its shown caption is the reason sent
    ENGINE_REQUIRED(TopicDropDown)

    // ---- the riddle and game complained about, taken at start
    int QuestionID = 0;
    int PlayerID = 0;
    int SessionID = 0;
    std::string Reason;

    void Start() override;

    void BanThisRiddle();
    engine::Routine BaningRiddleProcess();
};
