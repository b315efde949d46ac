// The partners section "Partners": its own score panel with the filter gear, the market
// and library tabs, the offers panel with one scroll view per tab, the filter and sort
// panel, the rights-holders button and notice, and the offer card template.
#include <string>

#include "community/GiftInfo.h"
#include "community/PartnerGiftsManager.h"
#include "community/PartnersLocalizations.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "core/ScoreUpdate.h"
#include "scenes/Swipes.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "scenes/LessonWindow.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::InputField;
using engine::Text;

// The paths are joined to the configured server by config.ServerUrl while things are being built:
// the first two go to the manager in BuildPartners, the other three to the card in BuildCard. They
// start with a slash, so a new one should too.
constexpr const char* kPicturesPath = "/partner_pictures.php";
constexpr const char* kOffersPath = "/partner_offers.php";
constexpr const char* kBuyPath = "/partner_gift_buy.php";
constexpr const char* kRatingPath = "/partner_rating.php";
constexpr const char* kClickPath = "/partner_click.php";
// One name does three jobs: the key the template is registered under, the key the manager's
// GiftInfoPrefab refers to, and the name of the card object itself. Keeping it in one constant
// stops the registration and the lookup from drifting apart.
constexpr const char* kCardTemplate = "GiftInfoPrefab";

// Used both for the card's panel and for the grid cell in CardScroll, so a resize reaches both.
// The parts inside the card are placed by fixed offsets from its centre (x from -250 to 250, y
// from -125 to 125) and have to be moved by hand.
constexpr float kCardWidth = 500;
constexpr float kCardHeight = 250;

const Color kSheet{1, 1, 1, 1};
const Color kCard{0.97f, 0.94f, 0.86f, 1};
const Color kBar{0.98f, 0.95f, 0.85f, 1};
const Color kDim{0.35f, 0.35f, 0.35f, 1};

// Callers that hide the caption test the result first, as a button may have no Text under it.
Text* CaptionOf(engine::Button* b) { return b->gameObject()->GetComponentInChildren<Text>(true); }

// Makes an empty line of text to be filled in later. With bestFit on and maxFontSize equal to the
// asked size, long content shrinks to the box while short content never grows past that size.
Text* Line(GameObject* parent, const std::string& name, float x, float y, float w, float h, int size,
           engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft, Color color = Color::Black) {
    Text* t = Label(parent, name, "", x, y, w, h, size, color);
    t->alignment = anchor;
    t->bestFit = true;
    t->maxFontSize = size;
    return t;
}

// A tab's look: chosen (full size and colour) or not.
AnimationClip TabClip(const std::string& name, bool chosen) {
    AnimationClip c = AnimationClip::Make(name, 0.3);
    // The unchosen tab keeps its built size and the chosen one is 6% larger. A tab 240 wide grows
    // by 7.2 on each side, which still fits in the gap of 20 between the two tabs.
    const engine::Vector3 small{1, 1, 1}, big{1.06f, 1.06f, 1};
    // The two clips mirror each other: choosing runs scale 1 to 1.06 and alpha 0.55 to 1, and
    // leaving runs both back. One ends where the other begins, so switching tabs makes no jump.
    c.AddScale(0, 0.3f, chosen ? small : big, chosen ? big : small);
    c.AddAlpha(0, 0.3f, chosen ? 0.55f : 1, chosen ? 1 : 0.55f);
    return c;
}

// ---------------------------------------------------------------- the card

GameObject* BuildCard(GameObject* parent) {
    const engine::Settings& config = engine::Application::Config();
    const auto LR = DataHelper::LR;
    // The position stays at 0, 0 because the grid of the scroll view places the cards.
    GameObject* card = Panel(parent, kCardTemplate, 0, 0, kCardWidth, kCardHeight, kCard);
    auto* gift = card->AddComponent<GiftInfo>();
    // The listeners below capture this reference and test it before calling, so a press that finds
    // it empty does nothing.
    engine::Ref<GiftInfo> self = gift;
    gift->PHP_Partners_GiftBuy_Url = config.ServerUrl(kBuyPath);
    gift->PHP_Partners_Rating_Url = config.ServerUrl(kRatingPath);
    gift->PHP_Partners_Click_Url = config.ServerUrl(kClickPath);
    // Unlike the three addresses above, this one is taken whole from the "partners" settings and
    // is not joined to the server.
    gift->PHP_Book_Url = config.Get("partners", "book_url");
    gift->placeholderSprite = "picture_missing";

    // The picture; a tap on it counts as a click on the offer.
    engine::Image* image = Picture(card, "i_image", "", -170, 30, 140, 140);
    image->color = Color{1, 1, 1, 1};
    // Keeps a picture that isn't square from being stretched to the 140 by 140 box.
    image->preserveAspect = true;
    image->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->ClickUpdate();
    });
    gift->i_image = image;

    // The picture spans x from -240 to -100, and this column starts right at its edge: centre 70
    // and width 340 give -100 to 240. Widening either one makes them overlap.
    gift->t_GoodName = Line(card, "t_GoodName", 70, 100, 340, 36, 20);

    // The description exists twice in the same rectangle, as plain text and as a scroll view.
    // GiftInfo holds both, and they should not be shown together.
    GameObject* description = Node(card, "o_Description", 70, 38, 340, 88);
    gift->o_Description = description;
    gift->t_GoodDescription =
        Line(description, "t_GoodDescription", 0, 0, 340, 88, 15, engine::TextAnchor::UpperLeft, kDim);
    GameObject* content = nullptr;
    engine::ScrollRect* scroll = MakeScroll(card, "o_DescriptionScroll", 70, 38, 340, 88, &content);
    // Starts off so that it doesn't lie over the plain description.
    scroll->gameObject()->SetActive(false);
    // The content is taller than its window: 240 against 88, which leaves 152 units to scroll.
    content->transform.size = {340, 240};
    gift->o_DescriptionScroll = scroll->gameObject();
    Text* longText = Label(content, "t_GoodDescriptionScroll", "", 0, 0, 340, 240, 14, kDim);
    longText->alignment = engine::TextAnchor::UpperLeft;
    gift->t_GoodDescriptionScroll = longText;

    // The discount: a coupon's percentage, or a book's old and new price.
    GameObject* profit = Node(card, "o_Profit", -170, -62, 150, 36);
    gift->o_Profit = profit;
    // The coupon and the book layouts fill the same rectangle under the picture. The coupon's is
    // on at first and the book's is off, so a switch has to change both.
    GameObject* profit1 = Node(profit, "o_Profit1", 0, 0, 150, 36);
    gift->o_Profit1 = profit1;
    gift->t_Profit =
        Line(profit1, "t_Profit", 0, 0, 150, 36, 18, engine::TextAnchor::MiddleCenter, Color{0.7f, 0.1f, 0.1f, 1});
    GameObject* profit2 = Node(profit, "o_Profit2", 0, 0, 150, 36, false);
    gift->o_Profit2 = profit2;
    gift->t_Profit2_oldprice = Line(profit2, "t_Profit2_oldprice", -38, 8, 74, 18, 12, engine::TextAnchor::MiddleCenter, kDim);
    // Laid over the old price with the same width and font size, 4 units higher. Moving or
    // resizing the old price means changing this line as well.
    gift->t_Profit2_oldprice_line =
        Line(profit2, "t_Profit2_oldprice_line", -38, 12, 74, 18, 12, engine::TextAnchor::MiddleCenter, kDim);
    gift->t_Profit2_newprice = Line(profit2, "t_Profit2_newprice", 38, 8, 74, 18, 13, engine::TextAnchor::MiddleCenter);
    gift->t_Profit2_discount = Line(profit2, "t_Profit2_discount", 0, -10, 150, 16, 12, engine::TextAnchor::MiddleCenter);

    // The rating and its buttons (their values are scene data).
    engine::Button* minus = MakeButton(card, "RatingMinus", "−", -222, -102, 40, 38, [self] {
        if (self) self->ChangeRating(-1);
    });
    // GiftInfo keeps the two buttons as objects, next to the text between them. The row is tight:
    // minus ends at x = -202, the number runs from -198 to -142 and plus starts at -138.
    gift->RatingMinus = minus->gameObject();
    gift->t_Rating = Line(card, "t_Rating", -170, -102, 56, 38, 20, engine::TextAnchor::MiddleCenter);
    engine::Button* plus = MakeButton(card, "RatingPlus", "+", -118, -102, 40, 38, [self] {
        if (self) self->ChangeRating(1);
    });
    gift->RatingPlus = plus->gameObject();

    // The open button shows the price, the code once opened, or the level a book needs.
    engine::Button* buy = MakeButton(card, "o_BuyButton", "", 110, -52, 260, 56, [self] {
        if (self) self->GiftBuy();
    });
    gift->o_BuyButton = buy->gameObject();
    // The faces below replace the button's own caption. It is looked up before their texts are
    // added under the same button, so the search can't pick one of those.
    if (Text* caption = CaptionOf(buy)) caption->gameObject()->SetActive(false);
    GameObject* price = Node(buy->gameObject(), "o_GamePrice", 0, 0, 250, 50);
    gift->o_GamePrice = price;
    // The price can fade out and rise again, while the code below has just a clip for coming in.
    Clips(price, {FadeClip("FadeObject", 1, 0, 0.4), FadeClip("RiseObject", 0, 1, 0.4)});
    // This wording is chosen once, when the card is built; the number beside it is a separate
    // text. From left to right the words end at x = 20, the number takes 34 to 94 and the coin 96
    // to 124, just inside the face's right edge at 125.
    Label(price, "OpenFor_TEXT", LR("Открыть за", "Open for"), -50, 0, 140, 44, 18)->alignment =
        engine::TextAnchor::MiddleRight;
    gift->t_GamePrice = Line(price, "t_GamePrice", 64, 0, 60, 44, 20);
    Picture(price, "PriceCoin", "coin", 110, 0, 28, 28);
    GameObject* code = Node(buy->gameObject(), "o_PromoCode", 0, 0, 250, 50, false);
    gift->o_PromoCode = code;
    Clips(code, {FadeClip("RiseObject", 0, 1, 0.4)});
    gift->t_PromoCode = Line(code, "t_PromoCode", 0, 0, 240, 44, 20, engine::TextAnchor::MiddleCenter,
                             Color{0.1f, 0.45f, 0.1f, 1});
    GameObject* level = Node(buy->gameObject(), "o_LevelRestrict", 0, 0, 250, 50, false);
    gift->o_LevelRestrict = level;
    gift->t_LevelRestrict = Line(level, "t_LevelRestrict", 0, 0, 240, 44, 18, engine::TextAnchor::MiddleCenter, kDim);

    // The bottom line: the expiry of a coupon or the author of a book.
    GameObject* expires = Node(card, "o_Expires", 110, -102, 260, 30);
    gift->o_Expires = expires;
    gift->t_ExpirationDate = Line(expires, "t_ExpirationDate", 0, 0, 260, 30, 15, engine::TextAnchor::MiddleCenter, kDim);
    GameObject* author = Node(card, "o_Author", 110, -102, 260, 30, false);
    gift->o_Author = author;
    gift->t_Author = Line(author, "t_Author", 0, 0, 260, 30, 15, engine::TextAnchor::MiddleCenter, kDim);
    return card;
}

// A scroll view of cards, one column.
GameObject* CardScroll(GameObject* panel, const std::string& name, const std::string& contentName,
                       GameObject** content) {
    // The view is 10 units smaller than the 520 by 690 offers panel both ways, leaving a rim of 5.
    // The caller gets the content object through the last argument, since that is where the cards
    // belong.
    engine::ScrollRect* scroll = MakeScroll(panel, name, 0, 0, 510, 680, content);
    (*content)->name = contentName;
    auto* grid = (*content)->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kCardWidth, kCardHeight};
    grid->spacing = {0, 8};
    // Fixed at one column so the cards stack. With the spacing a card takes 258 units, so ten
    // cards need 10 x 250 + 9 x 8 = 2572 units of height.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    return scroll->gameObject();
}

// ---------------------------------------------------------------- the screen

void BuildPartners() {
    const engine::Settings& config = engine::Application::Config();
    const auto LR = DataHelper::LR;

    CanvasOptions options;
    // The shared score panel isn't asked for here, as this section builds its own below.
    options.backButton = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;

    // The manager is added before the rest because the builders below fill in its fields and the
    // button listeners call back into it.
    auto* manager = canvas->AddComponent<PartnerGiftsManager>();
    auto* captions = canvas->AddComponent<PartnersLocalizations>();
    engine::Ref<PartnerGiftsManager> self = manager;
    manager->PHP_GetPictures_Url = config.ServerUrl(kPicturesPath);
    manager->PHP_GetPartners_Url = config.ServerUrl(kOffersPath);
    // Refers to the card by name, so RegisterPartners must have registered BuildCard under the
    // same name before a card is made.
    manager->GiftInfoPrefab = engine::Template{kCardTemplate};
    manager->ContactEmail = config.Get("partners", "contact_email");

    // ---- the score panel, with the filter gears; it comes with the offers
    GameObject* score = Panel(canvas, "PartnersScorePanel", 0, 430, 520, 80, kBar);
    // The sampled alpha of 0 keeps the panel invisible, though active, until its start clip fades
    // it in.
    Clips(score, {SlideFadeIn("LevelScoreStart", {0, 120, 0}), SlideFadeOut("LevelScoreEnd", {0, 120, 0})})
        ->sampledAlpha = 0;
    Label(score, "Coins_TEXT", LR("Монеты:", "Coins:"), -120, 0, 160, 44, 22)->alignment =
        engine::TextAnchor::MiddleRight;
    Picture(score, "ScoreCoin", "coin", -15, 0, 32, 32);
    Text* coins = Label(score, "ScoreText", "", 60, 0, 110, 44, 26);
    coins->alignment = engine::TextAnchor::MiddleLeft;
    auto* counter = score->AddComponent<ScoreUpdate>();
    counter->pScore = coins->gameObject();
    // Both fields point at the same panel, so replacing it means setting both.
    manager->ScorePanel = score;
    manager->o_Score = score;
    engine::Button* gear = MakeButton(score, "BigSettingsGear", "", 215, 0, 64, 64, [self] {
        if (self) self->SettingsClick(true);
    }, "gear");
    // Hidden so that the gear picture shows alone.
    if (Text* t = CaptionOf(gear)) t->gameObject()->SetActive(false);
    HubClips(gear->gameObject(), {"RotationBigStart", "RotationBigEnd"});
    manager->BigSettingsGear = gear->gameObject();
    // Just a picture with clips, without a press handler; the big gear beside it opens the
    // settings.
    engine::Image* little = Picture(score, "LittleSettingsGear", "gear", 170, -18, 30, 30);
    HubClips(little->gameObject(), {"RotationSmallStart", "RotationSmallEnd"});
    manager->LittleSettingsGear = little->gameObject();

    // ---- the tabs
    auto tab = [&](const char* name, float x, float w, int type) {
        // The type is captured by value, as the press comes long after this helper has returned.
        // It is 0 for the market and 1 for the library, and SwitchGiftType receives it unchanged.
        engine::Button* b = MakeButton(canvas, name, "", x, 355, w, 54, [self, type] {
            if (self) self->SwitchGiftType(type);
        });
        // Both tabs start at 0.55, the alpha of an unchosen tab, and stay dim until a start clip
        // lights one up.
        Clips(b->gameObject(), {TabClip("LibraryStart", true), TabClip("LibraryEnd", false)})->sampledAlpha = 0.55f;
        return b;
    };
    engine::Button* market = tab("o_Market", -130, 240, 0);
    engine::Button* library = tab("o_Library", 130, 240, 1);
    // Takes the place of the two tabs: it sits at the same height, spans x from -150 to 150 and so
    // overlaps both. It has no press handler, as there is nothing to switch to.
    engine::Button* only = MakeButton(canvas, "o_ONLY_Market", "", 0, 355, 300, 54);
    manager->o_Market = market->gameObject();
    manager->o_Library = library->gameObject();
    manager->o_ONLY_Market = only->gameObject();
    manager->t_Market = CaptionOf(market);
    manager->t_Library = CaptionOf(library);
    manager->t_ONLY_Market = CaptionOf(only);

    // ---- the offers
    GameObject* offers = Panel(canvas, "PartnersPanel", 0, -25, 520, 690, kSheet, "panel", false);
    Clips(offers, {SlideFadeIn("PartnersStart", {0, -200, 0}), SlideFadeOut("PartnersEnd", {0, -200, 0})});
    manager->PartnersPanel = offers;
    GameObject* table = nullptr;
    GameObject* shelf = nullptr;
    manager->o_MarketScroll = CardScroll(offers, "o_MarketScroll", "TableGiftInfo", &table);
    manager->o_LibraryScroll = CardScroll(offers, "o_LibraryScroll", "LibraryGiftInfo", &shelf);
    // The two scroll views fill the same panel, so one of them has to be off; the market is shown
    // first.
    manager->o_LibraryScroll->SetActive(false);
    manager->TableGiftInfo = table;
    manager->LibraryGiftInfo = shelf;

    // ---- the filter and sort panel
    GameObject* settings = Panel(canvas, "PartnerSettingsPanel", 0, 30, 500, 560, kBar, "panel", false);
    Clips(settings, {SlideFadeIn("PartnerSettingsStart", {0, 200, 0}), SlideFadeOut("PartnerSettingsEnd", {0, 200, 0})});
    manager->SettingsPanel = settings;
    // The headings are created empty, and their texts are handed to the localization component to
    // fill.
    auto heading = [&](const char* name, float y) { return Label(settings, name, "", 0, y, 460, 30, 20); };
    captions->Sort_TEXT = heading("Sort_TEXT", 240);
    // The options are the tab's once the offers are in; these hold the stored choice until then.
    manager->SortDropDown = MakeDropdown(
        settings, "SortDropDown",
        engine::text::Split(DataHelper::UseLibrary
                                ? LR("МОИ КНИГИ,РЕЙТИНГ,АВТОР,СТОИМОСТЬ,УРОВЕНЬ", "MY BOOKS,RATING,AUTHOR,COST,LEVEL")
                                : LR("МОИ КУПОНЫ,РЕЙТИНГ,СКИДКА,СТОИМОСТЬ,ДАТА ЗАВЕРШЕНИЯ",
                                     "MY COUPONS,RATING,DISCOUNT,COST,EXPIRATION DATE"),
                            ","),
        -35, 195, 380, 52);
    engine::Button* direction = MakeButton(settings, "SortDirection", "▼", 200, 195, 60, 52, [self] {
        if (self) self->ChangeSortDirection();
    });
    // The direction is shown by flipping the arrow upside down: its y scale runs from 1 to -1 and
    // back.
    Clips(direction->gameObject(),
          {AnimationClip::ScaleTo("RotateLevelStart", 0.3, {1, 1, 1}, {1, -1, 1}),
           AnimationClip::ScaleTo("RotateLevelEnd", 0.3, {1, -1, 1}, {1, 1, 1})});
    manager->SortDirectionObject = direction->gameObject();

    captions->Tematika_TEXT = heading("Tematika_TEXT", 130);
    // Built without options. The listener ignores the chosen index and passes the name of the
    // filter that changed, so the manager has to read the value from the dropdown.
    engine::Dropdown* groups = MakeDropdown(settings, "GroupsDropDown", {}, 0, 85, 440, 52);
    groups->onValueChanged.AddListener([self](int) {
        if (self) self->ModifyFilter("Group");
    });
    manager->GroupsDropDown = groups;

    Text* vendorCaption = heading("Vendor_TEXT", 20);
    captions->Vendor_TEXT = vendorCaption;
    // The localization component and the manager hold the same Text here, so whichever writes last
    // decides the heading.
    manager->t_PartnerAuthor = vendorCaption;
    engine::Dropdown* vendors = MakeDropdown(settings, "VendorsDropDown", {}, 0, -25, 440, 52);
    vendors->onValueChanged.AddListener([self](int) {
        if (self) self->ModifyFilter("Vendor");
    });
    manager->VendorsDropDown = vendors;

    captions->Cost_TEXT = heading("Cost_TEXT", -90);
    captions->From_TEXT = Label(settings, "From_TEXT", "", -180, -140, 70, 52, 20);
    InputField* from = MakeInput(settings, "FromCost", "", -90, -140, 110, 52);
    // Takes whole numbers. No listener is attached to either price field, so typing applies
    // nothing by itself; the hint at the bottom sends the player to the gear.
    from->contentType = InputField::ContentType::IntegerNumber;
    manager->FromCost = from;
    captions->To_TEXT = Label(settings, "To_TEXT", "", 30, -140, 70, 52, 20);
    InputField* to = MakeInput(settings, "ToCost", "", 120, -140, 110, 52);
    to->contentType = InputField::ContentType::IntegerNumber;
    manager->ToCost = to;
    Label(settings, "SettingsHint_TEXT",
          LR("Нажмите на шестерёнку, чтобы применить.", "Tap the gear to apply."), 0, -230, 460, 40, 17, kDim);

    // ---- the rights holders
    engine::Button* rights = MakeButton(canvas, "o_ForCopyRighters", "", 110, -420, 270, 64, [self] {
        if (self) self->OpenCopyrightPanel();
    });
    // Starts off, so it has to be switched on before its start clip can be seen.
    rights->gameObject()->SetActive(false);
    Clips(rights->gameObject(), {SlideFadeIn("CopyInfoStart", {0, -120, 0}, 0.4, true),
                                 SlideFadeOut("CopyInfoEnd", {0, -120, 0}, 0.4, true)});
    manager->o_ForCopyRighters = rights->gameObject();
    manager->t_ForCopyRighter = CaptionOf(rights);

    // Has the same position and size as the offers panel so that it covers it exactly; change the
    // two together.
    GameObject* notice = Panel(canvas, "CopyRightInfo", 0, -25, 520, 690, kSheet, "panel", false);
    // The swipe goes the same way as the end clip, which moves the notice 300 units down.
    OnSwipe(notice, manager, &PartnerGiftsManager::CloseCopyrightPanel, SwipeWay::Down);
    Clips(notice, {SlideFadeIn("CopyRightStart", {0, -300, 0}), SlideFadeOut("CopyRightEnd", {0, -300, 0})});
    manager->o_CopyrightScroll = notice;
    GameObject* noticeContent = nullptr;
    MakeScroll(notice, "CopyRightScroll", 0, 0, 500, 670, &noticeContent);
    Text* noticeText = Label(noticeContent, "t_CopyRight", "", 0, 0, 480, 660, 17);
    noticeText->alignment = engine::TextAnchor::UpperLeft;
    manager->t_CopyRight = noticeText;

    // The section's lessons, aimed at the gear.
    BuildPartnersLessons(canvas);
}

}  // namespace

// Must run before the "Partners" scene is opened, since scenes and templates are found by name.
// The profile hides the common score because the section shows its own panel, and ties the scene
// to the Buttons method that opens it.
void RegisterPartners() {
    engine::Templates::Register(kCardTemplate, BuildCard);
    engine::Scenes::Register("Partners", BuildPartners);
    RegisterSceneProfile("Partners", {.hidesScore = true, .openedBy = &Buttons::Partners});
}

}  // namespace scenes
