#pragma once
// What the relay's ENet host may hold, whatever arrives.
//
// Memory: every allocation ENet makes goes through a counting allocator and is charged
// to a connection slot: what arrives in a datagram to that slot (packets held back behind
// a missing sequence number, fragments, acknowledgements) and what the relay queues for
// it. A slot's charge is capped (Limits::perConnection); past it ENet is refused the
// memory and drops the command, unacknowledged, as when it runs short. Handshakes are
// charged to no slot; there is one at most per slot. So the whole is bounded by the
// slots times the cap, plus the host itself.
//
// Handshakes: a CONNECT takes a slot until the peer acknowledges the relay's answer. One
// that does not within Limits::handshakeMs is freed, an address holds at most
// Limits::halfOpenPerAddress of them, and all addresses at most a quarter of the slots;
// a new CONNECT past a limit, or from an address whose connections (host->duplicatePeers)
// are all taken, frees the oldest such slot (of that address first), so a flood of
// unanswered CONNECTs cannot keep a player who answers out.
#include <enet/enet.h>

#include <cstddef>
#include <cstdint>

namespace relay::guard {

struct Limits {
    size_t perConnection = 64 * 1024;  // bytes ENet may hold for one connection
    uint32_t handshakeMs = 3000;
    size_t halfOpenPerAddress = 4;
};

// Before anything else of ENet: installs the allocator and initialises ENet.
bool Initialise(const Limits& limits);
// After enet_host_create: the slots' accounts, and the look at each datagram.
void Attach(ENetHost* host);
// Charges what ENet allocates from now on to this connection (nullptr: to no slot).
void ChargeTo(ENetPeer* peer);
// Frees handshakes older than the limit. `now` is enet_time_get().
void SweepHandshakes(ENetHost* host, uint32_t now);

struct Books {
    size_t charged = 0;        // bytes charged to slots and to none, now
    size_t peakCharged = 0;
    size_t refused = 0;        // allocations refused for a full account
    size_t handshakesFreed = 0;  // half-open slots freed (too old, or for a new one)
};
const Books& books();
size_t ChargedTo(const ENetPeer* peer);

}  // namespace relay::guard
