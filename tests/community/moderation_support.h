#pragma once
// The moderation screen's player on the fake server: a moderator whose progress and score
// saves the server takes, as the screen's tests and fuzz harness start from.
#include "community/ModerateRiddle.h"
#include "core/AchievementData.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/core/CoreTest.h"

namespace moderationtest {

class ModerationScreen : public vtest::CoreTest {
protected:
    ModerationScreen() {
        AchievementData::SetDefaults();
        AchievementData::SetAchieveConditions();
        ModerateRiddle::QuestionShowed = false;
        scenes::RegisterAll();
        DataHelper::CurLanguage = "Russian";
        DataHelper::PlayerID = 42;
        DataHelper::PlayerName = "Анна";
        DataHelper::Score = 100;
        DataHelper::TopicList = "ИСТОРИЯ,НАУКА,СПОРТ";
        DataHelper::TopicListEnglish = "HISTORY,SCIENCE,SPORT";
        DataHelper::MusicOn = "no";
        server().Reply("/save_achieve_progress.php", "success");
        // The server takes the score sent.
        server().On("/save_info.php", [](const engine::web::Request& r) {
            return vtest::FakeReply::Text(vtest::FakeServer::Field(r, "value").value_or(""));
        });
        engine::BuildScope scope;
        engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }
    ~ModerationScreen() override { ModerateRiddle::QuestionShowed = false; }
};

}  // namespace moderationtest
