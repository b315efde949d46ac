/*
 * Runs the friends panel, one friend's comment thread and the duel invitations. Opening the panel
 * loads the list, and that load sets RequestPVP and friends_str, which the repeating poll needs
 * before it asks the server anything. The poll then updates the rows in place, reloads an open
 * thread or shows an invitation. List, thread and poll replies share one shape: a status word, a
 * count or single values, then fields at fixed offsets. Button handlers, routines and delayed
 * calls coordinate through flags such as loading, opening, CommentsUpdating and pollInFlight_.
 */
#include "community/FriendsController.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "community/CommentInfo.h"
#include "community/FriendInfo.h"
#include "community/GetDynamics.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "engine/runtime/Log.h"
#include "engine/text/Counted.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "play/FindNewRiddle.h"
#include "tutorials/LearningMain.h"

namespace txt = engine::text;

namespace {

// Pieces of one row of the friends list, of one comment and of one friend in the poll.
constexpr int kFriendFields = 11;
// FillThread does not read the piece at offset 2, but it still counts towards the step from one
// comment to the next.
constexpr int kCommentFields = 5;
// In order: the friend's ID, the last seen stamp and the number of unseen comments.
constexpr int kPollFields = 3;

// A request of the screen that did not get through.
constexpr const char* kSendErrorRu = "Возникла ошибка при отправке запроса!\n Возможно вы не в сети!";
constexpr const char* kSendErrorEn = "An error occurred while sending the request!\n Maybe you're not online!";

// Computed anew for each request, so it follows the current PlayerID.
std::string Hash() { return DataHelper::RequestHash(std::to_string(DataHelper::PlayerID) + DataHelper::SecretKey); }

// The hub's full score panel and search settings make way for a panel that opens.
void ClearHubPanels(Buttons* hub) {
    if (!hub) return;
    if (hub->ScorePanelSwitchedFull) hub->FullScoreClicked();
    if (hub->AnswerSettingsPanelSwitchedON) hub->AnswerSettingsPressed();
}

}  // namespace

void FriendsController::Start() {
    // DuelLanguage is static and outlives this component, so a value left by an earlier instance
    // is dropped here.
    DuelLanguage.clear();
    if (engine::GameObject* canvas = engine::Find("Canvas")) ButtonsScript = canvas->GetComponent<Buttons>();
}

// Looks the hub up again whenever the cached Ref is empty. The result can still be null, so
// callers test it.
Buttons* FriendsController::Hub() {
    if (!ButtonsScript)
        if (engine::GameObject* canvas = engine::Find("Canvas")) ButtonsScript = canvas->GetComponent<Buttons>();
    return ButtonsScript.get();
}

void FriendsController::ShowMessage(const char* rus, const char* eng) {
    if (Buttons* hub = Hub()) hub->MakeAndCloseMessage(2, rus, eng);
}

// ---------------------------------------------------------------- the friends panel

void FriendsController::ShowFriendPanel() {
    if (loading || opening) return;
    engine::SwitchOn(FriendPanel, true);
    const bool wasOpen = FriendPanelSwitchedON;
    if (wasOpen) {
        CloseFriendPanel();
    } else {
        if (auto* feed = gameObject()->GetComponent<GetDynamics>(); feed && feed->DynamicsPanelSwitchedON)
            feed->CloseDynamicPanel();
        // Holds off further taps until the list routine ends; the routine clears it on success and
        // when the opening fails.
        loading = true;
        GetAllFriends(true);
        // The old timer goes first, so two never run side by side. The poll ticks after 1 second
        // and then every 5, and a tick does nothing until the list has set RequestPVP.
        CancelInvoke("CheckPVP");
        InvokeRepeating("CheckPVP", [this] { CheckPVP(); }, 1, 5);
    }
    // Opening pauses the lessons and closing resumes them, so the flag is the reverse of the state
    // before the tap.
    LearningMain::Pause = !wasOpen;
    if (auto* lessons = gameObject()->GetComponent<LearningMain>()) lessons->NextLearning();
}

void FriendsController::CloseFriendPanel() {
    // A panel already on its way out is not closed twice.
    if (!FriendPanelSwitchedON || opening) return;
    StartRoutine(DeletePVP_Query(), "DeletePVP_Query");
    RequestPVP = false;
    // The flag covers the way out as well as the way in: for the next second ShowFriendPanel
    // ignores taps, while FriendPanelSwitchedON is still true.
    opening = true;
    CancelInvoke("CheckPVP");
    // A poll still on its way brings nothing in once the panel closes.
    StopRoutine("PVP_CHECK");
    // PVP_CHECK clears this flag itself after its wait, but a stopped routine does not get that
    // far. Left set, it would make every later CheckPVP return at once.
    pollInFlight_ = false;
    Buttons::PlayClip(FriendPanel, "DynamicsEnd");
    // The main menu's lessons go on, whoever closed the panel.
    LearningMain::Pause = false;
    // The object stays active for the second in which the closing clip plays, and only then do the
    // flags say that the panel is closed.
    Invoke("FriendPanelOff", [this] {
        engine::SwitchOn(FriendPanel, false);
        FriendPanelSwitchedON = false;
        opening = false;
    }, 1);
}

// Takes back what ShowFriendPanel did before the reply came: the poll timer, the visible panel and
// the paused lessons. FriendPanelSwitchedON was not set yet, and loading is left to the caller.
void FriendsController::PanelStaysClosed() {
    CancelInvoke("CheckPVP");
    engine::SwitchOn(FriendPanel, false);
    LearningMain::Pause = false;
    if (auto* lessons = gameObject()->GetComponent<LearningMain>()) lessons->NextLearning();
}

// Any tab name other than "Accepted" means the requests tab, and any Accepted value other than 1
// counts as a request.
bool FriendsController::InTab(const FriendInfo& row) const {
    return curListShowed == "Accepted" ? row.Accepted == 1 : row.Accepted != 1;
}

// Stripes count only the visible rows, so hidden ones do not break the pattern: with a friend, a
// request and a friend on the friends tab, the two friends get Color1 and Color2.
void FriendsController::ShowTabRows() {
    int shown = 0;
    for (const auto& row : FriendListGO) {
        if (!row) continue;
        const bool on = InTab(*row);
        row->gameObject()->SetActive(on);
        if (on && row->background) row->background->color = shown++ % 2 == 0 ? Color1 : Color2;
    }
}

void FriendsController::ShowCurrentList(const std::string& curList) {
    curListShowed = curList;
    // Choosing the tab already shown works as a refresh and goes to the server. A real change of
    // tab only filters the rows already loaded.
    if (curList == lastListShowed) {
        GetAllFriends(false);
        return;
    }
    if (curList == "Accepted") {
        engine::SwitchOn(SearchElement, false);
        Buttons::PlayClip(Accept_Button, "FriendsStart");
        if (lastListShowed == "UnAccepted") Buttons::PlayClip(UnAccept_Button, "QueueFriendsEnd");
    } else {
        engine::SwitchOn(SearchElement, true);
        Buttons::PlayClip(UnAccept_Button, "QueueFriendsStart");
        if (lastListShowed == "Accepted") Buttons::PlayClip(Accept_Button, "FriendsEnd");
    }
    // Filters by curListShowed, which is why that is set at the top, while lastListShowed keeps
    // the old tab until the clips have been chosen.
    ShowTabRows();
    lastListShowed = curListShowed;
}

void FriendsController::GetAllFriends(bool OpenPanel) { StartRoutine(GetAllFriendsRoutine(OpenPanel)); }

// With OpenPanel the routine also plays the panel in and marks it open a second later; without it
// only the contents are replaced.
engine::Routine FriendsController::GetAllFriendsRoutine(bool OpenPanel) {
    const auto LR = DataHelper::LR;
    // The poll holds off while the list is being replaced, and resumes after a list with accepted
    // friends has been read to its end.
    RequestPVP = false;
    if (curListShowed == "Accepted") {
        engine::SwitchOn(SearchElement, false);
        engine::Caption(Login_t, LR("Кому отправить запрос:", "Search friend:"));
        engine::Placeholder(Login_PlaceHolder_t, LR("Введите логин", "Enter login here"));
    } else {
        engine::SwitchOn(SearchElement, true);
    }

    engine::web::Fields fields{{"playerid", std::to_string(DataHelper::PlayerID)}, {"hash", Hash()}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_GetFriends, std::move(fields));
    // FillLists appends to this string, so without the reset a refresh would list the same friends
    // twice.
    friends_str.clear();
    // A refresh that comes after the panel closed leaves it closed.
    if (OpenPanel || FriendPanelSwitchedON || opening) engine::SwitchOn(FriendPanel, true);
    if (reply.isError) {
        // The player hears of it, and may open the panel again.
        engine::LogWarning("friends list: " + reply.error);
        ShowMessage("Возникла ошибка при получении списка друзей!\n Возможно вы не в сети!",
                    "An error occurred while getting the friends list!\n Maybe you're not online!");
        if (OpenPanel && !FriendPanelSwitchedON) PanelStaysClosed();
        loading = false;
        co_return;
    }

    // The old rows go only after a good reply, so a failed refresh leaves the previous list on the
    // screen.
    for (const auto& row : FriendListGO)
        if (row) engine::Destroy(row->gameObject());
    FriendListGO.clear();

    try {
        FillLists(reply.text);
    } catch (const txt::ReplyError& e) {
        // The rows read so far stay; a panel that was on its way in goes again, so that the
        // player can close it and try once more.
        engine::LogWarning(std::string("friends list cut short: ") + e.what());
        if (OpenPanel && !FriendPanelSwitchedON) {
            PanelStaysClosed();
            loading = false;
        }
        co_return;
    }
    if (FriendsQTY != 0) RequestPVP = true;

    if (OpenPanel) {
        // Takes over from loading as the guard: loading drops at the end of this routine, while
        // opening keeps taps out until the opening second is over.
        opening = true;
        ClearHubPanels(Hub());
        Buttons::PlayClip(FriendPanel, "DynamicsStart");
        Invoke("FriendPanelOn", [this] {
            FriendPanelSwitchedON = true;
            opening = false;
        }, 1);
    }
    loading = false;
}

// The reply holds the status word, the row count and then 11 fields per row, so row 0 starts at
// index 2 and row 1 at index 13. The caller has emptied FriendListGO and friends_str and catches a
// ReplyError thrown on the way.
void FriendsController::FillLists(const std::string& text) {
    const auto LR = DataHelper::LR;
    const txt::ReplyFields r(text);
    if (r.Str(0) == "ACCESS GRANTED") {
        engine::SwitchOn(EmptyList, false);
        const int n = txt::ListRows(r.Int(1), "friends");
        int friends = 0, requests = 0, shown = 0;
        for (int k = 0; k < n; ++k) {
            const int base = 2 + kFriendFields * k;
            const int id = r.Int(base);
            r.Int(base + 1);
            r.Int(base + 2);
            const int accepted = r.Int(base + 3);
            const int friendId = r.Int(base + 4);
            const std::string& name = r.Str(base + 5);
            const int avatar = r.Int(base + 6);
            const int unseen = r.Int(base + 7);
            const int lastSeen = r.Int(base + 8);
            const int mine = r.Int(base + 9);
            // All fields of a row are read before its object is created, so a read that throws
            // leaves no half-filled row behind.
            r.Int(base + 10);

            engine::GameObject* obj = engine::Instantiate(FriendPrefab, TableFriends.get());
            if (!obj) {
                engine::LogError("no friends row template \"" + FriendPrefab.name + "\"");
                break;
            }
            obj->name = name;
            auto* row = obj->GetComponent<FriendInfo>();
            if (!row) row = obj->AddComponent<FriendInfo>();
            row->ID = id;
            row->Accepted = accepted;
            row->FriendID = friendId;
            row->Name = name;
            row->AvatarID = avatar;
            row->UnSeenMessages = unseen;
            row->LastSeen = lastSeen;
            row->myRequest = mine;
            // Must be 0 before CreateFriend, which raises the badge only when the new count
            // differs from this one.
            row->PrevUnSeenMessages = 0;
            row->CreateFriend();
            FriendListGO.emplace_back(row);
            if (accepted == 1) {
                // Only accepted friends go into the poll's list: friends 12 and 40 with a request
                // from 7 give "12,40".
                friends_str += (friends_str.empty() ? "" : ",") + std::to_string(friendId);
                ++friends;
            } else {
                ++requests;
            }
            // Applies the same filter and stripes as ShowTabRows, because a refresh can arrive on
            // either tab.
            const bool on = InTab(*row);
            obj->SetActive(on);
            if (on && row->background) row->background->color = shown++ % 2 == 0 ? Color1 : Color2;
        }
        FriendsQTY = friends;
        engine::Caption(Friends_t, LR("Друзья", "Friends") + " (" + std::to_string(friends) + ")");
        engine::Caption(Q_Friends_t, LR("Запросы", "Requests") + " (" + std::to_string(requests) + ")");
    } else {
        engine::Caption(Friends_t, LR("Друзья", "Friends"));
        engine::Caption(Q_Friends_t, LR("Запросы", "Requests"));
        engine::SwitchOn(EmptyList, true);
        engine::Caption(EmptyList, LR("Список друзей пока пуст! Отправьте запрос чтобы найти своего друга...",
                              "Friends list is empty! Send a request to find your friend..."));
    }
}

void FriendsController::SendFriendshipRequest() {
    const std::string login = Login_input ? Login_input->text() : std::string();
    // Tested before the flag is set, so an empty field does not lock the button.
    if (login.empty()) {
        ShowMessage("Выберите искомый логин!", "Choose your desired username!");
        return;
    }
    if (RequestSending) return;
    RequestSending = true;
    StartRoutine(FriendshipRequest(login), "FriendshipRequest");
}

// The login is taken by value: the coroutine keeps its own copy, while a reference would point at
// a local of SendFriendshipRequest that is gone once that returns.
engine::Routine FriendsController::FriendshipRequest(std::string SearchLogin) {
    engine::web::Fields fields{{"player1", std::to_string(DataHelper::PlayerID)},
                               {"searchname", std::move(SearchLogin)},
                               {"hash", Hash()},
                               {"sendrequest", "1"}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_NewFriend, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("friendship request by login: " + reply.error);
        ShowMessage(kSendErrorRu, kSendErrorEn);
        RequestSending = false;  // the player may send again
        co_return;
    }
    const std::string& r = reply.text;
    if (r == "SENDED")
        ShowMessage("Запрос дружбы успешно отправлен!", "A friendship request has been successfully sent!");
    else if (r == "NOT FOUNDED")
        ShowMessage(
            "К сожалению мы не нашли игрока с таким Логином! Проверьте пожалуйста правильность заполнения!",
            "Unfortunately, we haven't found a player with such a Login! Please check the correctness of filling in!");
    else if (r == "ALREADY FRIEND")
        ShowMessage("Игрок уже является вашим другом!", "The player is already your friend!");
    else if (r == "ALREADY SENDED")
        ShowMessage("Вы уже отправляли запрос этому игроку!", "You've already sent a request to this player!");
    // Runs after every answer from the server, a refusal included, and refreshes the tab the
    // player is on. RequestSending stays set until then.
    ShowCurrentList(curListShowed);
    RequestSending = false;
}

// ---------------------------------------------------------------- the comment thread

void FriendsController::GetComments(bool openPanel) {
    // The first flag covers the request and the second the opening second after it.
    // CommentsRoutine relies on them to keep curFriendName matching the thread it asked for.
    if (CommentsUpdating || CommentsOpening) return;
    CommentsUpdating = true;
    UpdateCommentsProcess(openPanel);
}

// Starts a reload without looking at the flags that GetComments checks. The poll and a newly sent
// comment come this way, with openPanel false.
void FriendsController::UpdateCommentsProcess(bool openPanel) { StartRoutine(CommentsRoutine(openPanel)); }

engine::Routine FriendsController::CommentsRoutine(bool openPanel) {
    engine::web::Fields fields{{"PlayerID", std::to_string(DataHelper::PlayerID)},
                               {"FriendID", std::to_string(curFriendID)},
                               {"hash", Hash()}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_GetComments, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("comments: " + reply.error);
        ShowMessage("Возникла ошибка при получении комментариев!\n Возможно вы не в сети!",
                    "An error occurred while getting comments!\n Maybe you're not online!");
        CommentsUpdating = false;
        co_return;
    }
    // A reload that comes after the thread closed leaves it closed.
    if (openPanel || CommentsPanelOpen) {
        engine::SwitchOn(CommentsPanel, true);
        engine::SwitchOn(CommentInputPanel, true);
    }
    engine::Placeholder(Comment_Placeholder, DataHelper::LR("Напишите для: ", "Write to: ") + curFriendName);

    // As with the friends list, the old thread is removed only once a reply is in, so a lost
    // connection keeps it readable.
    for (const auto& c : CommentsListGO)
        if (c) engine::Destroy(c->gameObject());
    CommentsListGO.clear();

    try {
        FillThread(reply.text);
    } catch (const txt::ReplyError& e) {
        // The comments read so far stay; a thread that was on its way in goes again.
        engine::LogWarning(std::string("comments cut short: ") + e.what());
        if (openPanel) {
            engine::SwitchOn(CommentsPanel, false);
            engine::SwitchOn(CommentInputPanel, false);
            CommentsUpdating = false;
        }
        co_return;
    }
    if (openPanel) {
        // CommentsPanelOpen turns true only after the opening second; until then this flag stops
        // another friend's thread from being asked for.
        CommentsOpening = true;
        ClearHubPanels(Hub());
        Buttons::PlayClip(CommentsPanel, "DynamicsStart");
        Buttons::PlayClip(CommentInputPanel, "CommentsInputStart");
        Invoke("CommentsPanelOn", [this] {
            CommentsPanelOpen = true;
            CommentsOpening = false;
        }, 1);
    }
    CommentsUpdating = false;
}

// A comment takes 5 fields after the status and the count, so comment 2 starts at index 12. With
// any other status nothing is added, and the thread stays empty because the caller has already
// cleared it.
void FriendsController::FillThread(const std::string& text) {
    const txt::ReplyFields r(text);
    if (r.Str(0) == "ACCESS GRANTED") {
        const int n = txt::ListRows(r.Int(1), "comments");
        for (int k = 0; k < n; ++k) {
            const int base = 2 + kCommentFields * k;
            const int id = r.Int(base);
            const int stamp = r.Int(base + 1);
            const std::string comment = DataHelper::UnescapeComment(r.Str(base + 3));
            const int author = r.Int(base + 4);

            engine::GameObject* obj = engine::Instantiate(CommentPrefab, CommentContent.get());
            if (!obj) {
                engine::LogError("no comment template \"" + CommentPrefab.name + "\"");
                break;
            }
            obj->name = curFriendName;
            auto* c = obj->GetComponent<CommentInfo>();
            if (!c) c = obj->AddComponent<CommentInfo>();
            c->ID = id;
            c->Comment_Date_TimeUnix = stamp;
            c->Comment = comment;
            c->Player_ID = author;
            // Tells the two authors apart; the name and avatar set below are the friend's on every
            // comment, the player's own included.
            c->MyComment = author == DataHelper::PlayerID;
            c->Player_Name = curFriendName;
            c->Avatar_ID = curFriendAvatarID;
            c->CreateComment();
            CommentsListGO.emplace_back(c);
        }
    }
}

void FriendsController::NewComment() {
    const std::string text = Comment_Input ? Comment_Input->text() : std::string();
    if (text.empty()) {
        ShowMessage("Поле комментария не может быть пустым!", "Comment field cannot be empty!");
        return;
    }
    // One comment at a time: a second tap before the reply would otherwise send the same text
    // twice.
    if (NewCommentsRequestSending) return;
    NewCommentsRequestSending = true;
    StartRoutine(NewCommentProcess(text), "NewCommentProcess");
}

// The text is a copy held by the routine, so typing on during the request does not change what is
// sent.
engine::Routine FriendsController::NewCommentProcess(std::string text) {
    engine::web::Fields fields{{"player1", std::to_string(DataHelper::PlayerID)},
                               {"player2", std::to_string(curFriendID)},
                               {"comment", std::move(text)},
                               {"hash", Hash()}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_NewComment, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("new comment: " + reply.error);
        ShowMessage("Возникла ошибка при отправке комментария!\n Возможно вы не в сети!",
                    "An error occurred while sending the comment!\n Maybe you're not online!");
        NewCommentsRequestSending = false;  // the text stays for another try
        co_return;
    }
    if (reply.text == "SUCCESS") {
        // The field is emptied only on "SUCCESS"; after any other answer the text remains for the
        // player.
        if (Comment_Input) Comment_Input->SetText("");
        UpdateCommentsProcess(false);
    }
    NewCommentsRequestSending = false;
}

// The panel counts as open until the closing second is over, so CommentsOpen refuses another
// thread while this one slides out.
void FriendsController::CloseCommentsPanel() {
    if (!CommentsPanelOpen) return;
    Buttons::PlayClip(CommentsPanel, "DynamicsEnd");
    Buttons::PlayClip(CommentInputPanel, "CommentsInputEnd");
    Invoke("CommentsPanelOff", [this] {
        CommentsPanelOpen = false;
        engine::SwitchOn(CommentsPanel, false);
        engine::SwitchOn(CommentInputPanel, false);
    }, 1);
}

// ---------------------------------------------------------------- duel invitations

void FriendsController::CheckPVP() {
    // One poll at a time: a slow reply is not overtaken by the next tick's.
    if (!RequestPVP || friends_str.empty() || pollInFlight_) return;
    pollInFlight_ = true;
    // Started under a name so that CloseFriendPanel can stop it.
    StartRoutine(PVP_CHECK(), "PVP_CHECK");
}

// The reply has three outcomes: an invitation addressed to the player, the state of the listed
// friends, or anything else, which lowers every raised duel button.
engine::Routine FriendsController::PVP_CHECK() {
    engine::web::Fields fields{
        {"player1", std::to_string(DataHelper::PlayerID)}, {"hash", Hash()}, {"friends", friends_str}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_PVP_Check, std::move(fields));
    // Cleared before the reply is looked at, so a failed poll is simply followed by the next tick.
    pollInFlight_ = false;
    if (reply.isError) co_return;

    const txt::ReplyFields r(reply.text);
    const std::string& head = r.Str(0);
    if (head == "ACCESS GRANTED") {
        DuelFriendID = r.Int(1);
        DuelFriendName = r.Str(2);
        DuelRoom = r.Int(3);
        DuelMode = r.Int(4);
        DuelLanguage = r.Str(5);
        DuelAvatarID = r.Int(6);
        // Polling rests while an invitation is on the screen, so the next tick cannot replace it.
        // DeclinePVP turns it on again.
        RequestPVP = false;
        ShowDuel();
    } else if (head == "PVP FINDED") {
        const int n = txt::ListRows(r.Int(1), "friends' state");
        // The rows by friend, looked up once per listed friend.
        std::unordered_map<int, std::vector<FriendInfo*>> rowsOf;
        // Each friend maps to a list of rows, so if two rows share a FriendID both are updated.
        for (const auto& row : FriendListGO)
            if (row) rowsOf[row->FriendID].push_back(row.get());
        std::unordered_set<int> listed;
        bool refresh = false;
        for (int k = 0; k < n; ++k) {
            // Friend 0 starts at index 2 and friend 1 at index 5.
            const int base = 2 + kPollFields * k;
            const int id = r.Int(base);
            const int stamp = r.Int(base + 1);
            const int count = r.Int(base + 2);
            listed.insert(id);
            const auto found = rowsOf.find(id);
            // A friend without a row is skipped here, yet stays in the listed set used below.
            if (found == rowsOf.end()) continue;
            for (FriendInfo* row : found->second) {
                row->LastSeen = stamp;
                row->ModifyLastSeen();
                row->UnSeenMessages = count;
                row->ModifyUnSeenMessages();
                // Unseen comments from the friend whose thread was last chosen ask for a reload,
                // done once after the loop and only if that thread is open.
                if (row->UnSeenMessages != 0 && id == curFriendID) refresh = true;
            }
        }
        for (const auto& row : FriendListGO) {
            if (!row) continue;
            const bool inList = listed.count(row->FriendID) != 0;
            // UpdatePVPstate flips the button, so it is called only on a mismatch: a listed friend
            // whose button is down, or an unlisted one whose button is up.
            if (inList ? row->rdyforpvp == 0 : row->rdyforpvp == 1) row->UpdatePVPstate();
        }
        if (refresh && CommentsPanelOpen) UpdateCommentsProcess(false);
    } else {
        for (const auto& row : FriendListGO)
            if (row && row->rdyforpvp == 1) row->UpdatePVPstate();
    }
}

void FriendsController::ShowDuel() {
    const auto LR = DataHelper::LR;
    DuelPanelShowed = true;
    // Comes before the panels are switched on, so that a switch-off still pending from
    // CloseDuelPanel does not hide the new invitation.
    FadeDuelStop.Opened();
    engine::SwitchOn(ShadowPanel, true);
    engine::SwitchOn(DuelPanel, true);
    Buttons::PlayClip(ShadowPanel, "ShadowStart");
    Buttons::PlayClip(DuelPanel, "RiseObject");
    if (Duelist_Avatar)
        if (Buttons* hub = Hub()) Duelist_Avatar->sprite = hub->GetSpriteFromAtlas("Avatar_", std::to_string(DuelAvatarID));
    engine::Caption(Duelist_Meeting_t, DuelFriendName +
                                   LR(" приглашает вас на состязание!\n\n", " Invites you to a contest!\n\n") +
                                   (DuelMode == 3 ? LR("Режим:\nКооперация", "Mode:\nСooperation")
                                                  : LR("Режим:\nПревосходство", "Mode:\nDomination")));
}

void FriendsController::AcceptDuel() {
    // Starts the session with the friend stored by the last invitation, so it has to run while
    // DuelFriendID still holds that friend.
    if (auto* search = gameObject()->GetComponent<FindNewRiddle>()) search->StartOnlineSession(DuelFriendID);
    CloseDuelPanel();
}

void FriendsController::AvoidDuel() {
    // The flag is shared with the friends panel: a decline is ignored while the list loads, and
    // the panel does not open while a decline is unanswered.
    if (loading) return;
    loading = true;
    StartRoutine(DeclinePVP(), "DeclinePVP");
}

engine::Routine FriendsController::DeclinePVP() {
    engine::web::Fields fields{
        {"player1", std::to_string(DataHelper::PlayerID)}, {"room", std::to_string(DuelRoom)}, {"hash", Hash()}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_DeclineDuel, std::move(fields));
    if (reply.isError) {
        // The player hears of it, and the poll asks again: the invitation, still open on
        // the server, comes back to be declined once more.
        engine::LogWarning("duel decline: " + reply.error);
        ShowMessage(kSendErrorRu, kSendErrorEn);
        RequestPVP = true;
    } else if (txt::ReplyFields(reply.text).Str(0) == "DECLINED") {
        // The invitation is forgotten only once the server confirms, and polling resumes so that
        // the next one can be found.
        DuelFriendID = 0;
        DuelRoom = 0;
        DuelFriendName.clear();
        RequestPVP = true;
    }
    loading = false;
    // The panel closes after every outcome, failures included.
    CloseDuelPanel();
}

void FriendsController::CloseDuelPanel() {
    if (!DuelPanelShowed) return;
    Buttons::PlayClip(ShadowPanel, "ShadowEnd");
    Buttons::PlayClip(DuelPanel, "FadeObject");
    // Drops at once although the panels stay visible for another second, so a second call does not
    // replay the closing clips.
    DuelPanelShowed = false;
    // An invitation that comes while this one fades out keeps the panel.
    FadeDuelStop.SwitchOffLater(*this, {ShadowPanel, DuelPanel}, 1);
}

// Nobody waits for this request and its reply is not read, so closing the panel does not depend on
// the connection.
engine::Routine FriendsController::DeletePVP_Query() {
    engine::web::Fields fields{{"player1", std::to_string(DataHelper::PlayerID)}, {"hash", Hash()}};
    co_await engine::web::Post(PHP_DeletePVP_Query, std::move(fields));
}

// ---------------------------------------------------------------- the hub

bool FriendsController::CloseOpenPanels() {
    // The result tells the caller whether any panel was found open.
    bool closed = false;
    if (FriendPanelSwitchedON) {
        CloseFriendPanel();
        closed = true;
    }
    if (DuelPanelShowed) {
        // Closing the invitation this way also declines it on the server, so the panel goes only
        // after the reply.
        AvoidDuel();
        closed = true;
    }
    if (CommentsPanelOpen) {
        CloseCommentsPanel();
        closed = true;
    }
    return closed;
}

// Unlike CloseOpenPanels, this hides an invitation without sending a decline.
void FriendsController::BlockClosing() {
    if (FriendPanelSwitchedON) CloseFriendPanel();
    if (DuelPanelShowed) CloseDuelPanel();
    if (CommentsPanelOpen) CloseCommentsPanel();
}

namespace {
// Initialising this constant registers the hook before any controller exists, so a reset of the
// statics clears DuelLanguage too.
const bool kStaticsReset = game::AddStaticsReset([] { FriendsController::DuelLanguage.clear(); });
}  // namespace
