#pragma once
// The bytes the game, the relay (tools/relay) and the tests' scripted peer exchange.
//
// Every packet on the relay connection is one relay message:
//   byte 0 'V', byte 1 the protocol version, byte 2 the kind, then the kind's body.
// Integers in relay messages are little-endian and fixed-size; a text is a 16-bit
// length and that many bytes of UTF-8. A forwarded payload is a game message
// (below); the relay passes it on unread.
//
// Game messages, inside Forward/Deliver: byte 0 the kind, then its body. Arguments of
// commands and remote calls: a count byte, then per argument a type byte and the
// value: whole numbers packed (7 bits a byte, low first, at most 5 bytes), floats as
// 4 little-endian bytes of the IEEE single, texts as above.
//
// Decoding never trusts a length: every read is bounded by the packet, and a packet
// with bytes left over after its body is malformed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::net::wire {

constexpr uint8_t kMagic = 'V';
constexpr uint8_t kVersion = 1;
// No packet of either side is larger; the relay and the game refuse bigger ones.
constexpr size_t kMaxPacket = 2048;
constexpr size_t kMaxPayload = 1536;    // a forwarded game message
constexpr size_t kMaxMatchName = 64;    // bytes
constexpr size_t kMaxInfo = 200;        // bytes of a reply's extended info
constexpr size_t kMaxListed = 50;       // matches in one list reply
constexpr size_t kMaxArgs = 16;         // arguments of a command or remote call
constexpr size_t kMaxArgText = 512;     // bytes of one text argument
constexpr int kSeats = 2;               // seats of a match: 0 the creator, 1 the joiner

// ---- relay messages

enum class Kind : uint8_t {
    // game -> relay
    ListRequest = 1,
    CreateRequest = 2,
    JoinRequest = 3,
    DropRequest = 4,
    Forward = 5,
    // relay -> game
    ListReply = 11,
    CreateReply = 12,
    JoinReply = 13,
    DropReply = 14,
    Deliver = 15,
    PeerJoined = 16,
    PeerLeft = 17,
};

struct ListRequest {
    uint32_t request = 0;
    uint16_t page = 0;
    uint16_t pageSize = 10;
    std::string nameFilter;  // empty: every open match
};
struct CreateRequest {
    uint32_t request = 0;
    std::string name;
    uint8_t size = 2;
};
struct JoinRequest {
    uint32_t request = 0;
    uint64_t networkId = 0;
};
struct DropRequest {
    uint32_t request = 0;
    uint64_t networkId = 0;
    uint32_t nodeId = 0;
};
// Seat `seat` of match `networkId` sends `payload` to the other seat.
struct Forward {
    uint64_t networkId = 0;
    uint8_t seat = 0;
    std::string payload;
};

struct ListedMatch {
    std::string name;
    uint64_t networkId = 0;
    uint8_t currentSize = 0;
    uint8_t maxSize = 0;
};
struct ListReply {
    uint32_t request = 0;
    bool success = false;
    std::string info;
    std::vector<ListedMatch> matches;
};
// Answers both CreateRequest (kind CreateReply) and JoinRequest (kind JoinReply).
struct MatchReply {
    uint32_t request = 0;
    bool success = false;
    std::string info;
    uint64_t networkId = 0;
    uint32_t nodeId = 0;
    uint8_t seat = 0;
    std::string name;
};
struct DropReply {
    uint32_t request = 0;
    bool success = false;
    std::string info;
};
// The other seat of `networkId` sent `payload`.
struct Deliver {
    uint64_t networkId = 0;
    uint8_t fromSeat = 0;
    std::string payload;
};
struct PeerJoined {
    uint64_t networkId = 0;
    uint8_t seat = 0;
};
enum class LeaveReason : uint8_t { Dropped = 1, Disconnected = 2, TimedOut = 3 };
struct PeerLeft {
    uint64_t networkId = 0;
    uint8_t seat = 0;
    LeaveReason reason = LeaveReason::Dropped;
};

struct CreateReplyMsg : MatchReply {};
struct JoinReplyMsg : MatchReply {};

using RelayMessage = std::variant<ListRequest, CreateRequest, JoinRequest, DropRequest, Forward, ListReply,
                                  CreateReplyMsg, JoinReplyMsg, DropReply, Deliver, PeerJoined, PeerLeft>;

std::string Encode(const RelayMessage& message);
// Nothing when the bytes are not exactly one well-formed relay message.
std::optional<RelayMessage> DecodeRelay(std::string_view bytes);

// ---- game messages (the payload of Forward and Deliver)

using Value = std::variant<uint32_t, float, std::string>;

enum class GameKind : uint8_t {
    Hello = 1,    // client -> host: the client's online scene is up
    Welcome = 2,  // host -> client: your connection id
    Spawn = 3,    // host -> client: a player object with its owner connection
    Despawn = 4,  // host -> client
    Command = 5,  // client -> host, on an object the client owns
    Rpc = 6,      // host -> client
};

struct Hello {};
struct Welcome {
    uint32_t connectionId = 0;
};
struct Spawn {
    uint32_t netId = 0;
    uint32_t connectionId = 0;
};
struct Despawn {
    uint32_t netId = 0;
};
struct Call {
    uint32_t netId = 0;
    uint32_t messageId = 0;
    std::vector<Value> args;
};
struct CommandMsg : Call {};
struct RpcMsg : Call {};

using GameMessage = std::variant<Hello, Welcome, Spawn, Despawn, CommandMsg, RpcMsg>;

std::string Encode(const GameMessage& message);
std::optional<GameMessage> DecodeGame(std::string_view bytes);

// The identifier of a command or remote call: FNV-1a of "behaviour.message".
constexpr uint32_t MessageId(std::string_view behaviour, std::string_view message) {
    uint32_t h = 2166136261u;
    auto mix = [&h](char c) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    };
    for (char c : behaviour) mix(c);
    mix('.');
    for (char c : message) mix(c);
    return h;
}

// Whether the bytes are well-formed UTF-8 without control characters (match names).
bool IsCleanText(std::string_view text);

}  // namespace engine::net::wire
