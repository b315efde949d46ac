/*
 * Counts the memory ENet holds for each connection slot and keeps slots available for new
 * handshakes. Initialise installs Allocate and Release; Attach then sizes the accounts and hooks
 * in Intercept, so it has to follow host creation and come before any sweep. Intercept or ChargeTo
 * selects a slot, and allocations go to its account until the next selection. Everything works on
 * one global state without a lock, so it serves one attached host on one thread.
 */
#include "tools/relay/EnetGuard.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace relay::guard {

namespace {

constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
// What malloc itself keeps beside each block, counted with it.
constexpr size_t kMallocOverhead = 16;

// Sits directly in front of each block handed to ENet. Its size of 16 keeps the block on a 16-byte
// boundary when malloc returns one.
struct alignas(16) Tag {
    uint32_t slot;
    size_t cost;
};
static_assert(sizeof(Tag) == 16);

struct Handshake {
    enet_uint32 connectID = 0;
    uint32_t since = 0;
    bool stamped = false;
};

struct State {
    Limits limits;
    std::vector<size_t> slots;  // bytes charged to each connection slot
    size_t none = 0;            // charged to no slot (the host, handshakes)
    uint32_t current = kNoSlot;
    std::vector<Handshake> handshakes;
    Books books;
};
State state;

// kNoSlot, and any slot before Attach has sized the vector, lands in none.
size_t& AccountOf(uint32_t slot) { return slot < state.slots.size() ? state.slots[slot] : state.none; }

// A 100-byte request costs 100 + 16 + 16 = 132. Under the default cap of 65536, a slot at 65404
// still gets it and is then exactly full; at 65405 it is refused. The account none has no cap.
void* Allocate(size_t size) {
    const uint32_t slot = state.current < state.slots.size() ? state.current : kNoSlot;
    const size_t cost = size + sizeof(Tag) + kMallocOverhead;
    size_t& account = AccountOf(slot);
    if (slot != kNoSlot && account + cost > state.limits.perConnection) {
        state.books.refused++;
        return nullptr;
    }
    auto* tag = static_cast<Tag*>(std::malloc(sizeof(Tag) + size));
    if (!tag) return nullptr;
    tag->slot = slot;
    tag->cost = cost;
    account += cost;
    state.books.charged += cost;
    state.books.peakCharged = std::max(state.books.peakCharged, state.books.charged);
    return tag + 1;
}

// Credits the account named in the tag, because another slot may be selected by the time a block
// is freed. The memory must come from Allocate, or the bytes before it are no tag.
void Release(void* memory) {
    if (!memory) return;
    Tag* tag = static_cast<Tag*>(memory) - 1;
    AccountOf(tag->slot) -= tag->cost;
    state.books.charged -= tag->cost;
    std::free(tag);
}

// ENet calls this when an allocation fails; it copes with a null itself (drops what it
// was taking in). The default would abort.
void NoMemory() {}

bool HalfOpen(const ENetPeer& p) { return p.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT; }

// A handshake's age runs from the first call that sees it. A changed connectID means the slot was
// reused between two calls, so its time starts again.
void Stamp(ENetHost* host, uint32_t now) {
    for (size_t i = 0; i < host->peerCount; i++) {
        const ENetPeer& p = host->peers[i];
        Handshake& h = state.handshakes[i];
        if (!HalfOpen(p)) {
            h.stamped = false;
        } else if (!h.stamped || h.connectID != p.connectID) {
            h = {p.connectID, now, true};
        }
    }
}

void Free(ENetPeer* peer) {
    enet_peer_reset(peer);
    // Without this the next handshake in the slot could inherit the old age.
    state.handshakes[static_cast<size_t>(peer - peer->host->peers)].stamped = false;
    state.books.handshakesFreed++;
}

// A CONNECT from host->receivedAddress is about to be taken: makes room for it.
void MakeRoom(ENetHost* host, const ENetProtocolConnect& connect) {
    // Comes first because older compares these times for every half-open peer.
    Stamp(host, enet_time_get());
    const ENetAddress& from = host->receivedAddress;
    size_t halfOpen = 0, fromAddress = 0, takenByAddress = 0, free = 0;
    ENetPeer *oldest = nullptr, *oldestFromAddress = nullptr;
    auto older = [](const ENetPeer* a, const ENetPeer* b) {
        if (!b) return true;
        const auto& ha = state.handshakes[static_cast<size_t>(a - a->host->peers)];
        const auto& hb = state.handshakes[static_cast<size_t>(b - b->host->peers)];
        // The signed difference survives the clock's wrap: 0xFFFFFFF0 against 0x10 gives -32, so
        // the former is older.
        return static_cast<int32_t>(ha.since - hb.since) < 0;
    };
    for (size_t i = 0; i < host->peerCount; i++) {
        ENetPeer* p = &host->peers[i];
        if (p->state == ENET_PEER_STATE_DISCONNECTED) free++;
        // As ENet counts an address's connections against host->duplicatePeers.
        if (p->state != ENET_PEER_STATE_DISCONNECTED && p->state != ENET_PEER_STATE_CONNECTING &&
            p->address.host == from.host)
            takenByAddress++;
        if (!HalfOpen(*p)) continue;
        // A resent CONNECT of a handshake under way: ENet ignores it.
        if (p->address.host == from.host && p->address.port == from.port && p->connectID == connect.connectID)
            return;
        halfOpen++;
        if (older(p, oldest)) oldest = p;
        if (p->address.host == from.host) {
            fromAddress++;
            if (older(p, oldestFromAddress)) oldestFromAddress = p;
        }
    }
    // With 64 peers the overall limit is 16; with 8 it is the floor of 4. One CONNECT frees at
    // most one slot, and only a half-open one.
    if ((fromAddress >= state.limits.halfOpenPerAddress || takenByAddress >= host->duplicatePeers) && oldestFromAddress)
        Free(oldestFromAddress);
    else if ((halfOpen >= std::max<size_t>(4, host->peerCount / 4) || free == 0) && oldest)
        Free(oldest);
}

// Each datagram, before ENet reads it: whom it charges, and room for a handshake.
int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
    // Reset first, so a datagram that returns early is not charged to the previous one's slot.
    state.current = kNoSlot;
    const enet_uint8* data = host->receivedData;
    const size_t size = host->receivedDataLength;
    if (size < 2) return 0;
    enet_uint16 field;
    std::memcpy(&field, data, sizeof field);
    field = ntohs(field);
    // For 0x8FFF the low 12 bits give 0xFFF, the ID used before a slot is assigned, and the top
    // bit makes the header 4 bytes instead of 2.
    const enet_uint16 peerID = field & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    if (peerID < host->peerCount) {
        state.current = peerID;
        return 0;
    }
    const size_t header = (field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : 2;
    if (peerID != ENET_PROTOCOL_MAXIMUM_PEER_ID || (field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) ||
        size < header + sizeof(ENetProtocolConnect))
        return 0;
    ENetProtocolConnect connect;
    std::memcpy(&connect, data + header, sizeof connect);
    if ((connect.header.command & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT) MakeRoom(host, connect);
    return 0;
}

}  // namespace

bool Initialise(const Limits& limits) {
    state.limits = limits;
    ENetCallbacks callbacks{Allocate, Release, NoMemory};
    return enet_initialize_with_callbacks(ENET_VERSION, &callbacks) == 0;
}

// Zeroes the accounts, so no block may be charged to a slot yet: releasing it later would take the
// count below zero.
void Attach(ENetHost* host) {
    state.slots.assign(host->peerCount, 0);
    state.handshakes.assign(host->peerCount, {});
    host->intercept = Intercept;
    // ENet's own cap on data waiting in a connection (32 MB by default), below the account's.
    host->maximumWaitingData = state.limits.perConnection;
}

void ChargeTo(ENetPeer* peer) {
    state.current = peer ? static_cast<uint32_t>(peer - peer->host->peers) : kNoSlot;
}

// Stamping first gives a newly seen handshake age 0. With the default limit, one stamped at 1000
// stays at 3999 and is freed at 4000.
void SweepHandshakes(ENetHost* host, uint32_t now) {
    Stamp(host, now);
    for (size_t i = 0; i < host->peerCount; i++)
        if (HalfOpen(host->peers[i]) && now - state.handshakes[i].since >= state.limits.handshakeMs)
            Free(&host->peers[i]);
}

const Books& books() { return state.books; }

size_t ChargedTo(const ENetPeer* peer) {
    return AccountOf(static_cast<uint32_t>(peer - peer->host->peers));
}

}  // namespace relay::guard
