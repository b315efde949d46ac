// The multiplayer layer against the real relay on loopback, with a scripted second device.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/net/Network.h"
#include "engine/net/Protocol.h"
#include "tests/support/Harness.h"
#include "tests/support/NetFixture.h"

namespace {

namespace net = engine::net;
namespace wire = engine::net::wire;
using engine::GameObject;

// The arguments of one call, in the order in which they travel: whole number, float, text.
struct Echo {
    int n;
    float f;
    std::string text;
};

// The player object's behaviour: a command that the host answers with a remote call.
class TestPlayer : public net::NetworkBehaviour {
public:
    // The class name and the call names together identify a message: the scripted peers address
    // the same handlers as "TestPlayer" with "CmdEcho" or "RpcEcho". Changing a string here breaks
    // the match with them.
    TestPlayer() : NetworkBehaviour("TestPlayer") {
        RegisterCommand("CmdEcho", [this](const net::NetArgs& a) {
            // Records the call before answering, with the same three values, so a test can tell a
            // command that ran here from an answer that came in.
            commands.push_back({a.Int(0), a.Float(1), a.Text(2)});
            SendRpc("RpcEcho", {a.Int(0), a.Float(1), a.Text(2)});
        });
        RegisterRpc("RpcEcho", [this](const net::NetArgs& a) { rpcs.push_back({a.Int(0), a.Float(1), a.Text(2)}); });
    }
    // Stores the value seen during Awake, since a check made later could not tell whether it was
    // already known then.
    void Awake() override { localAtAwake = isLocalPlayer(); }
    // The list order must agree with the indices the handler reads: Int(0), Float(1), Text(2). On
    // the host the handler runs inside this call; on a client the command travels to the host.
    void CmdEcho(int n, float f, const std::string& t) { SendCommand("CmdEcho", {n, f, t}); }
    void RpcEcho(int n, float f, const std::string& t) { SendRpc("RpcEcho", {n, f, t}); }

    std::vector<Echo> commands;  // run here (the host)
    std::vector<Echo> rpcs;      // received here
    bool localAtAwake = false;
};

// Turns each callback into a line of text with the connection number, such as "server-connect 1",
// so that tests can look events up by exact string.
class TrackingManager : public net::NetworkManager {
public:
    void OnStartHost() override { events.push_back("start-host"); }
    void OnStartClient() override { events.push_back("start-client"); }
    void OnStopHost() override { events.push_back("stop-host"); }
    void OnStopClient() override { events.push_back("stop-client"); }
    void OnServerConnect(int c) override { events.push_back("server-connect " + std::to_string(c)); }
    void OnServerDisconnect(int c) override { events.push_back("server-disconnect " + std::to_string(c)); }
    void OnClientConnect(int c) override { events.push_back("client-connect " + std::to_string(c)); }
    void OnClientDisconnect(int c) override { events.push_back("client-disconnect " + std::to_string(c)); }
    std::vector<std::string> events;
};

class NetTest : public vtest::GameTest {
protected:
    // The names registered here are the ones set on the manager below: it loads the two scenes by
    // name and makes player objects from the template. Both have to be in place before a match
    // starts.
    NetTest() {
        engine::Scenes::Register("NetOnline", [] { engine::NewObject("Room"); });
        engine::Scenes::Register("NetOffline", [] { engine::NewObject("Results"); });
        engine::Templates::Register("NetPlayer", [](GameObject* parent) {
            auto* o = engine::NewObject("NetPlayer", parent);
            o->AddComponent<TestPlayer>();
            return o;
        });
        nm = eng().CreateObject("NetworkManager")->AddComponent<TrackingManager>();
        nm->onlineScene = "NetOnline";
        nm->offlineScene = "NetOffline";
        nm->playerPrefab = {"NetPlayer"};
    }

    // Runs frames until the predicate holds and returns false if the limit of 5 runs out, so a
    // missing answer fails the test instead of blocking it. Scripted devices that take part are
    // passed along as peers.
    bool Run(const std::function<bool()>& pred, std::initializer_list<vtest::RemotePeer*> peers = {}) {
        return vtest::RunUntil(*this, pred, 5, peers);
    }
    // Finds the first player object whose isLocalPlayer matches, or nullptr. With one object per
    // connection there is at most one local player, and in a match of two at most one other.
    TestPlayer* Player(bool local) {
        for (auto* p : engine::FindObjectsOfType<TestPlayer>())
            if (p->isLocalPlayer() == local) return p;
        return nullptr;
    }
    // Events pile up for the whole test and are not cleared, so a true result says that the event
    // has happened at some time, not that it was the latest.
    bool Has(const std::string& event) const {
        return std::find(nm->events.begin(), nm->events.end(), event) != nm->events.end();
    }

    // The engine owns the component. The plain pointer stays usable through scene changes because
    // the manager is kept across loads.
    TrackingManager* nm = nullptr;
};

TEST_F(NetTest, TheGameHostsAMatchThatTheOtherDeviceJoins) {
    vtest::RelayProcess relay;
    config().Set("relay", "port", std::to_string(relay.port()));  // read like every other setting
    nm->StartMatchMaker();
    EXPECT_TRUE(nm->matchMakerRunning());

    bool answered = false;
    net::MatchInfo created;
    nm->CreateMatch("room-1", 2, [&](bool ok, const std::string& info, const net::MatchInfo& m) {
        answered = true;
        EXPECT_TRUE(ok) << info;
        created = m;
    });
    EXPECT_FALSE(answered) << "answers come in a later frame, never inside the call";
    ASSERT_TRUE(Run([&] { return answered; }));
    ASSERT_TRUE(created.valid());
    // The creator has seat 0 and the joining device seat 1. The player objects' connection ids
    // follow the same numbers.
    EXPECT_EQ(created.seat, 0);

    vtest::RemotePeer guest(relay.port());
    auto listed = guest.List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "room-1");
    ASSERT_TRUE(guest.Join(listed[0].networkId));

    EXPECT_TRUE(nm->Listen(created, 9000));
    ASSERT_TRUE(nm->StartHost(created));
    EXPECT_TRUE(nm->isNetworkActive());
    EXPECT_TRUE(nm->isHost());
    // StartHost returns before the online scene is loaded and the player object made, so both
    // conditions are waited for. Looking for the player any earlier could find nothing.
    ASSERT_TRUE(Run([&] { return eng().sceneName() == "NetOnline" && nm->numPlayers() == 1; }, {&guest}));
    TestPlayer* own = Player(true);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->localAtAwake) << "the object knows it is the local player when it wakes";
    EXPECT_TRUE(own->isServer());
    EXPECT_EQ(own->connectionId(), 0);
    // The object is named after its template with "(Clone)" added.
    EXPECT_EQ(own->gameObject()->name, "NetPlayer(Clone)");
    EXPECT_TRUE(Has("start-host"));
    EXPECT_TRUE(Has("server-connect 0"));

    // The host's own command runs at once, and so does its remote call.
    own->CmdEcho(5, 1.5f, "ёж");
    ASSERT_EQ(own->commands.size(), 1u);
    ASSERT_EQ(own->rpcs.size(), 1u);
    EXPECT_EQ(own->rpcs[0].text, "ёж");

    // The client comes in: its player object appears here, both appear there.
    guest.StartClient();
    // Three things have to come together: the guest is let in, it has been told of both objects,
    // and the host has made the second player.
    ASSERT_TRUE(Run([&] { return guest.welcomed && guest.spawned.size() == 2 && nm->numPlayers() == 2; }, {&guest}));
    EXPECT_TRUE(Has("server-connect 1"));
    TestPlayer* theirs = Player(false);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->connectionId(), 1);
    // The guest's table leads from an object's net id to the connection that owns it, so its own
    // object gives 1.
    EXPECT_EQ(guest.spawned[guest.ownNetId()], 1u);
    EXPECT_EQ(guest.gameNetId(), own->netId());

    // A command from the client runs on the host, whose remote call reaches both devices.
    guest.SendCommand("TestPlayer", "CmdEcho", {uint32_t{7}, 2.25f, std::string("Игрок")});
    ASSERT_TRUE(Run([&] { return guest.RpcCount("TestPlayer", "RpcEcho") == 1; }, {&guest}));
    // The command runs on the host's copy of the client's player, not on the host's own object.
    // That copy also receives the remote call it sends, so both lists get one entry.
    ASSERT_EQ(theirs->commands.size(), 1u);
    ASSERT_EQ(theirs->rpcs.size(), 1u);
    EXPECT_EQ(theirs->rpcs[0].n, 7);
    EXPECT_EQ(theirs->rpcs[0].f, 2.25f);
    EXPECT_EQ(theirs->rpcs[0].text, "Игрок");
    auto* call = guest.LastRpc("TestPlayer", "RpcEcho");
    EXPECT_EQ(call->netId, guest.ownNetId());
    EXPECT_EQ(std::get<std::string>(call->args[2]), "Игрок");

    // The host's remote call on its own object reaches the client; a negative whole number
    // travels as its 32 bits.
    own->RpcEcho(-3, 0.5f, "");
    ASSERT_TRUE(Run([&] { return guest.RpcCount("TestPlayer", "RpcEcho") == 2; }, {&guest}));
    // -3 is sent as 4294967293, and the cast back to int gives -3 again.
    EXPECT_EQ(static_cast<int>(std::get<uint32_t>(guest.LastRpc("TestPlayer", "RpcEcho")->args[0])), -3);

    // A command on an object the client does not own is refused.
    wire::CommandMsg forged;
    // The message is put together by hand so that it can name the host's object, while it still
    // comes from the client's connection.
    forged.netId = own->netId();
    forged.messageId = wire::MessageId("TestPlayer", "CmdEcho");
    forged.args = {uint32_t{1}, 1.0f, std::string("forged")};
    guest.Forward(forged);
    ASSERT_TRUE(Run([&] { return log().Contains("does not own"); }, {&guest}));
    // Still just the host's own call from before: the refused command did not reach the handler.
    EXPECT_EQ(own->commands.size(), 1u);

    // The client's connection ends: its object goes, the host's stays.
    guest.Disconnect();
    ASSERT_TRUE(Run([&] { return nm->numPlayers() == 1 && Has("server-disconnect 1"); }));
    EXPECT_EQ(Player(false), nullptr);
    EXPECT_EQ(Player(true), own);

    nm->StopHost();
    // The network is down as soon as StopHost returns, but the change to the offline scene needs
    // frames.
    EXPECT_FALSE(nm->isNetworkActive());
    ASSERT_TRUE(Run([&] { return eng().sceneName() == "NetOffline"; }));
    EXPECT_EQ(nm->numPlayers(), 0);
    EXPECT_EQ(engine::FindObjectsOfType<TestPlayer>().size(), 0u);
    EXPECT_TRUE(Has("stop-host"));
    EXPECT_TRUE(engine::Find("NetworkManager")) << "the manager is kept across loads";
}

TEST_F(NetTest, TheGameJoinsTheOtherDevicesMatchAsClient) {
    vtest::RelayProcess relay;
    nm->relayPort = relay.port();
    vtest::RemotePeer host(relay.port());
    ASSERT_TRUE(host.Create("Комната 2"));
    host.StartHost();
    // Scripts the host's side: a CmdEcho that arrives is answered with an RpcEcho. The client's
    // round trip below depends on it.
    host.AnswerCommand("TestPlayer", "CmdEcho", "RpcEcho");

    nm->StartMatchMaker();
    std::vector<net::MatchInfoSnapshot> matches;
    bool listedOk = false;
    nm->ListMatches(0, 10, "", [&](bool ok, const std::string&, const std::vector<net::MatchInfoSnapshot>& m) {
        listedOk = ok;
        matches = m;
    });
    // listedOk takes the value of ok, so a failed answer leaves it false and the wait runs out.
    ASSERT_TRUE(Run([&] { return listedOk; }, {&host}));
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].name, "Комната 2");
    EXPECT_EQ(matches[0].maxSize, 2);

    net::MatchInfo joined;
    bool joinAnswered = false;
    nm->JoinMatch(matches[0].networkId, [&](bool ok, const std::string& info, const net::MatchInfo& m) {
        joinAnswered = true;
        EXPECT_TRUE(ok) << info;
        joined = m;
    });
    ASSERT_TRUE(Run([&] { return joinAnswered && host.peerJoined; }, {&host}));
    EXPECT_EQ(joined.seat, 1);
    // A refused StartHost must leave the manager free to start as a client with the same match,
    // which the next call does.
    EXPECT_FALSE(nm->StartHost(joined)) << "the joiner's seat cannot host";
    ASSERT_TRUE(nm->StartClient(joined));
    EXPECT_FALSE(nm->isHost());

    ASSERT_TRUE(Run([&] { return nm->numPlayers() == 2 && eng().sceneName() == "NetOnline"; }, {&host}));
    EXPECT_TRUE(host.helloSeen);
    // The number is this device's own connection, 1, not the host's.
    EXPECT_TRUE(Has("client-connect 1"));
    TestPlayer* own = Player(true);
    TestPlayer* theirs = Player(false);
    ASSERT_TRUE(own && theirs);
    EXPECT_EQ(own->connectionId(), 1);
    EXPECT_FALSE(own->isServer());
    EXPECT_EQ(theirs->connectionId(), 0);

    // A second object for a connection that has one is refused.
    host.Forward(wire::Spawn{77, 1});
    host.Forward(wire::Spawn{78, 0});
    ASSERT_TRUE(Run([&] { return log().Contains("spawn from the host was refused"); }, {&host}));
    EXPECT_EQ(nm->numPlayers(), 2);

    // The client's command goes to the host and does not run here; the answer comes back.
    own->CmdEcho(4, 0.75f, "abc");
    // Checked before any frame runs. The echo then goes to the host's script and comes back as a
    // remote call on the same object.
    EXPECT_TRUE(own->commands.empty());
    ASSERT_TRUE(Run([&] { return own->rpcs.size() == 1; }, {&host}));
    EXPECT_EQ(host.CommandCount("TestPlayer", "CmdEcho"), 1);
    EXPECT_EQ(own->rpcs[0].f, 0.75f);

    // The host's remote call on its own object; a client cannot make one.
    host.SendRpc(host.ownNetId(), "TestPlayer", "RpcEcho", {uint32_t{9}, 1.0f, std::string("x")});
    // The host's own object is represented here by its copy, so the call arrives on theirs and not
    // on own.
    ASSERT_TRUE(Run([&] { return theirs->rpcs.size() == 1; }, {&host}));
    own->RpcEcho(1, 1.0f, "no");
    EXPECT_TRUE(log().Contains("only the host makes remote calls"));

    // Mistyped arguments end that call only; a malformed message is dropped.
    host.SendRpc(host.ownNetId(), "TestPlayer", "RpcEcho", {std::string("not a number")});
    // The outer Forward message is well formed, and only its content is not, so the fault comes to
    // light where the content is decoded.
    host.SendRaw(wire::Encode(wire::Forward{host.networkId(), 0, "\x63junk"}));
    host.SendRpc(host.ownNetId(), "TestPlayer", "RpcEcho", {uint32_t{10}, 2.0f, std::string("y")});
    // Two entries: the earlier "x" and this "y". Waiting for the call sent last shows that the
    // connection outlives the two bad messages, and the log checks rely on those having been
    // handled first.
    ASSERT_TRUE(Run([&] { return theirs->rpcs.size() == 2; }, {&host}));
    EXPECT_TRUE(log().ContainsError("remote call of TestPlayer failed"));
    EXPECT_TRUE(log().Contains("malformed message"));

    // The host drops out: its object goes; the game stays in its scene until it stops.
    ASSERT_TRUE(host.Drop());
    // Here the number in the event is that of the host, whose connection was lost.
    ASSERT_TRUE(Run([&] { return nm->numPlayers() == 1 && Has("client-disconnect 0"); }));
    EXPECT_EQ(eng().sceneName(), "NetOnline");
    EXPECT_EQ(Player(true), own);

    bool dropped = false;
    // Asked for while matchInfo still describes the match. StopHost follows at once, yet the
    // answer must still arrive in a later frame.
    nm->DropConnection(nm->matchInfo().networkId, nm->matchInfo().nodeId,
                       [&](bool, const std::string&) { dropped = true; });
    nm->StopHost();  // stops the client too
    ASSERT_TRUE(Run([&] { return dropped && eng().sceneName() == "NetOffline"; }));
    EXPECT_TRUE(Has("stop-client"));
}

TEST_F(NetTest, AnUnreachableRelayIsAFailureNeverAHang) {
    // A UDP socket that never answers stands where the relay should be.
    int sock = socket(AF_INET, SOCK_DGRAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one at bind. getsockname then reads
    // back which one it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A bound socket takes the packets in silence. Without it the system could report the port as
    // closed, and the time limit would not be what ends the requests.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    nm->relayPort = ntohs(addr.sin_port);
    // Short, so that three failed requests fit well within the limit of Run.
    nm->relayTimeout = 0.3;

    nm->StartMatchMaker();
    int failures = 0;
    std::string info;
    // Three requests are open at the same time and each has to get its own answer; !ok adds one
    // for each failure.
    nm->ListMatches(0, 10, "", [&](bool ok, const std::string& i, const auto&) { failures += !ok; info = i; });
    nm->CreateMatch("room", 2, [&](bool ok, const std::string&, const net::MatchInfo&) { failures += !ok; });
    nm->JoinMatch(12345, [&](bool ok, const std::string&, const net::MatchInfo&) { failures += !ok; });
    EXPECT_TRUE(Run([&] { return failures == 3; }));
    EXPECT_EQ(info, "the relay cannot be reached");
    close(sock);

    // A second try fails the same way, again within its time.
    bool failed = false;
    // The same matchmaker is used again without a restart, so a failure must not leave it stuck.
    nm->ListMatches(0, 10, "", [&](bool ok, const std::string&, const auto&) { failed = !ok; });
    EXPECT_TRUE(Run([&] { return failed; }));
}

TEST_F(NetTest, RefusalsAnswerInTheNextFrameAndGoneOwnersHearNothing) {
    std::vector<std::string> answers;
    nm->ListMatches(0, 10, "", [&](bool ok, const std::string& i, const auto&) {
        answers.push_back((ok ? "ok " : "failed ") + i);
    });
    // The matchmaker is not started here either, but the answer is about the name, so that is
    // checked first.
    nm->CreateMatch("", 2, [&](bool ok, const std::string& i, const net::MatchInfo&) {
        answers.push_back((ok ? "ok " : "failed ") + i);
    });
    EXPECT_TRUE(answers.empty());
    Frame();
    Frame();
    // Both refusals come in the order of the calls, and no relay is running in this test to give
    // them.
    EXPECT_EQ(answers, (std::vector<std::string>{"failed the matchmaker is not started", "failed a match needs a name"}));

    nm->StartMatchMaker();
    nm->relayPort = 1;  // nothing listens; the answer would be a failure
    nm->relayTimeout = 0.2;
    auto* lobby = engine::NewObject("Lobby")->AddComponent<TestPlayer>();
    bool heard = false;
    // The last argument ties the answer to an owner. Once the owner is destroyed the callback is
    // not called.
    nm->ListMatches(0, 10, "", [&](bool, const std::string&, const auto&) { heard = true; }, lobby);
    engine::Destroy(lobby->gameObject());
    // The predicate is never true, so frames run for the full 0.6, three times the relay timeout.
    // The failure would have come by then.
    vtest::RunUntil(*this, [] { return false; }, 0.6);
    EXPECT_FALSE(heard);

    // A second manager keeps the first.
    // Handles, not raw pointers: the removed managers are freed at the end of the frame.
    engine::Ref<net::NetworkManager> second =
        eng().CreateObject("NetworkManager")->AddComponent<net::NetworkManager>();
    EXPECT_EQ(net::NetworkManager::singleton(), nm);
    engine::Ref<engine::GameObject> canvas = engine::NewObject("Canvas");
    // With another component on the object, the removal can be told apart: the manager has to go
    // while the canvas stays.
    canvas->AddComponent<TestPlayer>();
    engine::Ref<net::NetworkManager> third = canvas->AddComponent<net::NetworkManager>();
    // Removal is completed at the end of the frame, after which the handles of removed objects
    // test as false.
    Frame();
    EXPECT_FALSE(second) << "the second manager is gone";
    EXPECT_FALSE(third) << "the third manager is gone";
    EXPECT_TRUE(canvas) << "only the manager goes from an object it shares";
    EXPECT_EQ(net::NetworkManager::singleton(), nm);
}

TEST_F(NetTest, AClientThatFallsSilentIsDroppedByTheRelayAndItsObjectGoes) {
    vtest::RelayProcess relay({/*seatTimeoutMs=*/400});
    nm->relayPort = relay.port();
    vtest::RemotePeer guest(relay.port());
    nm->StartMatchMaker();
    net::MatchInfo created;
    nm->CreateMatch("room", 2, [&](bool, const std::string&, const net::MatchInfo& m) { created = m; });
    ASSERT_TRUE(Run([&] { return created.valid(); }));
    ASSERT_TRUE(guest.Join(created.networkId));
    ASSERT_TRUE(nm->StartHost(created));
    guest.StartClient();
    ASSERT_TRUE(Run([&] { return nm->numPlayers() == 2; }, {&guest}));
    guest.GoSilent();
    ASSERT_TRUE(vtest::RunUntil(*this, [&] { return Has("server-disconnect 1"); }, 8));
    EXPECT_EQ(nm->numPlayers(), 1);
    EXPECT_TRUE(Player(true));
    EXPECT_FALSE(nm->relayLinkLost()) << "the relay told of the other seat: this device's own link is up";
}

TEST_F(NetTest, TheRelayGoingAwayEndsTheMatchOnTheDevice) {
    auto relay = std::make_unique<vtest::RelayProcess>();
    nm->relayPort = relay->port();
    nm->relayTimeout = 0.5;
    vtest::RemotePeer guest(relay->port());
    nm->StartMatchMaker();
    net::MatchInfo created;
    nm->CreateMatch("room", 2, [&](bool, const std::string&, const net::MatchInfo& m) { created = m; });
    ASSERT_TRUE(Run([&] { return created.valid(); }));
    ASSERT_TRUE(guest.Join(created.networkId));
    ASSERT_TRUE(nm->StartHost(created));
    guest.StartClient();
    ASSERT_TRUE(Run([&] { return nm->numPlayers() == 2; }, {&guest}));

    relay.reset();
    ASSERT_TRUE(Run([&] { return nm->numPlayers() == 1 && Has("server-disconnect 1"); }));
    EXPECT_TRUE(nm->isNetworkActive()) << "the game decides when to stop";
    EXPECT_TRUE(nm->relayLinkLost()) << "told apart from the other seat leaving";
    nm->StopHost();
    EXPECT_TRUE(Run([&] { return eng().sceneName() == "NetOffline"; }));
    EXPECT_FALSE(nm->relayLinkLost());
}

}  // namespace

namespace {

// The link's end says what happened: a relay that falls silent is a timeout, one that
// closes the connection (here: it held no seat for too long) is a close.
TEST_F(NetTest, TheLinksEndIsLoggedAsWhatHappened) {
    const struct {
        bool silent;
        const char* logged;
        const char* notLogged;
    } cases[] = {
        {true, "relay connection lost: the connection to the relay timed out", "closed"},
        {false, "relay connection lost: the relay closed the connection", "timed out"},
    };
    for (const auto& c : cases) {
        log().Clear();
        vtest::RelayProcess relay({10000, 0, {"--seatless-ms", c.silent ? "60000" : "300"}});
        nm->relayPort = relay.port();
        nm->relayTimeout = 0.5;
        nm->StartMatchMaker();
        bool listed = false;
        nm->ListMatches(0, 10, "", [&](bool ok, const std::string&, const auto&) { listed = ok; });
        ASSERT_TRUE(Run([&] { return listed; }));
        if (c.silent) relay.Pause();
        EXPECT_TRUE(Run([&] { return log().Contains("relay connection lost"); })) << c.logged;
        EXPECT_TRUE(log().Contains(c.logged)) << c.logged;
        EXPECT_FALSE(log().Contains(c.notLogged)) << c.logged;
    }
}

}  // namespace
