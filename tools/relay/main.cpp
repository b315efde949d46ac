// vardelo-relay: the matchmaker and relay two game instances meet through for a duel.
// Single-threaded: one ENet host, serviced in a loop until SIGINT or SIGTERM.
#include <enet/enet.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "tools/relay/RelayCore.h"

namespace {

// A volatile sig_atomic_t is what a signal handler may portably write; the handler only sets it,
// and the main loop does the shutdown.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// The peer's data pointer carries the numeric id itself, not an address. Null means that no id has
// been assigned.
relay::PeerId IdOf(ENetPeer* peer) {
    return static_cast<relay::PeerId>(reinterpret_cast<uintptr_t>(peer->data));
}

}  // namespace

int main(int argc, char** argv) {
    std::string address = "127.0.0.1";
    int port = 7450;
    uint32_t timeoutMs = 10000;
    size_t maxMatches = 256;
    size_t maxConnections = 0;
    CLI::App cli{"The Vardelo duel relay: holds named two-seat matches and forwards between their seats."};
    cli.add_option("--address", address, "address to bind (default 127.0.0.1; 0.0.0.0 for every interface)");
    cli.add_option("--port", port, "UDP port; 0 picks a free one (printed on start)")->check(CLI::Range(0, 65535));
    cli.add_option("--timeout-ms", timeoutMs, "a silent seat is dropped after this long")
        ->check(CLI::Range(200u, 600000u));
    cli.add_option("--max-matches", maxMatches, "matches held at once")->check(CLI::Range(1, 100000));
    cli.add_option("--max-connections", maxConnections, "connections at once (default: two per match, plus 64)");
    CLI11_PARSE(cli, argc, argv);
    // Two seats per match and 64 spare connections for peers without a seat: 256 matches give 576.
    if (maxConnections == 0) maxConnections = 2 * maxMatches + 64;
    // ENet refuses to create a host with more peers than its protocol can number, so large values
    // are cut down to that limit.
    maxConnections = std::min<size_t>(maxConnections, ENET_PROTOCOL_MAXIMUM_PEER_ID);

    if (enet_initialize() != 0) {
        std::fprintf(stderr, "relay: ENet could not be initialised\n");
        return 1;
    }
    ENetAddress bind{};
    if (enet_address_set_host_ip(&bind, address.c_str()) != 0) {
        std::fprintf(stderr, "relay: %s is not an IP address\n", address.c_str());
        // Status 2 marks an unusable address; failures of ENet or of the socket return 1.
        return 2;
    }
    bind.port = static_cast<enet_uint16>(port);
    // One channel, and zero for both bandwidths, which ENet takes as unlimited.
    ENetHost* host = enet_host_create(&bind, maxConnections, 1, 0, 0);
    if (!host) {
        std::fprintf(stderr, "relay: cannot bind %s:%d\n", address.c_str(), port);
        return 1;
    }
    // ENet itself then refuses larger packets, ahead of the core's own size check.
    host->maximumPacketSize = engine::net::wire::kMaxPacket;
    host->duplicatePeers = 16;  // connections from one address (two players on one machine, a few spare)

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    relay::Config config;
    config.maxMatches = maxMatches;
    config.seatTimeoutMs = timeoutMs;
    relay::RelayCore core(config);

    char shown[64] = {0};
    // Read back from the host because port 0 lets the system choose; the printed line then shows
    // the real port.
    enet_address_get_host_ip(&host->address, shown, sizeof shown);
    std::printf("relay listening on %s:%u\n", shown, static_cast<unsigned>(host->address.port));
    // Output to a pipe is buffered, so without the flush a process waiting for the port might not
    // see this line.
    std::fflush(stdout);

    // Ids start at 1 because 0, stored in the peer's data pointer, would look like null.
    relay::PeerId nextId = 1;
    std::unordered_map<relay::PeerId, ENetPeer*> peers;
    auto flushOut = [&] {
        for (auto& o : core.TakeOutgoing()) {
            auto it = peers.find(o.to);
            if (it == peers.end()) continue;
            ENetPacket* packet = enet_packet_create(o.bytes.data(), o.bytes.size(), ENET_PACKET_FLAG_RELIABLE);
            // A successful send gives the packet to ENet; after a failed one it still belongs to
            // this code and must be destroyed here.
            if (packet && enet_peer_send(it->second, 0, packet) != 0) enet_packet_destroy(packet);
        }
    };

    while (!stopRequested) {
        ENetEvent event;
        // Waits at most 100 ms, so a stop request is noticed soon even when no packets arrive.
        int rc = enet_host_service(host, &event, 100);
        if (rc < 0) {
            std::fprintf(stderr, "relay: the socket failed\n");
            break;
        }
        while (rc > 0) {
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    relay::PeerId id = nextId++;
                    if (nextId == 0) nextId = 1;
                    event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                    // The 0 keeps ENet's default retry limit. Equal minimum and maximum leave no
                    // range between them, so a silent peer is given up after about timeoutMs.
                    enet_peer_timeout(event.peer, 0, timeoutMs, timeoutMs);
                    peers[id] = event.peer;
                    core.OnConnect(id);
                    break;
                }
                case ENET_EVENT_TYPE_RECEIVE:
                    if (event.peer->data) {
                        std::string_view bytes(reinterpret_cast<const char*>(event.packet->data),
                                               event.packet->dataLength);
                        if (event.channelID == 0)
                            core.OnPacket(IdOf(event.peer), bytes);
                        else
                            core.OnPacket(IdOf(event.peer), {});  // counted as malformed
                    }
                    // A received packet belongs to the receiver. The view above points into it, so
                    // it is destroyed only after OnPacket has returned.
                    enet_packet_destroy(event.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    if (event.peer->data) {
                        // ENet reports a timeout as a disconnect with no data from the peer.
                        core.OnDisconnect(IdOf(event.peer), event.data == 1 ? engine::net::wire::LeaveReason::Disconnected
                                                                            : engine::net::wire::LeaveReason::TimedOut);
                        // The id is read from the peer's data, which is why that is cleared last;
                        // ENet reuses the peer slot for later connections.
                        peers.erase(IdOf(event.peer));
                        event.peer->data = nullptr;
                    }
                    break;
                default:
                    break;
            }
            // Run after each event, so answers are handed to ENet in the order of the events that
            // caused them.
            flushOut();
            // Takes events ENet has already queued, without waiting; the inner loop ends when none
            // are left.
            rc = enet_host_check_events(host, &event);
        }
        flushOut();
        // Sends the queued packets now instead of leaving them to the next service call.
        enet_host_flush(host);
    }

    // Tells the connected peers at once, without waiting for an acknowledgement. The data value 1
    // is the same one the loop above reads as a deliberate disconnect.
    for (size_t i = 0; i < host->peerCount; i++)
        if (host->peers[i].state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(&host->peers[i], 1);
    enet_host_flush(host);
    enet_host_destroy(host);
    enet_deinitialize();
    return 0;
}
