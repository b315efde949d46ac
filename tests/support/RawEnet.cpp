#include "tests/support/RawEnet.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "engine/net/Protocol.h"
#include "tests/support/NetFixture.h"

namespace vtest::raw {

namespace {

// One ENet datagram: the header (with a sent time) for `peerField`, then the commands.
std::string Datagram(uint16_t peerField, const std::string& commands) {
    std::string d(4, '\0');
    uint16_t field = htons(peerField | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME);
    uint16_t sent = htons(static_cast<uint16_t>(enet_time_get()));
    std::memcpy(&d[0], &field, 2);
    std::memcpy(&d[2], &sent, 2);
    return d + commands;
}

template <class T>
std::string Bytes(const T& command) {
    return std::string(reinterpret_cast<const char*>(&command), sizeof command);
}

ENetProtocolCommandHeader Header(uint8_t command, uint16_t reliableSequence) {
    ENetProtocolCommandHeader h{};
    h.command = command | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE;
    h.channelID = 0;
    h.reliableSequenceNumber = htons(reliableSequence);
    return h;
}

}  // namespace

Connection::Connection(int relayPort) {
    enet_initialize();
    host_ = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!host_) return;
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = static_cast<enet_uint16>(relayPort);
    peer_ = enet_host_connect(host_, &to, 1, 0);
    ENetEvent event;
    for (int i = 0; i < 300 && peer_ && peer_->state != ENET_PEER_STATE_CONNECTED; i++)
        enet_host_service(host_, &event, 10);
    enet_host_flush(host_);  // the acknowledgement that completes the handshake
}

Connection::~Connection() {
    if (host_) enet_host_destroy(host_);
}

bool Connection::connected() const { return peer_ && peer_->state == ENET_PEER_STATE_CONNECTED; }

void Connection::Send(const std::string& commands) {
    if (!connected()) return;
    std::string d = Datagram(peer_->outgoingPeerID | (peer_->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT),
                             commands);
    ENetBuffer b{d.data(), d.size()};
    enet_socket_send(host_->socket, &peer_->address, &b, 1);
}

// A reliable packet of `size` bytes with this sequence number.
std::string Reliable(uint16_t sequence, size_t size) {
    ENetProtocolSendReliable c{};
    c.header = Header(ENET_PROTOCOL_COMMAND_SEND_RELIABLE, sequence);
    c.dataLength = htons(static_cast<uint16_t>(size));
    return Bytes(c) + std::string(size, 'x');
}

// An empty unreliable packet to be delivered after reliable packet `after`.
std::string EmptyUnreliable(uint16_t after, uint16_t sequence) {
    ENetProtocolSendUnreliable c{};
    c.header = Header(ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE, after);
    c.header.command &= ~ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE;
    c.unreliableSequenceNumber = htons(sequence);
    c.dataLength = 0;
    return Bytes(c);
}

// The first byte of a reliable packet said to come in a million fragments.
std::string FirstOfAMillion(uint16_t sequence) {
    ENetProtocolSendFragment c{};
    c.header = Header(ENET_PROTOCOL_COMMAND_SEND_FRAGMENT, sequence);
    c.startSequenceNumber = htons(sequence);
    c.dataLength = htons(1);
    c.fragmentCount = htonl(ENET_PROTOCOL_MAXIMUM_FRAGMENT_COUNT);
    c.fragmentNumber = 0;
    c.totalLength = htonl(engine::net::wire::kMaxPacket);
    c.fragmentOffset = 0;
    return Bytes(c) + "x";
}

const std::vector<Flood>& HeldBackFloods() {
    static const std::vector<Flood> floods = {
        // 1.2 KB packets 2, 3, ...: 2.4 MB a connection.
        {"large reliable packets", 2000, [](int i) { return Reliable(static_cast<uint16_t>(i + 2), 1200); }},
        // Empty unreliable packets: no data, but each one is held.
        {"empty unreliable packets", 120,
         [](int i) {
             std::string c;
             for (int k = 0; k < 170; k++) c += EmptyUnreliable(1, static_cast<uint16_t>(i * 170 + k + 1));
             return c;
         }},
        // Packets of a million fragments each: ENet keeps a 128 KB map of each one's fragments.
        {"fragments of a million", 100, [](int i) { return FirstOfAMillion(static_cast<uint16_t>(i + 2)); }},
    };
    return floods;
}

void Send(int relayPort, const Flood& flood, int connections, RemotePeer& settle) {
    for (int n = 0; n < connections; n++) {
        // Closed without a word: the relay keeps what it took until the connection times out.
        Connection conn(relayPort);
        if (!conn.connected()) ADD_FAILURE() << flood.what << ": no connection";
        for (int i = 0; i < flood.datagrams; i++) {
            conn.Send(flood.commands(i));
            if (i % 40 == 39) settle.List();  // never more than the relay's socket holds
        }
        settle.List();
    }
}

HalfOpen::HalfOpen(int relayPort, const std::string& fromAddress) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, fromAddress.c_str(), &a.sin_addr);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ADD_FAILURE() << "cannot bind " << fromAddress;
    to_.sin_family = AF_INET;
    to_.sin_port = htons(static_cast<uint16_t>(relayPort));
    inet_pton(AF_INET, "127.0.0.1", &to_.sin_addr);
}

HalfOpen::~HalfOpen() { close(fd_); }

void HalfOpen::Connect() {
    ENetProtocolConnect c{};
    c.header.command = static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_CONNECT) | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE;
    c.header.channelID = 0xFF;
    c.header.reliableSequenceNumber = htons(1);
    c.outgoingPeerID = htons(static_cast<uint16_t>(sent_));
    c.incomingSessionID = c.outgoingSessionID = 0xFF;
    c.mtu = htonl(1400);
    c.windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    c.channelCount = htonl(1);
    c.packetThrottleInterval = htonl(ENET_PEER_PACKET_THROTTLE_INTERVAL);
    c.packetThrottleAcceleration = htonl(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
    c.packetThrottleDeceleration = htonl(ENET_PEER_PACKET_THROTTLE_DECELERATION);
    c.connectID = static_cast<enet_uint32>(rng_());
    std::string d = Datagram(ENET_PROTOCOL_MAXIMUM_PEER_ID, Bytes(c));
    sendto(fd_, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to_), sizeof to_);
    sent_++;
}

int HalfOpen::Answers() {
    char buf[2048];
    ssize_t n;
    while ((n = recv(fd_, buf, sizeof buf, MSG_DONTWAIT)) > 0)
        if (n >= 5 && (buf[4] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_VERIFY_CONNECT) answers_++;
    return answers_;
}

}  // namespace vtest::raw
