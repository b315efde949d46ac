// The multiplayer layer over one ENet connection to the relay.
#include "engine/net/Network.h"

#include <enet/enet.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "engine/net/Protocol.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"

namespace engine::net {

namespace {

using SteadyClock = std::chrono::steady_clock;
// Once this many messages are held, later ones are dropped without a log line, so the earliest 256
// reach HandleGame in their order of arrival.
constexpr size_t kMaxInbox = 256;  // game messages held until the online scene is up

bool EnsureEnet() {
    // The static initialiser runs ENet's start-up once per process. Its result is kept, so after a
    // failure each later OpenLink call returns false without another try.
    static bool ok = [] {
        if (enet_initialize() != 0) {
            LogError("net: ENet could not be initialised");
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ok;
}

std::vector<NetworkManager*>& Managers() {
    // Filled by the NetworkManager constructor and emptied by its destructor, so it also lists
    // managers that have not woken or are marked destroyed. PollNetwork filters those out.
    static std::vector<NetworkManager*> all;
    return all;
}
NetworkManager*& SingletonPtr() {
    static NetworkManager* one = nullptr;
    return one;
}

std::string Describe(const std::exception& e) { return e.what(); }

Settings* CurrentSettings() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->services().settings() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- arguments

const NetValue& NetArgs::At(size_t i, NetValue::Type type) const {
    // Both checks throw instead of returning a default. The arguments of a remote call come from
    // the other device, and Dispatch catches the exception, logs it and drops the call, so a
    // handler can read its arguments without checking them first.
    if (i >= values_.size())
        throw std::runtime_error("argument " + std::to_string(i) + " missing (" + std::to_string(values_.size()) +
                                 " given)");
    if (values_[i].type() != type) throw std::runtime_error("argument " + std::to_string(i) + " has another type");
    return values_[i];
}
uint32_t NetArgs::UInt(size_t i) const { return At(i, NetValue::Type::UInt).uintValue(); }
// Integers travel as unsigned 32-bit values, so a negative number comes back through the cast:
// 4294967295 reads as -1.
int NetArgs::Int(size_t i) const { return static_cast<int>(At(i, NetValue::Type::UInt).uintValue()); }
float NetArgs::Float(size_t i) const { return At(i, NetValue::Type::Float).floatValue(); }
const std::string& NetArgs::Text(size_t i) const { return At(i, NetValue::Type::Text).textValue(); }

uint32_t MessageId(const std::string& behaviour, const std::string& message) {
    return wire::MessageId(behaviour, message);
}

namespace {
std::vector<wire::Value> ToWire(const std::vector<NetValue>& args) {
    std::vector<wire::Value> out;
    for (const auto& a : args) {
        switch (a.type()) {
            case NetValue::Type::UInt: out.emplace_back(a.uintValue()); break;
            case NetValue::Type::Float: out.emplace_back(a.floatValue()); break;
            case NetValue::Type::Text: out.emplace_back(a.textValue()); break;
        }
    }
    return out;
}
NetArgs FromWire(const std::vector<wire::Value>& args) {
    std::vector<NetValue> out;
    for (const auto& v : args) {
        // The tests are exhaustive for the three wire types: what is neither an unsigned integer
        // nor a float must be a string, otherwise std::get would throw.
        if (auto* u = std::get_if<uint32_t>(&v))
            out.emplace_back(*u);
        else if (auto* f = std::get_if<float>(&v))
            out.emplace_back(*f);
        else
            out.emplace_back(std::get<std::string>(v));
    }
    return NetArgs(std::move(out));
}
}  // namespace

// ---------------------------------------------------------------- the session

struct Session {
    explicit Session(NetworkManager* m) : manager(m) {}
    // Freeing the ENet host here covers a manager that is deleted without OnDestroy having run.
    // CloseLink may be called twice, since it clears both pointers.
    ~Session() { CloseLink(); }

    // The manager owns this session through a unique_ptr, so the back pointer is valid as long as
    // the session lives.
    NetworkManager* manager;

    // ---- the relay connection
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    // Off means there is no ENet host. While Connecting, the host and peer exist but SendPacket
    // drops what it is given, so requests wait in the list. The CONNECT event sets Up and sends
    // them.
    enum class Link { Off, Connecting, Up } link = Link::Off;
    SteadyClock::time_point connectDeadline;
    bool matchMakerStarted = false;

    struct Request {
        uint32_t id = 0;
        wire::Kind replyKind{};
        std::string packet;  // sent once the link is up
        bool sent = false;
        SteadyClock::time_point deadline;
        ListCallback list;
        MatchCallback match;
        BasicCallback basic;
        std::shared_ptr<bool> ownerAlive;  // null: no owner
    };
    // References into this vector, such as the one AddRequest returns, last only until the next
    // insertion or removal.
    std::vector<Request> requests;
    // Zero is skipped when the counter wraps, because Stop uses request id 0 for a drop whose
    // reply must match no entry.
    uint32_t nextRequest = 1;

    // Answers wait for the frame after they arrived.
    struct Answer {
        int64_t frame;
        std::function<void()> fn;
    };
    std::vector<Answer> answers;

    // ---- the seat this connection holds in a relay match
    MatchInfo seated;
    // What the relay says about the other seat. It differs from remoteConnected, which becomes
    // true after the hello and welcome have passed between the two devices.
    bool peerSeated = false;
    MatchInfo listened;

    // ---- host or client
    enum class Role { None, Host, Client } role = Role::None;
    // A copy of the seat taken at Start. LinkLost clears seated but leaves this, so matchInfo
    // still names the match until Stop.
    MatchInfo match;
    bool sceneReady = false;
    bool sceneStarted = false;  // the start of the online scene was handled
    int sceneLoadsAtStart = 0;
    bool needSceneLoad = false;
    std::deque<std::string> inbox;
    bool remoteConnected = false;  // host: the client said hello; client: the host welcomed us
    bool relayLost = false;        // this device's own relay link went while host or client ran
    // Connection numbers equal seat numbers: 0 for the host and 1 for the client. It is -1 until
    // the first Start.
    int ownConnection = -1;
    // Zero is not handed out, as SpawnLocal reads it as a request for a new id and a client
    // refuses a spawn that carries it.
    uint32_t nextNetId = 1;
    struct Spawned {
        uint32_t netId;
        int connection;
        Ref<GameObject> object;
    };
    std::vector<Spawned> objects;

    // ------------------------------------------------------------ helpers

    int64_t Frame() const {
        Engine* e = Engine::CurrentOrNull();
        return e ? e->time().frameCount : 0;
    }

    double Timeout() const {
        // The order is the manager's own value, then the setting, then 5 seconds. The setting
        // counts only if the whole text is a positive number: "2.5" gives 2.5, while "5s" leaves
        // characters unread and falls through to 5.
        if (manager->relayTimeout > 0) return manager->relayTimeout;
        if (Settings* s = CurrentSettings()) {
            std::string t = s->Get("relay", "timeout");
            double v = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            if (!t.empty() && ec == std::errc() && p == t.data() + t.size() && v > 0) return v;
        }
        return 5;
    }

    std::string RelayHost() const {
        if (!manager->relayHost.empty()) return manager->relayHost;
        if (Settings* s = CurrentSettings()) {
            std::string h = s->Get("relay", "host");
            if (!h.empty()) return h;
        }
        return "127.0.0.1";
    }
    int RelayPort() const {
        if (manager->relayPort > 0) return manager->relayPort;
        if (Settings* s = CurrentSettings()) {
            int p = s->GetInt("relay", "port", 0);
            // A port setting outside 1 to 65535 is passed over, so 70000 leads to the default
            // port.
            if (p > 0 && p < 65536) return p;
        }
        return NetworkManager::kDefaultRelayPort;
    }

    // The current frame number is stored with the answer, and Poll runs only answers from an
    // earlier frame. A callback queued in frame 10 runs in frame 11 at the earliest, and thus not
    // inside the call that asked for it.
    void Queue(std::function<void()> fn) { answers.push_back({Frame(), std::move(fn)}); }

    // A null flag means the request was made without an owner, and its answer is delivered
    // regardless. The flag is shared, so it can still be read after the component itself has been
    // deleted.
    static bool OwnerGone(const std::shared_ptr<bool>& alive) { return alive && !*alive; }

    // Answers a request with failure, in the next frame.
    void Fail(Request& r, const std::string& info) {
        // The callback is moved out of the request, so a second Fail on it would queue nothing.
        // The request itself stays in the list, and the caller has to remove it.
        auto alive = r.ownerAlive;
        if (r.list) {
            auto cb = std::move(r.list);
            Queue([cb, info, alive] {
                if (!OwnerGone(alive)) cb(false, info, {});
            });
        } else if (r.match) {
            auto cb = std::move(r.match);
            Queue([cb, info, alive] {
                if (!OwnerGone(alive)) cb(false, info, MatchInfo{});
            });
        } else if (r.basic) {
            auto cb = std::move(r.basic);
            Queue([cb, info, alive] {
                if (!OwnerGone(alive)) cb(false, info);
            });
        }
    }

    void FailAll(const std::string& info) {
        auto all = std::move(requests);
        requests.clear();
        for (auto& r : all) Fail(r, info);
    }

    // ------------------------------------------------------------ the link

    bool OpenLink() {
        // A link that is still connecting also counts as open, so several requests made in a row
        // share one connection attempt.
        if (link != Link::Off) return true;
        if (!EnsureEnet()) return false;
        // No address is bound, since this side only connects out: one peer, one channel, and no
        // bandwidth limit in either direction.
        host = enet_host_create(nullptr, 1, 1, 0, 0);
        if (!host) {
            LogError("net: no socket for the relay connection");
            return false;
        }
        host->maximumPacketSize = wire::kMaxPacket;
        ENetAddress address{};
        std::string name = RelayHost();
        // The name is first read as a numeric address, which needs no lookup. Only if that fails
        // is it resolved as a host name, which can block the calling thread.
        if (enet_address_set_host_ip(&address, name.c_str()) != 0 && enet_address_set_host(&address, name.c_str()) != 0) {
            LogWarning("net: relay address " + name + " cannot be resolved");
            enet_host_destroy(host);
            host = nullptr;
            return false;
        }
        address.port = static_cast<enet_uint16>(RelayPort());
        peer = enet_host_connect(host, &address, 1, 0);
        if (!peer) {
            enet_host_destroy(host);
            host = nullptr;
            return false;
        }
        // Seconds become milliseconds, 5 giving 5000. Minimum and maximum are equal here, so an
        // unanswered connection attempt has one limit, which matches connectDeadline below.
        auto ms = static_cast<enet_uint32>(Timeout() * 1000);
        enet_peer_timeout(peer, 0, ms, ms);
        link = Link::Connecting;
        connectDeadline = SteadyClock::now() + std::chrono::milliseconds(ms);
        Log("net: connecting to the relay at " + name + ":" + std::to_string(RelayPort()));
        return true;
    }

    void CloseLink() {
        // The peer is part of the host's memory, so it is only forgotten here and goes away with
        // enet_host_destroy. It must be disconnected first, while the host still has a socket to
        // send from.
        if (peer) {
            enet_peer_disconnect_now(peer, 1);  // 1: a leave, not a timeout
            peer = nullptr;
        }
        if (host) {
            enet_host_flush(host);
            enet_host_destroy(host);
            host = nullptr;
        }
        link = Link::Off;
    }

    // The relay went away: every answer due fails, the seat is gone.
    void LinkLost(const std::string& why) {
        LogWarning("net: relay connection lost: " + why);
        // Told apart from the other seat leaving: the relay said nothing of the other device.
        if (role != Role::None) relayLost = true;
        CloseLink();
        FailAll(why);
        // The seat is cleared before PeerGone runs its hook, so a hook that calls Stop finds no
        // seat and sends no drop request. relayLost is already true by then, and the hook can ask
        // relayLinkLost why the peer went.
        if (seated.valid()) {
            seated = {};
            if (peerSeated) PeerGone();
            peerSeated = false;
        }
    }

    void SendPacket(const std::string& bytes) {
        // Anything sent while the link is not up is silently discarded. Requests avoid this by
        // keeping their packet until SendRequests is called with the link up.
        if (link != Link::Up || !peer) return;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        // ENet takes ownership of the packet only when the send succeeds. After a failure it still
        // belongs to this code and must be destroyed here.
        if (packet && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
    }

    void SendRequests() {
        for (auto& r : requests)
            if (!r.sent) {
                // The sent mark keeps a request from going out twice when a later one triggers
                // SendRequests again. TakeRequest also relies on it, accepting no reply to a
                // request that was not sent.
                SendPacket(r.packet);
                r.sent = true;
            }
    }

    // Adds a request; it is sent when the link is up.
    Request& AddRequest(wire::Kind replyKind, Component* owner) {
        Request r;
        r.id = nextRequest++;
        if (nextRequest == 0) nextRequest = 1;
        r.replyKind = replyKind;
        // The time limit starts when the request is made, not when it is sent, so time spent
        // connecting counts against it.
        r.deadline = SteadyClock::now() + std::chrono::milliseconds(static_cast<int64_t>(Timeout() * 1000));
        if (owner) r.ownerAlive = owner->aliveFlag();
        requests.push_back(std::move(r));
        return requests.back();
    }

    // Refuses at once (answered in the next frame) when there is no matchmaker or link.
    bool Ready(Request& r) {
        // The request passed in must be the last in the list, because a refusal removes it with
        // pop_back. After false the reference is dead and may not be used. True means the request
        // was sent or waits for the link.
        if (!matchMakerStarted) {
            Fail(r, "the matchmaker is not started");
            requests.pop_back();
            return false;
        }
        if (!OpenLink()) {
            Fail(r, "the relay cannot be reached");
            requests.pop_back();
            return false;
        }
        if (link == Link::Up) SendRequests();
        return true;
    }

    // ------------------------------------------------------------ frame

    void Poll() {
        // 1. Answers that arrived in an earlier frame.
        int64_t frame = Frame();
        // Due answers are moved out of the list before the first one runs. A callback may make a
        // new request that fails at once and queues another answer, which would otherwise change
        // the vector during the loop.
        std::vector<Answer> due;
        for (auto it = answers.begin(); it != answers.end();) {
            if (it->frame < frame) {
                due.push_back(std::move(*it));
                it = answers.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& a : due) {
            try {
                a.fn();
            } catch (const std::exception& e) {
                LogError("net: an answer's handler failed: " + Describe(e));
            }
        }

        // 2. The online scene.
        CheckScene();

        // 3. Time limits, in real time.
        auto now = SteadyClock::now();
        // This closes the attempt and fails the waiting requests together. Entries that pass their
        // own deadline are handled one by one in the loop below.
        if (link == Link::Connecting && now >= connectDeadline) {
            LogWarning("net: the relay did not answer");
            CloseLink();
            FailAll("the relay cannot be reached");
        }
        for (size_t i = 0; i < requests.size();) {
            if (now >= requests[i].deadline) {
                // The request is taken out before Fail is called, so a reply that arrives later
                // finds no match. For a create or join, OnRelayPacket then gives the late seat
                // back.
                Request r = std::move(requests[i]);
                requests.erase(requests.begin() + static_cast<long>(i));
                // A request made with the link is due a moment before the link's own limit:
                // one that never went out says the relay was not reached.
                Fail(r, link == Link::Up && r.sent ? "the relay did not answer in time" : "the relay cannot be reached");
            } else {
                ++i;
            }
        }

        // 4. Traffic.
        if (!host) return;
        ENetEvent event;
        int guard = 0;
        // The zero timeout makes the service call return at once when nothing has arrived. The
        // host is tested again on each round because CloseLink sets it to null.
        while (host && enet_host_service(host, &event, 0) > 0 && guard++ < 1000) {
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    link = Link::Up;
                    {
                        // Once connected, the limits are wider than during the attempt. With a
                        // timeout of 5 seconds a silent relay is given up after between 5 and 10
                        // seconds, depending on how ENet's retries go.
                        auto ms = static_cast<enet_uint32>(Timeout() * 1000);
                        enet_peer_timeout(peer, 0, ms, 2 * ms);
                    }
                    SendRequests();
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    // ENet has already reset this peer. Clearing the pointer first keeps
                    // CloseLink, called by LinkLost, from disconnecting it again. The return then
                    // matters because the host no longer exists.
                    peer = nullptr;
                    // ENet reports its own timeout with no data; the relay always sends some.
                    LinkLost(link == Link::Connecting ? "the relay cannot be reached"
                             : event.data == 0        ? "the connection to the relay timed out"
                                                      : "the relay closed the connection");
                    return;
                case ENET_EVENT_TYPE_RECEIVE: {
                    // The bytes are copied because a received packet belongs to the receiver, who
                    // destroys it on the next line, before the handlers run.
                    std::string bytes(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength);
                    enet_packet_destroy(event.packet);
                    OnRelayPacket(bytes);
                    break;
                }
                default:
                    break;
            }
        }
        if (host) enet_host_flush(host);
    }

    // ------------------------------------------------------------ relay messages

    Request* TakeRequest(uint32_t id, wire::Kind kind, Request& out) {
        // Id, kind and the sent mark must all agree, so a reply of the wrong kind cannot use up a
        // request. Null means nobody waits any more, for instance because the time limit has
        // passed.
        for (auto it = requests.begin(); it != requests.end(); ++it)
            if (it->id == id && it->replyKind == kind && it->sent) {
                out = std::move(*it);
                requests.erase(it);
                return &out;
            }
        return nullptr;
    }

    void OnRelayPacket(const std::string& bytes) {
        auto msg = wire::DecodeRelay(bytes);
        if (!msg) {
            LogWarning("net: a malformed packet from the relay was dropped");
            return;
        }
        Request r;
        if (auto* m = std::get_if<wire::ListReply>(&*msg)) {
            if (!TakeRequest(m->request, wire::Kind::ListReply, r)) return;
            std::vector<MatchInfoSnapshot> list;
            for (auto& e : m->matches) list.push_back({e.name, e.networkId, e.currentSize, e.maxSize});
            auto cb = std::move(r.list);
            auto alive = r.ownerAlive;
            bool ok = m->success;
            std::string info = m->info;
            Queue([cb, ok, info, list, alive] {
                if (!OwnerGone(alive)) cb(ok, info, list);
            });
        } else if (auto* c = std::get_if<wire::CreateReplyMsg>(&*msg)) {
            // With no request waiting, a successful reply still means that the relay reserved a
            // seat for this device, so the seat has to be handed back and not just ignored. The
            // join branch below does the same.
            if (!TakeRequest(c->request, wire::Kind::CreateReply, r)) return GiveSeatBack(*c);
            MatchAnswer(r, *c);
        } else if (auto* j = std::get_if<wire::JoinReplyMsg>(&*msg)) {
            if (!TakeRequest(j->request, wire::Kind::JoinReply, r)) return GiveSeatBack(*j);
            MatchAnswer(r, *j);
        } else if (auto* d = std::get_if<wire::DropReply>(&*msg)) {
            if (!TakeRequest(d->request, wire::Kind::DropReply, r)) return;
            auto cb = std::move(r.basic);
            auto alive = r.ownerAlive;
            bool ok = d->success;
            std::string info = d->info;
            Queue([cb, ok, info, alive] {
                if (!OwnerGone(alive)) cb(ok, info);
            });
        } else if (auto* dl = std::get_if<wire::Deliver>(&*msg)) {
            // Accepted is only what belongs to the match held now and comes from the other seat.
            // Messages still under way from a match that was just left are dropped here.
            if (!seated.valid() || dl->networkId != seated.networkId || dl->fromSeat == seated.seat) {
                LogWarning("net: a message for another match was dropped");
                return;
            }
            OnGamePayload(dl->payload);
        } else if (auto* pj = std::get_if<wire::PeerJoined>(&*msg)) {
            if (seated.valid() && pj->networkId == seated.networkId && pj->seat != seated.seat) peerSeated = true;
        } else if (auto* pl = std::get_if<wire::PeerLeft>(&*msg)) {
            // The seat is marked empty before PeerGone, whose hook may already ask for a new
            // state. PeerGone itself does nothing more than clear the inbox if the two devices had
            // not yet greeted each other.
            if (seated.valid() && pl->networkId == seated.networkId && pl->seat != seated.seat) {
                peerSeated = false;
                PeerGone();
            }
        } else {
            LogWarning("net: a request-kind packet from the relay was dropped");
        }
    }

    void MatchAnswer(Request& r, const wire::MatchReply& m) {
        MatchInfo info;
        if (m.success) {
            info.networkId = m.networkId;
            info.nodeId = m.nodeId;
            info.seat = m.seat;
            info.name = m.name;
            // The seat is recorded at once although the callback waits for a later frame. Messages
            // from the other device may follow in the same batch, and they would be dropped as
            // belonging to another match if no seat were set.
            seated = info;
            peerSeated = m.seat == 1;  // the joiner finds the creator there
        }
        auto cb = std::move(r.match);
        auto alive = r.ownerAlive;
        bool ok = m.success && info.valid();
        std::string text = m.info;
        // The owner is checked when the answer is delivered, not when it is queued, since the
        // component may vanish in between. A seat won for a vanished owner is returned to the
        // relay. With no success there is nothing to return.
        Queue([this, cb, ok, text, info, alive] {
            if (!OwnerGone(alive))
                cb(ok, text, ok ? info : MatchInfo{});
            else if (ok)
                GiveSeatBack(info);
        });
    }

    // A seat that an answer took for nobody (its caller is gone, or the request had
    // already failed at its time limit) goes back to the relay, so that the match is not
    // listed for nobody and this device may create or join again.
    void GiveSeatBack(const MatchInfo& m) {
        // If host or client was started on this match in the meantime, the seat is in use and must
        // be kept.
        if (role != Role::None && match.networkId == m.networkId) return;  // played after all
        LogWarning("net: nobody takes the seat in match " + m.name + ": it is given back");
        wire::DropRequest d;
        d.request = nextRequest++;  // no request waits for the relay's reply, which is dropped
        if (nextRequest == 0) nextRequest = 1;
        d.networkId = m.networkId;
        d.nodeId = m.nodeId;
        SendPacket(wire::Encode(d));
        // Only the record of this match is cleared. A late reply for one match must not wipe the
        // seat held in another.
        if (seated.networkId == m.networkId) {
            seated = {};
            peerSeated = false;
        }
    }
    void GiveSeatBack(const wire::MatchReply& m) {
        // A refused create or join reserved nothing, so there is no seat to return.
        if (!m.success || m.networkId == 0) return;
        MatchInfo info;
        info.networkId = m.networkId;
        info.nodeId = m.nodeId;
        info.seat = m.seat;
        info.name = m.name;
        GiveSeatBack(info);
    }

    // ------------------------------------------------------------ host and client

    void SendGame(const wire::GameMessage& m) {
        if (!seated.valid()) return;
        wire::Forward f;
        f.networkId = seated.networkId;
        f.seat = static_cast<uint8_t>(seated.seat);
        f.payload = wire::Encode(m);
        // The limit applies to the encoded game message before it is wrapped for the relay. A
        // message over it is dropped whole with an error, not split.
        if (f.payload.size() > wire::kMaxPayload) {
            LogError("net: a message too long for the relay was not sent");
            return;
        }
        SendPacket(wire::Encode(f));
    }

    bool Start(Role r, const MatchInfo& m) {
        // One role at a time: a running host or client has to be stopped before either can be
        // started again.
        if (role != Role::None) {
            LogWarning("net: host or client already running");
            return false;
        }
        int wantSeat = r == Role::Host ? 0 : 1;
        // The relay's answer must have given this device the seat that fits the role: seat 0, the
        // creator's, for a host and seat 1, the joiner's, for a client. Someone who joined a match
        // therefore cannot start as its host.
        if (!m.valid() || !seated.valid() || m.networkId != seated.networkId || seated.seat != wantSeat) {
            LogWarning(std::string("net: cannot start as ") + (r == Role::Host ? "host" : "client") +
                       ": this device does not hold that seat of the match");
            return false;
        }
        role = r;
        // The relay's own record is copied, not the caller's argument, of which only the validity
        // and network id were checked.
        match = seated;
        ownConnection = wantSeat;
        remoteConnected = false;
        relayLost = false;
        sceneReady = false;
        sceneStarted = false;
        nextNetId = 1;
        Engine& e = Engine::Current();
        const std::string& scene = manager->onlineScene;
        if (!scene.empty() && Scenes::Has(scene)) {
            e.LoadScene(scene);
            // CheckScene waits until the engine's load count differs from the value noted here. It
            // is read after LoadScene so that the wait ends with a load completed after this
            // point.
            sceneLoadsAtStart = e.sceneLoads();
            needSceneLoad = true;
        } else {
            needSceneLoad = false;
        }
        return true;
    }

    void CheckScene() {
        // Poll calls this each frame, and sceneStarted makes the part below run once per Start.
        // Without an online scene to load, that happens at the next Poll.
        if (role == Role::None || sceneStarted) return;
        Engine& e = Engine::Current();
        // An unchanged count means the online scene is not up yet. Player objects spawned now
        // would be created in the old scene.
        if (needSceneLoad && e.sceneLoads() == sceneLoadsAtStart) return;
        sceneReady = true;
        sceneStarted = true;
        // The host makes its own player before the hook, so OnServerConnect(0) already finds it.
        // The client creates nothing here: it says hello, and both player objects come to it
        // through the host's spawn messages.
        if (role == Role::Host) {
            SpawnLocal(0);
            Hook([&] { manager->OnServerConnect(0); });
        } else {
            SendGame(wire::Hello{});
        }
        // Messages that came in while the scene was loading are handled now, in order. For a host
        // this is often the client's hello, if the client's scene was up first. sceneReady is
        // already set, so later messages skip the inbox.
        auto held = std::move(inbox);
        inbox.clear();
        for (auto& p : held) HandleGame(p);
    }

    template <class F>
    void Hook(F&& f) {
        // Hooks are overridable methods of the manager. An exception from one is logged here, so
        // that it does not break off the session's own steps that follow the call.
        try {
            f();
        } catch (const std::exception& ex) {
            LogError("net: a connection hook failed: " + Describe(ex));
        }
    }

    GameObject* SpawnLocal(int connection, uint32_t netId = 0) {
        // The host passes 0 and gets the next number, while a client passes the host's number so
        // that both devices use the same id. In a first game the host's player gets 1 and the
        // client's gets 2.
        if (netId == 0) netId = nextNetId++;
        Engine& e = Engine::Current();
        GameObject* obj = nullptr;
        NetworkIdentity* id = nullptr;
        {
            // Awake code can therefore ask isLocalPlayer or netId. If the object woke before the
            // identity was filled in, those would give wrong answers.
            BuildScope scope;  // the identity is set before the object wakes
            if (!manager->playerPrefab.empty() && Templates::Has(manager->playerPrefab.name))
                obj = e.Instantiate(manager->playerPrefab);
            if (!obj) {
                LogError("net: no player template; a bare player object stands in");
                obj = e.CreateObject("Player(Clone)");
            }
            id = obj->GetComponent<NetworkIdentity>();
            if (!id) id = obj->AddComponent<NetworkIdentity>();
            id->netId_ = netId;
            id->connectionId_ = connection;
            // The same object is local on one device and remote on the other: connection 1 is the
            // own player on the client but not on the host.
            id->isLocalPlayer_ = connection == ownConnection;
            id->isServer_ = role == Role::Host;
        }
        objects.push_back({netId, connection, Ref<GameObject>(obj)});
        return obj;
    }

    Spawned* FindObject(uint32_t netId) {
        for (auto& s : objects)
            if (s.netId == netId && s.object) return &s;
        return nullptr;
    }

    void DestroyConnection(int connection) {
        // The entry is removed even if its object has already been destroyed elsewhere, so dead
        // entries of that connection do not stay behind.
        for (auto it = objects.begin(); it != objects.end();) {
            if (it->connection == connection) {
                if (auto* o = it->object.get()) Engine::Current().Destroy(o);
                it = objects.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The other seat left the match or the relay is gone.
    void PeerGone() {
        // Held messages came from the peer that has gone, so they are dropped even when no role is
        // running. The hooks run only if the greeting had been completed, which keeps each
        // disconnect hook paired with an earlier connect.
        inbox.clear();
        if (role == Role::None || !remoteConnected) return;
        remoteConnected = false;
        if (role == Role::Host) {
            DestroyConnection(1);
            Hook([&] { manager->OnServerDisconnect(1); });
        } else {
            // On the client only the host's player is removed here. Its own player stays until
            // Stop destroys the rest.
            DestroyConnection(0);
            Hook([&] { manager->OnClientDisconnect(0); });
        }
    }

    void OnGamePayload(const std::string& payload) {
        // The other device may start sooner and send before this one has a role or a scene. Its
        // messages are kept up to the limit instead of being lost.
        if (role == Role::None || !sceneReady) {
            if (inbox.size() < kMaxInbox) inbox.push_back(payload);
            return;
        }
        HandleGame(payload);
    }

    static void Dispatch(GameObject* obj, const wire::Call& call, bool command) {
        NetArgs args = FromWire(call.args);
        // An object can carry several behaviours. They are asked in turn, and the first with a
        // handler for this id ends the search, also when that handler throws.
        for (auto* b : obj->GetComponents<NetworkBehaviour>()) {
            try {
                if (command ? b->InvokeCommand(call.messageId, args) : b->InvokeRpc(call.messageId, args)) return;
            } catch (const std::exception& ex) {
                LogError(std::string("net: ") + (command ? "command" : "remote call") + " of " + b->behaviourName() +
                         " failed: " + Describe(ex));
                return;
            }
        }
        LogWarning(std::string("net: no handler for a ") + (command ? "command" : "remote call") + " on " +
                   obj->name);
    }

    void HandleGame(const std::string& payload) {
        auto msg = wire::DecodeGame(payload);
        if (!msg) {
            LogWarning("net: a malformed message from the other device was dropped");
            return;
        }
        if (role == Role::Host) {
            if (std::holds_alternative<wire::Hello>(*msg)) {
                // A repeated hello is ignored. Otherwise the client would get a second player
                // object.
                if (remoteConnected) return;
                remoteConnected = true;
                Hook([&] { manager->OnServerConnect(1); });
                // The hook may have stopped the host. Going on would then spawn a player into a
                // session that no longer runs.
                if (role != Role::Host) return;
                // The welcome must go before the spawns, because a client refuses a spawn until it
                // has been welcomed. The loop then announces every entry, the host's own player
                // included: in a first game id 1 for connection 0 and id 2 for connection 1.
                SendGame(wire::Welcome{1});
                SpawnLocal(1);
                for (auto& s : objects) SendGame(wire::Spawn{s.netId, static_cast<uint32_t>(s.connection)});
            } else if (auto* c = std::get_if<wire::CommandMsg>(&*msg)) {
                Spawned* s = FindObject(c->netId);
                // The client may command only its own player. A command naming the host's object,
                // or an id that is unknown or already destroyed, is refused.
                if (!remoteConnected || !s || s->connection != 1) {
                    LogWarning("net: a command on an object the client does not own was refused");
                    return;
                }
                Dispatch(s->object.get(), *c, true);
            } else {
                LogWarning("net: a host's message from the client was dropped");
            }
            return;
        }
        // client
        if (auto* w = std::get_if<wire::Welcome>(&*msg)) {
            // The client side of the greeting: the connection number must be 1, and a second
            // welcome changes nothing.
            if (remoteConnected || w->connectionId != 1) return;
            remoteConnected = true;
            Hook([&] { manager->OnClientConnect(1); });
        } else if (auto* sp = std::get_if<wire::Spawn>(&*msg)) {
            // One player object per connection: a second spawn for a connection is refused.
            bool taken = std::any_of(objects.begin(), objects.end(), [&](const Spawned& s) {
                return s.object && (s.netId == sp->netId || s.connection == static_cast<int>(sp->connectionId));
            });
            // Besides duplicates this refuses a spawn before the welcome, the reserved id 0 and
            // connection numbers other than 0 and 1.
            if (!remoteConnected || taken || sp->netId == 0 || sp->connectionId > 1) {
                LogWarning("net: a spawn from the host was refused");
                return;
            }
            SpawnLocal(static_cast<int>(sp->connectionId), sp->netId);
        } else if (auto* d = std::get_if<wire::Despawn>(&*msg)) {
            for (auto it = objects.begin(); it != objects.end(); ++it)
                if (it->netId == d->netId) {
                    if (auto* o = it->object.get()) Engine::Current().Destroy(o);
                    objects.erase(it);
                    break;
                }
        } else if (auto* rpc = std::get_if<wire::RpcMsg>(&*msg)) {
            // A remote call on an object this device does not have, perhaps destroyed a moment
            // ago, is skipped without a warning.
            if (Spawned* s = FindObject(rpc->netId)) Dispatch(s->object.get(), *rpc, false);
        } else {
            LogWarning("net: a client's message from the host was dropped");
        }
    }

    void Stop() {
        // Calling it again does no harm: the second call finds no role, so the hook and the scene
        // change are not repeated.
        if (role == Role::None) return;
        Role was = role;
        if (seated.valid()) {
            wire::DropRequest d;
            d.request = 0;  // nobody waits for this answer
            d.networkId = seated.networkId;
            d.nodeId = seated.nodeId;
            SendPacket(wire::Encode(d));
            // The drop request is pushed out now instead of at the end of the next Poll. The link
            // itself stays open, so another match can be listed or joined over it.
            if (host) enet_host_flush(host);
            seated = {};
            peerSeated = false;
        }
        for (auto& s : objects)
            if (auto* o = s.object.get()) Engine::Current().Destroy(o);
        objects.clear();
        inbox.clear();
        // The state is reset before the hook, so in OnStopHost or OnStopClient isNetworkActive is
        // false, matchInfo is empty and relayLinkLost no longer tells of a lost link. The old role
        // is kept in a local to choose the hook.
        role = Role::None;
        match = {};
        remoteConnected = false;
        relayLost = false;
        sceneReady = sceneStarted = false;
        Hook([&] {
            if (was == Role::Host)
                manager->OnStopHost();
            else
                manager->OnStopClient();
        });
        if (!manager->offlineScene.empty()) Engine::Current().LoadScene(manager->offlineScene);
    }
};

// ---------------------------------------------------------------- behaviours

NetworkIdentity* NetworkBehaviour::identity() const { return gameObject()->GetComponent<NetworkIdentity>(); }
bool NetworkBehaviour::isLocalPlayer() const {
    // Without an identity on the object the answer is false. The queries below follow the same
    // pattern, with 0 as the missing net id and -1 as the missing connection.
    auto* id = identity();
    return id && id->isLocalPlayer();
}
bool NetworkBehaviour::isServer() const {
    auto* id = identity();
    return id && id->isServer();
}
// True for any object with an identity, so also on the host, where isServer is true as well.
bool NetworkBehaviour::isClient() const { return identity() != nullptr; }
uint32_t NetworkBehaviour::netId() const {
    auto* id = identity();
    return id ? id->netId() : 0;
}
int NetworkBehaviour::connectionId() const {
    auto* id = identity();
    return id ? id->connectionId() : -1;
}

void NetworkBehaviour::RegisterCommand(const std::string& name, Handler handler) {
    // The id is computed from the behaviour's name and the message's name, so both must be spelled
    // the same on the two devices. If a name is registered twice, the first handler is the one
    // that runs.
    commands_.push_back({MessageId(behaviourName_, name), name, std::move(handler)});
}
void NetworkBehaviour::RegisterRpc(const std::string& name, Handler handler) {
    rpcs_.push_back({MessageId(behaviourName_, name), name, std::move(handler)});
}

bool NetworkBehaviour::InvokeCommand(uint32_t messageId, const NetArgs& args) {
    for (auto& e : commands_)
        if (e.id == messageId) {
            // An exception from the handler passes through to the caller, Dispatch or SendCommand,
            // which logs it.
            e.handler(args);
            return true;
        }
    return false;
}
bool NetworkBehaviour::InvokeRpc(uint32_t messageId, const NetArgs& args) {
    for (auto& e : rpcs_)
        if (e.id == messageId) {
            e.handler(args);
            return true;
        }
    return false;
}

void NetworkBehaviour::SendCommand(const std::string& name, std::vector<NetValue> args) {
    NetworkManager* nm = NetworkManager::singleton();
    NetworkIdentity* id = identity();
    Session* s = nm ? nm->session_.get() : nullptr;
    if (!s || s->role == Session::Role::None || !id) {
        LogWarning("net: command " + name + " not sent: no network session");
        return;
    }
    // The sender checks ownership too, so a misdirected command is reported where it was made. On
    // the host this also bars commands on the client's player.
    if (!id->isLocalPlayer()) {
        LogWarning("net: command " + name + " refused: not this device's own player object");
        return;
    }
    uint32_t mid = MessageId(behaviourName_, name);
    if (s->role == Session::Role::Host) {
        // The host's own object: the command runs here and now.
        try {
            // The handler has finished by the time SendCommand returns on the host, while on a
            // client the call returns as soon as the message is handed on.
            if (!InvokeCommand(mid, NetArgs(std::move(args)))) LogWarning("net: no command " + name);
        } catch (const std::exception& ex) {
            LogError("net: command " + name + " failed: " + Describe(ex));
        }
        return;
    }
    if (!s->remoteConnected) {
        LogWarning("net: command " + name + " not sent: the host is not connected");
        return;
    }
    wire::CommandMsg c;
    c.netId = id->netId();
    c.messageId = mid;
    c.args = ToWire(args);
    s->SendGame(c);
}

void NetworkBehaviour::SendRpc(const std::string& name, std::vector<NetValue> args) {
    NetworkManager* nm = NetworkManager::singleton();
    NetworkIdentity* id = identity();
    Session* s = nm ? nm->session_.get() : nullptr;
    if (!s || s->role != Session::Role::Host || !id) {
        LogWarning("net: remote call " + name + " refused: only the host makes remote calls");
        return;
    }
    uint32_t mid = MessageId(behaviourName_, name);
    // With no client connected, nothing is sent, but the call still runs on the host below. A
    // client that joins later does not get it.
    if (s->remoteConnected) {
        wire::RpcMsg r;
        r.netId = id->netId();
        r.messageId = mid;
        // The arguments are converted for sending before the local call below moves them away.
        r.args = ToWire(args);
        s->SendGame(r);
    }
    try {
        if (!InvokeRpc(mid, NetArgs(std::move(args)))) LogWarning("net: no remote call " + name);
    } catch (const std::exception& ex) {
        LogError("net: remote call " + name + " failed: " + Describe(ex));
    }
}

// ---------------------------------------------------------------- the manager

NetworkManager::NetworkManager() : session_(std::make_unique<Session>(this)) { Managers().push_back(this); }

NetworkManager::~NetworkManager() {
    auto& all = Managers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Covers a manager deleted without OnDestroy, so that singleton() does not read freed memory.
    if (SingletonPtr() == this) SingletonPtr() = nullptr;
}

NetworkManager* NetworkManager::singleton() {
    NetworkManager* m = SingletonPtr();
    // A manager marked destroyed may still exist for a while, and is already treated as absent
    // here.
    return m && !m->destroyed() ? m : nullptr;
}

void NetworkManager::Awake() {
    NetworkManager* other = singleton();
    // The first manager to wake wins. This matters when a scene that contains a manager is loaded
    // again while the persistent one lives on.
    if (other && other != this) {
        LogWarning("net: a second network manager was made; the first one stays");
        // Its object goes with it, unless other components live there.
        if (gameObject()->components().size() == 1)
            Engine::Current().Destroy(gameObject());
        else
            Engine::Current().Destroy(this);
        return;
    }
    SingletonPtr() = this;
    Engine::Current().DontDestroyOnLoad(gameObject());
}

void NetworkManager::OnDestroy() {
    if (SingletonPtr() == this) SingletonPtr() = nullptr;
    // This closes the connection without the steps of Stop: no stop hook runs and no offline scene
    // is loaded.
    session_->CloseLink();
}

void NetworkManager::StartMatchMaker() { session_->matchMakerStarted = true; }

void NetworkManager::StopMatchMaker() {
    session_->matchMakerStarted = false;
    // Only requests still waiting are failed. The link, a seat already held and a running game are
    // left as they are.
    session_->FailAll("the matchmaker was stopped");
}

bool NetworkManager::matchMakerRunning() const { return session_->matchMakerStarted; }

void NetworkManager::ListMatches(int page, int pageSize, const std::string& nameFilter, ListCallback callback,
                                 Component* owner) {
    auto& r = session_->AddRequest(wire::Kind::ListReply, owner);
    r.list = std::move(callback);
    wire::ListRequest m;
    m.request = r.id;
    // Page and page size are 16-bit on the wire, and clamping avoids wrapping: -3 becomes 0 and
    // 70000 becomes 65535.
    m.page = static_cast<uint16_t>(std::clamp(page, 0, 0xFFFF));
    m.pageSize = static_cast<uint16_t>(std::clamp(pageSize, 0, 0xFFFF));
    m.nameFilter = nameFilter;
    // Even a refused call goes through AddRequest and Fail, so the caller gets its callback in a
    // later frame just as with a real reply.
    if (nameFilter.size() > wire::kMaxMatchName) {
        session_->Fail(r, "the name filter is too long");
        session_->requests.pop_back();
        return;
    }
    r.packet = wire::Encode(m);
    session_->Ready(r);
}

void NetworkManager::CreateMatch(const std::string& name, unsigned size, MatchCallback callback, Component* owner) {
    auto& r = session_->AddRequest(wire::Kind::CreateReply, owner);
    r.match = std::move(callback);
    if (name.empty() || name.size() > wire::kMaxMatchName || !wire::IsCleanText(name) || size != 2) {
        // With several things wrong, the first in this order is reported: empty name, wrong size,
        // then bad name.
        session_->Fail(r, name.empty() ? "a match needs a name" : size != 2 ? "a match has two seats" : "bad match name");
        session_->requests.pop_back();
        return;
    }
    wire::CreateRequest m;
    m.request = r.id;
    m.name = name;
    m.size = static_cast<uint8_t>(size);
    r.packet = wire::Encode(m);
    session_->Ready(r);
}

void NetworkManager::JoinMatch(NetworkID networkId, MatchCallback callback, Component* owner) {
    auto& r = session_->AddRequest(wire::Kind::JoinReply, owner);
    r.match = std::move(callback);
    wire::JoinRequest m;
    m.request = r.id;
    m.networkId = networkId;
    r.packet = wire::Encode(m);
    session_->Ready(r);
}

void NetworkManager::DropConnection(NetworkID networkId, NodeID nodeId, BasicCallback callback, Component* owner) {
    auto& r = session_->AddRequest(wire::Kind::DropReply, owner);
    r.basic = std::move(callback);
    wire::DropRequest m;
    m.request = r.id;
    m.networkId = networkId;
    m.nodeId = nodeId;
    r.packet = wire::Encode(m);
    // Ready returning true is tested first, since a refused request must leave the seat in place:
    // the relay was not asked to free it.
    if (session_->Ready(r) && session_->seated.valid() && session_->seated.networkId == networkId) {
        // The seat is given up now; the stop that follows sends no second drop.
        session_->seated = {};
        session_->peerSeated = false;
    }
}

bool NetworkManager::Listen(const MatchInfo& match, int port) {
    // No socket is opened here. Traffic runs through the relay link, and the port appears only in
    // the log line.
    if (!match.valid()) return false;
    session_->listened = match;
    Log("net: listening for match " + match.name + " (port " + std::to_string(port) + " through the relay)");
    return true;
}

bool NetworkManager::StartHost(const MatchInfo& match) {
    // OnStartHost runs only after Start has accepted the match, and before the online scene is
    // handled in a later Poll. If the hook throws, the host keeps running and the result is still
    // true.
    if (!session_->Start(Session::Role::Host, match)) return false;
    try {
        OnStartHost();
    } catch (const std::exception& ex) {
        LogError("net: OnStartHost failed: " + Describe(ex));
    }
    return true;
}

bool NetworkManager::StartClient(const MatchInfo& match) {
    if (!session_->Start(Session::Role::Client, match)) return false;
    try {
        OnStartClient();
    } catch (const std::exception& ex) {
        LogError("net: OnStartClient failed: " + Describe(ex));
    }
    return true;
}

void NetworkManager::StopHost() { session_->Stop(); }
void NetworkManager::StopClient() { session_->Stop(); }
bool NetworkManager::isNetworkActive() const { return session_->role != Session::Role::None; }
bool NetworkManager::isHost() const { return session_->role == Session::Role::Host; }
bool NetworkManager::relayLinkLost() const { return session_->relayLost; }
const MatchInfo& NetworkManager::matchInfo() const { return session_->match; }

int NetworkManager::numPlayers() const {
    int n = 0;
    // Entries whose object has been destroyed are not counted, although they may still be in the
    // list.
    for (auto& s : session_->objects) n += s.object ? 1 : 0;
    return n;
}

void NetworkManager::Poll() {
    if (!destroyed()) session_->Poll();
}

bool NetworkManager::WaitForTraffic(int milliseconds) {
    // True means there was a socket to wait on, not that something arrived. False tells the caller
    // that no time was spent waiting. A negative time is treated as 0.
    if (!session_->host) return false;
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(session_->host->socket, &condition, static_cast<enet_uint32>(std::max(0, milliseconds)));
    return true;
}

void PollNetwork() {
    // The loop runs over a copy because a callback may create or delete managers. Before each
    // pointer is used it is looked up in the live list, so a manager deleted by an earlier one's
    // Poll is not touched.
    auto all = Managers();
    for (auto* m : all) {
        auto& live = Managers();
        if (std::find(live.begin(), live.end(), m) == live.end()) continue;
        if (m->destroyed() || !m->state.awoken) continue;
        m->Poll();
    }
}

bool WaitForTraffic(int milliseconds) {
    // The wait happens on the first manager with an open link only, so the given time is spent at
    // most once.
    for (auto* m : Managers())
        if (!m->destroyed() && m->WaitForTraffic(milliseconds)) return true;
    return false;
}

}  // namespace engine::net
