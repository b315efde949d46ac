// A seat that a relay answer takes for nobody goes back to the relay: the caller was gone
// when the answer came, or the request had already failed at its time limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/Network.h"
#include "tests/support/Harness.h"
#include "tests/support/NetFixture.h"

namespace {

namespace net = engine::net;

// The caller of a matchmaker call.
class Caller : public engine::Component {};

class SeatTest : public vtest::GameTest {
protected:
    vtest::RelayProcess relay;
    net::NetworkManager* nm = nullptr;

    SeatTest() {
        nm = eng().CreateObject("NetworkManager")->AddComponent<net::NetworkManager>();
        nm->relayPort = relay.port();
        nm->StartMatchMaker();
    }
    bool Run(const std::function<bool()>& pred, std::initializer_list<vtest::RemotePeer*> peers = {}) {
        return vtest::RunUntil(*this, pred, 5, peers);
    }
    // Creates `name` and says whether the relay gave the seat.
    bool Create(const std::string& name) {
        bool done = false, ok = false;
        nm->CreateMatch(name, 2, [&](bool s, const std::string&, const net::MatchInfo&) { done = true, ok = s; });
        return Run([&] { return done; }) && ok;
    }
};

TEST_F(SeatTest, AnAnswerForAGoneCallerGivesTheSeatBack) {
    ASSERT_NE(relay.port(), 0);
    vtest::RemotePeer watcher(relay.port());
    auto* lobby = engine::NewObject("Lobby")->AddComponent<Caller>();
    bool heard = false;
    nm->CreateMatch("room-1", 2, [&](bool, const std::string&, const net::MatchInfo&) { heard = true; }, lobby);
    engine::Destroy(lobby->gameObject());
    ASSERT_TRUE(Run([&] { return watcher.List("room-1").empty() && log().Contains("given back"); }, {&watcher}));
    EXPECT_FALSE(heard);
    EXPECT_TRUE(Create("room-2"));
}

TEST_F(SeatTest, AnAnswerAfterTheTimeLimitGivesTheSeatBack) {
    ASSERT_NE(relay.port(), 0);
    vtest::RemotePeer watcher(relay.port());
    // The link is up; then a limit no answer can meet.
    bool listed = false;
    nm->ListMatches(0, 10, "", [&](bool, const std::string&, const auto&) { listed = true; });
    ASSERT_TRUE(Run([&] { return listed; }));
    nm->relayTimeout = 1e-6;
    std::string failure;
    nm->CreateMatch("room-1", 2, [&](bool ok, const std::string& info, const net::MatchInfo&) {
        failure = ok ? "ok" : info;
    });
    nm->relayTimeout = 0;
    ASSERT_TRUE(Run([&] { return !failure.empty(); }));
    EXPECT_EQ(failure, "the relay did not answer in time");
    ASSERT_TRUE(Run([&] { return log().Contains("given back"); }, {&watcher}));
    ASSERT_TRUE(Run([&] { return watcher.List("room-1").empty(); }, {&watcher}));
    EXPECT_TRUE(Create("room-2"));
}

}  // namespace
