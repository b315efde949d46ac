/*
 * Runs the perk screen: it shows one body part's perk at a time and sells levels, boosters and
 * resets. Until the first tap, Update cycles through the ten parts; taps and the cycle both end in
 * ShowPart, which fills the captions and sets levelObject, the part the buy buttons act on. A
 * purchase only starts a save. Its confirmation arrives through the hooks at the end, which set
 * statics that the next Update reads to redraw the part named in UpdateObject and take the coins
 * off the score.
 */
#include "play/LevelUp.h"

#include <exception>
#include <string>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "core/HubScreen.h"
#include "core/Interstitial.h"
#include "core/ScoreUpdate.h"
#include "core/bl_SaveInfo.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Log.h"
#include "engine/services/Ads.h"
#include "engine/services/Services.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "play/PerkDescriptions.h"
#include "tutorials/LearningLevelUp.h"

// The statics of LevelUp, and their start values.
bool LevelUp::UpdateStatementLvlUp = false;
std::string LevelUp::UpdateObject;
// The part shown last. It stays set when its text is folded away, and the buy buttons read it
// through Shown().
LevelUp::Obj LevelUp::levelObject;
// At 0 the cap is already reached, so Start() loads no ad and disables the ad button until a
// higher cap has been set.
int LevelUp::MaxAdsCount = 0;
int LevelUp::AdsCounted = 0;

namespace txt = engine::text;

// Coins a confirmed purchase still owes the score counter. The coins hook fills it and TakeCoins
// empties it.
int LevelUp::DecreaseScore = 0;

namespace {

using engine::GameObject;

// The part that stands for the free hint: it shows whether the hint is available.
const std::string kFreeHintTag = "LevelUpRightLegClose";

std::string LR(const std::string& rus, const std::string& eng) { return DataHelper::LR(rus, eng); }

// Plays the part's own clip, looping or winding down to its end.
void PlayPart(GameObject* part, bool loop) {
    // GetClip hands out a const clip, so the wrap mode is changed on a copy that is added back
    // before playing. A part without an animation or clip is skipped.
    auto* a = part ? part->GetComponent<engine::Animation>() : nullptr;
    if (!a || a->clip.empty()) return;
    const engine::AnimationClip* c = a->GetClip(a->clip);
    if (!c) return;
    engine::AnimationClip changed = *c;
    changed.wrap = loop ? engine::AnimationClip::Loop : engine::AnimationClip::Once;
    a->AddClip(std::move(changed));
    a->Play();
}

float Perk(const std::string& id, const char* attribute) { return DataHelper::GetPerkValueByID(id, attribute); }

// The value rounded to two decimals, an exact half to the even neighbour.
float RoundTo2(float v) { return static_cast<float>(txt::RoundHalfEven(static_cast<double>(v) * 100.0) / 100.0); }

}  // namespace

LevelUp::LevelUp() = default;
LevelUp::~LevelUp() = default;

// Steps count from 1, in the order the tap handlers and the cycle use. Any other step gives a
// static empty string, so the returned reference stays valid, and Info ignores an empty tag.
const std::string& LevelUp::PartTag(int step) {
    static const std::string tags[10] = {"LevelUpHead",        "LevelUpTorso",       "LevelUpLevelRightHandUp",
                                         "LevelUpRightHandDown", "LevelUpLeftHandUp",  "LevelUpLeftHandDown",
                                         "LevelUpRightLegFar", "LevelUpLeftLegFar",  "LevelUpRightLegClose",
                                         "LevelUpLeftLegClose"};
    static const std::string none;
    return step >= 1 && step <= 10 ? tags[step - 1] : none;
}

// costDecrease is a percentage taken off the base price: 25 off 150 is 75 * 150 / 100 = 112.5,
// which rounds to the even 112. The captions and the purchases both use this, so rounding cannot
// make them differ.
int LevelUp::Price(float costDecrease, int basePrice) {
    return txt::RoundHalfEven((100.0f - costDecrease) * static_cast<float>(basePrice) / 100.0f);
}

// ---------------------------------------------------------------- start and frames

void LevelUp::Start() {
    // The static outlives the screen, so a part chosen on an earlier visit must not be redrawn on
    // this one.
    UpdateObject.clear();
    GameObject* info = engine::Find(bl_SaveInfo::SaveInfoName);
    if (!info && !PlayerInfo.empty()) {
        info = engine::Instantiate(PlayerInfo);
        // The new object takes the name searched for above, so a later search finds it instead of
        // creating a second one.
        if (info) info->name = bl_SaveInfo::SaveInfoName;
    }
    m_SaveInfo = info ? info->GetComponent<bl_SaveInfo>() : nullptr;

    // The offers come in sequence: rating first, then the invitation, and with both done the
    // reward panel goes as well.
    if (DataHelper::GameRated) {
        engine::SwitchOn(RatePerkButton, false);
        if (DataHelper::GameInvited) {
            engine::Caption(RateInvite_perkpoints_TEXT, "");
            engine::SwitchOn(InvitePerkButton, false);
            engine::SwitchOn(PerkSymbol, false);
            engine::SwitchOn(RewardPanel, false);
        } else {
            engine::Caption(RateInvite_perkpoints_TEXT, LR(": Приглашение", ": Invitation"));
            engine::SwitchOn(InvitePerkButton, true);
        }
    } else {
        engine::Caption(RateInvite_perkpoints_TEXT, LR(": Оценить игру", ": Rate the game"));
        engine::SwitchOn(RatePerkButton, true);
    }

    HasTouched = false;
    // 0 means that the cycle has not begun; the first Update then shows part 1 at once.
    nextShow = 0;
    curPerkNum = 1;

    // Refreshed before the captions below are written, since those read the stats.
    DataHelper::RefreshStats();
    UpDateScreenStatement();

    AchievementData::UpdateIngameProgress();
    if (!AchievementData::Achieve_Solncevorot) AchievementData::CheckAchieveConditions("Solncevorot");
    if (!AchievementData::Achieve_TimeIsMoney) AchievementData::CheckAchieveConditions("TimeIsMoney");

    if (AdsCounted < MaxAdsCount) {
        try {
            // A failed load is logged and the screen carries on; BoosterUpAdsButtonPressed checks
            // for a missing interstitial itself.
            LoadInterstitial(interstitial, AdsUnitId);
        } catch (const std::exception& e) {
            engine::LogWarning(std::string("level-up: interstitial not loaded: ") + e.what());
        }
    } else if (AdsButton) {
        if (auto* b = AdsButton->GetComponent<engine::Button>()) b->interactable = false;
    }
}

void LevelUp::Update() {
    // The hooks only raise this flag, so the redraw waits for the next frame. Owed coins are
    // noticed here too, which means that DecreaseScore has no effect until the flag is raised.
    if (UpdateStatementLvlUp) {
        UpDateScreenStatement();
        coinsPending_ = DecreaseScore != 0;
    }
    if (coinsPending_) TakeCoins();

    // The first tap ends the cycle for the rest of the visit; Start() is what clears HasTouched.
    if (HasTouched) return;
    const double t = engine::Time::time();
    if (nextShow == 0) {
        ShowInfoRemotly(curPerkNum);
        nextShow = t + SecondsToShow;
    } else if (t > nextShow) {
        // Wraps within 1 to 10: 9 % 10 + 1 is 10, and 10 % 10 + 1 is 1.
        curPerkNum = curPerkNum % 10 + 1;
        ShowInfoRemotly(curPerkNum);
        nextShow = t + SecondsToShow;
    }
    // Seconds the current part has been on show. With SecondsToShow at 5 and a part shown at 12,
    // nextShow is 17, so at 14 this gives 14 - 12 = 2.
    curSecPassed = t - (nextShow - SecondsToShow);
}

// The coins of a booster or a reset come off the score once. The counter takes no
// change while another save is in flight, so they wait for it; and they are taken
// only once even when the score save that carries them fails.
void LevelUp::TakeCoins() {
    if (DecreaseScore == 0) {
        coinsPending_ = false;
        return;
    }
    // coinsPending_ stays true here, so Update tries again each frame until the running save is
    // over.
    if (!DataHelper::NameCourutineStarted.empty()) return;
    ScoreUpdate* counter = ScorePanel ? ScorePanel->GetComponentInChildren<ScoreUpdate>(true) : nullptr;
    if (!counter) counter = engine::FindObjectOfType<ScoreUpdate>();
    coinsPending_ = false;
    if (!counter) return;
    const int coins = DecreaseScore;
    // Cleared before the counter is called, with the amount kept in a local, so that a later
    // redraw cannot charge the same coins again.
    DecreaseScore = 0;
    counter->UpdateScoreValue(-coins, true);
}

void LevelUp::UpDateScreenStatement() {
    engine::Caption(PerksAvailableText, std::to_string(DataHelper::UnspentLevelPoints));
    const int reset = Price(DataHelper::CostDecrease, DataHelper::CostOfResetStats);
    engine::Caption(ResetPerks_TEXT, LR("Сброс Умений: ", "Reset Perks: ") + std::to_string(reset));
    // Tells ShowPart to refill the captions even when the part is already showing; without it a
    // redraw would count as a second tap and fold the part away.
    UpdateStatement = true;
    if (UpdateStatementLvlUp) {
        // UpdateObject is filled from a part's Name but used as a tag from here on, so the two
        // have to match for the redraw to find the part.
        if (UpdateObject == kFreeHintTag)
            ShowFreeHint();
        else
            Info(UpdateObject);
    }
    UpdateStatementLvlUp = false;
}

// ---------------------------------------------------------------- the parts

void LevelUp::Tapped(const std::string& tag) {
    // Set before Info runs, because Info reads it to decide whether the lesson moves on.
    HasTouched = true;
    if (tag == kFreeHintTag)
        ShowFreeHint();
    else
        Info(tag);
}

// These handlers pick their part by position, so reordering the list in PartTag would send taps to
// the wrong part.
void LevelUp::LevelUpHead() { Tapped(PartTag(1)); }
void LevelUp::LevelUpTorso() { Tapped(PartTag(2)); }
void LevelUp::LevelUpLevelRightHandUp() { Tapped(PartTag(3)); }
void LevelUp::LevelUpRightHandDown() { Tapped(PartTag(4)); }
void LevelUp::LevelUpLeftHandUp() { Tapped(PartTag(5)); }
void LevelUp::LevelUpLeftHandDown() { Tapped(PartTag(6)); }
void LevelUp::LevelUpRightLegFar() { Tapped(PartTag(7)); }
void LevelUp::LevelUpLeftLegFar() { Tapped(PartTag(8)); }
void LevelUp::LevelUpRightLegClose() { Tapped(PartTag(9)); }
void LevelUp::LevelUpLeftLegClose() { Tapped(PartTag(10)); }

// The cycle's way in: the same as a tap, but it leaves HasTouched alone, so the cycle goes on.
void LevelUp::ShowInfoRemotly(int step) {
    if (step < 1 || step > 10) return;
    if (PartTag(step) == kFreeHintTag)
        ShowFreeHint();
    else
        Info(PartTag(step));
}

void LevelUp::Info(const std::string& TagObject) {
    if (TagObject.empty()) return;
    GameObject* part = engine::FindWithTag(TagObject);
    PerkDescriptions* d = part ? part->GetComponent<PerkDescriptions>() : nullptr;
    if (!d) return;
    levelObject = part;

    // The automatic cycle must not push the lesson forward, so this waits until the player has
    // tapped a part.
    if (HasTouched)
        if (auto* lessons = gameObject()->GetComponent<LearningLevelUp>()) {
            if (lessons->curLearning == "Learning_LevelUp_Riddler") LearningLevelUp::Pause = !LearningLevelUp::Pause;
            lessons->NextLearning();
        }

    const std::string& id = d->ConnectedStatsID;
    const int boosted = txt::RoundHalfEven(Perk(id, "BoostedLevel"));
    const float level = Perk(id, "Level");
    const float value = RoundTo2(Perk(id, "Value"));

    const bool russian = DataHelper::IsRussianFamily(DataHelper::CurLanguage);
    const std::string sep = d->Perenos ? "\n" : "";
    const std::string& postfix = russian ? d->CurEffectPostfix : d->CurEffectPostfixEng;

    std::string levelLine = (russian ? d->CurLevelPrefix : d->CurLevelPrefixEng) + " " + txt::FormatFloat(level);
    // A boost is shown beside the level instead of being added to it: level 3 with a boost of 1
    // reads 3(+1).
    if (boosted != 0) levelLine += "(+" + std::to_string(boosted) + ")";
    const std::string present = txt::FormatFloat(value) + sep + postfix;
    // Below the limit the next value is the present one plus a single upgrade, so 1.5 with a step
    // of 0.25 shows 1.75. At the limit the restriction text takes its place.
    const std::string next = level != static_cast<float>(d->MaxLevel)
                                 ? txt::FormatFloat(value + d->AmountOfUpgradeFloat) + sep + postfix
                                 : (russian ? d->MaxRestriction : d->MaxRestrictionEng);

    ShowPart(TagObject, russian ? d->PerkDesription : d->PerkDesriptionEng, levelLine,
             russian ? d->CurEffectPrefix : d->CurEffectPrefixEng, present,
             russian ? d->UpgradeDescription : d->UpgradeDescriptionEng, next);
}

// Goes straight to ShowPart without Info, so a tap on this part does not move the lesson on. The
// effect captions are blanked because the hint is simply available or not.
void LevelUp::ShowFreeHint() {
    const std::string level = DataHelper::LevelOfUnBurnedHelpPoint == 1 ? LR("Доступна.", "Available.")
                                                                        : LR("Не доступна.", "Not available.");
    ShowPart(kFreeHintTag, LR("Бесплатная подсказка.", "Free hint."), level, "", "", "", "");
}

void LevelUp::ShowPart(const std::string& tag, const std::string& description, const std::string& levelLine,
                       const std::string& presentPrefix, const std::string& presentValue, const std::string& nextPrefix,
                       const std::string& nextValue) {
    GameObject* part = engine::FindWithTag(tag);
    PerkDescriptions* d = part ? part->GetComponent<PerkDescriptions>() : nullptr;
    if (!d) return;
    // Repeated here because the free hint arrives without passing through Info, and the buy
    // buttons need the part now on show.
    levelObject = part;
    const int lvl = txt::RoundHalfEven(Perk(d->ConnectedStatsID, "Level"));
    const int max = d->MaxLevel;

    // Winds down the part shown before. When no part was open, the introductory text is what has
    // to fade.
    if (LastClikedLevel)
        PlayPart(LastClikedLevel.get(), false);
    else
        engine::PlayClip(LeonardoText, "Fade");

    // A new part or a forced redraw fills the captions; tapping the part already on show takes the
    // other branch and folds it away.
    if (part != LastClikedLevel.get() || UpdateStatement) {
        // The buy panel is kept in step with the level: open below the limit, closed at it. The
        // flag tests stop the clips from replaying when the panel is already right.
        if (lvl < max && !BuyPanelSwithcedON)
            ShowBuyPanel();
        else if (lvl >= max && BuyPanelSwithcedON)
            HideBuyPanel();

        const int booster = Price(DataHelper::CostDecrease, d->CostOfUpgradeBooster);
        engine::Caption(CostOfBooster, LR("Купить бустер: ", "Buy the booster: ") + std::to_string(booster));
        // Not discounted: a level is paid for with level points, while boosters cost coins.
        engine::Caption(CostOfLevel, LR("Улучшить умение: ", "Improve the Perk: ") + std::to_string(d->CostOfUpgrade));
        for (const Obj* o : {&CostOfBooster, &CostOfLevel, &PresentEffect_TEXT, &WillBeEffect_TEXT, &PresentEffect,
                             &WillBeEffect})
            engine::PlayClip(*o, "TextFastRise");
        engine::Caption(PresentEffect_TEXT, presentPrefix);
        engine::Caption(WillBeEffect_TEXT, nextPrefix);
        engine::Caption(PresentEffect, presentValue);
        engine::Caption(WillBeEffect, nextValue);
        engine::Caption(LevelOfPerk, levelLine);
        engine::Caption(DescriptionOfPerk, description);
        engine::PlayClip(LevelOfPerk, "TextFastRise");
        engine::PlayClip(DescriptionOfPerk, "TextFastRise");

        // Has to follow the wind-down above: on a redraw both calls reach the same part, and the
        // loop must be the one that lasts.
        PlayPart(part, true);
        LastClikedLevel = part;
    } else {
        if (BuyPanelSwithcedON) HideBuyPanel();
        for (const Obj* o : {&CostOfBooster, &CostOfLevel, &PresentEffect_TEXT, &WillBeEffect_TEXT, &PresentEffect,
                             &WillBeEffect, &LevelOfPerk, &DescriptionOfPerk})
            engine::PlayClip(*o, "TextFastFade");
        engine::PlayClip(LeonardoText, "Rise");
        LastClikedLevel = nullptr;
    }
    // Holds for one call, so the next tap on the same part folds it away again.
    UpdateStatement = false;
}

void LevelUp::ShowBuyPanel() {
    FadeBuyStop.Opened();
    engine::SwitchOn(BuyPanel, true);
    engine::PlayClip(BuyPanel, "BuyPanelUp2");
    BuyPanelSwithcedON = true;
}

void LevelUp::HideBuyPanel() {
    engine::PlayClip(BuyPanel, "BuyPanelDown2");
    BuyPanelSwithcedON = false;
    // The panel stays active for 0.67 seconds so that its closing clip has time to play, while the
    // flag already counts it as closed.
    FadeBuyStop.SwitchOffLater(*this, {BuyPanel}, 0.67);
}

// ---------------------------------------------------------------- the buttons

PerkDescriptions* LevelUp::Shown() const {
    GameObject* part = levelObject.get();
    return part ? part->GetComponent<PerkDescriptions>() : nullptr;
}

void LevelUp::ShowMessage(const std::string& rus, const std::string& eng) {
    if (auto* hub = gameObject()->GetComponent<Buttons>()) hub->ShowError(LR(rus, eng), false);
}

void LevelUp::LevelUpButtonPressed() {
    PerkDescriptions* d = Shown();
    // A tap is dropped while a save is in flight, and also when no part has been shown yet.
    if (!d || !DataHelper::NameCourutineStarted.empty()) return;
    UpdateObject = d->Name;
    const int level = txt::RoundHalfEven(Perk(d->ConnectedStatsID, "Level"));
    // Compares in long long so that adding 1 cannot overflow. With a limit of 5, level 4 passes (5
    // < 5 is false) and level 5 is refused.
    if (static_cast<long long>(d->MaxLevel) < static_cast<long long>(level) + 1)
        ShowMessage("Для выбранного умения достигнут предел улучшения!",
                    "For the chosen Perk the limit of improvement is reached!");
    else if (DataHelper::UnspentLevelPoints >= d->CostOfUpgrade)
        DataHelper::IncreasePerk(*d);
    else
        ShowMessage("Недостаточно свободных очков Совершенства для улучшения Умения!",
                    "You do not have enough free Perfection points to improve the Perk!");
}

void LevelUp::BoosterUpButtonPressed() {
    PerkDescriptions* d = Shown();
    if (!d || !DataHelper::NameCourutineStarted.empty()) return;
    const int price = Price(DataHelper::CostDecrease, d->CostOfUpgradeBooster);
    const long long level = txt::RoundHalfEven(Perk(d->ConnectedStatsID, "Level"));
    const long long boosted = txt::RoundHalfEven(Perk(d->ConnectedStatsID, "BoostedLevel"));
    // Boosts count towards the limit. With a limit of 10 and level 8, a boost of 1 leaves room for
    // one more, while a boost of 2 would make 11 and is refused.
    if (d->MaxLevel < level + boosted + 1) {
        ShowMessage("Достигнут предел уровня для данного умения!", "The level limit for this Perk has been reached!");
    } else if (DataHelper::Score >= price) {
        // The price goes with the save request; the score on screen changes later, once the coins
        // hook has reported the amount.
        if (m_SaveInfo)
            m_SaveInfo->SaveBooster(d->ConnectedStatsID, price, 1);
        else
            engine::LogWarning("Please Login Before open this scene");
        UpdateObject = d->Name;
    } else {
        ShowMessage("Не хватает монет для покупки бустера!", "You do not have enough coins to buy a booster!");
    }
}

void LevelUp::BoosterUpAdsButtonPressed() {
    PerkDescriptions* d = Shown();
    if (!d || !DataHelper::NameCourutineStarted.empty()) return;
    const long long level = txt::RoundHalfEven(Perk(d->ConnectedStatsID, "Level"));
    const long long boosted = txt::RoundHalfEven(Perk(d->ConnectedStatsID, "BoostedLevel"));
    if (d->MaxLevel < level + boosted + 1) {
        ShowMessage("Достигнут предел уровня для данного умения!", "The level limit for this Perk has been reached!");
        return;
    }
    // Remembered now because the ad closes later, when another part may be on show; the booster
    // still goes to the perk it was requested for.
    BoosterPerkName = d->ConnectedStatsID;
    BoosterUpdateObject = d->Name;
    if (!interstitial) return;
    if (interstitial->IsLoaded()) interstitial->Show();
    // One subscription for the screen: a second press must not grant a second booster.
    if (!adsSubscribed_) {
        adsSubscribed_ = true;
        interstitial->OnAdClosed.AddListener([this] { OnAdClosed(); });
        interstitial->OnAdLeavingApplication.AddListener(
            [] { engine::Log("HandleAdLeftApplication event received"); });
    }
}

// Grants the booster at a price of 0 and then disables the button. AdsCounted is static, so the
// count carries over to later visits of the screen.
void LevelUp::OnAdClosed() {
    engine::Log("HandleAdClosed event received");
    ++AdsCounted;
    if (m_SaveInfo)
        m_SaveInfo->SaveBooster(BoosterPerkName, 0, 1);
    else
        engine::LogWarning("Please Login Before open this scene");
    UpdateObject = BoosterUpdateObject;
    if (AdsButton)
        if (auto* b = AdsButton->GetComponent<engine::Button>()) b->interactable = false;
}

void LevelUp::ResetStats() {
    // One reset at a time: a second tap while a save is in flight would charge twice.
    if (!DataHelper::NameCourutineStarted.empty()) return;
    // The achievement adds 30 percentage points to the discount: with a CostDecrease of 10 and a
    // base price of 200, the reset costs 60 percent, or 120.
    const float decrease = AchievementData::Achieve_Vershina ? DataHelper::CostDecrease + 30.0f : DataHelper::CostDecrease;
    const int price = Price(decrease, DataHelper::CostOfResetStats);
    if (DataHelper::Score >= price) {
        if (m_SaveInfo)
            m_SaveInfo->ResetAllStats(price);
        else
            engine::LogWarning("Please Login Before open this scene");
    } else {
        ShowMessage("Не хватает монет для сброса Умений!", "You do not have enough coins to Reset Perks!");
    }
}

void LevelUp::RateApp() {
    if (!RateAppUrl.empty()) engine::Application::OpenURL(RateAppUrl);
    // The link opens on every press, but the points are posted only while the game does not count
    // as rated.
    if (DataHelper::GameRated) return;
    engine::Caption(RateInvite_perkpoints_TEXT, LR(": Приглашение", ": Invitation"));
    engine::SwitchOn(RatePerkButton, false);
    engine::SwitchOn(InvitePerkButton, true);
    DataHelper::PostInfo("RatePurchasedPoints", 3, false);
    ShowMessage("Спасибо за ваш отзыв!", "Thanks for your feedback!");
}

// ---------------------------------------------------------------- the hub

void LevelUp::SceneStarted() {
    Buttons::PlayClip(ScorePanel, "LevelScoreStart");
    ScorePanelSwithcedON = true;
    Buttons::PlayClip(PanelLevelUp, "LevelUpSliderDown2");
    // With the flag down, the next part below its limit opens the buy panel again.
    BuyPanelSwithcedON = false;
}

void LevelUp::SceneClosing() {
    Buttons::PlayClip(PanelLevelUp, "LevelUpSliderUp2");
    if (BuyPanelSwithcedON) {
        Buttons::PlayClip(BuyPanel, "BuyPanelDown2");
        BuyPanelSwithcedON = false;
    }
    if (ScorePanelSwithcedON) {
        Buttons::PlayClip(ScorePanel, "LevelScoreEnd");
        ScorePanelSwithcedON = false;
        // Cleared along with the screen's own flag, since other screens share this one and the
        // panel has just left.
        DataHelper::ScorePanelSwitchedON = false;
    }
}

namespace {
// The constant exists for its initializer, which registers the reset as the program starts. A new
// static of LevelUp needs its start value repeated here.
const bool kStaticsReset = game::AddStaticsReset([] {
    LevelUp::DecreaseScore = 0;
    LevelUp::UpdateStatementLvlUp = false;
    LevelUp::UpdateObject.clear();
    LevelUp::levelObject = nullptr;
    LevelUp::MaxAdsCount = 0;
    LevelUp::AdsCounted = 0;
});
}  // namespace

namespace {
// A full reset of the stats drops coins still owed, so they are not charged afterwards.
const bool kResetHook = OnGameEvent(GameEvent::FullStatsReset, [] { LevelUp::DecreaseScore = 0; });
// What the save service confirmed shows on the screen.
const bool kLevelHook = SaveNews::LevelRisen().Add([] { LevelUp::UpdateStatementLvlUp = true; });
const bool kPerksHook = SaveNews::PerksChanged().Add([] { LevelUp::UpdateStatementLvlUp = true; });
// Stores the amount without raising the redraw flag, so taking the coins also depends on one of
// the two hooks above.
const bool kCoinsHook = SaveNews::CoinsTaken().Add([](int coins) { LevelUp::DecreaseScore = coins; });
// The canvas may belong to a screen without a LevelUp, in which case there is no offer to hide.
const bool kInviteHook = SaveNews::InviteTaken().Add([](engine::GameObject& canvas) {
    if (LevelUp* levelUp = canvas.GetComponent<LevelUp>()) {
        // The invitation offer is taken: its button, symbol and caption go.
        if (levelUp->InvitePerkButton) levelUp->InvitePerkButton->SetActive(false);
        if (levelUp->PerkSymbol) levelUp->PerkSymbol->SetActive(false);
        if (levelUp->RateInvite_perkpoints_TEXT) {
            if (auto* t = levelUp->RateInvite_perkpoints_TEXT->GetComponent<engine::Text>()) t->text.clear();
            levelUp->RateInvite_perkpoints_TEXT->SetActive(false);
        }
        if (levelUp->RewardPanel) levelUp->RewardPanel->SetActive(false);
    }
});
}  // namespace
