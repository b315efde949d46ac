// Duels between two devices through the real relay on loopback: the game on one side, a
// scripted peer speaking the relay's and the layer's protocol on the other. From the
// main menu's duel button through the lobby's queue requests, the room, the riddles and
// the chat to the results; and the bot fallback when nobody comes.
#include "tests/duel/net_duel_support.h"

#include <limits>

#include "core/Buttons.h"

namespace dueltest {
namespace {

class NetworkDuelTest : public NetDuelTest {
protected:
    std::vector<wire::Value> hostData;  // the game's own data as the guest got them

    // The game hosts: it searched the queue, created the duel and its relay match.
    void HostFromLobby() {
        DataHelper::CurrentScene = "Lobby";
        LoadScene("Lobby");
        ASSERT_TRUE(InScene("PVPRiddle"));
    }
    // The peer joins the game's match as the guest and the two players exchange their data.
    void GuestJoins(vtest::RemotePeer& guest, float clock = 40) {
        std::vector<wire::ListedMatch> open;
        ASSERT_TRUE(Run([&] { open = guest.List("room-77"); return !open.empty(); }, {&guest}));
        ASSERT_TRUE(guest.Join(open[0].networkId));
        guest.StartClient();
        ASSERT_TRUE(Run([&] { return guest.ownNetId() != 0 && guest.gameNetId() != 0; }, {&guest}));
        // The game reports the start and sends its data once both objects are there.
        ASSERT_TRUE(Run([&] { return guest.RpcCount("ServerHandler", "RpcPlayerNameSend") == 1; }, {&guest}));
        hostData = guest.LastRpc("ServerHandler", "RpcPlayerNameSend")->args;
        guest.SendCommand("ServerHandler", "CmdPlayerNameSend",
                          {uint32_t{55}, uint32_t{9}, std::string("Гость"), clock});
        ASSERT_TRUE(Run([] { return Play() && Play()->curMultiplayerSession && Room()->GameStarted &&
                                    MultiplayerSession::Find()->Opponentid == 55; },
                        {&guest}));
    }
};

TEST_F(NetworkDuelTest, DuelButtonOfTheMenuLeadsThroughTheLobbyToABotDuelAndItsResults) {
    MultiplayerSession::SecAwait = 2;
    DataHelper::CurrentScene = "Main";
    LoadScene("Main");
    Advance(1.5);
    GameObject* duel = engine::Find("DuelButton");
    ASSERT_NE(duel, nullptr);
    ASSERT_TRUE(duel->GetComponent<engine::Button>()->interactable);
    engine::ui::Click(duel);
    ASSERT_TRUE(InScene("Lobby"));
    ASSERT_TRUE(InScene("PVPRiddle"));

    // The queue had nothing: the lobby asked for a new duel with the filters.
    // "Any" duel kind: the search asks for any, the new duel is drawn (a steady 0 gives a contest).
    EXPECT_EQ(server().Last("/pvp_find.php").fields, (Fields{{"playerid", "7"},
                                                            {"language", "RUSSIAN"},
                                                            {"gametype", "1"},
                                                            {"friendfind", "0"},
                                                            {"duellanguage", ""}}));
    EXPECT_EQ(server().Last("/pvp_create.php").fields, (Fields{{"playerid", "7"},
                                                              {"language", "RUSSIAN"},
                                                              {"gametype", "2"},
                                                              {"friendid", "0"}}));
    MultiplayerSession* rec = MultiplayerSession::Find();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->GameRoom, "room-77");
    EXPECT_EQ(rec->TotalCost, 50);  // 50,5 to the even neighbour
    EXPECT_EQ(rec->ListOfMultiRiddle.size(), 5u);
    EXPECT_EQ(rec->ListOfMultiRiddle[0].RiddleTip, "подсказка");
    EXPECT_TRUE(MultiplayerSession::IMHOST);

    // Nobody comes: after the wait the room gives itself to a bot and drops the match.
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_update_bot.php") == 1; }, {}, 8));
    EXPECT_EQ(server().Last("/pvp_update_bot.php").fields, (Fields{{"imhost", "1"}, {"room", "room-77"}}));
    ASSERT_TRUE(InScene("PVPAFTERGAME"));
    ASSERT_TRUE(InScene("PVPRiddle"));
    EXPECT_EQ(server().Count("/pvp_find_bot.php"), 1);
    ASSERT_TRUE(Room()->BotGameStarted);
    EXPECT_EQ(rec->Opponentname, "Бот Вася");

    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(RiddleOpen(k, 12)) << k;
        Solve();
    }
    ASSERT_TRUE(InScene("PVPAFTERGAME"));
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "7");
    Advance(1.5);
    ASSERT_NE(Results(), nullptr);
    EXPECT_TRUE(Results()->Win);
    EXPECT_EQ(TextOf(Results()->CoinsWinResult_TEXT), "+55");
}

TEST_F(NetworkDuelTest, HostPlaysTheGuestToTheEndWithChatAndWinnerReports) {
    HostFromLobby();
    vtest::RemotePeer guest(relay->port());
    ASSERT_TRUE(guest.connected());
    GuestJoins(guest);
    const auto start = server().Last("/pvp_update.php");
    EXPECT_EQ(start.fields, (Fields{{"playerid", "7"}, {"room", "room-77"}, {"typeofchange", "1"}}));
    ASSERT_EQ(hostData.size(), 4u);
    EXPECT_EQ(std::get<uint32_t>(hostData[0]), 7u);
    EXPECT_EQ(std::get<uint32_t>(hostData[1]), 3u);
    EXPECT_EQ(std::get<std::string>(hostData[2]), "Аня");
    EXPECT_FLOAT_EQ(std::get<float>(hostData[3]), 30);

    MultiplayerSession* rec = MultiplayerSession::Find();
    EXPECT_EQ(rec->Player2id, 55);
    EXPECT_EQ(rec->Player2name, "Гость");
    EXPECT_EQ(rec->Player2AvatarID, 9);
    EXPECT_FLOAT_EQ(rec->OpponentTimer, 40);
    EXPECT_EQ(TextOf(Play()->pTimer), "01:10");
    // The status lines are for diagnosis: in the log, not in the room caption.
    EXPECT_EQ(TextOf(Room()->RoomName), "room-77");
    EXPECT_TRUE(log().Contains("УСТАНОВЛЕН ИД 55"));
    EXPECT_TRUE(log().Contains("ПРИСОЕДИНИЛСЯ 1 Connected!"));

    // The guest's phrase shows in the host's opponent bubble; the host's own goes out.
    guest.SendCommand("ServerHandler", "CmdMessageSent", {uint32_t{5}});
    ASSERT_TRUE(Run([&] { return guest.RpcCount("ServerHandler", "Rpcmessage") == 1; }, {&guest}));
    EXPECT_EQ(Room()->OpponentMessageText->text, "Да!");
    guest.SendCommand("ServerHandler", "CmdMessageSent", {uint32_t{12}});  // no such phrase
    Room()->MyMessageSend(7);
    EXPECT_EQ(Room()->MyMessageText->text, "Привет!");
    ASSERT_TRUE(Run([&] { return guest.RpcCount("ServerHandler", "Rpcmessage") == 2; }, {&guest}));
    EXPECT_EQ(std::get<uint32_t>(guest.LastRpc("ServerHandler", "Rpcmessage")->args[0]), 7u);
    EXPECT_EQ(Room()->OpponentMessageText->text, "Да!");  // the host's own phrase is not the opponent's

    // Riddle 1 to the host, riddle 2 to the guest (twice reported: counted once), then the host twice.
    ASSERT_TRUE(Run([] { return Play()->curRiddlePlayed == 1 && Play()->RiddleOpen(); }, {&guest}, 15));
    Solve();
    EXPECT_EQ(Play()->Player1Wins, 1);
    ASSERT_TRUE(Run([&] { return guest.RpcCount("ServerHandler", "RpcPlayerWinsQuestion") == 1; }, {&guest}));
    ASSERT_TRUE(Run([] { return Play()->curRiddlePlayed == 2 && Play()->RiddleOpen(); }, {&guest}, 8));
    guest.SendCommand("ServerHandler", "CmdPlayerWinsQuestion", {uint32_t{55}, uint32_t{2}});
    guest.SendCommand("ServerHandler", "CmdPlayerWinsQuestion", {uint32_t{55}, uint32_t{2}});
    guest.SendCommand("ServerHandler", "CmdPlayerWinsQuestion", {uint32_t{999}, uint32_t{2}});  // not a player of the duel
    ASSERT_TRUE(Run([&] { return guest.RpcCount("ServerHandler", "RpcPlayerWinsQuestion") == 2; }, {&guest}));
    Run([] { return false; }, {&guest}, 0.3);
    EXPECT_EQ(Play()->Player2Wins, 1);
    EXPECT_EQ(guest.RpcCount("ServerHandler", "RpcPlayerWinsQuestion"), 2);
    EXPECT_TRUE(Played("Lamp5", "LampStart"));
    for (int k = 3; k <= 4; ++k) {
        ASSERT_TRUE(Run([k] { return Play()->curRiddlePlayed == k && Play()->RiddleOpen(); }, {&guest}, 8)) << k;
        Solve();
    }
    EXPECT_EQ(MultiplayerSession::GameResult, "Win");
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_close.php") == 1; }, {&guest}));
    EXPECT_EQ(server().Last("/pvp_close.php").fields, (Fields{{"playerid", "7"},
                                                             {"room", "room-77"},
                                                             {"winnerid", "7"},
                                                             {"gametype", "2"},
                                                             {"player1receive", "1"},
                                                             {"player2receive", "1"},
                                                             {"riddleplayed", "4"}}));
    ASSERT_TRUE(InScene("PVPAFTERGAME", {&guest}));
    EXPECT_TRUE(Run([&] { return guest.peerLeft; }, {&guest}));  // the host left the match
    Advance(1.5);
    EXPECT_TRUE(Results()->Win);
    EXPECT_EQ(TextOf(Results()->WinResults_TEXT), "Вы отгадали серию загадок!\n\nВаш выигрыш: ");
}

// A winner report names its riddle: the guest's report for riddle 1 that reaches the host
// only once riddle 2 is open (a slow link) does not count for riddle 2.
TEST_F(NetworkDuelTest, ALateWinnerReportCountsOnlyForTheRiddleItNames) {
    HostFromLobby();
    vtest::RemotePeer guest(relay->port());
    GuestJoins(guest);
    ASSERT_TRUE(Run([] { return Play()->curRiddlePlayed == 1 && Play()->RiddleOpen(); }, {&guest}, 15));
    Solve();
    ASSERT_TRUE(Run([&] { return guest.RpcCount("ServerHandler", "RpcPlayerWinsQuestion") == 1; }, {&guest}));
    const auto& first = guest.LastRpc("ServerHandler", "RpcPlayerWinsQuestion")->args;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(std::get<uint32_t>(first[0]), 7u);
    EXPECT_EQ(std::get<uint32_t>(first[1]), 1u);
    ASSERT_TRUE(Run([] { return Play()->curRiddlePlayed == 2 && Play()->RiddleOpen(); }, {&guest}, 8));
    guest.SendCommand("ServerHandler", "CmdPlayerWinsQuestion", {uint32_t{55}, uint32_t{1}});
    guest.SendCommand("ServerHandler", "CmdPlayerWinsQuestion", {uint32_t{55}});  // names no riddle
    Run([] { return false; }, {&guest}, 0.3);
    EXPECT_EQ(Play()->Player2Wins, 0);
    EXPECT_TRUE(Play()->RiddleOpen());
    EXPECT_EQ(guest.RpcCount("ServerHandler", "RpcPlayerWinsQuestion"), 1);
    guest.SendCommand("ServerHandler", "CmdPlayerWinsQuestion", {uint32_t{55}, uint32_t{2}});
    ASSERT_TRUE(Run([&] { return guest.RpcCount("ServerHandler", "RpcPlayerWinsQuestion") == 2; }, {&guest}));
    EXPECT_EQ(Play()->Player2Wins, 1);
    EXPECT_EQ(std::get<uint32_t>(guest.LastRpc("ServerHandler", "RpcPlayerWinsQuestion")->args[1]), 2u);
}

TEST_F(NetworkDuelTest, GuestJoinsAQueuedDuelAndLosesToTheHostsReports) {
    vtest::RemotePeer host(relay->port());
    ASSERT_TRUE(host.Create("room-C"));
    host.StartHost();
    host.AnswerCommand("ServerHandler", "CmdPlayerNameSend", "RpcPlayerNameSend");
    host.AnswerCommand("ServerHandler", "CmdPlayerWinsQuestion", "RpcPlayerWinsQuestion");
    host.AnswerCommand("ServerHandler", "CmdMessageSent", "Rpcmessage");
    // Three queued duels, only the third has a live match: the first two are deleted.
    std::vector<std::string> f = {"NEW GAME FINDED", "3"};
    for (const char* room : {"room-A", "room-B", "room-C"})
        for (const auto& s : Queued(room, 3)) f.push_back(s);
    server().Reply("/pvp_find.php", Join(f));
    MultiplayerSession::PVPGameType = 2;  // the player asked for a contest; the queue's duel is joint

    DataHelper::CurrentScene = "Lobby";
    LoadScene("Lobby");
    ASSERT_TRUE(InScene("PVPRiddle", {&host}));
    EXPECT_EQ(server().Count("/pvp_delete.php"), 2);
    EXPECT_EQ(Field(server().requests()[server().requests().size() - 1], "room"), "room-B");
    EXPECT_EQ(server().Count("/pvp_find.php"), 1);  // the deletes' new searches wait for the join
    EXPECT_EQ(HostJoinGame::curGameRoom, "room-C");
    MultiplayerSession* rec = MultiplayerSession::Find();
    EXPECT_FALSE(MultiplayerSession::IMHOST);
    EXPECT_EQ(MultiplayerSession::PVPGameType, 3);
    EXPECT_EQ(rec->Player1id, 55);
    EXPECT_EQ(rec->Player1name, "Хозяин");
    EXPECT_EQ(rec->Player2id, 7);
    EXPECT_EQ(rec->TotalCost, 40);
    EXPECT_EQ(rec->Language, "RUSSIAN");
    EXPECT_EQ(rec->ListOfMultiRiddle[0].Question, "Загадка\nномер 1");
    EXPECT_EQ(rec->ListOfMultiRiddle[0].Cost, 0);

    // The game's data go to the host, and the host's come back: the duel starts.
    ASSERT_TRUE(Run([&] { return host.CommandCount("ServerHandler", "CmdPlayerNameSend") == 1; }, {&host}));
    host.SendRpc(host.ownNetId(), "ServerHandler", "RpcPlayerNameSend",
                 {uint32_t{55}, uint32_t{9}, std::string("Хозяин"), 45.0f});
    ASSERT_TRUE(Run([] { return Play()->curRiddlePlayed == 1 && Play()->RiddleOpen(); }, {&host}, 15));
    EXPECT_FLOAT_EQ(rec->OpponentTimer, 45);
    EXPECT_EQ(TextOf(Play()->YourOpponentINFOScroll), "Ваш напарник:\nХозяин");
    // Greetings are computed on each device: the guest speaks with Player2's avatar.
    EXPECT_EQ(Room()->GetMessageByNum(1, true), "Ты мне не ровня!");

    // The guest solves riddle 1: its report goes to the host, which answers to both.
    Solve();
    ASSERT_TRUE(Run([&] { return host.CommandCount("ServerHandler", "CmdPlayerWinsQuestion") == 1; }, {&host}));
    ASSERT_TRUE(Run([] { return Play()->curRiddlePlayed == 1 && !Play()->RiddleOpen(); }, {&host}));
    EXPECT_TRUE(Played("Lamp1", "LampStart"));
    // Riddle 2: the host says nobody solved it; a joint duel is lost at once.
    ASSERT_TRUE(Run([] { return Play()->curRiddlePlayed == 2 && Play()->RiddleOpen(); }, {&host}, 8));
    // A report for riddle 1 that comes this late does not count for riddle 2.
    host.SendRpc(host.ownNetId(), "ServerHandler", "RpcPlayerWinsQuestion", {uint32_t{55}, uint32_t{1}});
    Run([] { return false; }, {&host}, 0.3);
    EXPECT_TRUE(Play()->RiddleOpen());
    EXPECT_FALSE(Played("Lamp2", "LampStart"));
    host.SendRpc(host.ownNetId(), "ServerHandler", "RpcPlayerWinsQuestion", {uint32_t{0}, uint32_t{2}});
    ASSERT_TRUE(Run([] { return MultiplayerSession::GameResult == "Lose"; }, {&host}));
    // The guest sends no close: it leaves, and the results follow.
    ASSERT_TRUE(InScene("PVPAFTERGAME", {&host}));
    EXPECT_EQ(server().Count("/pvp_close.php"), 0);
    // Its results count the duel: the exit check that follows hears the game had ended.
    EXPECT_EQ(engine::Prefs::GetInt("SessionWinned", 0), 1);
    Advance(1.5);
    EXPECT_TRUE(Results()->Lose);
}

// The host's report for riddle 1 reaches the guest before the guest's own first riddle is
// up: riddle 1 is set up at once and decided, and riddle 2 follows 3 s later, not earlier.
TEST_F(NetworkDuelTest, AHostsFirstReportBeforeTheGuestsFirstRiddleLeavesOneRiddleTimer) {
    vtest::RemotePeer host(relay->port());
    ASSERT_TRUE(host.Create("room-C"));
    host.StartHost();
    server().Reply("/pvp_find.php", Found({Queued("room-C")}));
    DataHelper::CurrentScene = "Lobby";
    LoadScene("Lobby");
    ASSERT_TRUE(InScene("PVPRiddle", {&host}));
    ASSERT_TRUE(Run([&] { return host.CommandCount("ServerHandler", "CmdPlayerNameSend") == 1; }, {&host}));
    host.SendRpc(host.ownNetId(), "ServerHandler", "RpcPlayerNameSend",
                 {uint32_t{55}, uint32_t{9}, std::string("Хозяин"), 45.0f});
    ASSERT_TRUE(Run([] { return MultiplayerSession::Find()->Opponentid == 55; }, {&host}));
    Advance(7.5);  // the guest's first riddle is due in half a second
    ASSERT_EQ(Play()->curRiddlePlayed, 0);
    host.SendRpc(host.ownNetId(), "ServerHandler", "RpcPlayerWinsQuestion", {uint32_t{55}, uint32_t{1}});
    ASSERT_TRUE(Run([] { return Play()->curRiddlePlayed == 1 && !Play()->RiddleOpen(); }, {&host}));
    EXPECT_EQ(Play()->Player1Wins, 1);
    for (int i = 0; i < 14; ++i) {  // 2.8 s
        Advance(0.2);
        ASSERT_EQ(Play()->curRiddlePlayed, 1) << "riddle 2 came " << 0.2 * (i + 1) << " s after the result";
    }
    Advance(0.4);
    EXPECT_EQ(Play()->curRiddlePlayed, 2);
    EXPECT_TRUE(Play()->RiddleOpen());
    Advance(6);  // past the first riddle's own timer: still riddle 2
    EXPECT_EQ(Play()->curRiddlePlayed, 2);
    EXPECT_TRUE(Play()->RiddleOpen());
}

// The guest's player data are taken once per duel: a second set neither restarts the
// host's duel nor changes who the opponent is, and the winner closed with is a player of the room.
TEST_F(NetworkDuelTest, TheGuestsDataAreTakenOncePerDuel) {
    HostFromLobby();
    vtest::RemotePeer guest(relay->port());
    GuestJoins(guest);
    for (int k = 1; k <= 2; ++k) {
        ASSERT_TRUE(Run([k] { return Play()->curRiddlePlayed == k && Play()->RiddleOpen(); }, {&guest}, 15)) << k;
        Solve();
    }
    ASSERT_EQ(Play()->Player1Wins, 2);
    guest.SendCommand("ServerHandler", "CmdPlayerNameSend", {uint32_t{4242}, uint32_t{1}, std::string("Чужой"), 40.0f});
    Run([] { return false; }, {&guest}, 0.3);
    MultiplayerSession* rec = MultiplayerSession::Find();
    EXPECT_EQ(rec->Player2id, 55);
    EXPECT_EQ(rec->Opponentid, 55);
    EXPECT_EQ(rec->Opponentname, "Гость");
    EXPECT_EQ(Play()->Player1Wins, 2);
    EXPECT_GE(Play()->curRiddlePlayed, 2) << "the duel went on, it did not start again";
    EXPECT_EQ(guest.RpcCount("ServerHandler", "RpcPlayerNameSend"), 2) << "the host's data and the guest's first";
    // The guest surrenders by its reports: riddles 3 to 5 to the guest, 4242 claimed for one.
    for (int k = 3; k <= 5; ++k) {
        ASSERT_TRUE(Run([k] { return Play()->curRiddlePlayed == k && Play()->RiddleOpen(); }, {&guest}, 8)) << k;
        guest.SendCommand("ServerHandler", "CmdPlayerWinsQuestion", {uint32_t{4242}, static_cast<uint32_t>(k)});
        guest.SendCommand("ServerHandler", "CmdPlayerWinsQuestion", {uint32_t{55}, static_cast<uint32_t>(k)});
        ASSERT_TRUE(Run([k] { return Play()->Player2Wins == k - 2; }, {&guest}, 3)) << k;
    }
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_close.php") == 1; }, {&guest}));
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "55");
    EXPECT_EQ(MultiplayerSession::GameResult, "Lose");
}

// The host bounds the guest's clock to the duel's own: 30 s up to the longest answer time
// of the perk table (its top level, + 30, + 6 for the two achievements).
TEST_F(NetworkDuelTest, TheHostBoundsTheGuestsClock) {
    HostFromLobby();
    vtest::RemotePeer guest(relay->port());
    GuestJoins(guest, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(MultiplayerSession::Find()->OpponentTimer, 30);
    EXPECT_FLOAT_EQ(std::get<float>(guest.LastRpc("ServerHandler", "RpcPlayerNameSend")->args[3]), 30);
    ASSERT_TRUE(Run([] { return Play()->curRiddlePlayed == 1 && Play()->RiddleOpen(); }, {&guest}, 15));
    EXPECT_FLOAT_EQ(Play()->TimeAtStart, 60);
    Advance(3);
    EXPECT_TRUE(Play()->RiddleOpen()) << "the riddle did not expire at once";

    DataHelper::MaxLevelTimeToAnswer = 10;
    const struct {
        float sent, taken;
    } cases[] = {{-5, 30}, {0, 30}, {12, 30}, {30, 30}, {40.5f, 40.5f}, {46, 46}, {47, 46}, {1e9f, 46},
                 {std::numeric_limits<float>::infinity(), 46}, {-std::numeric_limits<float>::infinity(), 30}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(PvPController::BoundClock(c.sent), c.taken) << c.sent;
}

// In the waiting room nobody is there to talk to: the chat opens once the opponent and
// the phrases are known.
TEST_F(NetworkDuelTest, TheChatWaitsForTheOpponent) {
    HostFromLobby();
    Advance(1);
    Room()->TurnMessagePanel();
    Frame();
    EXPECT_FALSE(Room()->MessagePanelOn);
    EXPECT_FALSE(Shown(Room()->MessagePanel));
    EXPECT_FALSE(engine::Find("ChatButton")->GetComponent<engine::Button>()->interactable);
    vtest::RemotePeer guest(relay->port());
    GuestJoins(guest);
    Room()->TurnMessagePanel();
    Frame();
    EXPECT_TRUE(Room()->MessagePanelOn);
    EXPECT_TRUE(engine::Find("ChatButton")->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(Room()->SayToOpponent->text, "Сказать Гость");
    EXPECT_EQ(Room()->MyMessageText7->text, "Привет!");
}

TEST_F(NetworkDuelTest, OpponentWhoLeavesGivesTheWinWithOnlyThisPlayerPaid) {
    HostFromLobby();
    {
        vtest::RemotePeer guest(relay->port());
        GuestJoins(guest);
        guest.Disconnect();
    }
    ASSERT_TRUE(Run([] { return MultiplayerSession::WinReason == "OPPONENTLEFT"; }, {}, 15));
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_close.php") == 1; }));
    const auto close = server().Last("/pvp_close.php");
    EXPECT_EQ(Field(close, "winnerid"), "7");
    EXPECT_EQ(Field(close, "player1receive"), "1");
    EXPECT_EQ(Field(close, "player2receive"), "0");
    ASSERT_TRUE(InScene("PVPAFTERGAME"));
    Advance(1.5);
    EXPECT_EQ(TextOf(Results()->WinResults_TEXT), "Ваш соперник сдался!\n\nВаш выигрыш: ");
}

// The relay link of this device goes (the relay stops mid-duel): that is no win over the
// opponent but a technical close, and the player hears why.
TEST_F(NetworkDuelTest, LosingTheRelayOneselfIsATechnicalCloseNotTheOpponentLeaving) {
    config().Set("relay", "timeout", "1");
    DataHelper::BoostersUpdated = true;  // the menu asks for nothing that could take the message panel
    HostFromLobby();
    vtest::RemotePeer guest(relay->port());
    GuestJoins(guest);
    relay->Stop();
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_tech_close.php") == 1; }, {}, 10));
    EXPECT_EQ(server().Last("/pvp_tech_close.php").fields,
              (Fields{{"room", "room-77"}, {"player1", "7"}, {"hash", DataHelper::RequestHash("7k3y")}}));
    ASSERT_TRUE(InScene("Main", {}, 10));
    Advance(0.5);
    EXPECT_EQ(server().Count("/pvp_close.php"), 0);
    EXPECT_NE(MultiplayerSession::WinReason, "OPPONENTLEFT");
    EXPECT_NE(MultiplayerSession::GameResult, "Win");
    Buttons* hub = Canvas()->GetComponent<Buttons>();
    EXPECT_TRUE(hub->ErrorDescrSwitchedON);
    EXPECT_EQ(hub->ErrorMessageText->text,
              "Связь с сервером дуэлей потеряна!\nДуэль закрыта без результата.");
    EXPECT_FALSE(engine::net::NetworkManager::singleton()->isNetworkActive());
}

// A host whose match is listed but whose game never answers: after the wait the guest
// goes back to the main menu with a message, and its side of the match stops.
TEST_F(NetworkDuelTest, AHostThatNeverWelcomesSendsTheGuestBackToTheMenu) {
    MultiplayerSession::SecAwait = 2;
    DataHelper::BoostersUpdated = true;
    vtest::RemotePeer host(relay->port());
    ASSERT_TRUE(host.Create("room-C"));  // and no more: its game is gone
    server().Reply("/pvp_find.php", Found({Queued("room-C")}));
    DataHelper::CurrentScene = "Lobby";
    LoadScene("Lobby");
    ASSERT_TRUE(InScene("PVPRiddle", {&host}));
    EXPECT_FALSE(MultiplayerSession::IMHOST);
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_update_bot.php") == 1; }, {&host}, 8));
    ASSERT_TRUE(InScene("Main", {&host}, 5));
    Advance(0.5);
    Buttons* hub = Canvas()->GetComponent<Buttons>();
    EXPECT_TRUE(hub->ErrorDescrSwitchedON);
    EXPECT_EQ(hub->ErrorMessageText->text, "Не удалось связаться с соперником!\nПопробуйте начать дуэль ещё раз.");
    EXPECT_FALSE(engine::net::NetworkManager::singleton()->isNetworkActive());
    EXPECT_FALSE(MultiplayerSession::botGame);
    EXPECT_TRUE(Run([&] { return host.peerLeft; }, {&host}));  // the guest left the match
}

TEST_F(NetworkDuelTest, BackKeyOpensTheExitPanelOnlyOnceTheDataWereSent) {
    HostFromLobby();
    vtest::RemotePeer guest(relay->port());
    Room()->TurnExitPanel();
    EXPECT_FALSE(Room()->ExitPanelPanelOn);
    GuestJoins(guest);
    Room()->TurnExitPanel();
    EXPECT_TRUE(Room()->ExitPanelPanelOn);
    Room()->ImExit();
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_close.php") == 1; }, {&guest}));
    EXPECT_EQ(Field(server().Last("/pvp_close.php"), "winnerid"), "55");
    ASSERT_TRUE(InScene("PVPAFTERGAME", {&guest}));
}

TEST_F(NetworkDuelTest, FriendWhoDeclinesEndsTheDuelWithATechnicalClose) {
    DataHelper::FriendID = 31;
    int polls = 0;
    server().On("/pvp_decline_check.php", [&polls](const engine::web::Request&) {
        ++polls;
        return vtest::FakeReply::Text(polls < 3 ? "WAIT" : "DECLINED").After(polls == 1 ? 4.0 : 0.0);
    });
    HostFromLobby();
    EXPECT_EQ(server().Last("/pvp_create.php").fields.back(), (std::pair<std::string, std::string>{"friendid", "31"}));
    EXPECT_TRUE(Room()->DeclineCheck);
    EXPECT_TRUE(Room()->Friend_Wait_ON);
    ASSERT_TRUE(Run([&] { return polls == 1; }));
    const auto poll = server().Last("/pvp_decline_check.php");
    EXPECT_EQ(poll.fields, (Fields{{"room", "room-77"}, {"player1", "7"}, {"hash", DataHelper::RequestHash("7k3y")}}));
    // The first answer takes 4 s: the poll of 3 s later does not go out meanwhile.
    Advance(3.5);
    EXPECT_EQ(server().Count("/pvp_decline_check.php"), 1);
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_tech_close.php") == 1; }, {}, 15));
    EXPECT_EQ(server().Last("/pvp_tech_close.php").fields,
              (Fields{{"room", "room-77"}, {"player1", "7"}, {"hash", DataHelper::RequestHash("7k3y")}}));
    EXPECT_TRUE(MultiplayerSession::techExit);
    EXPECT_EQ(DataHelper::FriendID, 0);
    EXPECT_FALSE(DataHelper::NeedToCheckExit);
    ASSERT_TRUE(InScene("Main", {}, 10));
    EXPECT_FALSE(MultiplayerSession::techExit);
    EXPECT_EQ(server().Count("/pvp_find_bot.php"), 0);
}

TEST_F(NetworkDuelTest, StartAnsweredBotGameStartedTurnsTheDuelIntoABotDuel) {
    server().Reply("/pvp_update.php", "BotGame started");
    HostFromLobby();
    vtest::RemotePeer guest(relay->port());
    std::vector<wire::ListedMatch> open;
    ASSERT_TRUE(Run([&] { open = guest.List("room-77"); return !open.empty(); }, {&guest}));
    ASSERT_TRUE(guest.Join(open[0].networkId));
    guest.StartClient();
    ASSERT_TRUE(InScene("PVPAFTERGAME", {&guest}));
    ASSERT_TRUE(InScene("PVPRiddle", {&guest}));
    EXPECT_TRUE(Room()->BotGameStarted);
    EXPECT_EQ(MultiplayerSession::Find()->Opponentid, 501);
}

TEST_F(NetworkDuelTest, LobbyDeletesStaleQueueEntriesAndSearchesAgain) {
    int finds = 0;
    server().On("/pvp_find.php", [&finds](const engine::web::Request&) {
        ++finds;
        if (finds == 1) {
            std::vector<std::string> f = {"GAME FINDED", "2"};
            for (const char* room : {"old-1", "old-2"}) {
                f.push_back(room);
                for (int i = 0; i < 48; ++i) f.push_back("x");
            }
            return vtest::FakeReply::Text(Join(f));
        }
        return vtest::FakeReply::Text("NOTHING");
    });
    DataHelper::CurrentScene = "Lobby";
    LoadScene("Lobby");
    ASSERT_TRUE(InScene("PVPRiddle"));
    ASSERT_GE(server().Count("/pvp_delete.php"), 2);
    int deletes = 0;
    for (const auto& r : server().requests())
        if (r.url.find("/pvp_delete.php") != std::string::npos) {
            EXPECT_EQ(Field(r, "anywaydel"), "1");
            EXPECT_EQ(Field(r, "room"), deletes == 0 ? "old-1" : "old-2");
            ++deletes;
        }
    EXPECT_GE(finds, 2);
    EXPECT_EQ(server().Count("/pvp_create.php"), 1);
}

TEST_F(NetworkDuelTest, CreateWithoutARoomReturnsToTheMenuWithAMessage) {
    server().Reply("/pvp_create.php", Created("", "12.5"));
    DataHelper::CurrentScene = "Lobby";
    LoadScene("Lobby");
    ASSERT_TRUE(InScene("Main"));
    EXPECT_FALSE(Canvas()->GetComponent<HostJoinGame>());
    EXPECT_EQ(DataHelper::ShowErrorAtMain.rfind("Возникла ошибка при получении загадки!", 0), 0u);
}

TEST_F(NetworkDuelTest, NoRiddlesForTheFiltersTellsTheMainMenu) {
    server().Reply("/pvp_create.php", "NO RIDDLES");
    DataHelper::CurrentScene = "Lobby";
    LoadScene("Lobby");
    ASSERT_TRUE(Run([] { return MultiplayerSession::NoGamesFound; }));
    EXPECT_TRUE(log().Contains("Загадки не найдены!"));
    ASSERT_TRUE(InScene("Main"));
}

TEST_F(NetworkDuelTest, StopWaitingForAFriendClosesTheRoomAndAFailedCloseKeepsTheExitCheck) {
    DataHelper::FriendID = 31;
    server().Fail("/pvp_tech_close.php");
    DataHelper::NeedToCheckExit = true;  // an unconfirmed game of this run
    HostFromLobby();
    ASSERT_TRUE(Shown(Room()->Friend_Wait_Cancel));
    engine::ui::Click(Room()->Friend_Wait_Cancel.get());
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_tech_close.php") == 1; }));
    // The server did not get the close: the next search's exit check settles the duel.
    EXPECT_TRUE(DataHelper::NeedToCheckExit);
    ASSERT_TRUE(InScene("Main", {}, 10));
}

TEST_F(NetworkDuelTest, AFriendDuelAlreadyGoneLeavesWithoutATechnicalClose) {
    DataHelper::FriendID = 31;
    server().Reply("/pvp_decline_check.php", "DECLINEDDELETED");
    HostFromLobby();
    ASSERT_TRUE(InScene("Main", {}, 10));
    EXPECT_EQ(server().Count("/pvp_tech_close.php"), 0);
    EXPECT_FALSE(DataHelper::NeedToCheckExit);
}

TEST_F(NetworkDuelTest, QueueSearchWithoutTheServerShowsTheMessageAndStays) {
    server().Fail("/pvp_find.php");
    DataHelper::FriendID = 31;
    DataHelper::CurrentScene = "Lobby";
    LoadScene("Lobby");
    ASSERT_TRUE(Run([&] { return server().Count("/pvp_find.php") == 1; }));
    Advance(0.2);
    Buttons* hub = Canvas()->GetComponent<Buttons>();
    EXPECT_TRUE(hub->ErrorDescrSwitchedON);
    EXPECT_EQ(hub->ErrorMessageText->text, "Возникла ошибка при получении загадки! \n Возможно вы не в сети!");
    EXPECT_EQ(DataHelper::FriendID, 0);
    EXPECT_EQ(server().Count("/pvp_create.php"), 0);
    EXPECT_FALSE(Canvas()->GetComponent<HostJoinGame>()->CoroutineStarted);
}

}  // namespace
}  // namespace dueltest
