#pragma once
// The partners section on the fake server, as the harnesses of its replies open it.
#include <string>

#include "community/GiftInfo.h"
#include "community/PartnerGiftsManager.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Prefs.h"
#include "scenes/GameScenes.h"
#include "tests/core/CoreTest.h"

namespace fuzz {

inline constexpr const char* kPartnerPictures = "/partner_pictures.php";
inline constexpr const char* kPartnerOffers = "/partner_offers.php";
inline constexpr const char* kPartnerBuy = "/partner_gift_buy.php";
inline constexpr const char* kPartnerRating = "/partner_rating.php";
inline constexpr const char* kPartnerClick = "/partner_click.php";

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
        engine::Prefs::SetString("SavedFromCost", "0");
        engine::Prefs::SetString("SavedToCost", "0");
    }
    // Opens the section; false when it never showed its panel.
    bool OpenSection() {
        DataHelper::PreviosScene = "Main";
        DataHelper::CurrentScene = "Partners";
        LoadScene("Partners");
        Frame();
        const bool open = AdvanceUntil([] { return Section() && Section()->PartnersPanelOn; }, 6);
        Advance(1);
        return open;
    }
    static PartnerGiftsManager* Section() {
        engine::GameObject* canvas = engine::Find("Canvas");
        return canvas ? canvas->GetComponent<PartnerGiftsManager>() : nullptr;
    }
};

}  // namespace fuzz
