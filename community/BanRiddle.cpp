/*
 * Sends a complaint about one riddle and then leaves the screen. Start copies the ids from
 * DataHelper, BanThisRiddle takes the reason from the dropdown, and the routine it starts posts
 * both and closes through Buttons.
 */
#include "community/BanRiddle.h"

#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/web/Web.h"

void BanRiddle::Start() {
    QuestionID = DataHelper::RiddleID;
    PlayerID = DataHelper::PlayerID;
    SessionID = DataHelper::SessionID;
}

void BanRiddle::BanThisRiddle() {
    // Without a dropdown the reason is empty, yet the complaint is still posted.
    Reason = TopicDropDown ? TopicDropDown->caption : std::string();
    StartRoutine(BaningRiddleProcess(), "BaningRiddleProcess");
}

engine::Routine BanRiddle::BaningRiddleProcess() {
    engine::web::Fields fields{{"sessionid", std::to_string(SessionID)},
                               {"playerid", std::to_string(PlayerID)},
                               {"questionid", std::to_string(QuestionID)},
                               {"reason", Reason}};
    co_await engine::web::Post(BanRiddlePHP_Url, std::move(fields));
    // Whatever came back (or nothing, offline), the screen goes back.
    Buttons* hub = gameObject()->GetComponent<Buttons>();
    // The Canvas is searched only when this component's own object carries no Buttons.
    if (!hub)
        if (engine::GameObject* canvas = engine::Find("Canvas")) hub = canvas->GetComponent<Buttons>();
    if (hub) hub->Close();
}
