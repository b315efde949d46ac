#pragma once
// The partners section on the fake server: the player, the settings and the two
// pictures (one arrives, one fails) that the section's tests and fuzz harnesses start from.
#include "community/PartnerGiftsManager.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Prefs.h"
#include "scenes/GameScenes.h"
#include "tests/core/CoreTest.h"

namespace partnerstest {

class PartnersScreen : public vtest::CoreTest {
protected:
    PartnersScreen() {
        scenes::RegisterAll();
        config().Set("partners", "book_url", "https://books.test/open");
        config().Set("partners", "contact_email", "rights@game.test");
        DataHelper::CurLanguage = "Russian";
        DataHelper::PlayerID = 42;
        DataHelper::Score = 500;
        DataHelper::LevelOfPlayer = 5;
        DataHelper::StartCostDecrease = 10;
        DataHelper::MusicOn = "no";
        DataHelper::PartnersProgramm = 1;
        DataHelper::UseLibrary = false;
        server().Reply("http://pics.test/a.png", "\x89PNG-a");
        server().Fail("http://pics.test/b.png");
        // No cost bounds unless a test sets them.
        engine::Prefs::SetString("SavedFromCost", "0");
        engine::Prefs::SetString("SavedToCost", "0");
    }
    static PartnerGiftsManager* SectionOrNull() {
        engine::GameObject* canvas = engine::Find("Canvas");
        return canvas ? canvas->GetComponent<PartnerGiftsManager>() : nullptr;
    }
};

}  // namespace partnerstest
