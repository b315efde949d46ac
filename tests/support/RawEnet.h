#pragma once
// Hand-made ENet datagrams against the relay, for what a game never sends: packets held
// back behind one that never comes, and handshakes that are never completed.
//
//   vtest::RemotePeer other(relay.port());
//   for (const auto& flood : vtest::raw::HeldBackFloods()) vtest::raw::Send(relay.port(), flood, 3, other);
//   vtest::raw::HalfOpen from(relay.port(), "127.0.0.2");  // another machine
//   for (int i = 0; i < 16; i++) from.Connect();
#include <netinet/in.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace vtest {

class RemotePeer;

namespace raw {

// A connection made by ENet itself, then fed hand-made commands on its socket.
class Connection {
public:
    explicit Connection(int relayPort);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool connected() const;
    void Send(const std::string& commands);  // one datagram of these commands

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

// Commands, on channel 0.
std::string Reliable(uint16_t sequence, size_t size);          // a reliable packet of `size` bytes
std::string EmptyUnreliable(uint16_t after, uint16_t sequence);  // due after reliable packet `after`
std::string FirstOfAMillion(uint16_t sequence);                // one byte of a million-fragment packet

// Packets held back behind reliable packet 1, which never comes.
struct Flood {
    const char* what;
    int datagrams;
    std::function<std::string(int)> commands;  // the commands of datagram i
};
const std::vector<Flood>& HeldBackFloods();
// Sends `flood` from `connections` new connections; `settle` makes a round
// trip now and then, so the relay has read everything before and its socket never overflows.
void Send(int relayPort, const Flood& flood, int connections, RemotePeer& settle);

// CONNECTs that are never completed, from one loopback address.
class HalfOpen {
public:
    HalfOpen(int relayPort, const std::string& fromAddress);
    ~HalfOpen();
    HalfOpen(const HalfOpen&) = delete;
    HalfOpen& operator=(const HalfOpen&) = delete;
    void Connect();
    int Answers();  // the relay's answers so far (each held a slot for this address)

private:
    int fd_ = -1;
    sockaddr_in to_{};
    int sent_ = 0, answers_ = 0;
    std::mt19937 rng_{std::random_device{}()};
};

}  // namespace raw
}  // namespace vtest
