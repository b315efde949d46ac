#pragma once
// The partners section on the fake server, as the harnesses of its replies open it.
#include <string>

#include "community/GiftInfo.h"
#include "community/PartnerGiftsManager.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "tests/community/partners_support.h"

namespace fuzz {

inline constexpr const char* kPartnerPictures = "/partner_pictures.php";
inline constexpr const char* kPartnerOffers = "/partner_offers.php";
inline constexpr const char* kPartnerBuy = "/partner_gift_buy.php";
inline constexpr const char* kPartnerRating = "/partner_rating.php";
inline constexpr const char* kPartnerClick = "/partner_click.php";

class PartnersScreen : public partnerstest::PartnersScreen {
protected:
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
    static PartnerGiftsManager* Section() { return SectionOrNull(); }
};

}  // namespace fuzz
