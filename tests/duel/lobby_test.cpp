// The lobby against the real relay on loopback and the fake game server: one search at a
// time whatever order the queue's replies come in, a queued room found however many
// matches are open, unreadable replies, failures that reach the main menu, the record's
// riddles after a failed join, and a relay answer that comes after the player left.
#include "tests/duel/net_duel_support.h"

#include "core/Buttons.h"

namespace dueltest {
namespace {

std::string RetrieveError() {
    return DataHelper::LR("Возникла ошибка при получении загадки! \n Возможно вы не в сети!",
                          "An error occurred when retrieving the puzzles!\n Maybe you're not online!");
}

class LobbyTest : public NetDuelTest {
protected:
    void SetUp() override {
        NetDuelTest::SetUp();
        // The main menu's own checks find nothing to say.
        DataHelper::BoostersUpdated = true;
        server().Reply("/check_win_lose.php", "NONE");
        server().Reply("/check_tournament.php", "NONE");
    }
    // The message the player sees on the scene now up.
    static std::string Shown() {
        Buttons* hub = Canvas() ? Canvas()->GetComponent<Buttons>() : nullptr;
        if (!hub || !hub->ErrorDescrSwitchedON || !hub->ErrorMessageText) return "<none>";
        return hub->ErrorMessageText->text;
    }
};

struct OrderCase {
    const char* what;
    double findDelay, createDelay, deleteA, deleteB;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }
class SearchOrderTest : public LobbyTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SearchOrderTest, OneSearchAtATimeWhateverOrderTheQueueRepliesCome) {
    const OrderCase c = GetParam();
    int finds = 0;
    server().On("/pvp_find.php", [&finds, c](const engine::web::Request&) {
        ++finds;
        if (finds == 1) return vtest::FakeReply::Text(Found({Queued("old-A"), Queued("old-B")}));
        return vtest::FakeReply::Text("NOTHING").After(c.findDelay);
    });
    server().On("/pvp_delete.php", [c](const engine::web::Request& r) {
        return vtest::FakeReply::Text("OK").After(Field(r, "room") == "old-A" ? c.deleteA : c.deleteB);
    });
    server().On("/pvp_create.php", vtest::FakeReply::Text(Created("room-77", "50")).After(c.createDelay));
    EnterLobby();
    ASSERT_TRUE(InScene("PVPRiddle"));
    Run([] { return false; }, {}, 0.3);
    EXPECT_EQ(server().Count("/pvp_delete.php"), 2);
    EXPECT_EQ(finds, 2);
    EXPECT_EQ(server().Count("/pvp_create.php"), 1);
    EXPECT_EQ(MultiplayerSession::Find()->ListOfMultiRiddle.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, SearchOrderTest,
    ::testing::Values(OrderCase{"the second delete's OK while the new search is out", 1.0, 0, 0, 0.5},
                      OrderCase{"the first delete's OK while the new search is out", 1.0, 0, 0.5, 0},
                      OrderCase{"a delete's OK while the creation is out", 0, 1.0, 0, 0.5}));

TEST_F(LobbyTest, QueuedRoomIsJoinedHoweverManyMatchesAreOpen) {
    // Eleven older matches, one of whose names contains the room's, fill more than a page.
    std::vector<std::unique_ptr<vtest::RemotePeer>> others;
    for (int i = 0; i < 11; ++i) {
        others.push_back(std::make_unique<vtest::RemotePeer>(relay->port()));
        ASSERT_TRUE(others.back()->Create(i == 3 ? "room-Z-old" : "busy-" + std::to_string(i)));
    }
    vtest::RemotePeer host(relay->port());
    ASSERT_TRUE(host.Create("room-Z"));
    host.StartHost();
    server().Reply("/pvp_find.php", Found({Queued("room-Z", 2, 301)}));

    EnterLobby();
    ASSERT_TRUE(InScene("PVPRiddle", {&host}));
    EXPECT_EQ(server().Count("/pvp_delete.php"), 0);
    EXPECT_EQ(server().Count("/pvp_create.php"), 0);
    EXPECT_EQ(HostJoinGame::curGameRoom, "room-Z");
    EXPECT_FALSE(MultiplayerSession::IMHOST);
    ASSERT_TRUE(Run([&] { return host.peerJoined && host.helloSeen; }, {&host}));
}

struct UnreadableCase {
    const char* what;
    std::string find, create;
    bool toMain;  // the failure goes back to the main menu
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.what; }
class UnreadableTest : public LobbyTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableTest, UnreadableRepliesEndTheSearchWithTheMessage) {
    const UnreadableCase& c = GetParam();
    vtest::RemotePeer host(relay->port());
    ASSERT_TRUE(host.Create("room-C"));
    host.StartHost();
    server().Reply("/pvp_find.php", c.find);
    if (!c.create.empty()) server().Reply("/pvp_create.php", c.create);
    EnterLobby();
    if (c.toMain) {
        ASSERT_TRUE(InScene("Main", {&host}));
        Advance(2);
        EXPECT_EQ(Shown(), RetrieveError());
        return;
    }
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_find.php") == 1 && Lobby() && !Lobby()->CoroutineStarted; },
                    {&host}));
    Advance(0.5);
    EXPECT_EQ(Shown(), RetrieveError());
    EXPECT_EQ(server().Count("/pvp_create.php"), 0);
    EXPECT_FALSE(host.peerJoined);
    EXPECT_EQ(MultiplayerSession::Find()->ListOfMultiRiddle.size(), 0u);
    // The lobby searches again when asked.
    server().Reply("/pvp_find.php", "NOTHING");
    Lobby()->FindGames();
    ASSERT_TRUE(InScene("PVPRiddle", {&host}));
    EXPECT_EQ(server().Count("/pvp_find.php"), 2);
}

std::vector<std::string> Spoilt(size_t keep, int field = -1) {
    std::vector<std::string> r = Queued("room-C");
    if (field >= 0) r[static_cast<size_t>(field)] = "fifty-five";
    r.resize(keep);
    return r;
}
std::string CreatedWithout(const std::string& tail) {
    const std::string created = Created("room-77", "50");
    return created.substr(0, created.rfind('|')) + tail;
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, UnreadableTest,
    ::testing::Values(UnreadableCase{"a count that is not a number", "NEW GAME FINDED|two", "", false},
                      UnreadableCase{"a live room's record cut short", Found({Spoilt(20)}), "", false},
                      UnreadableCase{"a live room's record with a bad player id", Found({Spoilt(46, 2)}), "", false},
                      UnreadableCase{"a removal list without its count", "GAME FINDED", "", false},
                      UnreadableCase{"a creation cut short", "NOTHING", "ACCESS GRANTED|5|201", true},
                      UnreadableCase{"a creation without its stake", "NOTHING", CreatedWithout(""), true},
                      UnreadableCase{"a creation whose stake is not a number", "NOTHING", CreatedWithout("|lots"),
                                     true}));

enum class Failure { CreateTransport, RelayAway, NameTaken };
void PrintTo(Failure f, std::ostream* os) {
    *os << (f == Failure::CreateTransport ? "the creation's transport error"
            : f == Failure::RelayAway   ? "a relay that cannot be reached"
                                        : "a relay that refuses the match");
}
class FailureTest : public LobbyTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureTest, FailuresOfTheCreationAndOfTheRelayReachTheMainMenu) {
    std::unique_ptr<vtest::RemotePeer> other;
    switch (GetParam()) {
        case Failure::CreateTransport:
            server().Fail("/pvp_create.php");
            break;
        case Failure::RelayAway:  // nothing answers at the relay's address
            relay->Stop();
            config().Set("relay", "timeout", "0.5");
            break;
        case Failure::NameTaken:  // the relay refuses the match
            other = std::make_unique<vtest::RemotePeer>(relay->port());
            ASSERT_TRUE(other->Create("room-77"));
            break;
    }
    EnterLobby();
    ASSERT_TRUE(InScene("Main"));
    Advance(2);
    EXPECT_EQ(Shown(), RetrieveError());
}

INSTANTIATE_TEST_SUITE_P(Lobby, FailureTest,
                         ::testing::Values(Failure::CreateTransport, Failure::RelayAway, Failure::NameTaken));

TEST_F(LobbyTest, TheRecordHoldsOnlyTheRiddlesOfTheJoinedDuel) {
    // Room B's match closes before the join; room A's late removal starts the search
    // that finds room C.
    auto hostB = std::make_unique<vtest::RemotePeer>(relay->port());
    ASSERT_TRUE(hostB->Create("room-B"));
    vtest::RemotePeer hostC(relay->port());
    ASSERT_TRUE(hostC.Create("room-C"));
    hostC.StartHost();
    int finds = 0;
    server().On("/pvp_find.php", [&](const engine::web::Request&) {
        ++finds;
        if (finds == 1) {
            hostB->Disconnect();
            return vtest::FakeReply::Text(Found({Queued("room-A", 2, 101), Queued("room-B", 2, 201)}));
        }
        return vtest::FakeReply::Text(Found({Queued("room-C", 2, 301)}));
    });
    server().On("/pvp_delete.php", vtest::FakeReply::Text("OK").After(1.0));

    EnterLobby();
    ASSERT_TRUE(InScene("PVPRiddle", {&hostC}));
    EXPECT_EQ(finds, 2);
    EXPECT_EQ(HostJoinGame::curGameRoom, "room-C");
    const auto& riddles = MultiplayerSession::Find()->ListOfMultiRiddle;
    ASSERT_EQ(riddles.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(riddles[static_cast<size_t>(k)].QuestionID, 301 + k);
}

class LateAnswerTest : public LobbyTest, public ::testing::WithParamInterface<bool> {
protected:
    // Enters the lobby and waits until its request (a join of room-C, or a creation) is with the relay.
    void UntilTheRelayIsAsked(bool joining, vtest::RemotePeer& hostC) {
        if (joining) {
            ASSERT_TRUE(hostC.Create("room-C"));
            hostC.StartHost();
            server().Reply("/pvp_find.php", Found({Queued("room-C")}));
        }
        EnterLobby();
        ASSERT_TRUE(
            Run([] { return Lobby() && (Lobby()->roomName == "room-77" || !HostJoinGame::curGameRoom.empty()); },
                {&hostC}));
    }
};

TEST_P(LateAnswerTest, ALateRelayAnswerAfterLeavingGivesTheSeatBack) {
    const bool joining = GetParam();
    vtest::RemotePeer hostC(relay->port());
    vtest::RemotePeer watcher(relay->port());
    // The request has gone to the relay; the player leaves before its answer.
    UntilTheRelayIsAsked(joining, hostC);
    if (HasFatalFailure()) return;
    DataHelper::CurrentScene = "Main";
    LoadScene("Main");  // at once: the answer cannot come before the lobby is gone
    ASSERT_EQ(engine::ActiveSceneName(), "Main");
    if (joining)
        ASSERT_TRUE(Run([&] { return hostC.peerLeft; }, {&hostC, &watcher}));
    else
        ASSERT_TRUE(Run([&] { return watcher.List("room-77").empty(); }, {&hostC, &watcher}));

    // The next visit creates and hosts as usual.
    server().Reply("/pvp_find.php", "NOTHING");
    EnterLobby();
    ASSERT_TRUE(InScene("PVPRiddle", {&hostC, &watcher}));
    EXPECT_FALSE(watcher.List("room-77").empty());
}

INSTANTIATE_TEST_SUITE_P(Lobby, LateAnswerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Join" : "Create"; });

// The back key while the relay's answer is on its way: the lobby is left during its closing
// clips, and the answer that comes then takes no duel and gives its seat back.
TEST_P(LateAnswerTest, TheBackKeyWhileTheRelayAnswersLeavesTheLobby) {
    const bool joining = GetParam();
    vtest::RemotePeer hostC(relay->port());
    vtest::RemotePeer watcher(relay->port());
    DataHelper::PreviosScene = "Main";
    UntilTheRelayIsAsked(joining, hostC);
    if (HasFatalFailure()) return;
    eng().QueueKey(engine::Key::Escape);
    ASSERT_TRUE(InScene("Main", {&hostC, &watcher})) << engine::ActiveSceneName();
    Run([] { return false; }, {&hostC, &watcher}, 1.5);
    EXPECT_EQ(engine::ActiveSceneName(), "Main");
    if (joining)
        EXPECT_TRUE(Run([&] { return hostC.peerLeft; }, {&hostC, &watcher}));
    else
        EXPECT_TRUE(Run([&] { return watcher.List("room-77").empty(); }, {&hostC, &watcher}));
}

}  // namespace
}  // namespace dueltest
