#pragma once
// The review panel of the online play screen: stars, a text to the riddle's author,
// the add-friend button and the banner that names the author when the screen opens.
#include <string>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class Buttons;

class Repost : public engine::Component, public IHubScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // ---- scene data
    std::string PHP_MakeRepost;  // the review request
    Obj RepostPanel;
    Obj RepostButton;      // the send button (carries a Button)
    Obj RepostText;        // the text input (carries an InputField)
    Obj RepostRecipient;   // the heading (carries a Text)
    Obj RiddlerFromPanel;  // the author banner
    Obj RiddlerFromText;   // its text (carries a Text)
    Obj OpponentAvatar;    // its avatar (carries an AvatarShow)
    Obj RatingStar1, RatingStar2, RatingStar3, RatingStar4, RatingStar5;  // carry an Image
    Obj FriendButton;      // carries a Button
    engine::Color FullColor{1, 0.8f, 0.1f, 1};
    engine::Color HalfTransparent{1, 0.8f, 0.1f, 0.3f};

    // ---- state
    int curRatingSelected = 3;
    bool RepostSended = false;
    bool RepostPanelSwitchedON = false;
    bool CoroutineStarted = false;
    PanelFade FadeRepostStop;
    engine::Ref<Buttons> thisButtons;
    ENGINE_REQUIRED(RepostPanel, RepostButton, RepostText, RepostRecipient, RiddlerFromPanel, RiddlerFromText,
                    OpponentAvatar, RatingStar1, RatingStar2, RatingStar3, RatingStar4, RatingStar5, FriendButton)

    void Start() override;

    void ShowRepostPanel();
    void Rating1Pressed();
    void Rating2Pressed();
    void Rating3Pressed();
    void Rating4Pressed();
    void Rating5Pressed();
    void RatingVisibility();
    void MakeRepost();
    engine::Routine SendRepost();
    void MakeFrends();

private:
    void Rate(int stars);

    // ---- IHubScreen: the play screen's block closes an open review panel (online).
    void BlockClosing() override;
};
