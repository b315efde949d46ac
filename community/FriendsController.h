#pragma once
// The friends screen of the main menu. For now only what the screen hub reads and calls.
#include <string>

#include "engine/scene/Component.h"

class FriendsController : public engine::Component {
public:
    // The language of the last duel invitation received.
    inline static std::string DuelLanguage;

    bool FriendPanelSwitchedON = false;
    bool DuelPanelShowed = false;
    bool CommentsPanelOpen = false;

    void ShowFriendPanel() {}
    void CloseFriendPanel() {}
    void AvoidDuel() {}
    void CloseDuelPanel() {}
    void CloseCommentsPanel() {}
};
