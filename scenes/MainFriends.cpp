// The main menu's friends screen and score-event feed: the friends panel with its tabs,
// rows and request by login, the comment thread with its input, the duel invitation
// with its shade, the feed panel with its rows and the single-entry panel, and the two
// buttons that open the panels.
#include <string>

#include "community/CommentInfo.h"
#include "community/DynamicInfo.h"
#include "community/FriendInfo.h"
#include "community/FriendsController.h"
#include "community/GetDynamics.h"
#include "core/DataHelper.h"
#include "scenes/Swipes.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Ui.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Text;

// Server paths, joined to the configured server address by ServerUrl when the menu or a row is
// built. All but kApprovePath go to the two components that BuildMainFriends adds; kApprovePath
// goes to each friend row, because the Yes and No answers are sent from the row's own FriendInfo.
constexpr const char* kGetFriendsPath = "/get_friends.php";
constexpr const char* kNewFriendPath = "/new_friend.php";
constexpr const char* kPvpCheckPath = "/pvp_check.php";
constexpr const char* kDeclineDuelPath = "/decline_duel.php";
constexpr const char* kDeletePvpQueryPath = "/delete_pvp_query.php";
constexpr const char* kGetCommentsPath = "/get_comments.php";
constexpr const char* kNewCommentPath = "/new_comment.php";
constexpr const char* kApprovePath = "/approve_friend.php";
constexpr const char* kGetDynamicsPath = "/get_dynamics.php";

// Each string does double duty: it is the key under which the row builder is registered with
// engine::Templates, and the name given to the row object it builds. The components refer to a row
// by this key alone, so registration and Template{...} must keep using the same constant.
constexpr const char* kFriendRow = "FriendPrefab";
constexpr const char* kCommentRow = "CommentPrefab";
constexpr const char* kDynamicRow = "DynamicPrefab";

// The Approve values of the Yes and No buttons.
constexpr int kApprove = 1;
constexpr int kDecline = 0;

// Rows are 490 wide inside scrolls 510 wide. Each height is used twice, for the row's own panel
// and for the cell size of the column that holds it, so a change made here keeps the two in step.
constexpr float kRowWidth = 490;
constexpr float kFriendRowHeight = 76;
constexpr float kCommentHeight = 112;
constexpr float kDynamicRowHeight = 52;
// Alpha of the tab that is not selected. It is the low end of both tab fades and also the starting
// alpha of the requests tab.
constexpr float kUnselectedTab = 0.5f;

const Color kBlock{0.98f, 0.96f, 0.9f, 1};
const Color kBadge{0.85f, 0.2f, 0.2f, 1};

// Texts from other players are shown as written, never as mark-up.
Text* Plain(Text* t) {
    // Hands back the label it was given, so it can wrap a Label call in one expression. With rich
    // text off, a name or comment containing tags shows the tags as characters and can't change
    // the size or colour of the text.
    t->richText = false;
    return t;
}

// In and Out share the same offset and the same 0.4 s, so closing mirrors opening. The caller
// supplies just the clip name, which is what the component asks for when it plays the clip.
AnimationClip In(const std::string& name) { return SlideFadeIn(name, {0, -60, 0}, 0.4, true); }
AnimationClip Out(const std::string& name) { return SlideFadeOut(name, {0, -60, 0}, 0.4); }
// The object is switched on at time 0, before the fade, since an inactive object would show
// nothing of it.
AnimationClip Rise() { return AnimationClip::Fade("RiseObject", 0.3, 0, 1).AddActive(0, true); }
// Switching off waits until 0.3 s, the end of the fade; any earlier and the object would vanish
// before it had faded. If the fade's length changes, the time in AddActive has to change with it.
AnimationClip Fall() { return AnimationClip::Fade("FadeObject", 0.3, 1, 0).AddActive(0.3f, false); }

// Turns a scroll's content into a single centred column. Rows are placed by the grid, which is why
// the row builders all pass position 0, 0. The step from row to row is the height plus 4: friend
// rows repeat every 80 px, so ten of them need 10 * 76 + 9 * 4 = 796 px and scroll inside the 430
// px list.
engine::GridLayoutGroup* Column(GameObject* content, float rowHeight) {
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kRowWidth, rowHeight};
    grid->spacing = {0, 4};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    return grid;
}

// ---------------------------------------------------------------- row templates

GameObject* FriendRow(GameObject* parent) {
    // Builder behind the FriendPrefab template, run for a row rather than for the scene, so it
    // reads the settings and the scene list itself. It leaves the texts empty and gives FriendInfo
    // references to the parts. Status, the Yes/No pair and the duel button share the strip between
    // x 45 and 177, so they all start hidden and must not be shown together.
    const engine::Settings& config = engine::Application::Config();
    const bool lobby = engine::Scenes::Has("Lobby");
    GameObject* row = Panel(parent, kFriendRow, 0, 0, kRowWidth, kFriendRowHeight, Color::White);
    auto* info = row->AddComponent<FriendInfo>();
    // The button handlers live as long as their buttons, so they capture this Ref instead of the
    // raw pointer and test it before each call; with no component behind it, a press does nothing.
    engine::Ref<FriendInfo> self = info;
    info->PHP_ApproveRequest = config.ServerUrl(kApprovePath);
    info->background = row->GetComponent<engine::Image>();
    info->Avatar_img = Picture(row, "Avatar_img", "", -210, 0, 60, 60);
    Text* name = Plain(Label(row, "t_Name", "", -50, 14, 250, 30, 20));
    name->alignment = engine::TextAnchor::MiddleLeft;
    name->bestFit = true;
    name->maxFontSize = 20;
    info->t_Name = name;
    Text* seen = Label(row, "t_LastSeen", "", -50, -18, 250, 26, 16, Color::Gray);
    seen->alignment = engine::TextAnchor::MiddleLeft;
    info->t_LastSeen = seen;
    Text* status = Label(row, "t_Status", "", 110, 0, 130, 40, 16, Color::Gray);
    status->gameObject()->SetActive(false);
    info->t_Status = status;

    // Both answers go through RequestReaction and differ only in the value passed: 1 from this
    // button, 0 from the next.
    engine::Button* yes = MakeButton(row, "Yes_obj", "✓", 85, 0, 58, 56, [self] {
        if (self) self->RequestReaction(kApprove);
    });
    engine::Button* no = MakeButton(row, "No_obj", "✕", 148, 0, 58, 56, [self] {
        if (self) self->RequestReaction(kDecline);
    });
    info->Yes_obj = yes->gameObject();
    info->No_obj = no->gameObject();
    yes->gameObject()->SetActive(false);
    no->gameObject()->SetActive(false);

    // The duel button waits until the duel lobby is in the game.
    engine::Button* duel = MakeButton(row, "PVP_obj", DataHelper::LR("Дуэль", "Duel"), 120, 0, 90, 56, [self] {
        if (self) self->Duel();
    });
    // Without a "Lobby" scene the button can still be shown but doesn't react. The scene list is
    // asked when the row is built, so registering that scene is enough to enable the button in
    // rows built afterwards.
    duel->interactable = lobby;
    Clips(duel->gameObject(), {Rise(), Fall()});
    duel->gameObject()->SetActive(false);
    info->PVP_obj = duel->gameObject();

    MakeButton(row, "CommentsButton", "✉", 210, 0, 56, 56, [self] {
        if (self) self->CommentsOpen();
    });
    // Unread counter over the upper right corner of the comments button. It has its own Rise and
    // Fall clips, so it can appear and go without touching the button beneath.
    GameObject* badge = Panel(row, "Comments_obj", 232, 22, 30, 30, kBadge, "", false);
    Text* unseen = Label(badge, "t_Unseen", "", 0, 0, 30, 30, 14, Color::White);
    unseen->bestFit = true;  // up to "99+"
    unseen->maxFontSize = 14;
    info->t_Unseen = unseen;
    Clips(badge, {Rise(), Fall()});
    info->Comments_obj = badge;
    return row;
}

// Builder behind the CommentPrefab template. The text box spans y -24 to 52 and the line under it
// -53 to -27, so the two stay apart within the row's 112 px. A long comment is fitted by shrinking
// from size 18, because the row's height is fixed by the grid.
GameObject* CommentRow(GameObject* parent) {
    GameObject* row = Panel(parent, kCommentRow, 0, 0, kRowWidth, kCommentHeight, Color::White);
    auto* info = row->AddComponent<CommentInfo>();
    info->background = row->GetComponent<engine::Image>();
    Text* text = Plain(Label(row, "Comment_t", "", 0, 14, kRowWidth - 20, 76, 18));
    text->alignment = engine::TextAnchor::UpperLeft;
    text->bestFit = true;
    text->maxFontSize = 18;
    info->Comment_t = text;
    Text* last = Plain(Label(row, "Last_t", "", 0, -40, kRowWidth - 20, 26, 14, Color::Gray));
    last->alignment = engine::TextAnchor::MiddleRight;
    info->Last_t = last;
    return row;
}

// Builder behind the DynamicPrefab template. The duel and message icons share x 95, and plus and
// minus share x 165, so each pair has room for one sign at a time; the warning icon has its own
// place at 130. All are created active here, and DynamicInfo gets a reference to each so that it
// can switch them.
GameObject* DynamicRow(GameObject* parent) {
    GameObject* row = Panel(parent, kDynamicRow, 0, 0, kRowWidth, kDynamicRowHeight, Color::White);
    auto* info = row->AddComponent<DynamicInfo>();
    engine::Ref<DynamicInfo> self = info;
    info->background = row->GetComponent<engine::Image>();
    // The button sits on the row panel itself, which makes the whole row the tap area.
    auto* tap = row->AddComponent<engine::Button>();
    tap->onClick.AddListener([self] {
        if (self) self->Pressed();
    });
    Text* name = Plain(Label(row, "m_name", "", -85, 0, 300, 40, 18));
    name->alignment = engine::TextAnchor::MiddleLeft;
    name->bestFit = true;
    name->maxFontSize = 18;
    info->m_name = name;
    info->PVP = Label(row, "PVP", "⚔", 95, 0, 34, 40, 22)->gameObject();
    info->MessageIcon = Label(row, "MessageIcon", "✉", 95, 0, 34, 40, 22)->gameObject();
    info->BanIcon = Label(row, "BanIcon", "⚠", 130, 0, 34, 40, 22, Color::Red)->gameObject();
    info->Plus = Label(row, "Plus", "+", 165, 0, 26, 40, 24, Color{0.1f, 0.55f, 0.1f, 1})->gameObject();
    info->Minus = Label(row, "Minus", "−", 165, 0, 26, 40, 24, Color::Red)->gameObject();
    Text* cost = Label(row, "m_cost", "", 210, 0, 64, 40, 20);
    cost->alignment = engine::TextAnchor::MiddleLeft;
    info->m_cost = cost;
    return row;
}

// ---------------------------------------------------------------- panels

void BuildFriendsPanel(GameObject* canvas, FriendsController* friends) {
    // Builds the panel and hands its parts to the controller through its fields; a part that is
    // added or replaced here must be stored there as well, or the controller goes on without it.
    const auto LR = DataHelper::LR;
    engine::Ref<FriendsController> self = friends;

    GameObject* panel = Panel(canvas, "Friends", 0, -45, 520, 630, kBlock, "panel", false);
    // The swipe, the Close button and the menu's Friends button all call ShowFriendPanel, so that
    // one method has to cover both opening and closing.
    OnSwipe(panel, friends, &FriendsController::ShowFriendPanel);
    Clips(panel, {In("DynamicsStart"), Out("DynamicsEnd")});
    friends->FriendPanel = panel;

    // The string names the list to show and is matched inside the controller, so it must stay as
    // it is whatever the caption says. The caption is created empty and filled below, once the
    // label has been fetched from the button.
    engine::Button* tabFriends = MakeButton(panel, "Accept_Button", "", -128, 275, 244, 56, [self] {
        if (self) self->ShowCurrentList("Accepted");
    });
    engine::Button* tabRequests = MakeButton(panel, "UnAccept_Button", "", 128, 275, 244, 56, [self] {
        if (self) self->ShowCurrentList("UnAccepted");
    });
    // The captions can be replaced later through Friends_t and Q_Friends_t, so both labels may
    // shrink from size 22 to fit a longer text into the 244 px tab.
    for (engine::Button* tab : {tabFriends, tabRequests}) {
        Text* caption = tab->gameObject()->GetComponentInChildren<Text>(true);
        caption->bestFit = true;
        caption->maxFontSize = 22;
    }
    friends->Friends_t = tabFriends->gameObject()->GetComponentInChildren<Text>(true);
    friends->Q_Friends_t = tabRequests->gameObject()->GetComponentInChildren<Text>(true);
    friends->Friends_t->text = LR("Друзья", "Friends");
    friends->Q_Friends_t->text = LR("Запросы", "Requests");
    // The tab shown stands out; the other is dimmed.
    auto tabClips = [](GameObject* tab, const char* start, const char* end) {
        return Clips(tab, {AnimationClip::Fade(start, 0.3, kUnselectedTab, 1),
                           AnimationClip::Fade(end, 0.3, 1, kUnselectedTab)});
    };
    tabClips(tabFriends->gameObject(), "FriendsStart", "FriendsEnd");
    // No clip has played yet when the panel is first seen, so the requests tab gets its dimmed
    // alpha by hand. It then matches a start on the friends tab, and the first QueueFriendsStart
    // fade from 0.5 to 1 begins without a jump.
    tabClips(tabRequests->gameObject(), "QueueFriendsStart", "QueueFriendsEnd")->sampledAlpha = kUnselectedTab;
    friends->Accept_Button = tabFriends->gameObject();
    friends->UnAccept_Button = tabRequests->gameObject();

    // The request by login (on the requests tab).
    GameObject* search = Node(panel, "SearchElement", 0, 212, 500, 60, false);
    Text* login = Label(search, "Login_t", LR("Кому отправить запрос:", "Search friend:"), -170, 0, 160, 56, 16);
    login->bestFit = true;
    login->maxFontSize = 16;
    engine::InputField* input = MakeInput(search, "Login_input", LR("Введите логин", "Enter login here"), 25, 0, 220, 52);
    MakeButton(search, "SendRequestButton", "➤", 200, 0, 80, 52, [self] {
        if (self) self->SendFriendshipRequest();
    });
    friends->SearchElement = search;
    friends->Login_t = login;
    // The hint and the typed login belong to one input control, so both fields refer to it.
    // Swapping the control means setting both.
    friends->Login_PlaceHolder_t = input;
    friends->Login_input = input;

    // MakeScroll returns the content object through its last argument. Rows belong in that object
    // and not in the scroll, so it is what gets the column layout and what the controller keeps.
    GameObject* content = nullptr;
    MakeScroll(panel, "FriendsScroll", 0, -32, 510, 430, &content);
    content->name = "TableFriends";
    Column(content, kFriendRowHeight);
    friends->TableFriends = content;

    // Message for a list without rows. It lies over the scroll area, so it stays hidden until it
    // is needed.
    Text* empty = Label(panel, "EmptyList", "", 0, 40, 460, 120, 20, Color::Gray);
    empty->gameObject()->SetActive(false);
    friends->EmptyList = empty;

    MakeButton(panel, "CloseFriendsButton", LR("Закрыть", "Close"), 0, -272, 220, 52, [self] {
        if (self) self->ShowFriendPanel();
    });
}

// The thread and its input bar are two separate children of the canvas with differently named
// clips, so the bar can slide in or out on its own. The thread ends at y -245 and the bar begins
// at -250, which leaves 5 px between them.
void BuildCommentsPanels(GameObject* canvas, FriendsController* friends) {
    engine::Ref<FriendsController> self = friends;
    GameObject* thread = Panel(canvas, "CommentsPanel", 0, 15, 520, 520, Color{0.95f, 0.95f, 0.97f, 1}, "panel", false);
    Clips(thread, {In("DynamicsStart"), Out("DynamicsEnd")});
    MakeButton(thread, "CloseCommentsButton", "✕", 222, 228, 56, 50, [self] {
        if (self) self->CloseCommentsPanel();
    });
    GameObject* content = nullptr;
    MakeScroll(thread, "CommentsScroll", 0, -30, 510, 440, &content);
    content->name = "CommentContent";
    Column(content, kCommentHeight);
    friends->CommentsPanel = thread;
    friends->CommentContent = content;

    GameObject* inputPanel = Panel(canvas, "CommentInputPanel", 0, -305, 520, 110, kBlock, "panel", false);
    Clips(inputPanel, {In("CommentsInputStart"), Out("CommentsInputEnd")});
    engine::InputField* input = MakeInput(inputPanel, "Comment_Input", "", -45, 0, 400, 76);
    // Lets the writer put line breaks into a comment.
    input->lineType = engine::InputField::LineType::MultiLine;
    MakeButton(inputPanel, "SendCommentButton", "➤", 205, 0, 80, 66, [self] {
        if (self) self->NewComment();
    });
    friends->CommentInputPanel = inputPanel;
    friends->Comment_Input = input;
    // As with the login, one control serves as both the input and the holder of its hint.
    friends->Comment_Placeholder = input;
}

// The shade is created before the panel so that the panel lies over it; the other way round, the
// dark layer would cover the invitation and its buttons.
void BuildDuelPanel(GameObject* canvas, FriendsController* friends) {
    const auto LR = DataHelper::LR;
    engine::Ref<FriendsController> self = friends;
    // The invitation's own shade (the hub's one belongs to its messages).
    GameObject* shade = Panel(canvas, "DuelShadowPanel", 0, 0, kCanvasWidth, kCanvasHeight, Color{0, 0, 0, 0.55f}, "",
                              false);
    Clips(shade, {AnimationClip::Fade("ShadowStart", 0.3, 0, 1), AnimationClip::Fade("ShadowEnd", 0.3, 1, 0)});
    GameObject* panel = Panel(canvas, "DuelPanel", 0, 0, 460, 400, Color::White, "panel", false);
    // Unlike Rise and Fall, these fades carry no active switch. Playing them changes alpha alone,
    // so the shade and the panel have to be activated and deactivated separately.
    Clips(panel, {AnimationClip::Fade("RiseObject", 0.3, 0, 1), AnimationClip::Fade("FadeObject", 0.3, 1, 0)});
    friends->Duelist_Avatar = Picture(panel, "Duelist_Avatar", "", 0, 125, 100, 100);
    friends->Duelist_Meeting_t = Plain(Label(panel, "Duelist_Meeting_t", "", 0, -10, 420, 150, 20));
    // Accepting leads into the duel lobby: it waits until the lobby is in the game.
    engine::Button* accept = MakeButton(panel, "AcceptDuelButton", LR("Принять", "Accept"), -105, -150, 190, 64, [self] {
        if (self) self->AcceptDuel();
    });
    // Decline has no such condition, so an invitation can be refused even when there is no lobby
    // to enter.
    accept->interactable = engine::Scenes::Has("Lobby");
    MakeButton(panel, "DeclineDuelButton", LR("Отклонить", "Decline"), 105, -150, 190, 64, [self] {
        if (self) self->AvoidDuel();
    });
    friends->ShadowPanel = shade;
    friends->DuelPanel = panel;
}

// Builds two panels for one component: the list of events and the card for a single entry. Each is
// opened and closed through its own method, ShowDynamicPanel and ShowSingleRepost, which the swipe
// and the close button of that panel share.
void BuildFeed(GameObject* canvas, GetDynamics* feed) {
    const auto LR = DataHelper::LR;
    engine::Ref<GetDynamics> self = feed;

    GameObject* panel = Panel(canvas, "Dynamycs", 0, -45, 520, 630, kBlock, "panel", false);
    OnSwipe(panel, feed, &GetDynamics::ShowDynamicPanel);
    Clips(panel, {In("DynamicsStart"), Out("DynamicsEnd")});
    feed->DynamicsPanel = panel;
    Label(panel, "DynamicsTitle", LR("Последние события", "Recent events"), 0, 280, 480, 44, 24);
    GameObject* content = nullptr;
    MakeScroll(panel, "DynamicsScroll", 0, -5, 510, 490, &content);
    content->name = "TableDynamic";
    Column(content, kDynamicRowHeight);
    feed->TableDynamic = content;
    Text* empty = Label(panel, "DynamicsEmpty", "", 0, 40, 460, 120, 20, Color::Gray);
    empty->gameObject()->SetActive(false);
    feed->EmptyText = empty;
    MakeButton(panel, "CloseDynamicsButton", LR("Закрыть", "Close"), 0, -283, 220, 52, [self] {
        if (self) self->ShowDynamicPanel();
    });

    GameObject* single = Panel(canvas, "SingleDynamicsPanel", 0, -150, 480, 280, Color::White, "panel", false);
    OnSwipe(single, feed, &GetDynamics::ShowSingleRepost, SwipeWay::Down);
    Clips(single, {In("SingleMessageStart"), Out("SingleMessageEnd")});
    feed->SingleRepostPanel = single;
    // Pointers to the five star fields, so that one loop can create the stars and fill the fields.
    // Star i is placed at x -100 + 50 * i, so the row runs -100, -50, 0, 50, 100 and is centred.
    // Another star would need a field, an entry here and a higher loop bound.
    engine::Ref<engine::GameObject>* stars[] = {&feed->RatingStar1, &feed->RatingStar2, &feed->RatingStar3,
                                                &feed->RatingStar4, &feed->RatingStar5};
    for (int i = 0; i < 5; ++i)
        *stars[i] = Label(single, "RatingStar" + std::to_string(i + 1), "★", -100 + 50.0f * i, 100, 44, 44, 32,
                          Color{0.95f, 0.7f, 0.1f, 1})
                        ->gameObject();
    Text* text = Plain(Label(single, "RepostText", "", 0, -25, 440, 170, 20));
    text->bestFit = true;
    text->maxFontSize = 20;
    feed->RepostText = text;
    MakeButton(single, "CloseSingleButton", "✕", 205, 105, 50, 50, [self] {
        if (self) self->ShowSingleRepost();
    });
}

}  // namespace

// Entry point for the menu scene. Row templates come first, then the two components with their
// addresses and template keys, then the buttons, and last the panels, which need the components to
// store their parts in.
void BuildMainFriends(GameObject* canvas) {
    const engine::Settings& config = engine::Application::Config();
    const auto LR = DataHelper::LR;
    // Templates outlive one build of the menu, so each key is checked first and a second build of
    // the scene doesn't register it again.
    if (!engine::Templates::Has(kFriendRow)) engine::Templates::Register(kFriendRow, FriendRow);
    if (!engine::Templates::Has(kCommentRow)) engine::Templates::Register(kCommentRow, CommentRow);
    if (!engine::Templates::Has(kDynamicRow)) engine::Templates::Register(kDynamicRow, DynamicRow);

    auto* friends = canvas->AddComponent<FriendsController>();
    friends->PHP_GetFriends = config.ServerUrl(kGetFriendsPath);
    friends->PHP_NewFriend = config.ServerUrl(kNewFriendPath);
    friends->PHP_PVP_Check = config.ServerUrl(kPvpCheckPath);
    friends->PHP_DeclineDuel = config.ServerUrl(kDeclineDuelPath);
    friends->PHP_DeletePVP_Query = config.ServerUrl(kDeletePvpQueryPath);
    friends->PHP_GetComments = config.ServerUrl(kGetCommentsPath);
    friends->PHP_NewComment = config.ServerUrl(kNewCommentPath);
    friends->FriendPrefab = engine::Template{kFriendRow};
    friends->CommentPrefab = engine::Template{kCommentRow};

    auto* feed = canvas->AddComponent<GetDynamics>();
    feed->PHP_GetDynamics = config.ServerUrl(kGetDynamicsPath);
    feed->DynamicPrefab = engine::Template{kDynamicRow};

    engine::Ref<FriendsController> f = friends;
    engine::Ref<GetDynamics> d = feed;
    // The two menu buttons span y 288 to 348, while the panels they open reach up to 270. They
    // therefore stay uncovered by those panels, and the same button can close what it opened.
    MakeButton(canvas, "FriendsButton", LR("Друзья", "Friends"), -130, 318, 230, 60, [f] {
        if (f) f->ShowFriendPanel();
    });
    MakeButton(canvas, "DynamicsButton", LR("События", "Events"), 130, 318, 230, 60, [d] {
        if (d) d->ShowDynamicPanel();
    });

    // The order sets what lies on top. The comment thread is opened from a friend row and must
    // cover the friends panel, and the duel invitation with its shade must cover everything built
    // here before it.
    BuildFeed(canvas, feed);
    BuildFriendsPanel(canvas, friends);
    BuildCommentsPanels(canvas, friends);
    BuildDuelPanel(canvas, friends);
}

}  // namespace scenes
