/*
 * Runs the relay binary as a child process and talks to it over real UDP with a scripted ENet peer
 * that can play either side of a match. RelayProcess learns the port from the child's output, and
 * RemotePeer connects to that port in its constructor. Requests go out with an id and wait for the
 * matching reply, while game messages travel wrapped in a relay message addressed by the current
 * match, so Create or Join has to succeed first. Nothing runs in the background: a peer receives
 * and answers only while Pump is called, directly or through WaitFor and RunUntil. Time limits
 * here are real seconds, not the engine's virtual time.
 */
#include "tests/support/NetFixture.h"

#include <enet/enet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/net/Network.h"
#include "tests/support/Harness.h"

namespace vtest {

namespace {

using Steady = std::chrono::steady_clock;

// The static local makes the ENet start-up run once per process, however many peers are created.
void EnsureEnet() {
    static bool ok = enet_initialize() == 0;
    (void)ok;
}

bool Expired(Steady::time_point start, double seconds) {
    return std::chrono::duration<double>(Steady::now() - start).count() > seconds;
}

}  // namespace

// ---------------------------------------------------------------- the relay process

RelayProcess::RelayProcess(Options options) {
    int out[2];
    if (pipe(out) != 0) {
        ADD_FAILURE() << "relay: no pipe";
        return;
    }
    // Named strings, because args keeps bare c_str() pointers that must stay valid until execv.
    std::string timeout = std::to_string(options.seatTimeoutMs);
    std::string maxMatches = std::to_string(options.maxMatches);
    pid_ = fork();
    if (pid_ == 0) {
        // The child's standard output becomes the pipe's write end; the duplicate stays open when
        // both original descriptors are closed.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<const char*> args = {VARDELO_RELAY_BIN, "--port", "0", "--timeout-ms", timeout.c_str()};
        if (options.maxMatches > 0) {
            args.push_back("--max-matches");
            args.push_back(maxMatches.c_str());
        }
        for (const auto& a : options.args) args.push_back(a.c_str());
        args.push_back(nullptr);
        execv(VARDELO_RELAY_BIN, const_cast<char* const*>(args.data()));
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process; the parent then sees the pipe end without a port.
        _exit(127);
    }
    // The parent gives up its copy of the write end; otherwise read would never report end of file
    // when the child dies early.
    close(out[1]);
    if (pid_ < 0) {
        close(out[0]);
        ADD_FAILURE() << "relay: fork failed";
        return;
    }
    // The first line says where it listens.
    std::string line;
    auto start = Steady::now();
    while (line.find('\n') == std::string::npos && !Expired(start, 10)) {
        pollfd p{out[0], POLLIN, 0};
        // A quiet 100 ms or an interrupted poll just goes round again, until the 10 second limit.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    auto colon = line.rfind(':');
    if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 1);
    if (port_ <= 0) {
        ADD_FAILURE() << "relay did not start: " << line;
        Stop();
    }
}

RelayProcess::~RelayProcess() { Stop(); }

// VmHWM is Linux's peak resident memory. From "VmHWM:  5120 kB" strtoul skips the blanks and stops
// before the unit, giving 5120. The result is 0 when no relay runs or its status can't be opened.
size_t RelayProcess::peakKb() const {
    if (pid_ <= 0) return 0;
    FILE* f = std::fopen(("/proc/" + std::to_string(pid_) + "/status").c_str(), "r");
    if (!f) return 0;
    char line[256];
    size_t kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtoul(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

// SIGSTOP freezes the relay with its sockets still open, so its peers meet silence rather than a
// disconnect.
void RelayProcess::Pause() {
    if (pid_ > 0 && !paused_) paused_ = kill(pid_, SIGSTOP) == 0;
}

void RelayProcess::Resume() {
    if (pid_ > 0 && paused_) kill(pid_, SIGCONT);
    paused_ = false;
}

// The guard lets the destructor follow an explicit Stop, and keeps kill from getting 0 or a
// negative pid, which would signal a whole group of processes.
void RelayProcess::Stop() {
    if (pid_ <= 0) return;
    // A stopped process does not act on SIGTERM until it is continued, so a paused relay would
    // otherwise sit out the full 3 seconds.
    Resume();
    kill(pid_, SIGTERM);
    auto start = Steady::now();
    int status = 0;
    // With WNOHANG, 0 means the child still runs; any other result ends the loop, and a finished
    // child is reaped by this same call.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Expired(start, 3)) {
            kill(pid_, SIGKILL);
            // SIGKILL can't be ignored, so this blocking wait ends and leaves no zombie.
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
}

// ---------------------------------------------------------------- the scripted peer

RemotePeer::RemotePeer(int relayPort, const std::string& fromAddress) {
    EnsureEnet();
    // The port stays 0, so the system picks one; a given address sets just the source IP, such as
    // 127.0.0.2.
    ENetAddress from{};
    if (!fromAddress.empty()) enet_address_set_host_ip(&from, fromAddress.c_str());
    host_ = enet_host_create(fromAddress.empty() ? nullptr : &from, 1, 2, 0, 0);
    if (!host_) {
        ADD_FAILURE() << "peer: no socket";
        return;
    }
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(relayPort);
    peer_ = enet_host_connect(host_, &address, 2, 0);
    if (!peer_) return;
    // Minimum and maximum are both 3000 ms, so a reliable packet left unacknowledged that long
    // ends the connection; 0 keeps ENet's default limit.
    enet_peer_timeout(peer_, 0, 3000, 3000);
    auto start = Steady::now();
    // enet_host_connect only starts the handshake; Pump has to carry it through. A disconnect
    // event ends the wait early.
    while (!connected_ && !relayClosed && !Expired(start, 3)) {
        Pump();
        // enet_socket_wait overwrites the condition with its result, so it is set anew each round.
        enet_uint32 cond = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(host_->socket, &cond, 5);
    }
    if (!connected_) ADD_FAILURE() << "peer: the relay on port " << relayPort << " did not answer";
}

RemotePeer::~RemotePeer() {
    if (host_) {
        // A silent peer goes without a disconnect message, as one that vanished would.
        if (peer_ && connected_ && !silent_) enet_peer_disconnect_now(peer_, 1);
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }
}

// disconnect_now raises no local event, so the state is cleared by hand. relayClosed is left
// alone, which tells this apart from a connection that ended by a disconnect event.
void RemotePeer::Disconnect() {
    if (peer_ && connected_) {
        enet_peer_disconnect_now(peer_, 1);
        enet_host_flush(host_);
    }
    connected_ = false;
    peer_ = nullptr;
}

void RemotePeer::Pump() {
    // ENet handles acknowledgements and pings inside enet_host_service, so skipping it makes a
    // silent peer look dead to the relay.
    if (!host_ || silent_) return;
    ENetEvent event;
    while (enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                connected_ = true;
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                connected_ = false;
                relayClosed = true;
                // ENet resets the peer once it reports the disconnect; clearing the pointer stops
                // later sends from using it.
                peer_ = nullptr;
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                // The bytes are copied because the receiver owns the packet and destroys it right
                // after.
                OnPacket(std::string(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength));
                enet_packet_destroy(event.packet);
                break;
            default:
                break;
        }
    }
    enet_host_flush(host_);
}

// The predicate is tested after each Pump and before the deadline, so it runs at least once even
// with 0 seconds, and a packet from the last round still counts.
bool RemotePeer::WaitFor(const std::function<bool()>& pred, double seconds) {
    auto start = Steady::now();
    for (;;) {
        Pump();
        if (pred()) return true;
        if (Expired(start, seconds) || !host_) return false;
        enet_uint32 cond = ENET_SOCKET_WAIT_RECEIVE;
        enet_socket_wait(host_->socket, &cond, 2);
    }
}

// Does nothing unless connected, so a test sees a lost connection through the missing answer.
void RemotePeer::SendRaw(const std::string& bytes, uint8_t channel) {
    if (!peer_ || !connected_) return;
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // A successful send hands the packet to ENet; after a failed one it still belongs to the
    // caller.
    if (p && enet_peer_send(peer_, channel, p) != 0) enet_packet_destroy(p);
    enet_host_flush(host_);
}

void RemotePeer::Send(const std::string& bytes) { SendRaw(bytes, 0); }

// Takes the reply matching both kind and request id out of the queue and leaves the rest for later
// calls, so a late answer to request 3 can't pass for the answer to 4. Kinds other than the four
// tested below never match and run into the 3 second limit.
std::optional<wire::RelayMessage> RemotePeer::Await(wire::Kind kind, uint32_t request) {
    std::optional<wire::RelayMessage> found;
    auto take = [&] {
        for (auto it = replies_.begin(); it != replies_.end(); ++it) {
            bool match = std::visit(
                [&](const auto& m) {
                    using T = std::decay_t<decltype(m)>;
                    if constexpr (std::is_same_v<T, wire::ListReply>)
                        return kind == wire::Kind::ListReply && m.request == request;
                    else if constexpr (std::is_same_v<T, wire::CreateReplyMsg>)
                        return kind == wire::Kind::CreateReply && m.request == request;
                    else if constexpr (std::is_same_v<T, wire::JoinReplyMsg>)
                        return kind == wire::Kind::JoinReply && m.request == request;
                    else if constexpr (std::is_same_v<T, wire::DropReply>)
                        return kind == wire::Kind::DropReply && m.request == request;
                    else
                        return false;
                },
                *it);
            if (match) {
                found = *it;
                // Copied before the erase, which invalidates the iterator; returning at once keeps
                // the loop from advancing it.
                replies_.erase(it);
                return true;
            }
        }
        return false;
    };
    WaitFor(take, 3);
    return found;
}

// An empty result means either no matches or no reply in time.
std::vector<wire::ListedMatch> RemotePeer::List(const std::string& filter) {
    uint32_t id = nextRequest_++;
    Send(wire::Encode(wire::ListRequest{id, 0, 10, filter}));
    auto reply = Await(wire::Kind::ListReply, id);
    if (!reply) return {};
    return std::get<wire::ListReply>(*reply).matches;
}

bool RemotePeer::Create(const std::string& name) {
    uint32_t id = nextRequest_++;
    Send(wire::Encode(wire::CreateRequest{id, name, 2}));
    auto reply = Await(wire::Kind::CreateReply, id);
    if (!reply) return false;
    lastReply_ = std::get<wire::CreateReplyMsg>(*reply);
    // A refusal is kept in lastReply_ but leaves match_ as it was, so an earlier seat survives a
    // failed Create. Join does the same.
    if (lastReply_.success) match_ = lastReply_;
    return lastReply_.success;
}

bool RemotePeer::Join(uint64_t networkId) {
    uint32_t id = nextRequest_++;
    Send(wire::Encode(wire::JoinRequest{id, networkId}));
    auto reply = Await(wire::Kind::JoinReply, id);
    if (!reply) return false;
    lastReply_ = std::get<wire::JoinReplyMsg>(*reply);
    if (lastReply_.success) match_ = lastReply_;
    return lastReply_.success;
}

bool RemotePeer::Drop() {
    uint32_t id = nextRequest_++;
    Send(wire::Encode(wire::DropRequest{id, match_.networkId, match_.nodeId}));
    auto reply = Await(wire::Kind::DropReply, id);
    bool ok = reply && std::get<wire::DropReply>(*reply).success;
    // Cleared only once the relay confirms; a refused or unanswered drop keeps the match ids for
    // another try.
    if (ok) match_ = {};
    return ok;
}

// Encoded twice: the game message becomes the payload of a relay message. On arrival OnPacket
// unwraps the outer layer and OnGame decodes the inner one.
void RemotePeer::Forward(const wire::GameMessage& message) {
    Send(wire::Encode(wire::Forward{match_.networkId, static_cast<uint8_t>(match_.seat), wire::Encode(message)}));
}

void RemotePeer::StartHost() {
    role_ = Role::Host;
    ownConnection_ = 0;
}

// The role is set before Hello goes out, since OnGame chooses its branch by it when the Welcome
// and Spawns come back. Connection 1 is the number the scripted host gives its client.
void RemotePeer::StartClient() {
    role_ = Role::Client;
    ownConnection_ = 1;
    Forward(wire::Hello{});
}

void RemotePeer::SendRpc(uint32_t netId, const std::string& behaviour, const std::string& name,
                         std::vector<wire::Value> args) {
    wire::RpcMsg r;
    r.netId = netId;
    r.messageId = wire::MessageId(behaviour, name);
    r.args = std::move(args);
    // Sent calls are recorded beside received ones, so RpcCount and LastRpc cover both directions.
    rpcs.push_back({r.netId, r.messageId, r.args});
    Forward(r);
}

void RemotePeer::SendCommand(const std::string& behaviour, const std::string& name, std::vector<wire::Value> args) {
    wire::CommandMsg c;
    // Commands go to the peer's own object, so a client waits for its Spawn first; until then the
    // id is 0.
    c.netId = ownNetId();
    c.messageId = wire::MessageId(behaviour, name);
    c.args = std::move(args);
    Forward(c);
}

// Sets up an echo for the host role: each matching command is answered by this rpc on the same
// object with the same arguments. Registering a pair twice sends two answers.
void RemotePeer::AnswerCommand(const std::string& behaviour, const std::string& command, const std::string& rpc) {
    answers_.push_back({wire::MessageId(behaviour, command), wire::MessageId(behaviour, rpc)});
}

void RemotePeer::Despawn(uint32_t netId) {
    spawned.erase(netId);
    Forward(wire::Despawn{netId});
}

// spawned maps object id to connection. With {1: 0, 2: 1} the host gets 1 here and 2 from
// gameNetId, and the client the reverse; 0 means not spawned yet.
uint32_t RemotePeer::ownNetId() const {
    for (auto& [id, conn] : spawned)
        if (conn == ownConnection_) return id;
    return 0;
}

uint32_t RemotePeer::gameNetId() const {
    for (auto& [id, conn] : spawned)
        if (conn != ownConnection_) return id;
    return 0;
}

int RemotePeer::RpcCount(const std::string& behaviour, const std::string& name) const {
    uint32_t id = wire::MessageId(behaviour, name);
    int n = 0;
    for (auto& c : rpcs) n += c.messageId == id;
    return n;
}

int RemotePeer::CommandCount(const std::string& behaviour, const std::string& name) const {
    uint32_t id = wire::MessageId(behaviour, name);
    int n = 0;
    for (auto& c : commands) n += c.messageId == id;
    return n;
}

// Searches from the newest call back. The pointer leads into rpcs, so use it before more messages
// are pumped or sent.
const RemotePeer::Call* RemotePeer::LastRpc(const std::string& behaviour, const std::string& name) const {
    uint32_t id = wire::MessageId(behaviour, name);
    for (auto it = rpcs.rbegin(); it != rpcs.rend(); ++it)
        if (it->messageId == id) return &*it;
    return nullptr;
}

void RemotePeer::OnPacket(const std::string& bytes) {
    auto msg = wire::DecodeRelay(bytes);
    if (!msg) {
        ADD_FAILURE() << "peer: the relay sent a malformed packet";
        return;
    }
    if (auto* d = std::get_if<wire::Deliver>(&*msg)) {
        // Stored before decoding, so deliveries also holds payloads that OnGame ignores.
        deliveries.push_back(*d);
        OnGame(d->payload);
    } else if (std::holds_alternative<wire::PeerJoined>(*msg)) {
        peerJoined = true;
    } else if (std::holds_alternative<wire::PeerLeft>(*msg)) {
        peerLeft = true;
    } else {
        replies_.push_back(*msg);
    }
}

void RemotePeer::OnGame(const std::string& payload) {
    auto msg = wire::DecodeGame(payload);
    if (!msg) return;
    if (role_ == Role::Host) {
        if (std::holds_alternative<wire::Hello>(*msg)) {
            // A repeated Hello is dropped, so Welcome and both Spawns go out once.
            if (helloSeen) return;
            helloSeen = true;
            Forward(wire::Welcome{1});
            // Object 1 belongs to the host's connection 0 and object 2 to the client's connection
            // 1; the local table matches the two Spawns sent.
            spawned[1] = 0;
            spawned[2] = 1;
            Forward(wire::Spawn{1, 0});
            Forward(wire::Spawn{2, 1});
        } else if (auto* c = std::get_if<wire::CommandMsg>(&*msg)) {
            commands.push_back({c->netId, c->messageId, c->args});
            for (auto& a : answers_)
                if (a.command == c->messageId) {
                    wire::RpcMsg r;
                    r.netId = c->netId;
                    r.messageId = a.rpc;
                    r.args = c->args;
                    rpcs.push_back({r.netId, r.messageId, r.args});
                    Forward(r);
                }
        }
        return;
    }
    if (std::holds_alternative<wire::Welcome>(*msg)) {
        welcomed = true;
    } else if (auto* s = std::get_if<wire::Spawn>(&*msg)) {
        spawned[s->netId] = s->connectionId;
    } else if (auto* d = std::get_if<wire::Despawn>(&*msg)) {
        spawned.erase(d->netId);
    } else if (auto* r = std::get_if<wire::RpcMsg>(&*msg)) {
        rpcs.push_back({r->netId, r->messageId, r->args});
    }
}

// ---------------------------------------------------------------- frames against the network

bool RunUntil(Harness& h, const std::function<bool()>& pred, double seconds, std::initializer_list<RemotePeer*> peers) {
    // Each round runs one engine frame, then lets the peers receive and answer, then tests the
    // predicate. Virtual time moves one frame step per round whatever the real time spent, so the
    // two clocks drift apart.
    auto start = Steady::now();
    for (;;) {
        h.Frame();
        for (auto* p : peers) p->Pump();
        if (pred()) return true;
        if (Expired(start, seconds)) return false;
        // The short sleep keeps the loop from spinning when WaitForTraffic returns false.
        if (!engine::net::WaitForTraffic(1)) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

}  // namespace vtest
