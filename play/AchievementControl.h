#pragma once
// The achievements screen: a panel with one card per achievement. At the scene start
// it fills every card with the achievement's name, the progress still missing, how to
// earn it and what it gives; a tap on a card opens or closes it.
#include <string>

#include "core/AchievementData.h"
#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "tutorials/LessonScreen.h"

class Achievement;

class AchievementControl : public engine::Component, public IHubScreen, public ILessonScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // A card is open (read by the tutorials).
    static inline bool& AchievePressed = LessonShown::AchieveCard;
    std::string AchieveId;  // id of the card tapped last
    Obj PrevAchieve;        // the card tapped before
    Obj CurAchieve;         // the card tapped last

    // The 35 cards, each named by its achievement's id.
#define VARDELO_ACHIEVEMENT_CARD(id) Obj id;
    VARDELO_ACHIEVEMENTS(VARDELO_ACHIEVEMENT_CARD)
#undef VARDELO_ACHIEVEMENT_CARD

    bool AchievePanelCanShowAgain = true;  // the panel may be opened
    bool AchievePanelOn = false;           // the panel is open
    bool AchievementsPanelOpen() const override { return AchievePanelOn; }
    Obj AchievementPanel;
    ENGINE_REQUIRED(AchievementPanel)

    void Start() override;

    // Fills the 35 cards (the scene start does it).
    void FillCards();

    // ---- the cards' taps
    void PerfectPressed();
    void VershinaPressed();
    void ChampionPressed();
    void UchastiePressed();
    void PrevoshodtvoPressed();
    void RiddlerPressed();
    void IstokPressed();
    void TochniyPressed();
    void PotokPressed();
    void SolncevorotPressed();
    void LightwayPressed();
    void TayniPressed();
    void TimeIsMoneyPressed();
    void UnitedPressed();
    void OpinionPressed();
    void AuthorPressed();
    void ZnamenitPressed();
    void DefenderPressed();
    void OvermindPressed();
    void PolyglotPressed();
    void OldFriendPressed();
    void CheredaPobedPressed();
    void AllknownPressed();
    void GeniusPressed();
    void SkaldPressed();
    void LetopisecPressed();
    void WonderkindPressed();
    void TricksterPressed();
    void MudrecPressed();
    void ShamanPressed();
    void UcheniyPressed();
    void NenasitniyPressed();
    void UroborosPressed();
    void GranitPressed();
    void DesertirPressed();
    // The tap of the card of any id (the handlers above call it).
    void CardPressed(const std::string& id);
    // The shared open/close step of the card taps.
    void AnimPressed();

    // ---- the panel
    void AchieveOpen();
    void AchieveClose();

    // ---- developer buttons: act on the card tapped last, on the local table only
    void CompletePressed();
    void PlusPressed();
    void MinusPressed();

    // The card field of an id; nullptr for an id outside the table.
    Obj* CardOf(const std::string& id);

    // The condition and reward texts of an id in the interface language.
    static std::string HowToAchieve(const std::string& id);
    static std::string WhatGives(const std::string& id);
    // The card's name line: the name and, while not done, " (progress/threshold)".
    static std::string NameLine(const std::string& id);

private:
    void NextLesson();
    static Achievement* CardComponent(const Obj& card);

    // ---- IHubScreen: the back key and the scene's exit close the panel.
    int HubOrder() const override { return kAchievements; }
    bool CloseOpenPanels() override {
        if (!AchievePanelOn) return false;
        AchieveClose();
        return true;
    }
    void SceneClosing() override { AchieveClose(); }
};
