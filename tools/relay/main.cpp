// vardelo-relay: the matchmaker and relay two game instances meet through for a duel.
// Single-threaded: one ENet host, serviced in a loop until SIGINT or SIGTERM.
#include <enet/enet.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "tools/relay/EnetGuard.h"
#include "tools/relay/RelayCore.h"

namespace {

namespace wire = engine::net::wire;

// A signal handler may portably do little more than set a flag of this type; the main loop polls
// it.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// peer->data holds the id number itself, not an address. A null pointer reads as 0, which is never
// handed out as an id.
relay::PeerId IdOf(ENetPeer* peer) {
    return static_cast<relay::PeerId>(reinterpret_cast<uintptr_t>(peer->data));
}

// A steady clock is used because the core compares time spans; a change of the system's wall clock
// must not expire matches or keep them alive.
uint64_t NowMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The disconnect data the relay sends: the game reads anything but 0 as a close by the
// relay (0 is what ENet reports for a timeout).
constexpr enet_uint32 kClosedByRelay = 1;

}  // namespace

int main(int argc, char** argv) {
    // These initial values are the defaults: CLI11 writes to a variable only when its option is
    // given, and the help texts are built from the same variables.
    std::string address = "127.0.0.1";
    int port = 7450;
    uint32_t timeoutMs = 10000;
    size_t maxMatches = 256;
    size_t maxConnections = 0;
    size_t perAddress = 16;
    uint64_t openMatchMs = 300000;
    uint64_t seatlessMs = 60000;
    relay::guard::Limits limits;
    auto dflt = [](auto v) { return " (default " + std::to_string(v) + ")"; };
    CLI::App cli{"The Vardelo duel relay: holds named two-seat matches and forwards between their seats."};
    cli.add_option("--address", address, "address to bind (default " + address + "; 0.0.0.0 for every interface)");
    cli.add_option("--port", port, "UDP port" + dflt(port) + "; 0 picks a free one (printed on start)")
        ->check(CLI::Range(0, 65535));
    cli.add_option("--timeout-ms", timeoutMs,
                   "a seat that sends nothing for this long is dropped and the other one told" + dflt(timeoutMs))
        ->check(CLI::Range(200u, 600000u));
    cli.add_option("--max-matches", maxMatches, "matches held at once" + dflt(maxMatches))->check(CLI::Range(1, 100000));
    cli.add_option("--max-connections", maxConnections, "connections at once (default: two per match, plus 64)");
    cli.add_option("--per-address", perAddress,
                   "connections from one IP address" + dflt(perAddress) +
                       "; players behind one shared address (a home or office network) need more")
        ->check(CLI::Range(1, 4095));
    cli.add_option("--open-match-ms", openMatchMs,
                   "a match with one seat taken (nobody joined, or the other left) is closed, with that seat's "
                   "connection, after this long" + dflt(openMatchMs))
        ->check(CLI::Range(uint64_t{100}, uint64_t{86400000}));
    cli.add_option("--seatless-ms", seatlessMs,
                   "a connection holding no seat is closed after this long without a request" + dflt(seatlessMs))
        ->check(CLI::Range(uint64_t{100}, uint64_t{86400000}));
    cli.footer("ENet may hold " + std::to_string(limits.perConnection / 1024) +
               " KB for each connection (packets held back, queued replies); a handshake that is not completed "
               "frees its slot after " +
               std::to_string(limits.handshakeMs / 1000) + " s, and one address has at most " +
               std::to_string(limits.halfOpenPerAddress) + " under way.");
    // On a bad option, and also for --help, this macro prints the message and returns from main,
    // so nothing below runs.
    CLI11_PARSE(cli, argc, argv);
    if (maxConnections == 0) maxConnections = 2 * maxMatches + 64;
    // ENet refuses to create a host with more peers than its protocol can number. The default of
    // 256 matches gives 2 * 256 + 64 = 576 connections; 100000 matches would ask for 200064 and
    // are cut to the limit.
    maxConnections = std::min<size_t>(maxConnections, ENET_PROTOCOL_MAXIMUM_PEER_ID);

    if (!relay::guard::Initialise(limits)) {
        std::fprintf(stderr, "relay: ENet could not be initialised\n");
        return 1;
    }
    ENetAddress bind{};
    // Parses numeric addresses only and does no name lookup, so "localhost" ends here with exit
    // code 2.
    if (enet_address_set_host_ip(&bind, address.c_str()) != 0) {
        std::fprintf(stderr, "relay: %s is not an IP address\n", address.c_str());
        return 2;
    }
    bind.port = static_cast<enet_uint16>(port);
    // One channel is allowed, and the two zeros leave bandwidth unlimited in both directions.
    ENetHost* host = enet_host_create(&bind, maxConnections, 1, 0, 0);
    if (!host) {
        std::fprintf(stderr, "relay: cannot bind %s:%d\n", address.c_str(), port);
        return 1;
    }
    // ENet applies this limit to incoming and outgoing packets alike, so an oversized one is
    // refused before the core measures it.
    host->maximumPacketSize = wire::kMaxPacket;
    host->duplicatePeers = perAddress;
    relay::guard::Attach(host);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    relay::Config config;
    config.maxMatches = maxMatches;
    config.seatTimeoutMs = timeoutMs;
    config.openMatchMs = openMatchMs;
    config.seatlessMs = seatlessMs;
    relay::RelayCore core(config);
    core.SetTime(NowMs());

    char shown[64] = {0};
    enet_address_get_host_ip(&host->address, shown, sizeof shown);
    // The port is read back from the host, not from the option, so that a port picked by the
    // system can be shown. The flush makes the line visible at once to a program reading it
    // through a pipe.
    std::printf("relay listening on %s:%u\n", shown, static_cast<unsigned>(host->address.port));
    std::fflush(stdout);

    relay::PeerId nextId = 1;
    // The core knows connections by id only; this map leads back to ENet's peer. An id missing
    // here has been forgotten, and messages still queued for it are skipped.
    std::unordered_map<relay::PeerId, ENetPeer*> peers;
    // Forgets a connection here (the core has already); ENet's later events for it are ignored.
    auto forget = [&](ENetPeer* peer) {
        // The id is read from peer->data, so the map entry must go before the pointer is cleared.
        peers.erase(IdOf(peer));
        peer->data = nullptr;
    };
    // The core is told first, while the id can still be read, and it queues the notice for the
    // other seat. enet_peer_disconnect_now raises no local event, so no later DISCONNECT would do
    // this work.
    auto dropSilent = [&](ENetPeer* peer, const char* why) {
        std::fprintf(stderr, "relay: connection %u %s\n", static_cast<unsigned>(IdOf(peer)), why);
        core.OnDisconnect(IdOf(peer), wire::LeaveReason::TimedOut);
        forget(peer);
        enet_peer_disconnect_now(peer, kClosedByRelay);
    };
    auto flushOut = [&] {
        // The loop runs over a batch already taken from the core. If dropSilent is called inside
        // it, the resulting PeerLeft goes into the core's new queue and is sent by the next
        // flushOut.
        for (auto& o : core.TakeOutgoing()) {
            auto it = peers.find(o.to);
            if (it == peers.end()) continue;
            ENetPeer* peer = it->second;
            relay::guard::ChargeTo(peer);
            ENetPacket* packet = enet_packet_create(o.bytes.data(), o.bytes.size(), ENET_PACKET_FLAG_RELIABLE);
            bool sent = packet && enet_peer_send(peer, 0, packet) == 0;
            relay::guard::ChargeTo(nullptr);
            // A successful enet_peer_send hands the packet over to ENet; after a failed one it
            // still belongs to the caller and has to be freed here.
            if (packet && !sent) enet_packet_destroy(packet);
            // A connection with that much not yet taken is not keeping up: a hole in its
            // stream would be worse than losing it.
            if (!sent && peer->state == ENET_PEER_STATE_CONNECTED) dropSilent(peer, "is not taking what is sent to it");
        }
    };
    // Silence, expiry and half-open handshakes, a few times a second.
    uint64_t lastSweep = 0;
    auto sweep = [&] {
        const uint64_t now = NowMs();
        // The main loop calls this on each turn, and under traffic those come quickly; the check
        // limits the work to once per 50 ms.
        if (now - lastSweep < 50) return;
        lastSweep = now;
        const enet_uint32 enetNow = enet_time_get();
        relay::guard::SweepHandshakes(host, enetNow);
        // Silent peers are collected first because dropSilent erases from peers, which would
        // invalidate the iterator of the loop over it.
        std::vector<ENetPeer*> silent;
        for (auto& [id, peer] : peers) {
            // ENet stamps a connection when it acknowledges something; the relay pings
            // each one a few times within the timeout, so a live one is never this late.
            if (peer->lastReceiveTime != 0 && enetNow - peer->lastReceiveTime >= timeoutMs)
                silent.push_back(peer);
        }
        for (ENetPeer* peer : silent) dropSilent(peer, "timed out: nothing received within the timeout");
        core.SetTime(now);
        for (relay::PeerId id : core.Expire()) {
            auto it = peers.find(id);
            if (it == peers.end()) continue;
            ENetPeer* peer = it->second;
            forget(peer);
            // This is the orderly disconnect, which waits for the other end's acknowledgement.
            // ENet reports its completion later as a DISCONNECT event, which is ignored because
            // forget has cleared peer->data.
            enet_peer_disconnect(peer, kClosedByRelay);
        }
        flushOut();
    };

    while (!stopRequested) {
        ENetEvent event;
        relay::guard::ChargeTo(nullptr);
        // Waits at most 50 ms, so a stop request is noticed and the sweep runs even when no
        // traffic arrives.
        int rc = enet_host_service(host, &event, 50);
        relay::guard::ChargeTo(nullptr);
        if (rc < 0) {
            std::fprintf(stderr, "relay: the socket failed\n");
            break;
        }
        while (rc > 0) {
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    relay::PeerId id = nextId++;
                    // Ids are 32 bits wide; after a wrap, 0 is skipped because a cleared
                    // peer->data reads as 0.
                    if (nextId == 0) nextId = 1;
                    event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                    // ENet's own timeout stays as a backstop; the sweep drops a silent seat first.
                    enet_peer_timeout(event.peer, 0, timeoutMs, timeoutMs);
                    // The interval is a quarter of the timeout, capped at ENet's default of 500
                    // ms: a timeout of 200 gives 50, and 10000 gives 500, not 2500.
                    enet_peer_ping_interval(event.peer, std::min<uint32_t>(ENET_PEER_PING_INTERVAL, timeoutMs / 4));
                    peers[id] = event.peer;
                    // The clock is moved first because OnConnect stamps idleSince with it; a stale
                    // time would shorten the new connection's allowance.
                    core.SetTime(NowMs());
                    core.OnConnect(id);
                    break;
                }
                case ENET_EVENT_TYPE_RECEIVE:
                    if (event.peer->data) {
                        std::string_view bytes(reinterpret_cast<const char*>(event.packet->data),
                                               event.packet->dataLength);
                        core.SetTime(NowMs());
                        if (event.channelID == 0)
                            core.OnPacket(IdOf(event.peer), bytes);
                        else
                            core.OnPacket(IdOf(event.peer), {});  // counted as malformed
                    }
                    // A received packet belongs to the program, so it is freed even when its
                    // connection was already forgotten and its bytes were not read.
                    enet_packet_destroy(event.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    if (event.peer->data) {
                        // ENet reports a timeout as a disconnect with no data from the peer.
                        bool timedOut = event.data == 0;
                        if (timedOut)
                            std::fprintf(stderr, "relay: connection %u timed out\n",
                                         static_cast<unsigned>(IdOf(event.peer)));
                        core.OnDisconnect(IdOf(event.peer),
                                          timedOut ? wire::LeaveReason::TimedOut : wire::LeaveReason::Disconnected);
                        forget(event.peer);
                    }
                    break;
                default:
                    break;
            }
            flushOut();
            relay::guard::ChargeTo(nullptr);
            // Fetches events ENet has already queued, without waiting on the socket, until none is
            // left; then the sweep gets its turn.
            rc = enet_host_check_events(host, &event);
        }
        flushOut();
        sweep();
        relay::guard::ChargeTo(nullptr);
        // Puts queued packets on the wire now; otherwise they would wait for the next
        // enet_host_service call.
        enet_host_flush(host);
    }

    // Tells connected games about the shutdown, since destroying the host sends them nothing and
    // they would have to wait for a timeout.
    for (size_t i = 0; i < host->peerCount; i++)
        if (host->peers[i].state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(&host->peers[i], kClosedByRelay);
    enet_host_flush(host);
    enet_host_destroy(host);
    enet_deinitialize();
    return 0;
}
