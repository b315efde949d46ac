#pragma once
// One partner offer: a coupon of the market or a book of the library. The same
// component is the record the offer list fills (never shown) and the card on screen,
// where the player opens the offer for coins, follows an opened offer's link and
// rates it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class GiftInfo : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;
    template <class T>
    using Ref = engine::Ref<T>;

    // ---- from the offer row
    int ID = 0;
    std::string RegDateTime;
    std::string ExpirationDateTime;
    int64_t ExpirationDateTimeUnix = 0;  // record only
    std::string GoodName, GoodDescription;
    std::string GoodGroup;                // the last row's group
    std::vector<std::string> GiftGroups;  // the groups of every row of the offer
    int GamePrice = 0;
    int Price = 0;
    int PromoPrice = 0;
    std::string PromoCode;
    int Rating = 0;
    std::string PictureLink, PartnerLink, VendorName;
    int MoneySpent = 0;  // not 0: opened
    int ClicksMade = 0;
    int RatingChanged = 0;
    int TypeOfGift = 0;  // 0 coupon, 1 book
    int LevelRestrict = 0;

    // ---- derived and local
    int Discount = 0;
    int ActualGamePrice = 0;
    std::string Currency = "RUB";
    bool passed = false;                       // record only: of the tab shown
    std::shared_ptr<engine::Picture> texture;  // card only
    float curAspectRatio = 1;                  // the picture's width / height

    // ---- scene data on the card template
    std::string PHP_Partners_GiftBuy_Url, PHP_Partners_Rating_Url, PHP_Partners_Click_Url, PHP_Book_Url;
    Ref<engine::Text> t_GoodName, t_GoodDescription, t_GoodDescriptionScroll, t_Rating, t_Profit, t_Profit2_oldprice,
        t_Profit2_oldprice_line, t_Profit2_newprice, t_Profit2_discount, t_PromoCode, t_GamePrice, t_LevelRestrict,
        t_Author, t_ExpirationDate;
    Obj o_Description, o_DescriptionScroll, o_Profit, o_Profit1, o_Profit2, o_PromoCode, o_GamePrice, o_LevelRestrict,
        o_Author, o_Expires, o_BuyButton, RatingPlus, RatingMinus;
    Ref<engine::Image> i_image;
    ENGINE_REQUIRED(i_image)
    std::string placeholderSprite;  // shown when the offer's picture does not draw

    // A rating under way: a second tap sends nothing meanwhile.
    bool RatingInFlight = false;

    // The discount: a book's percentage off its old price, a coupon's own figure.
    static int ComputeDiscount(int typeOfGift, int price, int promoPrice);
    // The coins the player pays, after the price reduction perk.
    static int ComputeActualPrice(int gamePrice, float costDecrease);

    // The record's values onto this card.
    void CopyFrom(const GiftInfo& record);

    void SetUpTexture();
    void CreateGiftInfo();
    void GiftBuy();
    engine::Routine GiftBuyProcess();
    engine::Routine PromoCodeGrantedProcess();
    void ChangeRating(int ChangeValue);
    engine::Routine PartnerRating(int RatingChangeValue);
    void ClickUpdate();
    engine::Routine ClickUpdateProcess();
    // The book address for the opened offer, or empty when it is not a web address.
    std::string BookAddress() const;
};
