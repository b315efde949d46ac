/*
 * Lets the player rate a riddle with one to five stars, write a text about it and post both to the
 * server. Start fills the heading and the author banner and resets the rating, ShowRepostPanel
 * toggles the panel, and MakeRepost starts SendRepost, which waits for the reply. Two flags steer
 * the sending: CoroutineStarted blocks a second request while one is under way, and RepostSended
 * locks the panel once a review is accepted. Closing after a reply goes through the same toggle as
 * the player's own click.
 */
#include "community/Repost.h"

#include <utility>

#include "core/AchievementData.h"
#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "tutorials/LearningGame.h"

namespace {

std::string LR(const std::string& rus, const std::string& eng) { return DataHelper::LR(rus, eng); }

// Gives null both for an empty reference and for an object without that component, so callers test
// the result and simply skip a missing piece.
template <class T>
T* On(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponent<T>() : nullptr;
}

void SetInteractable(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* b = On<engine::Button>(obj)) b->interactable = on;
}

}  // namespace

void Repost::Start() {
    if (!DataHelper::RiddlerName.empty()) {
        engine::SwitchOn(RiddlerFromPanel, true);
        engine::Caption(RepostRecipient, LR("Оставьте отзыв для: ", "Leave a review for: ") + DataHelper::RiddlerName);
        engine::Caption(RiddlerFromText, DataHelper::RiddlerName + "!");
        Buttons::PlayClip(RiddlerFromPanel.get(), "FromStartAndEnd");
        if (auto* avatar = On<AvatarShow>(OpponentAvatar)) avatar->ShowSelectedAvatar(DataHelper::OpponentAvatarID);
        // The delayed call captures its own copy of the reference, not this component.
        engine::Ref<engine::GameObject> banner = RiddlerFromPanel;
        Invoke("RiddlerFromPanelOff", [banner] { engine::SwitchOn(banner, false); }, 5);
    } else {
        engine::Caption(RepostRecipient, LR("Оставьте свой отзыв о загадке", "Leave your feedback about the riddle"));
    }

    if (DataHelper::RiddlerISFRIEND) {
        engine::SwitchOn(FriendButton, false);
    } else {
        engine::SwitchOn(FriendButton, true);
        SetInteractable(FriendButton, true);
        thisButtons = gameObject()->GetComponent<Buttons>();
    }

    curRatingSelected = 3;
    CoroutineStarted = false;
    RatingVisibility();
}

// ---------------------------------------------------------------- the panel

void Repost::ShowRepostPanel() {
    // Once a review is accepted this method neither opens nor closes the panel.
    if (RepostSended) return;
    if (RepostPanelSwitchedON) {
        LearningGame::RateOn = false;
        Buttons::PlayClip(RepostPanel.get(), "RepostEnd");
        RepostPanelSwitchedON = false;
        // The object has to stay on while its closing clip plays, so the switch-off comes later
        // instead of at once.
        FadeRepostStop.SwitchOffLater(*this, {RepostPanel}, 1);
    } else {
        LearningGame::RateOn = true;
        FadeRepostStop.Opened();
        engine::SwitchOn(RepostPanel, true);
        if (auto* hub = gameObject()->GetComponent<Buttons>(); hub && hub->ScorePanelSwitchedFull) {
            Buttons::PlayClip(hub->HelpPanelSwitchButton.get(), "RotateLevelEnd");
            Buttons::PlayClip(hub->ScorePanel.get(), "ScorePanelLowEnd");
            hub->ScorePanelSwitchedFull = false;
        }
        Buttons::PlayClip(RepostPanel.get(), "RepostStart");
        RepostPanelSwitchedON = true;
    }
    // Runs after an opening and after a closing alike, but not when the early return above was
    // taken.
    if (auto* lessons = gameObject()->GetComponent<LearningGame>()) lessons->NextLearning();
}

// ---------------------------------------------------------------- stars

void Repost::Rate(int stars) {
    curRatingSelected = stars;
    RatingVisibility();
}
void Repost::Rating1Pressed() { Rate(1); }
void Repost::Rating2Pressed() { Rate(2); }
void Repost::Rating3Pressed() { Rate(3); }
void Repost::Rating4Pressed() { Rate(4); }
void Repost::Rating5Pressed() { Rate(5); }

void Repost::RatingVisibility() {
    // The first star keeps its own colour: one star is the least there is.
    const Obj* stars[] = {&RatingStar2, &RatingStar3, &RatingStar4, &RatingStar5};
    // Star k sits at index k - 2. With a rating of 3, stars 2 and 3 get the full colour, and 4 and
    // 5 the half-transparent one.
    for (int k = 2; k <= 5; ++k)
        if (auto* image = On<engine::Image>(*stars[k - 2]))
            image->color = curRatingSelected < k ? HalfTransparent : FullColor;
}

// ---------------------------------------------------------------- sending

void Repost::MakeRepost() {
    if (CoroutineStarted) return;
    StartRoutine(SendRepost(), "SendRepost");
}

engine::Routine Repost::SendRepost() {
    CoroutineStarted = true;
    std::string text;
    if (auto* input = On<engine::InputField>(RepostText)) text = input->text();
    if (DataHelper::StrongSpellCheck == 1) {
        // Without the speller the review goes out as written.
        std::string checked = DataHelper::SpellCheck(text);
        if (checked != DataHelper::kNoConnection) text = std::move(checked);
    }

    // The same string goes into the playerid field and into the hash, so the two agree.
    const std::string me = std::to_string(DataHelper::PlayerID);
    engine::web::Fields fields{{"sessionid", std::to_string(DataHelper::SessionID)},
                               {"name", DataHelper::PlayerName},
                               {"playerid", me},
                               {"riddleid", std::to_string(DataHelper::RiddleID)},
                               {"riddlerid", std::to_string(DataHelper::RiddlerID)},
                               {"hash", DataHelper::RequestHash(me + DataHelper::SecretKey)},
                               {"rating", std::to_string(curRatingSelected)},
                               {"reposttext", text}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_MakeRepost, std::move(fields));
    // Cleared before the reply is examined, so each outcome below, a failed request included,
    // leaves MakeRepost usable again. After a failure the panel stays open with the text still in
    // its input.
    CoroutineStarted = false;
    if (reply.isError) {
        engine::LogWarning("the review could not be sent: " + reply.error);
        co_return;
    }
    // The reply closes the panel when it is still open; one the player closed meanwhile stays closed.
    if (reply.text == "Done") {
        engine::Log("Repost sended!");
        // Must come before RepostSended is set: ShowRepostPanel returns at once when that flag is
        // true, and the panel would stay open.
        if (RepostPanelSwitchedON) ShowRepostPanel();
        RepostSended = true;
        SetInteractable(RepostButton, false);
        // The second argument is the new total, not a step: with progress 4 the call passes 5.
        if (!AchievementData::Achieve_Author)
            AchievementData::CheckAndUpdateExternalProgress("Author", AchievementData::AchieveProgress_Author + 1);
        if (auto* hub = gameObject()->GetComponent<Buttons>())
            hub->MakeAndCloseMessage(1.5f, "Спасибо за ваш отзыв!", "Thanks for your feedback!");
    } else {
        engine::Log("the review was refused: " + reply.text);
        // RepostSended stays false here, so the player can reopen the panel and send again.
        if (RepostPanelSwitchedON) ShowRepostPanel();
    }
}

void Repost::MakeFrends() {
    // Start fetches the hub only when the author is not yet a friend, hence the second lookup.
    if (!thisButtons) thisButtons = gameObject()->GetComponent<Buttons>();
    if (thisButtons) thisButtons->SendFriendshipRequest(DataHelper::RiddlerID, 1);
    SetInteractable(FriendButton, false);
}

// ---------------------------------------------------------------- the hub

void Repost::BlockClosing() {
    // The flag test also makes a repeated call do nothing, so the closing clip is not started
    // twice.
    if (DataHelper::OFFLINEGAME || !RepostPanelSwitchedON) return;
    Buttons::PlayClip(RepostPanel, "RepostEnd");
    RepostPanelSwitchedON = false;
}
