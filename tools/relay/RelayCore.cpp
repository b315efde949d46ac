/*
 * Turns packets and clock ticks into queued replies without touching a socket. OnPacket decodes a
 * packet and hands it to one handler, which updates matches_ and connections_ and queues answers
 * in out_ until TakeOutgoing collects them. The two maps mirror each other: a seat names its peer,
 * and that peer's Connection names the match and seat, so both sides must change together.
 * OnConnect has to come before a peer's packets, and SetTime before calls that stamp or compare
 * times.
 */
#include "tools/relay/RelayCore.h"

#include <algorithm>
#include <cstdio>

namespace relay {

RelayCore::RelayCore(Config config) : config_(config), rng_(config.seed ? config.seed : std::random_device{}()) {}

void RelayCore::OnConnect(PeerId peer) {
    Connection c;
    c.idleSince = now_;
    connections_[peer] = c;
}

// Leave runs first because it finds the seat through the connection record that is erased next.
// For a peer that Expire has already forgotten, both steps do nothing.
void RelayCore::OnDisconnect(PeerId peer, wire::LeaveReason reason) {
    Leave(peer, reason);
    connections_.erase(peer);
}

// Ages are unsigned differences such as now_ - idleSince, so a clock that stepped back would wrap
// them to huge values and expire entries at once.
void RelayCore::SetTime(uint64_t nowMs) { now_ = std::max(now_, nowMs); }

// A peer closed along with its match is erased from connections_ in the first pass, so the second
// cannot list it again. The limits are inclusive: with openMatchMs at 300000, a seat alone since
// 1000 is closed at 301000.
std::vector<PeerId> RelayCore::Expire() {
    std::vector<PeerId> closed;
    for (auto it = matches_.begin(); it != matches_.end();) {
        Match& match = it->second;
        int taken = match.seats[0].used + match.seats[1].used;
        if (taken != 1 || now_ - match.aloneSince < config_.openMatchMs) {
            ++it;
            continue;
        }
        const Seat& seat = match.seats[0].used ? match.seats[0] : match.seats[1];
        if (config_.logDrops)
            std::fprintf(stderr, "relay: match \"%s\" closed: nobody else in it for %g s\n", match.name.c_str(),
                         static_cast<double>(config_.openMatchMs) / 1000);
        // seat refers into the match, so its peer is copied out before matches_.erase destroys it.
        closed.push_back(seat.peer);
        connections_.erase(seat.peer);
        it = matches_.erase(it);
    }
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (!it->second.match && now_ - it->second.idleSince >= config_.seatlessMs) {
            if (config_.logDrops)
                std::fprintf(stderr, "relay: connection %u closed: no seat and no request for %g s\n",
                             static_cast<unsigned>(it->first), static_cast<double>(config_.seatlessMs) / 1000);
            closed.push_back(it->first);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
    return closed;
}

std::vector<Outgoing> RelayCore::TakeOutgoing() {
    std::vector<Outgoing> out;
    out.swap(out_);
    return out;
}

// Returns false so that callers can count, log and refuse in one return statement. The count is
// shared by all connections: drops 1 to 100 are printed, then 1000, 2000 and so on.
bool RelayCore::Drop(PeerId from, const char* why) {
    dropped_++;
    // A flood of bad packets must not flood the log.
    if (config_.logDrops && (dropped_ <= 100 || dropped_ % 1000 == 0))
        std::fprintf(stderr, "relay: packet from connection %u dropped: %s\n", static_cast<unsigned>(from), why);
    return false;
}

void RelayCore::Send(PeerId to, const wire::RelayMessage& m) { out_.push_back({to, wire::Encode(m)}); }

uint64_t RelayCore::NewMatchId() {
    for (;;) {
        // Zero is rejected because Connection::match uses it for "no seat". The mask clears the
        // top bit, so an id also fits a signed 64-bit integer.
        uint64_t id = rng_() & 0x7FFFFFFFFFFFFFFFull;
        if (id != 0 && !matches_.count(id)) return id;
    }
}

uint32_t RelayCore::NewNode() {
    for (;;) {
        auto n = static_cast<uint32_t>(rng_());
        if (n != 0) return n;
    }
}

bool RelayCore::OnPacket(PeerId from, std::string_view bytes) {
    auto conn = connections_.find(from);
    if (conn == connections_.end()) return Drop(from, "unknown connection");
    if (bytes.size() > wire::kMaxPacket) return Drop(from, "too large");
    auto msg = wire::DecodeRelay(bytes);
    if (!msg) return Drop(from, "malformed");
    // Forwards return before idleSince is refreshed. Expire looks at that field only for
    // connections without a seat, and those cannot forward.
    if (auto* f = std::get_if<wire::Forward>(&*msg)) return Forward(from, *f);
    if (auto* m = std::get_if<wire::ListRequest>(&*msg)) {
        List(from, *m);
    } else if (auto* c = std::get_if<wire::CreateRequest>(&*msg)) {
        Create(from, *c);
    } else if (auto* j = std::get_if<wire::JoinRequest>(&*msg)) {
        Join(from, *j);
    } else if (auto* d = std::get_if<wire::DropRequest>(&*msg)) {
        DropSeat(from, *d);
    } else {
        return Drop(from, "not a request");
    }
    // conn is still valid: the handlers look up this existing key and erase nothing from
    // connections_. A request answered with failure counts as activity too.
    conn->second.idleSince = now_;
    return true;
}

void RelayCore::List(PeerId from, const wire::ListRequest& m) {
    wire::ListReply reply;
    reply.request = m.request;
    reply.success = true;
    std::vector<const Match*> open;
    for (auto& [id, match] : matches_)
        if (match.open && (m.nameFilter.empty() || match.name.find(m.nameFilter) != std::string::npos))
            open.push_back(&match);
    // The map is sorted by random id, so without this a new match could land in the middle of
    // pages already fetched.
    std::sort(open.begin(), open.end(), [](auto* a, auto* b) { return a->order < b->order; });
    size_t size = std::min<size_t>(m.pageSize, wire::kMaxListed);
    // Pages count from zero: page 2 of size 10 covers entries 20 to 29. A page past the end, or a
    // size of 0, gives an empty but successful reply.
    size_t first = static_cast<size_t>(m.page) * size;
    for (size_t i = first; i < open.size() && i < first + size; i++)
        reply.matches.push_back({open[i]->name, open[i]->id, 1, static_cast<uint8_t>(wire::kSeats)});
    Send(from, reply);
}

void RelayCore::Create(PeerId from, const wire::CreateRequest& m) {
    wire::CreateReplyMsg reply;
    reply.request = m.request;
    auto& conn = connections_[from];
    auto fail = [&](const char* why) {
        reply.info = why;
        Send(from, reply);
    };
    if (conn.match) return fail("this connection already holds a seat");
    if (m.size != wire::kSeats) return fail("a match has two seats");
    if (m.name.empty() || !wire::IsCleanText(m.name)) return fail("bad match name");
    if (matches_.size() >= config_.maxMatches) return fail("the relay is full");
    // Names need to be unique among open matches only; once a match is full or has been left, its
    // name can be used again.
    for (auto& [id, match] : matches_)
        if (match.open && match.name == m.name) return fail("a match of that name is open");
    Match match;
    match.id = NewMatchId();
    match.name = m.name;
    match.order = ++order_;
    match.aloneSince = now_;
    match.seats[0] = {from, NewNode(), true};
    conn.match = match.id;
    conn.seat = 0;
    reply.success = true;
    reply.networkId = match.id;
    reply.nodeId = match.seats[0].node;
    reply.seat = 0;
    reply.name = match.name;
    // The reply took its copy of the name above, because this move takes the string out of the
    // local match.
    matches_[match.id] = std::move(match);
    Send(from, reply);
}

void RelayCore::Join(PeerId from, const wire::JoinRequest& m) {
    wire::JoinReplyMsg reply;
    reply.request = m.request;
    auto& conn = connections_[from];
    auto it = matches_.find(m.networkId);
    auto fail = [&](const char* why) {
        reply.info = why;
        Send(from, reply);
    };
    if (conn.match) return fail("this connection already holds a seat");
    if (it == matches_.end()) return fail("no such match");
    Match& match = it->second;
    if (!match.open || match.seats[1].used || !match.seats[0].used) return fail("the match is closed");
    match.seats[1] = {from, NewNode(), true};
    // Closing the match hides it from List and makes later joins fail, even if a seat is freed
    // afterwards.
    match.open = false;
    conn.match = match.id;
    conn.seat = 1;
    reply.success = true;
    reply.networkId = match.id;
    reply.nodeId = match.seats[1].node;
    reply.seat = 1;
    reply.name = match.name;
    Send(from, reply);
    Send(match.seats[0].peer, wire::PeerJoined{match.id, 1});
}

void RelayCore::DropSeat(PeerId from, const wire::DropRequest& m) {
    wire::DropReply reply;
    reply.request = m.request;
    auto& conn = connections_[from];
    auto it = matches_.find(m.networkId);
    // The order of tests matters: a connection without a seat has seat -1, and the first test
    // stops before that could index seats.
    if (!conn.match || conn.match != m.networkId || it == matches_.end() ||
        it->second.seats[conn.seat].node != m.nodeId) {
        reply.info = "this connection holds no such seat";
        Send(from, reply);
        return;
    }
    // Leaving comes first, so the other seat's PeerLeft is queued ahead of this reply. The
    // connection itself stays and may create or join again.
    Leave(from, wire::LeaveReason::Dropped);
    reply.success = true;
    Send(from, reply);
}

bool RelayCore::Forward(PeerId from, const wire::Forward& m) {
    auto& conn = connections_[from];
    if (!conn.match || conn.match != m.networkId || conn.seat != m.seat) return Drop(from, "not a seat of that match");
    auto it = matches_.find(m.networkId);
    if (it == matches_.end()) return Drop(from, "no such match");
    // m.seat was just found equal to the connection's own seat, which is 0 or 1, so 1 - m.seat is
    // the opposite one.
    const Seat& other = it->second.seats[1 - m.seat];
    if (!other.used) return Drop(from, "the other seat is empty");
    Send(other.peer, wire::Deliver{m.networkId, m.seat, m.payload});
    return true;
}

void RelayCore::Leave(PeerId peer, wire::LeaveReason reason) {
    auto conn = connections_.find(peer);
    if (conn == connections_.end() || !conn->second.match) return;
    auto it = matches_.find(conn->second.match);
    int seat = conn->second.seat;
    // The match iterator and seat number were read above because this wipes them. The peer is
    // seatless from now, with a fresh idle period.
    conn->second = Connection{};
    conn->second.idleSince = now_;
    if (it == matches_.end()) return;
    Match& match = it->second;
    match.seats[seat] = Seat{};
    match.open = false;  // a match someone left is not offered again
    match.aloneSince = now_;
    const Seat& other = match.seats[1 - seat];
    // Erasing comes last, as match and other refer into the entry. It also means no match stays in
    // the map with both seats empty.
    if (other.used)
        Send(other.peer, wire::PeerLeft{match.id, static_cast<uint8_t>(seat), reason});
    else
        matches_.erase(it);
}

// The fixed seed makes the ids, and so each run, repeatable for the same input. Peers 1 and 2 hold
// the seats and peer 3 holds none.
void FuzzOnePacket(const uint8_t* data, size_t size) {
    Config config;
    config.seed = 1;
    config.maxMatches = 4;
    config.logDrops = false;
    RelayCore core(config);
    core.OnConnect(1);
    core.OnConnect(2);
    core.OnConnect(3);
    core.OnPacket(1, wire::Encode(wire::CreateRequest{1, "room", 2}));
    uint64_t id = 0;
    for (auto& o : core.TakeOutgoing())
        if (auto m = wire::DecodeRelay(o.bytes))
            if (auto* c = std::get_if<wire::CreateReplyMsg>(&*m)) id = c->networkId;
    core.OnPacket(2, wire::Encode(wire::JoinRequest{2, id}));
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    core.OnPacket(1, bytes);
    core.OnPacket(2, bytes);
    core.OnPacket(3, bytes);
    for (auto& o : core.TakeOutgoing()) (void)wire::DecodeRelay(o.bytes);
    (void)wire::DecodeGame(bytes);
    core.OnDisconnect(2, wire::LeaveReason::TimedOut);
    // The core's clock has stood at 0 until here, so this jump reaches the expiry limit exactly
    // and exercises both passes of Expire.
    core.SetTime(config.openMatchMs);
    core.Expire();
    core.OnDisconnect(1, wire::LeaveReason::Disconnected);
}

}  // namespace relay
