#pragma once
// One row of the friends panel: a friend or an open friendship request.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class Buttons;

class FriendInfo : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // ---- from the friends list
    int ID = 0;        // the friendship record
    int Accepted = 0;  // 1: friends; anything else: an open request
    int FriendID = 0;  // the other player's account
    std::string Name;
    int AvatarID = 0;  // 0: none
    int UnSeenMessages = 0;
    int LastSeen = 0;   // Unix seconds
    int myRequest = 0;  // 1: the player sent this request

    // ---- local
    int PrevUnSeenMessages = 0;  // the count the badge shows
    int rdyforpvp = 0;           // 1: the duel button is raised
    bool RequestSending = false;  // the approval or the duel start is under way
    engine::Ref<Buttons> ButtonsScript;

    // ---- from the row template
    std::string PHP_ApproveRequest;
    engine::Ref<engine::Image> Avatar_img;
    Obj Yes_obj, No_obj, PVP_obj, Comments_obj;
    engine::Ref<engine::Text> t_Name, t_Unseen, t_LastSeen, t_Status;
    engine::Ref<engine::Image> background;
    ENGINE_REQUIRED(Avatar_img, Yes_obj, No_obj, PVP_obj, Comments_obj, t_Name, t_Unseen, t_LastSeen, t_Status,
                    background)

    void CreateFriend();
    void ModifyUnSeenMessages();
    void ModifyLastSeen();
    void UpdatePVPstate();
    void RequestReaction(int Approve);
    void Duel();
    void CommentsOpen();

    // The badge's text for a count of unseen comments: none for 0 or less, at most "99+".
    static constexpr int kMaxBadgeCount = 99;
    static std::string BadgeText(int count);
    // How long ago a stamp of the local clock was, as the row shows it.
    static std::string LastSeenText(int stamp);
    // The whole days, the hours part and the minutes part of the time since a stamp read
    // on the local clock; false when the stamp is not earlier than now.
    static bool Elapsed(int stamp, int& days, int& hours, int& minutes);

private:
    engine::Routine FriendshipApprove(int Approve);
};
