#pragma once
// The riddle-search filters of the main menu (topic, type, language, duel type and
// the cost range) and the starts of an online game and of a duel with them.
#include <string>

#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class Buttons;

// What a duel started from the search is made of. The duel and the friends screens name
// it (MultiplayerSession::PVPGameType, FriendsController::DuelLanguage).
struct DuelSearch {
    static inline int GameType = 0;  // 0 none, 1 any, 2 Domination, 3 Cooperation
    // The language of the last duel invitation received; empty from the menu's start.
    static inline std::string InvitationLanguage;
};

class FindNewRiddle : public engine::Component, public IHubScreen {
public:
    // ---- the filter controls (scene data)
    engine::Ref<engine::InputField> CostMinInput;
    engine::Ref<engine::InputField> CostMaxInput;
    engine::Ref<engine::Dropdown> TopicDropDown;
    engine::Ref<engine::Dropdown> TypeDropDown;
    engine::Ref<engine::Dropdown> LanguageDropDown;
    engine::Ref<engine::Dropdown> PVPTypeDropDown;
    engine::Ref<Buttons> ButtonsScript;  // the hub on the same object, taken at start
    ENGINE_REQUIRED(CostMinInput, CostMaxInput, TopicDropDown, TypeDropDown, LanguageDropDown, PVPTypeDropDown)

    // ---- state
    int CostMin = 1;
    int CostMax = 100;
    // What was restored at start; the hub stores a filter only when it differs.
    int SavedPVP = 0;
    std::string SavedTopic;
    std::string SavedType;
    int SavedLanguage = 0;
    std::string SavedMin;
    std::string SavedMax;
    bool firstUpdate = false;  // the cost check is suppressed while code sets the inputs

    // Fills the topic options and restores the stored filters.
    void Start() override;

    // The cost check, bound to changes of both cost inputs.
    void ScoreUpdate();
    // The main menu's play button (through the hub's PlayRiddle): an online game.
    void GetRiddleFromQueue();
    // A duel with the same filters, against a friend (FriendID) or anyone (0).
    void StartOnlineSession(int FriendID);

private:
    // Copies the cost range, topic, type and language into the shared state.
    void CopyFilters();

    // ---- IHubScreen: the hub's play button starts the online search; the hub's search
    // settings store what changed.
    bool StartRiddle(bool offline) override;
    void SaveSearchSettings() override;
};
