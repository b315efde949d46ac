// The duel relay: its packet format, its rules (in-process), and the real program on
// loopback UDP with scripted devices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/Protocol.h"
#include "tests/support/NetFixture.h"
#include "tools/relay/RelayCore.h"

namespace {

namespace wire = engine::net::wire;
using relay::RelayCore;

// ---------------------------------------------------------------- the format

TEST(RelayFormat, EveryMessageSurvivesTheWire) {
    // The samples include values that are easily damaged: Cyrillic text, a payload that starts
    // with a zero byte and so needs its length given, and a match id that does not fit in 32 bits.
    std::vector<wire::RelayMessage> all = {
        wire::ListRequest{7, 0, 10, "ко"},
        wire::CreateRequest{8, "Комната 1", 2},
        wire::JoinRequest{9, 0x123456789ABCull},
        wire::DropRequest{10, 42, 0xDEADBEEF},
        wire::Forward{42, 1, std::string("\0\1\2", 3)},
        wire::ListReply{7, true, "", {{"a", 1, 1, 2}, {"б", 2, 1, 2}}},
        wire::CreateReplyMsg{{8, true, "ok", 42, 5, 0, "Комната 1"}},
        wire::JoinReplyMsg{{9, false, "the match is closed", 0, 0, 0, ""}},
        wire::DropReply{10, true, ""},
        wire::Deliver{42, 0, "x"},
        wire::PeerJoined{42, 1},
        wire::PeerLeft{42, 0, wire::LeaveReason::TimedOut},
    };
    for (const auto& m : all) {
        auto bytes = wire::Encode(m);
        auto back = wire::DecodeRelay(bytes);
        ASSERT_TRUE(back) << "kind " << m.index();
        // The bytes are compared instead of the structs, so the message types need no equality
        // operator. It shows that decoding keeps everything that encoding wrote.
        EXPECT_EQ(wire::Encode(*back), bytes) << "kind " << m.index();
    }
    wire::RpcMsg rpc;
    rpc.netId = 3;
    rpc.messageId = wire::MessageId("ServerHandler", "RpcPlayerNameSend");
    // One argument of each of three types. 4000000000 is above the signed 32-bit range, and 37.5
    // is exact in binary, so the float can be compared with plain equality.
    rpc.args = {uint32_t{4000000000u}, 37.5f, std::string("Игрок")};
    auto back = wire::DecodeGame(wire::Encode(wire::GameMessage{rpc}));
    ASSERT_TRUE(back);
    auto& got = std::get<wire::RpcMsg>(*back);
    EXPECT_EQ(got.netId, 3u);
    EXPECT_EQ(std::get<uint32_t>(got.args[0]), 4000000000u);
    EXPECT_EQ(std::get<float>(got.args[1]), 37.5f);
    EXPECT_EQ(std::get<std::string>(got.args[2]), "Игрок");
}

TEST(RelayFormat, MalformedBytesAreRefused) {
    // Valid packets to start from. The cases below differ from them in one respect each, so a
    // refusal points to that one rule.
    std::string create = wire::Encode(wire::CreateRequest{1, "room", 2});
    std::string forward = wire::Encode(wire::Forward{5, 0, "abc"});
    std::string tooLongName = wire::Encode(wire::CreateRequest{1, std::string(wire::kMaxMatchName + 1, 'a'), 2});
    std::string bigPayload = wire::Encode(wire::Forward{5, 0, std::string(wire::kMaxPayload + 1, 'x')});
    std::string badSeat = forward;
    // Three header bytes (magic, version, kind) and eight of match id come first, which puts the
    // seat at index 11. Seats are 0 and 1, so 2 is out of range.
    badSeat[3 + 8] = 2;
    std::string lyingLength = forward;
    // Index 12, right after the seat, begins the payload's length. It claims 100 bytes where the
    // three of "abc" follow.
    lyingLength[3 + 8 + 1] = 100;  // the text claims more bytes than follow
    const std::vector<std::string> bad = {
        "",
        "V",
        std::string("V\x01", 2),
        std::string("X\x01\x01", 3),  // wrong magic
        std::string("V\x02\x01", 3),  // wrong version
        std::string("V\x01\x63", 3),  // unknown kind
        create.substr(0, create.size() - 1),
        create + "!",  // bytes left over
        tooLongName,
        bigPayload,
        badSeat,
        lyingLength,
        std::string(wire::kMaxPacket + 1, 'V'),
    };
    for (const auto& b : bad) EXPECT_FALSE(wire::DecodeRelay(b)) << "case of " << b.size() << " bytes";

    // Game messages have no magic or version and begin with the kind. Kind 5 goes on with two
    // four-byte numbers, an argument count, and a type byte before each value. The lengths are
    // given because the zero bytes would otherwise end the strings early. In the packed case five
    // bytes carry seven bits each, 35 in all, and every one is set.
    const std::vector<std::string> badGame = {
        "",
        std::string("\x09", 1),                               // unknown kind
        std::string("\x05\x01\x00\x00\x00\x02\x00\x00\x00\x01\x01\xFF\xFF\xFF\xFF\x7F", 16),  // packed > 32 bits
        std::string("\x05\x01\x00\x00\x00\x02\x00\x00\x00\x11", 10),  // 17 arguments
        std::string("\x05\x01\x00\x00\x00\x02\x00\x00\x00\x01\x09", 11),  // unknown argument type
        std::string("\x03\x01\x00\x00\x00", 5),  // a spawn cut short
        std::string("\x01\x00", 2),              // a hello with a tail
    };
    for (const auto& b : badGame) EXPECT_FALSE(wire::DecodeGame(b)) << "game case of " << b.size() << " bytes";
}

TEST(RelayFormat, MatchNamesMustBeCleanText) {
    // Text must be valid UTF-8 and free of control characters; letters beyond ASCII are fine.
    EXPECT_TRUE(wire::IsCleanText("Room 12"));
    EXPECT_TRUE(wire::IsCleanText("Комната-Ё"));
    EXPECT_FALSE(wire::IsCleanText("a\nb"));
    EXPECT_FALSE(wire::IsCleanText(std::string("a\0b", 3)));
    // C0 AF would spell a slash in two bytes where one is enough, and ED A0 80 is the surrogate
    // U+D800. D0 announces a second byte that never comes. C2 85 is well-formed, so it is refused
    // for being the control U+0085 and not for its encoding.
    EXPECT_FALSE(wire::IsCleanText("\xC0\xAF"));          // overlong
    EXPECT_FALSE(wire::IsCleanText("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(wire::IsCleanText("\xD0"));              // cut short
    EXPECT_FALSE(wire::IsCleanText("\xC2\x85"));          // a C1 control
}

// ---------------------------------------------------------------- the rules, in-process

// Three connections: 1 creates, 2 joins, 3 is a stranger.
class RelayRules : public ::testing::Test {
protected:
    RelayRules() : core(Config()) {
        for (relay::PeerId p : {1u, 2u, 3u}) core.OnConnect(p);
    }
    // A limit of three matches lets the tests fill the relay with few connections.
    static relay::Config Config() {
        relay::Config c;
        c.seed = 7;
        c.maxMatches = 3;
        return c;
    }
    // Takes everything the core has queued, so a second call returns just what was sent in
    // between. Packets that do not decode fail the test and are left out of the result.
    std::vector<std::pair<relay::PeerId, wire::RelayMessage>> Sent() {
        std::vector<std::pair<relay::PeerId, wire::RelayMessage>> out;
        for (auto& o : core.TakeOutgoing()) {
            auto m = wire::DecodeRelay(o.bytes);
            EXPECT_TRUE(m);
            if (m) out.emplace_back(o.to, *m);
        }
        return out;
    }
    // Requires that exactly one packet went out, to this peer and of this type, which also proves
    // that nobody else was told anything. On a mismatch it records a failure and returns an empty
    // T, so that std::get does not throw. The fatal ASSERT macros cannot be used in a function
    // that returns a value.
    template <class T>
    T Only(relay::PeerId to) {
        auto sent = Sent();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.size() != 1 || sent[0].first != to || !std::holds_alternative<T>(sent[0].second)) {
            ADD_FAILURE() << "unexpected reply";
            return T{};
        }
        return std::get<T>(sent[0].second);
    }
    // Sends a two-seat request and takes the single reply. Anything still queued from earlier
    // steps would make Only fail, so the queue must be drained first.
    wire::MatchReply Create(relay::PeerId p, const std::string& name) {
        core.OnPacket(p, wire::Encode(wire::CreateRequest{1, name, 2}));
        return Only<wire::CreateReplyMsg>(p);
    }
    RelayCore core;
};

// Follows one match through its whole life. The host takes seat 0 and the guest seat 1, and the
// match exists until both seats have been given up.
TEST_F(RelayRules, CreateListJoinForwardAndDrop) {
    auto created = Create(1, "room-1");
    ASSERT_TRUE(created.success);
    EXPECT_EQ(created.seat, 0);

    core.OnPacket(3, wire::Encode(wire::ListRequest{2, 0, 10, ""}));
    auto listed = Only<wire::ListReply>(3);
    ASSERT_EQ(listed.matches.size(), 1u);
    EXPECT_EQ(listed.matches[0].name, "room-1");
    EXPECT_EQ(listed.matches[0].networkId, created.networkId);

    core.OnPacket(2, wire::Encode(wire::JoinRequest{3, created.networkId}));
    auto sent = Sent();
    // One join sends two packets, in this order: the reply to the guest, then the notice to the
    // host.
    ASSERT_EQ(sent.size(), 2u);
    auto joined = std::get<wire::JoinReplyMsg>(sent[0].second);
    EXPECT_TRUE(joined.success);
    EXPECT_EQ(joined.seat, 1);
    EXPECT_EQ(sent[1].first, 1u);
    EXPECT_TRUE(std::holds_alternative<wire::PeerJoined>(sent[1].second));

    // A joined match is no longer offered, and a third device cannot take a seat.
    core.OnPacket(3, wire::Encode(wire::ListRequest{4, 0, 10, ""}));
    EXPECT_TRUE(Only<wire::ListReply>(3).matches.empty());
    core.OnPacket(3, wire::Encode(wire::JoinRequest{5, created.networkId}));
    EXPECT_FALSE(Only<wire::JoinReplyMsg>(3).success);

    // Forwarding, both ways.
    EXPECT_TRUE(core.OnPacket(1, wire::Encode(wire::Forward{created.networkId, 0, "to-guest"})));
    auto d = Only<wire::Deliver>(2);
    EXPECT_EQ(d.payload, "to-guest");
    EXPECT_EQ(d.fromSeat, 0);
    EXPECT_TRUE(core.OnPacket(2, wire::Encode(wire::Forward{created.networkId, 1, "to-host"})));
    EXPECT_EQ(Only<wire::Deliver>(1).payload, "to-host");

    // The guest drops: the host is told, and its own drop then empties the match.
    core.OnPacket(2, wire::Encode(wire::DropRequest{6, created.networkId, joined.nodeId}));
    sent = Sent();
    // Here the notice to the one who stays comes first and the reply to the one who drops comes
    // second.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, 1u);
    EXPECT_EQ(std::get<wire::PeerLeft>(sent[0].second).reason, wire::LeaveReason::Dropped);
    EXPECT_TRUE(std::get<wire::DropReply>(sent[1].second).success);
    // The match still exists, but with the other seat empty there is nobody to deliver to, and
    // OnPacket reports that by returning false.
    EXPECT_FALSE(core.OnPacket(1, wire::Encode(wire::Forward{created.networkId, 0, "nobody"})));
    core.OnPacket(1, wire::Encode(wire::DropRequest{7, created.networkId, created.nodeId}));
    EXPECT_TRUE(Only<wire::DropReply>(1).success);
    EXPECT_EQ(core.matchCount(), 0u);
}

TEST_F(RelayRules, PacketsFromAConnectionThatIsNotThatSeatAreDropped) {
    auto created = Create(1, "room");
    core.OnPacket(2, wire::Encode(wire::JoinRequest{2, created.networkId}));
    // Discards the join reply and the notice to the host, so that the checks for an empty queue
    // see the results of the cases alone.
    Sent();
    const struct {
        relay::PeerId from;
        uint64_t match;
        uint8_t seat;
    } cases[] = {
        {3, created.networkId, 0},      // a stranger naming the host's seat
        {3, created.networkId, 1},      // ... or the guest's
        {2, created.networkId, 0},      // the guest claiming the host's seat
        {1, created.networkId + 1, 0},  // the host naming another match
    };
    // A forward has to match the sender's connection, its match and its seat together. A mismatch
    // is dropped without an answer.
    for (const auto& c : cases) {
        EXPECT_FALSE(core.OnPacket(c.from, wire::Encode(wire::Forward{c.match, c.seat, "x"})));
        EXPECT_TRUE(Sent().empty());
    }
    // A stranger cannot drop a seat it does not hold, even knowing the node.
    core.OnPacket(3, wire::Encode(wire::DropRequest{3, created.networkId, created.nodeId}));
    EXPECT_FALSE(Only<wire::DropReply>(3).success);
    // Replies are a relay's to send: from a game they are dropped.
    EXPECT_FALSE(core.OnPacket(3, wire::Encode(wire::PeerLeft{created.networkId, 0, wire::LeaveReason::Dropped})));
    EXPECT_FALSE(core.OnPacket(3, "garbage"));
    EXPECT_TRUE(Sent().empty());
    // Four forwards, the reply kind sent by a game and the garbage make six. The refused drop
    // request is not counted, because it was understood and answered.
    EXPECT_EQ(core.droppedPackets(), 6u);
}

// Refused requests use up nothing: connection 2 fails three times and can still create "b". With
// "a", "b" and "c" open, the limit of three is reached.
TEST_F(RelayRules, CreationIsBounded) {
    EXPECT_TRUE(Create(1, "a").success);
    EXPECT_FALSE(Create(1, "b").success) << "one seat per connection";
    EXPECT_FALSE(Create(2, "a").success) << "an open name is taken";
    EXPECT_FALSE(Create(2, "bad\tname").success);
    core.OnPacket(2, wire::Encode(wire::CreateRequest{1, "three", 3}));
    EXPECT_FALSE(Only<wire::CreateReplyMsg>(2).success) << "two seats only";
    EXPECT_TRUE(Create(2, "b").success);
    EXPECT_TRUE(Create(3, "c").success);
    // Connections 1 to 3 hold seats by now, so a new one is needed to make sure that the refusal
    // comes from the full relay and not from the rule of one seat.
    core.OnConnect(4);
    auto full = Create(4, "d");
    EXPECT_FALSE(full.success);
    EXPECT_EQ(full.info, "the relay is full");
}

TEST_F(RelayRules, ListingPagesAndFilters) {
    // Six connections ask and three succeed. Create checks that a reply came, not that it was a
    // success, so the refusals pass here.
    for (relay::PeerId p = 10; p < 16; p++) {
        core.OnConnect(p);
        Create(p, "room-" + std::to_string(p));
    }
    // After the request id come the page, counted from 0, the page size and the name filter.
    core.OnPacket(3, wire::Encode(wire::ListRequest{1, 1, 2, ""}));
    auto page = Only<wire::ListReply>(3);
    // maxMatches 3: rooms 10, 11, 12 were made; the second page of two holds room-12.
    ASSERT_EQ(page.matches.size(), 1u);
    EXPECT_EQ(page.matches[0].name, "room-12");
    // The filter finds its text anywhere in the name, not just at the start.
    core.OnPacket(3, wire::Encode(wire::ListRequest{2, 0, 10, "-11"}));
    auto filtered = Only<wire::ListReply>(3);
    ASSERT_EQ(filtered.matches.size(), 1u);
    EXPECT_EQ(filtered.matches[0].name, "room-11");
}

TEST_F(RelayRules, ASeatThatTimesOutIsDroppedAndItsPeerTold) {
    auto created = Create(1, "room");
    core.OnPacket(2, wire::Encode(wire::JoinRequest{2, created.networkId}));
    Sent();
    // The reason given here must reach the remaining peer unchanged.
    core.OnDisconnect(1, wire::LeaveReason::TimedOut);
    auto left = Only<wire::PeerLeft>(2);
    EXPECT_EQ(left.seat, 0);
    EXPECT_EQ(left.reason, wire::LeaveReason::TimedOut);
    // The second leaver has no peer left, so nothing is sent, and the empty match is removed.
    core.OnDisconnect(2, wire::LeaveReason::Disconnected);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(core.matchCount(), 0u);
}

TEST(RelayFuzzEntry, SurvivesOddBytes) {
    const std::vector<std::string> inputs = {"", "V", std::string(3000, '\xFF'),
                                             wire::Encode(wire::Forward{1, 0, "x"}),
                                             wire::Encode(wire::DropRequest{1, 1, 1})};
    // There is nothing to compare: the test passes if handling each input returns normally. The
    // last two inputs are well-formed packets about a match that does not exist, so they get past
    // the decoder.
    for (const auto& in : inputs) relay::FuzzOnePacket(reinterpret_cast<const uint8_t*>(in.data()), in.size());
}

// ---------------------------------------------------------------- the program, over loopback UDP

TEST(RelayProgram, TwoDevicesMeetAndTalk) {
    vtest::RelayProcess relay;
    // Without a port the program did not start, and the steps below would have nothing to talk to.
    ASSERT_GT(relay.port(), 0);
    vtest::RemotePeer host(relay.port()), guest(relay.port());
    ASSERT_TRUE(host.connected() && guest.connected());

    ASSERT_TRUE(host.Create("Комната 7"));
    auto listed = guest.List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Комната 7");
    ASSERT_TRUE(guest.Join(listed[0].networkId));
    // The notice travels over a real socket and may arrive after the guest's own reply, so it is
    // waited for and not just read.
    EXPECT_TRUE(host.WaitFor([&] { return host.peerJoined; }));

    host.Forward(wire::Welcome{1});
    ASSERT_TRUE(guest.WaitFor([&] { return !guest.deliveries.empty(); }));
    EXPECT_EQ(guest.deliveries[0].fromSeat, 0);
    guest.Forward(wire::Hello{});
    ASSERT_TRUE(host.WaitFor([&] { return !host.deliveries.empty(); }));

    // A malformed packet is dropped; the connection and the match go on.
    host.SendRaw("not a packet");
    host.SendRaw(wire::Encode(wire::Forward{host.networkId(), 1, "claims the guest's seat"}));
    // Its match and seat are the host's own, so the channel is the one thing left to refuse it
    // for.
    host.SendRaw(wire::Encode(wire::Forward{host.networkId(), 0, "on channel 1"}), 1);
    host.Forward(wire::Spawn{1, 0});
    // The welcome was the first delivery and the spawn must be the second. Had one of the three
    // bad packets been passed on, it would stand here in the spawn's place.
    ASSERT_TRUE(guest.WaitFor([&] { return guest.deliveries.size() == 2; }));
    EXPECT_TRUE(std::holds_alternative<wire::Spawn>(*wire::DecodeGame(guest.deliveries[1].payload)));
    // Watches for another 0.2 seconds, in case a bad packet is delivered late.
    EXPECT_FALSE(guest.WaitFor([&] { return guest.deliveries.size() > 2; }, 0.2));

    ASSERT_TRUE(guest.Drop());
    EXPECT_TRUE(host.WaitFor([&] { return host.peerLeft; }));
    EXPECT_TRUE(host.List().empty()) << "a match someone left is not offered again";
}

TEST(RelayProgram, ASilentSeatIsDroppedAndItsPeerTold) {
    // A short timeout of 400 ms keeps the test quick, while the wait below allows up to 8 seconds
    // for a slow machine.
    vtest::RelayProcess relay({/*seatTimeoutMs=*/400});
    vtest::RemotePeer host(relay.port()), guest(relay.port());
    ASSERT_TRUE(host.Create("room"));
    ASSERT_TRUE(guest.Join(host.networkId()));
    guest.GoSilent();
    // The relay keeps pinging the silent seat; with no answer it gives up after its timeout.
    EXPECT_TRUE(host.WaitFor([&] { return host.peerLeft; }, 8));
    // A fresh connection asks for the list, showing that the match with the lost guest is not on
    // offer to newcomers either.
    vtest::RemotePeer third(relay.port());
    EXPECT_TRUE(third.List().empty());
}

TEST(RelayProgram, APeerThatLeavesTheRelayFreesItsSeat) {
    vtest::RelayProcess relay;
    vtest::RemotePeer host(relay.port());
    {
        vtest::RemotePeer guest(relay.port());
        ASSERT_TRUE(host.Create("room"));
        ASSERT_TRUE(guest.Join(host.networkId()));
        // The guest leaves the relay without a drop request, so the notice to the host has to come
        // from the lost connection itself.
        guest.Disconnect();
    }
    EXPECT_TRUE(host.WaitFor([&] { return host.peerLeft; }));
    // The host's own seat is still its own: a second create is refused until it drops.
    EXPECT_FALSE(host.Create("again"));
    ASSERT_TRUE(host.Drop());
    // Once its seat is given up, the same connection may create again, under the name that was
    // refused a moment ago.
    EXPECT_TRUE(host.Create("again"));
}

}  // namespace
