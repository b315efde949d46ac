// The level-up screen "LevelUp": the figure of ten perks, the details of the perk
// shown, the improve and booster panel, the reset and the reward offers.
#include <string>

#include "community/NativeShareSC.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "core/ScoreUpdate.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Ui.h"
#include "play/LevelUp.h"
#include "play/LevelUpLocalization.h"
#include "play/PerkDescriptions.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "scenes/LessonWindow.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Text;

const Color kSheet{0.98f, 0.96f, 0.9f, 0.97f};

// ---------------------------------------------------------------- clips

AnimationClip SlideIn(const std::string& name, engine::Vector3 from, double length = 0.4) {
    // The start vector gives the side a panel comes from: the score panel and the figure pass a
    // positive y and come from above, the buy panel a negative one and comes from below.
    // BuildLevelUp keeps the 0.4 second default throughout, so its panels move at one pace.
    return SlideFadeIn(name, from, length);
}
// BuildLevelUp gives each panel's way out the same vector as its way in, so the panel leaves where
// it came from; change the two together.
AnimationClip SlideOut(const std::string& name, engine::Vector3 to, double length = 0.4) {
    return SlideFadeOut(name, to, length);
}
// A text of the details: comes in and goes out by its alpha.
void TextClips(GameObject* obj) {
    // All texts passed here get the same two clip names, so a caller can fade any of them without
    // knowing which one it holds. The clips change alpha alone: a faded-out text is still active
    // and keeps its place.
    Clips(obj, {FadeClip("TextFastRise", 0, 1, 0.25), FadeClip("TextFastFade", 1, 0, 0.25)});
}
// A part of the figure: it pulses while its details are open.
AnimationClip PartPulse() {
    AnimationClip c = AnimationClip::Make("PartPulse", 0.8, AnimationClip::Loop);
    // Two halves of 0.4 seconds take the scale from 1 to 1.12 and back, so the loop ends where it
    // began and repeats without a jump. A part 90 wide grows to about 101 at the peak.
    c.AddScale(0, 0.4f, {1, 1, 1}, {1.12f, 1.12f, 1}).AddScale(0.4f, 0.8f, {1.12f, 1.12f, 1}, {1, 1, 1});
    return c;
}

// BuildLevelUp uses the result without a check, so this relies on the button having a text child
// even when it was made with an empty caption, as the improve, booster and reset buttons are.
Text* CaptionOf(engine::Button* b) { return b->gameObject()->GetComponentInChildren<Text>(true); }

// ---------------------------------------------------------------- the figure

struct PartData {
    // The rows of kParts are filled by position. Many fields are plain strings, so two of them
    // swapped still compile and put a caption or a unit in the wrong place.
    const char* tag;
    // A member function pointer names the method but not the object, which BuildFigure supplies
    // when the part is tapped.
    void (LevelUp::*tap)();
    float x, y, w, h;
    const char* perk;
    const char* captionRus;
    const char* captionEng;
    const char* descriptionRus;
    const char* descriptionEng;
    // A unit brings its own leading space where one is wanted: " sec." has it, "%" has not.
    const char* unitRus;
    const char* unitEng;
};

// Positions are in the figure panel; the figure's right side is on the viewer's left.
const PartData kParts[] = {
    {"LevelUpHead", &LevelUp::LevelUpHead, 0, 112, 84, 80, "TimeToAnswer", "Время", "Time",
     "Время на отгадывание загадки.", "Time to guess a riddle.", " сек.", " sec."},
    {"LevelUpTorso", &LevelUp::LevelUpTorso, 0, 0, 112, 132, "SecretsOpen", "Загадки", "Riddles",
     "Слоты для ваших собственных загадок.", "Slots for your own riddles.", " сл.", " slots"},
    {"LevelUpLevelRightHandUp", &LevelUp::LevelUpLevelRightHandUp, -110, 35, 90, 66, "PercentBonusScore", "Выигрыш",
     "Winnings", "Прибавка к выигрышу, в процентах от ставки.", "Bonus to your winnings, percent of the stake.", "%",
     "%"},
    {"LevelUpRightHandDown", &LevelUp::LevelUpRightHandDown, -175, -45, 90, 66, "PercentUnScore", "Защита", "Guard",
     "Часть ставки, которая остаётся у вас при проигрыше.", "Part of the stake you keep when you lose.", "%", "%"},
    {"LevelUpLeftHandUp", &LevelUp::LevelUpLeftHandUp, 110, 35, 90, 66, "CostDecrease", "Скидка", "Discount",
     "Скидка на подсказки, бустеры и сброс Умений.", "Discount on hints, boosters and the perk reset.", "%", "%"},
    {"LevelUpLeftHandDown", &LevelUp::LevelUpLeftHandDown, 175, -45, 90, 66, "AdsIncome", "Реклама", "Ads",
     "Бонус за просмотр рекламы, в процентах от ставки.", "Bonus for watching an advertisement, percent of the stake.",
     "%", "%"},
    {"LevelUpRightLegFar", &LevelUp::LevelUpRightLegFar, -140, -150, 90, 62, "TournamentReturn", "Турнир",
     "Tournament", "Возврат взноса за участие в турнире.", "Refund of the tournament entry fee.", "%", "%"},
    {"LevelUpLeftLegFar", &LevelUp::LevelUpLeftLegFar, 140, -150, 90, 62, "BoosterLong", "Бустер", "Booster",
     "Сколько дней действует бустер.", "How many days a booster lasts.", " дн.", " days"},
    {"LevelUpRightLegClose", &LevelUp::LevelUpRightLegClose, -46, -135, 88, 90, "UnBurnedHelpPoint", "Подарок",
     "Gift", "", "", "", ""},
    {"LevelUpLeftLegClose", &LevelUp::LevelUpLeftLegClose, 46, -135, 88, 90, "MaxHelpPoints", "Подсказки", "Hints",
     "Сколько подсказок можно взять в одной загадке.", "How many hints you may take in one riddle.", "", ""},
};

// Makes one button for each row of kParts and hangs a PerkDescriptions on it. The button's caption
// is picked by language right here, while the description and the unit are stored in both
// languages, so that choice is left for later.
void BuildFigure(GameObject* panel, LevelUp* screen) {
    const auto LR = DataHelper::LR;
    for (const PartData& p : kParts) {
        // The tap handler runs long after this loop, so it keeps its own copy of the member
        // pointer; the reference p ends with the iteration.
        auto tap = p.tap;
        engine::Button* b = MakeButton(panel, p.tag, LR(p.captionRus, p.captionEng), p.x, p.y, p.w, p.h,
                                       [screen, tap] { (screen->*tap)(); });
        GameObject* part = b->gameObject();
        // Object name, tag and PerkDescriptions::Name all come from this one string, so they
        // cannot drift apart.
        part->tag = p.tag;
        if (auto* img = part->GetComponent<engine::Image>()) img->color = Color{0.85f, 0.9f, 1, 1};
        if (Text* t = CaptionOf(b)) t->fontSize = 15;
        // Besides adding the pulse, this makes it the component's current clip; the other Clips
        // calls of this screen leave that field alone.
        Clips(part, {PartPulse()})->clip = "PartPulse";

        auto* d = part->AddComponent<PerkDescriptions>();
        d->Name = p.tag;
        d->ConnectedStatsID = p.perk;
        d->PerkDesription = p.descriptionRus;
        d->PerkDesriptionEng = p.descriptionEng;
        d->CurEffectPostfix = p.unitRus;
        d->CurEffectPostfixEng = p.unitEng;
    }
}

// ---------------------------------------------------------------- the screen

void BuildLevelUp() {
    // The controller is added before the controls because the button handlers capture it. The
    // controls are then built roughly from the top down and stored in its fields as they appear.
    // The captions component is filled and the lessons are built at the end, since both refer to
    // controls that must exist by then.
    const auto LR = DataHelper::LR;
    const engine::Settings& config = engine::Application::Config();

    CanvasOptions options;
    options.backButton = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;

    auto* screen = canvas->AddComponent<LevelUp>();
    auto* captions = canvas->AddComponent<LevelUpLocalization>();
    screen->SecondsToShow = 3;
    screen->AdsUnitId = config.Get("ads", "interstitial_unit");
    screen->RateAppUrl = config.Get("links", "rate_app");
    screen->PlayerInfo = engine::Template{"PlayerInfo"};

    // ---- the score panel: level points on the left, coins on the right
    GameObject* score = Panel(canvas, "LevelScorePanel", 0, 430, 520, 80, Color{0.98f, 0.95f, 0.85f, 1});
    Clips(score, {SlideIn("LevelScoreStart", {0, 160, 0}), SlideOut("LevelScoreEnd", {0, 160, 0})});
    Text* pointsCaption = Label(score, "PerksCaption", LR("Очки Совершенства:", "Perfection points:"), -120, 0, 230,
                                44, 20);
    // The caption is aligned towards the star and the number away from it, so the three read as
    // one line whatever the text lengths. The caption box ends at -120 + 115 = -5, the star spans
    // 3 to 37, and the number's box starts at 70 - 30 = 40.
    pointsCaption->alignment = engine::TextAnchor::MiddleRight;
    Picture(score, "PerkStar", "star", 20, 0, 34, 34);
    Text* points = Label(score, "PerksAvailableText", "0", 70, 0, 60, 44, 26);
    points->alignment = engine::TextAnchor::MiddleLeft;
    Picture(score, "ScoreCoin", "coin", 130, 0, 32, 32);
    Text* coins = Label(score, "ScoreText", "", 200, 0, 100, 44, 26);
    coins->alignment = engine::TextAnchor::MiddleLeft;
    auto* counter = score->AddComponent<ScoreUpdate>();
    counter->pScore = coins->gameObject();
    screen->ScorePanel = score;
    screen->PerksAvailableText = points->gameObject();

    // ---- the figure
    GameObject* figure = Panel(canvas, "PanelLevelUp", 0, 185, 520, 390, kSheet);
    Clips(figure, {SlideIn("LevelUpSliderDown2", {0, 500, 0}), SlideOut("LevelUpSliderUp2", {0, 500, 0})});
    Label(figure, "LevelUpTitle", LR("Совершенство", "Perfection"), 0, 174, 300, 34, 22);
    screen->PanelLevelUp = figure;
    BuildFigure(figure, screen);

    // ---- the details of the perk shown
    Text* idle = Label(canvas, "LeonardoText",
                       LR("Нажмите на часть фигуры, чтобы узнать о её Умении.", "Tap a part of the figure to see its Perk."),
                       0, -90, 480, 80, 22);
    // This hint spans -50 to -130 in height, the same area as the level and effect lines made
    // below. The hint and the details must therefore take turns, which is why both have fading
    // clips.
    Clips(idle->gameObject(), {FadeClip("Fade", 1, 0, 0.25), FadeClip("Rise", 0, 1, 0.25)});
    screen->LeonardoText = idle->gameObject();

    // Makes one text of the details, empty and with the two fading clips. It captures the canvas
    // by reference, which holds because it is called only inside this builder and is not stored.
    auto details = [&](const char* name, float x, float y, float w, float h, int size,
                       engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
        Text* t = Label(canvas, name, "", x, y, w, h, size);
        t->alignment = anchor;
        TextClips(t->gameObject());
        return t;
    };
    Text* description = details("DescriptionOfPerk", 0, -28, 500, 52, 20);
    Text* level = details("LevelOfPerk", 0, -68, 500, 34, 22);
    // Prefix and value meet in the middle of the line: the right-aligned prefix ends at -80 + 130
    // = 50 and the left-aligned value starts at 145 - 80 = 65. Moving one box means moving the
    // other, here and in the line below.
    Text* presentPrefix = details("PresentEffect_TEXT", -80, -105, 260, 36, 20, engine::TextAnchor::MiddleRight);
    Text* present = details("PresentEffect", 145, -105, 160, 36, 22, engine::TextAnchor::MiddleLeft);
    Text* nextPrefix = details("WillBeEffect_TEXT", -80, -142, 260, 36, 20, engine::TextAnchor::MiddleRight);
    Text* next = details("WillBeEffect", 145, -142, 160, 36, 22, engine::TextAnchor::MiddleLeft);
    screen->DescriptionOfPerk = description->gameObject();
    screen->LevelOfPerk = level->gameObject();
    screen->PresentEffect_TEXT = presentPrefix->gameObject();
    screen->PresentEffect = present->gameObject();
    screen->WillBeEffect_TEXT = nextPrefix->gameObject();
    screen->WillBeEffect = next->gameObject();
    // The texts stay active and are hidden through the alpha of the Animation that TextClips gave
    // them. "TextFastRise" begins at 0 as well, so the first rise starts without a jump.
    for (Text* t : {description, level, presentPrefix, present, nextPrefix, next}) {
        // Nothing shown until a part is.
        if (auto* a = t->gameObject()->GetComponent<engine::Animation>()) a->sampledAlpha = 0;
    }

    // ---- improve and boosters
    GameObject* buy = Panel(canvas, "BuyPanel", 0, -235, 520, 130, Color{0.93f, 0.95f, 1, 1}, "panel", false);
    Clips(buy, {SlideIn("BuyPanelUp2", {0, -200, 0}), SlideOut("BuyPanelDown2", {0, -200, 0})});
    engine::Button* improve =
        MakeButton(buy, "LevelUpButton", "", -130, 30, 250, 60, [screen] { screen->LevelUpButtonPressed(); });
    engine::Button* booster =
        MakeButton(buy, "BoosterButton", "", 130, 30, 250, 60, [screen] { screen->BoosterUpButtonPressed(); });
    engine::Button* ads = MakeButton(buy, "AdsButton", LR("Бустер за рекламу", "Booster for an ad"), 0, -33, 320, 54,
                                     [screen] { screen->BoosterUpAdsButtonPressed(); });
    // Only these two captions get the fading clips. The advertisement button has a fixed caption
    // and is left out.
    for (engine::Button* b : {improve, booster}) {
        CaptionOf(b)->fontSize = 19;
        TextClips(CaptionOf(b)->gameObject());
    }
    screen->BuyPanel = buy;
    screen->CostOfLevel = CaptionOf(improve)->gameObject();
    screen->CostOfBooster = CaptionOf(booster)->gameObject();
    screen->AdsButton = ads->gameObject();

    // ---- the reward offers: 3 level points for rating the game or inviting a friend
    GameObject* rewards = Node(canvas, "RewardPanel", 0, -345, 500, 64);
    screen->RewardPanel = rewards;
    GameObject* symbol = Node(rewards, "PerkSymbol", -200, 0, 100, 50);
    Picture(symbol, "PerkSymbolStar", "star", -22, 0, 40, 40);
    Label(symbol, "PerkSymbolText", "+3", 22, 0, 48, 40, 24);
    screen->PerkSymbol = symbol;
    Text* offer = Label(rewards, "RateInvite_perkpoints_TEXT", "", -35, 0, 230, 50, 20);
    offer->alignment = engine::TextAnchor::MiddleLeft;
    screen->RateInvite_perkpoints_TEXT = offer->gameObject();
    // The rate and invite buttons have the same place and size, and both start inactive. At most
    // one should be active at a time, or the invite button, made later, lies over the rate button.
    // The single offer text beside them serves both.
    engine::Button* rate =
        MakeButton(rewards, "RatePerkButton", LR("Оценить", "Rate"), 170, 0, 170, 60, [screen] { screen->RateApp(); });
    rate->gameObject()->SetActive(false);
    screen->RatePerkButton = rate->gameObject();
    // The invitation goes out through the share sheet; it pays 3 level points when it goes through.
    auto* share = canvas->AddComponent<NativeShareSC>();
    share->m_texture = "star";
    // The handler holds a Ref and tests it before use, so a tap does nothing once the share
    // component is gone. The other handlers here hold the plain controller pointer.
    engine::Button* invite = MakeButton(rewards, "InvitePerkButton", LR("Пригласить", "Invite"), 170, 0, 170, 60,
                                        [share = engine::Ref<NativeShareSC>(share)] {
                                            if (share) share->ShareInvite();
                                        });
    invite->gameObject()->SetActive(false);
    screen->InvitePerkButton = invite->gameObject();

    // ---- the reset, beside the back button
    engine::Button* reset = MakeButton(canvas, "ResetButton", "", 90, -420, 300, 70, [screen] { screen->ResetStats(); });
    screen->ResetPerks_TEXT = CaptionOf(reset)->gameObject();

    // These are the same texts that the controller received as game objects: "LevelOfPerk",
    // "CostOfLevel", "CostOfBooster", the offer and the reset caption. Both components can write
    // to them and the last write is what shows, so a wrong caption may come from either side.
    captions->Level_TEXT = level;
    captions->LevelImprove_TEXT = CaptionOf(improve);
    captions->BoosterImprove_TEXT = CaptionOf(booster);
    captions->Ocenit_TEXT = offer;
    captions->Reset_TEXT = CaptionOf(reset);

    // The screen's lessons, over everything else.
    BuildLevelUpLessons(canvas);
}

}  // namespace

// Registration only stores the builder under the scene's name; nothing is built yet. The score is
// hidden on this screen, which has its own coin counter in "LevelScorePanel". Designated
// initializers must follow the order in which the profile declares its fields.
void RegisterLevelUp() {
    engine::Scenes::Register("LevelUp", BuildLevelUp);
    RegisterSceneProfile("LevelUp", {.hidesScore = true, .openedBy = &Buttons::LevelUp});
}

}  // namespace scenes
