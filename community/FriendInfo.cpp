/*
 * Draws one friends row and answers its buttons. The list loader fills the fields and then calls
 * CreateFriend, while later polls change the fields and call the Modify methods, which touch only
 * their own part of the row. Approvals, duels and comment threads go through components on the
 * Canvas object, because a row can be hidden or destroyed while a request is on its way.
 */
#include "community/FriendInfo.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "community/FriendsController.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "play/FindNewRiddle.h"

namespace {

FriendsController* Controller() {
    engine::GameObject* canvas = engine::Find("Canvas");
    return canvas ? canvas->GetComponent<FriendsController>() : nullptr;
}

}  // namespace

// Splits the time since the stamp into whole days and the remaining hours and minutes: 200000
// seconds give 2 days, 7 hours and 33 minutes. A stamp equal to now or later returns false and
// leaves the three outputs untouched.
bool FriendInfo::Elapsed(int stamp, int& days, int& hours, int& minutes) {
    // Stamps are read as local time, so "now" is the local clock's too.
    const engine::WallClock& clock = engine::Clock::Wall();
    const double now = clock.UtcSeconds() + clock.LocalOffsetSeconds();
    if (static_cast<double>(stamp) >= now) return false;
    const auto seconds = static_cast<int64_t>(std::floor(now - static_cast<double>(stamp)));
    days = static_cast<int>(seconds / 86400);
    hours = static_cast<int>(seconds / 3600 % 24);
    minutes = static_cast<int>(seconds / 60 % 60);
    return true;
}

// A stamp that Elapsed refuses reads as "right now". From 31 days on the number is dropped, and
// below that a day count hides the hours, so 2 days and 7 hours read as 2 days.
std::string FriendInfo::LastSeenText(int stamp) {
    const auto LR = DataHelper::LR;
    int d = 0, h = 0, m = 0;
    if (!Elapsed(stamp, d, h, m)) return LR("Только что", "Right now");
    if (d >= 31) return "> " + LR("мес.", "mon.");
    if (d >= 1) return std::to_string(d) + " " + LR("д.", "d.");
    if (h >= 2) return std::to_string(h) + " " + LR("ч.", "h.");
    if (m >= 2) return std::to_string(m) + " " + LR("мин.", "min.");
    return "< " + LR("мин.", "min.");
}

// An empty text hides the number: 0 gives "", 99 gives "99" and 100 gives "99+".
std::string FriendInfo::BadgeText(int count) {
    if (count <= 0) return {};
    return count > kMaxBadgeCount ? std::to_string(kMaxBadgeCount) + "+" : std::to_string(count);
}

void FriendInfo::CreateFriend() {
    if (UnSeenMessages < 0) UnSeenMessages = 0;  // no comments to show
    engine::Caption(t_Unseen, BadgeText(UnSeenMessages));
    // The count is compared with PrevUnSeenMessages, which the loader sets to 0, so a fresh row
    // raises its badge only when something is unseen.
    ModifyUnSeenMessages();

    engine::GameObject* canvas = engine::Find("Canvas");
    Buttons* hub = canvas ? canvas->GetComponent<Buttons>() : nullptr;
    if (AvatarID != 0 && canvas) {
        if (Avatar_img) {
            Avatar_img->gameObject()->SetActive(true);
            if (hub) Avatar_img->sprite = hub->GetSpriteFromAtlas("Avatar_", std::to_string(AvatarID));
        }
    } else if (Avatar_img) {
        Avatar_img->gameObject()->SetActive(false);
    }

    // Three states share these widgets: a friend shows none of them, a request the player sent
    // shows the waiting text, and a request from the other side shows the two answer buttons.
    if (Accepted == 1) {
        engine::SwitchOn(t_Status, false);
        engine::SwitchOn(Yes_obj, false);
        engine::SwitchOn(No_obj, false);
    } else if (myRequest == 1) {
        engine::SwitchOn(t_Status, true);
        engine::Caption(t_Status, DataHelper::LR("В ожидании...", "Pending..."));
        engine::SwitchOn(Yes_obj, false);
        engine::SwitchOn(No_obj, false);
    } else {
        engine::SwitchOn(t_Status, false);
        engine::SwitchOn(Yes_obj, true);
        engine::SwitchOn(No_obj, true);
    }

    engine::Caption(t_Name, Name);
    ModifyLastSeen();
}

// Acts only when the count differs from the one last shown, so a poll that repeats the same number
// does not replay the clip. A change from 3 to 5 plays the rising clip again.
void FriendInfo::ModifyUnSeenMessages() {
    if (UnSeenMessages < 0) UnSeenMessages = 0;  // no comments to show
    if (UnSeenMessages == PrevUnSeenMessages) return;
    if (UnSeenMessages != 0) {
        engine::Caption(t_Unseen, BadgeText(UnSeenMessages));
        Buttons::PlayClip(Comments_obj, "RiseObject");
    } else {
        if (t_Unseen) t_Unseen->text.clear();
        Buttons::PlayClip(Comments_obj, "FadeObject");
    }
    PrevUnSeenMessages = UnSeenMessages;
}

void FriendInfo::ModifyLastSeen() {
    if (!t_LastSeen) return;
    t_LastSeen->text = LastSeenText(LastSeen);
}

// Flips the button on each call instead of taking a target state, so callers compare rdyforpvp
// with the wanted state first, as the poll does.
void FriendInfo::UpdatePVPstate() {
    if (!PVP_obj) return;
    PVP_obj->SetActive(true);
    if (rdyforpvp == 1) {
        rdyforpvp = 0;
        Buttons::PlayClip(PVP_obj, "FadeObject");
    } else {
        rdyforpvp = 1;
        Buttons::PlayClip(PVP_obj, "RiseObject");
    }
}

void FriendInfo::RequestReaction(int Approve) {
    if (RequestSending) return;
    RequestSending = true;
    // The request runs on the controller: a tab switch hides this row, which would end a
    // routine of its own.
    if (FriendsController* friends = Controller())
        friends->StartRoutine(FriendshipApprove(Approve));
    else
        RequestSending = false;
}

engine::Routine FriendInfo::FriendshipApprove(int Approve) {
    // The reload of the list destroys rows, so the routine holds a Ref and tests it after the wait
    // before it touches a member.
    engine::Ref<FriendInfo> self = this;
    const std::string me = std::to_string(DataHelper::PlayerID);
    engine::web::Fields fields{{"player1", me},
                               {"id", std::to_string(ID)},
                               {"hash", DataHelper::RequestHash(me + DataHelper::SecretKey)},
                               {"approve", std::to_string(Approve)}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_ApproveRequest, std::move(fields));
    if (!self) co_return;  // the row went with a newer list
    engine::GameObject* canvas = engine::Find("Canvas");
    ButtonsScript = canvas ? canvas->GetComponent<Buttons>() : nullptr;
    // The flag clears after every outcome, a lost connection included: the player may try again.
    RequestSending = false;
    if (reply.isError) {
        engine::LogWarning("friendship approval: " + reply.error);
        if (ButtonsScript)
            ButtonsScript->MakeAndCloseMessage(2, "Возникла ошибка при отправке запроса!\n Возможно вы не в сети!",
                                               "An error occurred while sending the request!\n Maybe you're not online!");
        co_return;
    }
    // Passing the tab already shown makes ShowCurrentList fetch the list again, which replaces
    // this row with its new state.
    if (reply.text == "OK")
        if (FriendsController* friends = Controller()) friends->ShowCurrentList(friends->curListShowed);
}

void FriendInfo::Duel() {
    // The flag is shared with RequestReaction, so a duel cannot start while an approval is
    // unanswered, nor the other way round.
    if (RequestSending) return;
    RequestSending = true;
    engine::GameObject* canvas = engine::Find("Canvas");
    FriendsController* friends = canvas ? canvas->GetComponent<FriendsController>() : nullptr;
    FindNewRiddle* search = canvas ? canvas->GetComponent<FindNewRiddle>() : nullptr;
    if (canvas && search && !(friends && friends->CommentsPanelOpen)) {
        search->StartOnlineSession(FriendID);  // the flag stays: the scene changes
        return;
    }
    // Nothing was started, so the button is released for another tap.
    RequestSending = false;
}

void FriendInfo::CommentsOpen() {
    FriendsController* friends = Controller();
    if (!friends || friends->CommentsPanelOpen) return;
    // While a thread is on its way, its friend stays the one it was asked for.
    if (friends->CommentsUpdating || friends->CommentsOpening) return;
    if (UnSeenMessages != 0) Buttons::PlayClip(Comments_obj, "FadeObject");
    UnSeenMessages = 0;
    // Cleared together with the count, so that a later poll reporting 0 sees no change and does
    // not fade the badge a second time.
    PrevUnSeenMessages = 0;
    if (t_Unseen) t_Unseen->text.clear();
    // These must be set before GetComments: its routine sends the ID and, once the reply is in,
    // labels the thread with the name and avatar.
    friends->curFriendID = FriendID;
    friends->curFriendName = Name;
    friends->curFriendAvatarID = AvatarID;
    friends->GetComments(true);
}
