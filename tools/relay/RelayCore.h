#pragma once
// The relay's rules, apart from the network: named two-seat matches, listing the open
// ones, creating, joining, dropping, and forwarding between the two seats of a match.
// The ENet loop in main.cpp feeds it connections and packets and sends what it returns.
//
// Every packet is checked: its size, its kind (only what a game sends), the match it
// names and the seat it claims. A packet that fails is dropped and counted; a request
// that fails a rule (a full relay, a taken name, a closed match) is answered with failure.
//
// Nothing is held for ever: a match with one seat taken (nobody joined, or the other seat
// left) and a connection that holds no seat are closed after the times in Config. The
// clock is the caller's (SetTime), so tests move it by hand.
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Protocol.h"

namespace relay {

using PeerId = uint32_t;
namespace wire = engine::net::wire;

struct Config {
    size_t maxMatches = 256;
    // Seats that fall silent are dropped after this many milliseconds (enforced by the
    // program in main.cpp; the core only hears the disconnect).
    uint32_t seatTimeoutMs = 10000;
    // A match with a single seat taken is closed, with that seat's connection, this long
    // after it was made or its other seat left.
    uint64_t openMatchMs = 300000;
    // A connection that holds no seat is closed after this long without a request.
    uint64_t seatlessMs = 60000;
    uint64_t seed = 0;  // 0: random identifiers
    bool logDrops = true;
};

struct Outgoing {
    PeerId to;
    std::string bytes;
};

class RelayCore {
public:
    explicit RelayCore(Config config = {});

    void OnConnect(PeerId peer);
    // The connection ended: its seat is freed and the other seat told why.
    void OnDisconnect(PeerId peer, wire::LeaveReason reason);
    // One packet from a connection. Says whether it was accepted (false: dropped).
    bool OnPacket(PeerId from, std::string_view bytes);

    // What is to be sent, in order; taking it empties the queue.
    std::vector<Outgoing> TakeOutgoing();

    // The relay's clock, in milliseconds; it never goes back.
    void SetTime(uint64_t nowMs);
    // Closes what has waited too long (Config): the connections the program is to close.
    // They are forgotten here already (their seats freed, the other seat told).
    std::vector<PeerId> Expire();

    size_t matchCount() const { return matches_.size(); }
    size_t droppedPackets() const { return dropped_; }
    const Config& config() const { return config_; }

private:
    struct Seat {
        PeerId peer = 0;
        uint32_t node = 0;
        bool used = false;
    };
    struct Match {
        uint64_t id = 0;
        std::string name;
        Seat seats[wire::kSeats];
        bool open = true;  // listed and joinable until its second seat is taken
        uint64_t order = 0;
        uint64_t aloneSince = 0;  // when it last came to have a single seat taken
    };
    struct Connection {
        uint64_t match = 0;  // 0: holds no seat
        int seat = -1;
        uint64_t idleSince = 0;  // its last request, or when it last lost its seat
    };

    bool Drop(PeerId from, const char* why);
    void Send(PeerId to, const wire::RelayMessage& m);
    void Leave(PeerId peer, wire::LeaveReason reason);
    uint64_t NewMatchId();
    uint32_t NewNode();

    void List(PeerId from, const wire::ListRequest& m);
    void Create(PeerId from, const wire::CreateRequest& m);
    void Join(PeerId from, const wire::JoinRequest& m);
    void DropSeat(PeerId from, const wire::DropRequest& m);
    bool Forward(PeerId from, const wire::Forward& m);

    Config config_;
    std::mt19937_64 rng_;
    std::map<uint64_t, Match> matches_;
    std::map<PeerId, Connection> connections_;
    std::vector<Outgoing> out_;
    size_t dropped_ = 0;
    uint64_t order_ = 0;
    uint64_t now_ = 0;
};

// For a fuzz harness: runs one packet of arbitrary bytes through a core that already
// holds a match with both seats, from a seat and from a stranger. Never crashes.
void FuzzOnePacket(const uint8_t* data, size_t size);

}  // namespace relay
