#pragma once
// The friends screen of the main menu: the friends panel with its two tabs (friends and
// open requests), the request by login, the comment thread with one friend, the poll that
// keeps the rows current while the panel is open, and the duel invitations it brings in.
#include <string>
#include <vector>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"
#include "play/FindNewRiddle.h"

class Buttons;
class CommentInfo;
class FriendInfo;

class FriendsController : public engine::Component, public IHubScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // The language of the last duel invitation received; empty from the menu's start.
    inline static std::string& DuelLanguage = DuelSearch::InvitationLanguage;

    // ---- request addresses (scene data)
    std::string PHP_GetFriends;
    std::string PHP_NewFriend;
    std::string PHP_PVP_Check;
    std::string PHP_DeclineDuel;
    std::string PHP_DeletePVP_Query;
    std::string PHP_GetComments;
    std::string PHP_NewComment;

    // ---- the friends panel
    bool FriendPanelSwitchedON = false;  // open
    bool loading = false;                // a download that opens the panel (or a decline) is in flight
    bool opening = false;                // an opening or closing clip runs
    std::string curListShowed = "Accepted";  // "Accepted": friends; anything else: requests
    std::string lastListShowed = "Accepted";
    std::vector<engine::Ref<FriendInfo>> FriendListGO;  // the rows of the last download, in reply order
    std::string friends_str;  // the accepted friends' ids joined by ","
    int FriendsQTY = 0;
    bool RequestPVP = false;      // the poll may send
    bool RequestSending = false;  // a request by login is in flight
    engine::Ref<Buttons> ButtonsScript;

    Obj FriendPanel;
    engine::Template FriendPrefab{"FriendPrefab"};
    Obj TableFriends;
    Obj Accept_Button, UnAccept_Button;
    engine::Ref<engine::Text> EmptyList;
    engine::Ref<engine::Text> Friends_t, Q_Friends_t;
    Obj SearchElement;
    engine::Ref<engine::Text> Login_t;
    engine::Ref<engine::InputField> Login_PlaceHolder_t;  // the input whose placeholder this sets
    engine::Ref<engine::InputField> Login_input;
    engine::Color Color1{1, 1, 1, 1};
    engine::Color Color2{0.92f, 0.95f, 1, 1};

    // ---- the comment thread
    int curFriendID = 0;
    std::string curFriendName;
    int curFriendAvatarID = 0;
    bool CommentsUpdating = false;
    bool NewCommentsRequestSending = false;
    bool CommentsOpening = false;
    bool CommentsPanelOpen = false;
    std::vector<engine::Ref<CommentInfo>> CommentsListGO;
    Obj CommentsPanel, CommentInputPanel;
    engine::Ref<engine::InputField> Comment_Placeholder;  // the input whose placeholder this sets
    engine::Ref<engine::InputField> Comment_Input;
    engine::Template CommentPrefab{"CommentPrefab"};
    Obj CommentContent;

    // ---- duel invitations
    int DuelFriendID = 0;
    std::string DuelFriendName;
    int DuelRoom = 0;
    int DuelMode = 0;
    int DuelAvatarID = 0;
    bool DuelPanelShowed = false;
    PanelFade FadeDuelStop;  // the invitation and its shade go off after their closing clips
    Obj DuelPanel, ShadowPanel;
    engine::Ref<engine::Text> Duelist_Meeting_t;
    engine::Ref<engine::Image> Duelist_Avatar;
    ENGINE_REQUIRED(FriendPanel, TableFriends, Accept_Button, UnAccept_Button, EmptyList, Friends_t, Q_Friends_t,
                    SearchElement, Login_t, Login_PlaceHolder_t, Login_input, CommentsPanel, CommentInputPanel,
                    Comment_Placeholder, Comment_Input, CommentContent, DuelPanel, ShadowPanel, Duelist_Meeting_t,
                    Duelist_Avatar)

    void Start() override;

    // ---- the friends panel
    void ShowFriendPanel();
    void CloseFriendPanel();
    void ShowCurrentList(const std::string& curList);
    void GetAllFriends(bool OpenPanel);
    void SendFriendshipRequest();
    // The hub on "Canvas" (taken at start).
    Buttons* Hub();

    // ---- the comment thread
    void GetComments(bool openPanel);
    void UpdateCommentsProcess(bool openPanel);
    void NewComment();
    void CloseCommentsPanel();

    // ---- duel invitations
    void CheckPVP();
    void ShowDuel();
    void AcceptDuel();
    void AvoidDuel();
    void CloseDuelPanel();

    // ---- IHubScreen: the back key and the main menu's block close the friends, duel and
    // comments panels (the back key declines a shown duel).
    int HubOrder() const override { return kFriends; }
    bool CloseOpenPanels() override;
    void BlockClosing() override;

private:
    engine::Routine GetAllFriendsRoutine(bool OpenPanel);
    engine::Routine FriendshipRequest(std::string SearchLogin);
    engine::Routine CommentsRoutine(bool openPanel);
    engine::Routine NewCommentProcess(std::string text);
    engine::Routine PVP_CHECK();
    engine::Routine DeclinePVP();
    engine::Routine DeletePVP_Query();
    // A download that was to open the panel failed: it stays closed and the lessons go on.
    void PanelStaysClosed();
    // Shows the rows of the tab shown and colours them in turn.
    void ShowTabRows();
    bool InTab(const FriendInfo& row) const;
    void ShowMessage(const char* rus, const char* eng);
    // Read a list or a thread reply into rows; a short or malformed reply throws where it breaks.
    void FillLists(const std::string& text);
    void FillThread(const std::string& text);

    bool pollInFlight_ = false;  // a poll request awaits its reply
};
