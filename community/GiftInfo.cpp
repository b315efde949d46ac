/*
 * Fills an offer card from its record and carries out what the player does on it. CopyFrom brings
 * the values over, CreateGiftInfo turns them into captions, switched panels and the price to pay,
 * and GiftBuy then works from that price. A confirmed opening or rating is written to the
 * manager's record as well as to the card, so a card built again from the record shows the same
 * state. The manager's OpeningsInFlight set and the card's RatingInFlight flag hold back a second
 * tap while a request is out.
 */
#include "community/GiftInfo.h"

#include <optional>
#include <utility>

#include "community/PartnerGiftsManager.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/bl_SaveInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"

namespace txt = engine::text;

namespace {

// An empty reference or an object without a Button is passed over, so callers need no checks of
// their own.
void SetUsable(const GiftInfo::Obj& obj, bool usable) {
    if (!obj) return;
    if (auto* b = obj->GetComponent<engine::Button>()) b->interactable = usable;
}

// Null when there is no Canvas or it carries no manager; callers check the result before using it.
PartnerGiftsManager* Manager() {
    engine::GameObject* canvas = engine::Find("Canvas");
    return canvas ? canvas->GetComponent<PartnerGiftsManager>() : nullptr;
}

// Characters of the text counted as 16-bit text units, as the description limit counts them.
int Utf16Units(const std::string& s) {
    int units = 0;
    // A character of four UTF-8 bytes lies beyond the 16-bit range and takes a surrogate pair, so
    // it counts as 2. One Latin letter, one Cyrillic letter and one emoji of four bytes make 1 + 1
    // + 2 = 4.
    for (const std::string& ch : txt::Chars(s)) units += ch.size() == 4 ? 2 : 1;
    return units;
}

bool IsWebAddress(const std::string& url) {
    // rfind with position 0 can match at the very start only, which makes this a prefix test. It
    // is case-sensitive: a scheme in capitals is refused.
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

int GiftInfo::ComputeDiscount(int typeOfGift, int price, int promoPrice) {
    // A zero promoPrice skips the division and comes back as 0. The product is taken in 64 bits
    // because price * 100 could overflow an int. The division drops the fraction: price 400 and
    // promoPrice 300 give 40000 / 300 = 133, and less 100 that is 33.
    if (typeOfGift == 1 && promoPrice != 0)
        return static_cast<int>(static_cast<int64_t>(price) * 100 / promoPrice - 100);
    return promoPrice;
}

int GiftInfo::ComputeActualPrice(int gamePrice, float costDecrease) {
    // costDecrease is in percent. A gamePrice of 25 with a decrease of 10 gives 90 * 25 / 100 =
    // 22.5, a tie that goes to the even 22.
    const float price = (100.0f - costDecrease) * static_cast<float>(gamePrice) / 100.0f;
    return txt::RoundHalfEven(price);
}

// A new field of the offer row must be added here as well, or the card keeps its default. Currency
// and ActualGamePrice are not taken over: the card has its own currency, and CreateGiftInfo works
// out the price.
void GiftInfo::CopyFrom(const GiftInfo& r) {
    ID = r.ID;
    RegDateTime = r.RegDateTime;
    ExpirationDateTime = r.ExpirationDateTime;
    GoodName = r.GoodName;
    GoodDescription = r.GoodDescription;
    GoodGroup = r.GoodGroup;
    GamePrice = r.GamePrice;
    Discount = r.Discount;
    Price = r.Price;
    PromoPrice = r.PromoPrice;
    PromoCode = r.PromoCode;
    Rating = r.Rating;
    PictureLink = r.PictureLink;
    PartnerLink = r.PartnerLink;
    VendorName = r.VendorName;
    MoneySpent = r.MoneySpent;
    ClicksMade = r.ClicksMade;
    RatingChanged = r.RatingChanged;
    TypeOfGift = r.TypeOfGift;
    GiftGroups = r.GiftGroups;
    LevelRestrict = r.LevelRestrict;
}

void GiftInfo::SetUpTexture() {
    if (!texture) return;
    // A picture without a size leaves the ratio as it was instead of dividing by zero. 800 by 400
    // gives 2.
    if (texture->width > 0 && texture->height > 0)
        curAspectRatio = static_cast<float>(texture->width) / static_cast<float>(texture->height);
    if (i_image) {
        i_image->picture = texture;
        i_image->preserveAspect = true;
    }
}

// Must run after CopyFrom and before the player can press the card: for an unopened offer it sets
// the ActualGamePrice that GiftBuy compares with the score and posts.
void GiftInfo::CreateGiftInfo() {
    const auto LR = DataHelper::LR;
    // The placeholder stands under the picture: it shows when the picture failed, never
    // came, or is refused by the window when it is drawn.
    if (i_image && !placeholderSprite.empty()) i_image->sprite = placeholderSprite;

    engine::Caption(t_GoodName, GoodName);
    // Exactly 200 units still fit the plain field; from 201 on the text goes to the scrolling one,
    // and the unused field is switched off.
    const bool longText = Utf16Units(GoodDescription) > 200;
    engine::Caption(longText ? t_GoodDescriptionScroll : t_GoodDescription, GoodDescription);
    engine::SwitchOn(o_DescriptionScroll, longText);
    engine::SwitchOn(o_Description, !longText);
    engine::Caption(t_Rating, std::to_string(Rating));

    if (TypeOfGift != 0) {
        engine::SwitchOn(o_Profit1, false);
        engine::SwitchOn(o_Profit2, true);
        const std::string oldPrice = std::to_string(Price) + " " + Currency;
        engine::Caption(t_Profit2_oldprice, oldPrice);
        std::string line;
        // Builds a rule as long as the old price: "500 RUB" has seven characters and gets seven
        // underscores.
        for (int i = 0; i < txt::Length(oldPrice); ++i) line += "_";
        engine::Caption(t_Profit2_oldprice_line, line);
        engine::Caption(t_Profit2_newprice, std::to_string(PromoPrice) + " " + Currency);
        engine::Caption(t_Profit2_discount, "(" + std::to_string(Discount) + "%)");
    } else {
        engine::SwitchOn(o_Profit1, true);
        engine::SwitchOn(o_Profit2, false);
        engine::Caption(t_Profit, LR("Скидка ", "Discount ") + std::to_string(Discount) + "%");
    }
    engine::Caption(t_PromoCode, PromoCode);

    // A non-zero MoneySpent means the offer is opened: the code takes the place of the price, and
    // ActualGamePrice is left alone because GiftBuy does not read it then.
    if (MoneySpent != 0) {
        engine::SwitchOn(o_PromoCode, true);
        engine::SwitchOn(o_GamePrice, false);
        engine::SwitchOn(o_LevelRestrict, false);
    } else {
        engine::SwitchOn(o_PromoCode, false);
        engine::SwitchOn(o_GamePrice, true);
        ActualGamePrice = ComputeActualPrice(GamePrice, DataHelper::CostDecrease);
        engine::Caption(t_GamePrice, std::to_string(ActualGamePrice));
        if (TypeOfGift == 1) {
            // A player below the required level sees that level instead of the price and cannot
            // press the button. A player exactly at the level may buy.
            if (DataHelper::LevelOfPlayer < LevelRestrict) {
                engine::SwitchOn(o_GamePrice, false);
                engine::SwitchOn(o_PromoCode, false);
                engine::SwitchOn(o_LevelRestrict, true);
                engine::Caption(t_LevelRestrict, std::to_string(LevelRestrict) + " " + LR("Уровень", "Level"));
                SetUsable(o_BuyButton, false);
            } else {
                engine::SwitchOn(o_LevelRestrict, false);
                SetUsable(o_BuyButton, true);
            }
        }
    }
    // The player has rated this offer before, so neither direction can be pressed again.
    if (RatingChanged != 0) {
        SetUsable(RatingPlus, false);
        SetUsable(RatingMinus, false);
    }
    if (TypeOfGift == 1) {
        engine::SwitchOn(o_Author, true);
        engine::Caption(t_Author, VendorName);
        engine::SwitchOn(o_Expires, false);
        engine::SwitchOn(o_Profit, false);
    } else {
        engine::SwitchOn(o_Author, false);
        engine::SwitchOn(o_LevelRestrict, false);
        engine::SwitchOn(o_Expires, true);
        engine::SwitchOn(o_Profit, true);
    }
    engine::Caption(t_ExpirationDate, LR("До ", "Till ") + ExpirationDateTime);
}

// ---------------------------------------------------------------- opening

std::string GiftInfo::BookAddress() const {
    const std::string url = PHP_Book_Url + "?filePath=" + txt::UrlEncode(PartnerLink);
    // The check is on the configured base, since the partner's link is only an encoded parameter
    // behind it. GiftBuy takes the empty result as a sign to open nothing.
    return IsWebAddress(PHP_Book_Url) ? url : std::string();
}

void GiftInfo::GiftBuy() {
    if (MoneySpent != 0) {
        // Nothing waits for the click to be counted; the link opens whether or not the request
        // succeeds.
        StartRoutine(ClickUpdateProcess(), "ClickUpdateProcess");
        const std::string url = BookAddress();
        if (url.empty())
            engine::LogWarning("the offer's link is not a web address: \"" + PHP_Book_Url + "\"");
        else
            engine::Application::OpenURL(url);
        return;
    }
    if (DataHelper::Score >= ActualGamePrice) {
        // One opening of an offer at a time, also across a rebuild of the cards: a
        // second tap would pay twice. The request belongs to the section, so a rebuild
        // of the cards does not lose its reply.
        PartnerGiftsManager* manager = Manager();
        if (manager && manager->OpeningsInFlight.count(ID)) return;
        // Without an active manager the card itself runs the request.
        if (manager && manager->isActiveAndEnabled())
            manager->StartRoutine(GiftBuyProcess(), "GiftBuyProcess");
        else
            StartRoutine(GiftBuyProcess(), "GiftBuyProcess");
        return;
    }
    if (engine::GameObject* canvas = engine::Find("Canvas"))
        if (auto* hub = canvas->GetComponent<Buttons>()) {
            if (TypeOfGift == 1)
                hub->MakeAndCloseMessage(3, "У вас недостаточно монет для открытия книги!",
                                         "You don't have enough coins to open a Book!");
            else
                hub->MakeAndCloseMessage(3, "У вас недостаточно монет для открытия промокода!",
                                         "You don't have enough coins to open a promo code!");
        }
}

// Pays for the offer on the server, marks it opened in the record and on the card, then brings the
// score up to date and reveals the code.
engine::Routine GiftInfo::GiftBuyProcess() {
    // This card may be rebuilt while the request is under way: what follows the reply
    // reads the card through a handle and the offer by its id.
    const engine::Ref<GiftInfo> self = this;
    const int id = ID;
    const engine::Ref<PartnerGiftsManager> manager = Manager();
    if (manager) manager->OpeningsInFlight.insert(id);
    struct Clear {
        engine::Ref<PartnerGiftsManager> manager;
        int id;
        // Runs on every way out, also when the routine is destroyed while it waits. Otherwise the
        // id would stay in the set and GiftBuy would ignore this offer from then on.
        ~Clear() {
            if (manager) manager->OpeningsInFlight.erase(id);
        }
    } clear{manager, id};

    engine::web::Fields fields{{"playerid", std::to_string(DataHelper::PlayerID)},
                               {"partnerid", std::to_string(ID)},
                               {"price", std::to_string(ActualGamePrice)}};
    const auto reply = co_await engine::web::Post(PHP_Partners_GiftBuy_Url, std::move(fields));
    if (reply.isError) {
        engine::LogError("the offer could not be opened: " + reply.error);
        // The server may have taken the coins all the same.
        bl_SaveInfo::DoubtScore("the opening of an offer");
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    // "ALREADY": an earlier opening went through (its answer was lost); the total is the server's.
    const bool already = f.Str(0) == "ALREADY";
    if ((f.Str(0) != "SUCCESS" && !already) || !manager) co_return;
    // The record is marked first, so that a card rebuilt from it later comes up opened. Readers of
    // MoneySpent here test it against zero only.
    if (GiftInfo* record = manager->RecordById(id)) record->MoneySpent = record->GamePrice;
    // If the card that sent the request is gone, its successor is looked up by id. There may be
    // none, hence the checks on card below.
    GiftInfo* card = self ? self.get() : manager->CardById(id);
    if (card) card->MoneySpent = card->GamePrice;
    std::optional<int> total;
    if (!already) {
        try {
            // Int throws on a malformed number. The offer stays opened, total stays empty, and the
            // score is reported as doubtful below instead of being set.
            total = f.Int(1);
        } catch (const txt::ReplyError& e) {
            engine::LogWarning(std::string("the opened offer's total came malformed: ") + e.what());
        }
    }
    if (total)
        manager->ChangeScore(*total);
    else
        bl_SaveInfo::DoubtScore(already ? "an offer opened before" : "the opening of an offer");
    if (card) card->StartRoutine(card->PromoCodeGrantedProcess(), "PromoCodeGrantedProcess");
}

engine::Routine GiftInfo::PromoCodeGrantedProcess() {
    Buttons::PlayClip(o_GamePrice.get(), "FadeObject");
    // The code comes up 0.4 seconds after the price begins to fade, so the two clips follow one
    // another.
    co_await engine::Seconds(0.4);
    engine::SwitchOn(o_PromoCode, true);
    engine::Caption(t_PromoCode, PromoCode);
    Buttons::PlayClip(o_PromoCode.get(), "RiseObject");
}

// ---------------------------------------------------------------- rating and clicks

void GiftInfo::ChangeRating(int ChangeValue) {
    // One rating at a time: a second tap before the reply would count twice.
    if (RatingInFlight) return;
    StartRoutine(PartnerRating(ChangeValue), "PartnerRating");
}

engine::Routine GiftInfo::PartnerRating(int RatingChangeValue) {
    RatingInFlight = true;
    struct Clear {
        bool& flag;
        // Lowers the flag on the early returns too; left up, it would block rating on this card
        // after one failed request.
        ~Clear() { flag = false; }
    } clear{RatingInFlight};

    engine::web::Fields fields{{"playerid", std::to_string(DataHelper::PlayerID)},
                               {"partnerid", std::to_string(ID)},
                               {"changevalue", std::to_string(RatingChangeValue)}};
    const auto reply = co_await engine::web::Post(PHP_Partners_Rating_Url, std::move(fields));
    if (reply.isError) {
        engine::LogError("the offer could not be rated: " + reply.error);
        co_return;
    }
    PartnerGiftsManager* manager = Manager();
    if (reply.text != "SUCCESS" || !manager) co_return;
    // Added in 64 bits so the sum itself cannot overflow: 12 with a change of -1 gives 11.
    const int rating = static_cast<int>(static_cast<int64_t>(Rating) + RatingChangeValue);
    if (GiftInfo* record = manager->RecordById(ID)) record->Rating = rating;
    Rating = rating;
    engine::Caption(t_Rating, std::to_string(Rating));
    // Switched off after success only, so a failed rating can be tried again.
    SetUsable(RatingPlus, false);
    SetUsable(RatingMinus, false);
}

void GiftInfo::ClickUpdate() { StartRoutine(ClickUpdateProcess(), "ClickUpdateProcess"); }

engine::Routine GiftInfo::ClickUpdateProcess() {
    engine::web::Fields fields{{"playerid", std::to_string(DataHelper::PlayerID)}, {"partnerid", std::to_string(ID)}};
    // The reply is not looked at: a lost click changes nothing for the player.
    co_await engine::web::Post(PHP_Partners_Click_Url, std::move(fields));
}
