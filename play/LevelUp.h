#pragma once
// The level-up screen: the player's ten perks as ten parts of a figure. A tap on a
// part shows what the perk does now and after the next improvement; the player
// improves it with level points, buys a booster for coins or by watching an
// advertisement, resets every perk for coins, or rates the game for level points.
// Until the player taps a part, a tour shows the parts one after another.
#include <memory>
#include <string>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"
#include "tutorials/LessonScreen.h"

namespace engine {
class InterstitialAd;
}
class bl_SaveInfo;
class PerkDescriptions;

class LevelUp : public engine::Component, public IHubScreen, public ILessonScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // ---- shared with the save service and the tutorials
    // Coins still to be counted off the score (set by the save service after a booster
    // or a reset, cleared when the score save is answered).
    static int DecreaseScore;
    // A redraw is requested (set by the save service after an improvement, a booster or a reset).
    static bool UpdateStatementLvlUp;
    // Tag of the part to redraw.
    static std::string UpdateObject;
    // The part shown last.
    static Obj levelObject;
    // Boosters per run that may be got by advertisement (the login reply's "MaxBoostAdsCount").
    static int MaxAdsCount;
    // Boosters got by advertisement in this run.
    static int AdsCounted;

    // ---- scene references
    // The invitation reward offer (hidden by the save service once the reward is confirmed).
    Obj InvitePerkButton;
    Obj PerkSymbol;
    Obj RateInvite_perkpoints_TEXT;
    Obj RewardPanel;  // the panel of the reward offers, closed once both are taken
    Obj RatePerkButton;

    // What the screen hub plays and clears on entry and exit.
    Obj ScorePanel;  // the screen's score panel (its score counter)
    Obj PanelLevelUp;
    Obj BuyPanel;    // the improve / booster panel
    bool ScorePanelSwithcedON = false;
    bool BuyPanelSwithcedON = false;
    bool UpgradePanelOpen() const override { return BuyPanelSwithcedON; }

    Obj PerksAvailableText;  // unspent level points
    Obj CostOfBooster;
    Obj CostOfLevel;
    Obj LeonardoText;  // the figure's idle caption
    Obj DescriptionOfPerk;
    Obj LevelOfPerk;
    Obj PresentEffect_TEXT;
    Obj PresentEffect;
    Obj WillBeEffect_TEXT;
    Obj WillBeEffect;
    Obj ResetPerks_TEXT;
    Obj AdsButton;  // booster by advertisement
    Obj LastClikedLevel;  // the part whose details are open, or none

    // ---- the persistent player object
    engine::Template PlayerInfo{"PlayerInfo"};
    engine::Ref<bl_SaveInfo> m_SaveInfo;
    ENGINE_REQUIRED(InvitePerkButton, PerkSymbol, RateInvite_perkpoints_TEXT, RewardPanel, RatePerkButton, ScorePanel,
                    PanelLevelUp, BuyPanel, PerksAvailableText, CostOfBooster, CostOfLevel, LeonardoText,
                    DescriptionOfPerk, LevelOfPerk, PresentEffect_TEXT, PresentEffect, WillBeEffect_TEXT,
                    WillBeEffect, ResetPerks_TEXT, AdsButton)

    // ---- configured
    int SecondsToShow = 3;   // seconds per step of the tour
    std::string AdsUnitId;   // the advertisement unit of the booster interstitial
    std::string RateAppUrl;  // the game's store page

    // ---- state
    bool HasTouched = false;  // the player has tapped a part
    int curPerkNum = 1;       // tour step shown last
    double nextShow = 0;      // game time of the next tour step
    double curSecPassed = 0;
    bool UpdateStatement = false;  // the next part display redraws even for the same part
    PanelFade FadeBuyStop;         // the buy panel goes off after its closing clip
    std::string BoosterPerkName;      // the booster asked for by advertisement
    std::string BoosterUpdateObject;
    std::unique_ptr<engine::InterstitialAd> interstitial;

    LevelUp();
    ~LevelUp() override;

    void Start() override;
    void Update() override;

    // ---- the ten parts
    void LevelUpHead();
    void LevelUpTorso();
    void LevelUpLevelRightHandUp();
    void LevelUpRightHandDown();
    void LevelUpLeftHandUp();
    void LevelUpLeftHandDown();
    void LevelUpRightLegFar();
    void LevelUpLeftLegFar();
    void LevelUpRightLegClose();  // the free hint
    void LevelUpLeftLegClose();

    // ---- the buttons
    void LevelUpButtonPressed();
    void BoosterUpButtonPressed();
    void BoosterUpAdsButtonPressed();
    void ResetStats();
    void RateApp();

    // The perk display of a part (nothing for an empty tag).
    void Info(const std::string& TagObject);
    // Tour steps 1 to 10; other numbers do nothing.
    void ShowInfoRemotly(int curPerkNum);
    // Redraws the screen's numbers (and the part asked for after a save).
    void UpDateScreenStatement();

    // The ten part tags in tour order.
    static const std::string& PartTag(int step);

private:
    void ShowFreeHint();
    void ShowPart(const std::string& tag, const std::string& description, const std::string& levelLine,
                  const std::string& presentPrefix, const std::string& presentValue, const std::string& nextPrefix,
                  const std::string& nextValue);
    void ShowBuyPanel();
    void HideBuyPanel();
    void Tapped(const std::string& tag);
    void TakeCoins();
    void ShowMessage(const std::string& rus, const std::string& eng);
    void OnAdClosed();
    PerkDescriptions* Shown() const;
    static int Price(float costDecrease, int basePrice);

    bool adsSubscribed_ = false;
    bool coinsPending_ = false;

    // ---- IHubScreen: the screen's own score panel and slider in and out with the hub's clips.
    void SceneStarted() override;
    void SceneClosing() override;
};
