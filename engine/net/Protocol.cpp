/*
 * Turns relay and game messages into byte strings and back. Both Encode functions visit the
 * variant and write its fields through one Writer; DecodeRelay and DecodeGame read the kind byte,
 * then the same fields in the same order through one Reader. Fields carry no names on the wire, so
 * one that is added, dropped or moved in an encoder needs the same change in its decoder. Reader
 * has one failure flag that stays set, which lets a decoder read a whole body and test once, with
 * atEnd(), before it returns anything. IsCleanText is called by none of them; callers apply it
 * themselves.
 */
#include "engine/net/Protocol.h"

#include <cstring>
#include <type_traits>

namespace engine::net::wire {
namespace {

// Appends to one growing string and has no failure state. Numbers are cut up by shifts instead of
// copied from memory, so the byte order does not depend on the machine: U32(0x01020304) appends 04
// 03 02 01.
class Writer {
public:
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) {
        for (int i = 0; i < 2; i++) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; i++) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; i++) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Sends seven bits a byte, with the top bit set on every byte but the last. 300 is 0x12C: the
    // first pass appends 0x2C | 0x80 = 0xAC and leaves 300 >> 7 = 2, which ends the loop and goes
    // out as 0x02. Values below 128, zero included, take one byte.
    void Packed(uint32_t v) {
        while (v >= 0x80) {
            U8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<uint8_t>(v));
    }
    // The bits are copied with memcpy because reading a float through an integer pointer is
    // undefined in C++. U32 then fixes the byte order: 1.0f has the bits 0x3F800000 and goes out
    // as 00 00 80 3F.
    void F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        U32(bits);
    }
    void Text(const std::string& s) {
        U16(static_cast<uint16_t>(s.size()));
        out_.append(s, 0, std::min<size_t>(s.size(), 0xFFFF));
    }
    // Moves the buffer out, so this has to be the last call on a writer.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// A cursor over bytes it does not own, so the viewed bytes must outlive it. The first failed read
// clears ok_ for good; later reads give zero or an empty text and leave pos_ where it is. A zero
// is therefore no proof of a good read: test ok() or atEnd() before using a value.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok() const { return ok_; }
    // False after any failure too, even when pos_ stands at the end, so this one test covers both
    // a body cut short and bytes left over.
    bool atEnd() const { return ok_ && pos_ == in_.size(); }

    uint8_t U8() {
        if (!Need(1)) return 0;
        return static_cast<uint8_t>(in_[pos_++]);
    }
    uint16_t U16() {
        uint16_t v = 0;
        if (!Need(2)) return 0;
        for (int i = 0; i < 2; i++) v |= static_cast<uint16_t>(static_cast<uint8_t>(in_[pos_++]) << (8 * i));
        return v;
    }
    uint32_t U32() {
        uint32_t v = 0;
        // Asks for all four bytes at once: with three left the read fails and consumes none of
        // them. The other fixed-size reads work the same way.
        if (!Need(4)) return 0;
        for (int i = 0; i < 4; i++) v |= static_cast<uint32_t>(static_cast<uint8_t>(in_[pos_++])) << (8 * i);
        return v;
    }
    uint64_t U64() {
        uint64_t v = 0;
        if (!Need(8)) return 0;
        for (int i = 0; i < 8; i++) v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[pos_++])) << (8 * i);
        return v;
    }
    uint32_t Packed() {
        uint32_t v = 0;
        for (int i = 0; i < 5; i++) {
            uint8_t b = U8();
            if (!ok_) return 0;
            // The fifth byte is shifted by 28, so only its low four bits fit. The test also
            // refuses a fifth byte that asks for a sixth, since a set top bit is above 0x0F. The
            // largest value, 0xFFFFFFFF, arrives as FF FF FF FF 0F.
            if (i == 4 && b > 0x0F) return Fail();  // more than 32 bits
            v |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) return v;
        }
        return Fail();
    }
    float F32() {
        uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // The limit belongs to the field and is separate from what the packet holds: a length of 70
    // fails against a limit of 64 even when 70 bytes follow. The result is a copy, so it may
    // outlive the packet. Only the length is checked here, not the content.
    std::string Text(size_t maxBytes) {
        uint16_t n = U16();
        if (!ok_) return {};
        if (n > maxBytes || !Need(n)) {
            ok_ = false;
            return {};
        }
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    bool Bool() {
        uint8_t b = U8();
        // Each truth value has exactly one encoding; a byte of 2 or more fails the read instead of
        // counting as true.
        if (b > 1) ok_ = false;
        return b == 1;
    }
    uint32_t Fail() {
        ok_ = false;
        return 0;
    }

private:
    bool Need(size_t n) {
        // pos_ moves only after this test has passed, so it cannot exceed the size and the
        // subtraction cannot wrap below zero.
        if (!ok_ || in_.size() - pos_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }
    std::string_view in_;
    size_t pos_ = 0;
    bool ok_ = true;
};

void Header(Writer& w, Kind kind) {
    w.U8(kMagic);
    w.U8(kVersion);
    w.U8(static_cast<uint8_t>(kind));
}

// Shared by the create and join replies, which differ only in the kind byte that Header has
// already written. The order here must match ReadMatchReply.
void WriteMatchReply(Writer& w, const MatchReply& m) {
    w.U32(m.request);
    w.U8(m.success ? 1 : 0);
    w.Text(m.info);
    w.U64(m.networkId);
    w.U32(m.nodeId);
    w.U8(m.seat);
    w.Text(m.name);
}

// Reads straight through without testing. After a failure the remaining fields come out zero,
// false or empty, and the atEnd() test in DecodeRelay discards the message.
MatchReply ReadMatchReply(Reader& r) {
    MatchReply m;
    m.request = r.U32();
    m.success = r.Bool();
    m.info = r.Text(kMaxInfo);
    m.networkId = r.U64();
    m.nodeId = r.U32();
    m.seat = r.U8();
    m.name = r.Text(kMaxMatchName);
    return m;
}

// The type bytes are numbered by hand and matched by the switch in ReadArgs. They are not the
// variant's index, so reordering Value leaves the wire as it is. A new alternative needs a byte
// and a branch on both sides; without one it would reach std::get<std::string>, which throws. The
// single argument 7u becomes 01 01 07: count, type, value.
void WriteArgs(Writer& w, const std::vector<Value>& args) {
    w.U8(static_cast<uint8_t>(args.size()));
    for (const auto& v : args) {
        if (auto* u = std::get_if<uint32_t>(&v)) {
            w.U8(1);
            w.Packed(*u);
        } else if (auto* f = std::get_if<float>(&v)) {
            w.U8(2);
            w.F32(*f);
        } else {
            w.U8(3);
            w.Text(std::get<std::string>(v));
        }
    }
}

// The count is checked before any argument is read, so at most kMaxArgs values are appended.
// Callers must act on a false result: an unknown type byte does not set the reader's failure flag,
// and `out` may already hold the arguments before it.
bool ReadArgs(Reader& r, std::vector<Value>& out) {
    uint8_t n = r.U8();
    if (!r.ok() || n > kMaxArgs) return false;
    for (uint8_t i = 0; i < n; i++) {
        uint8_t type = r.U8();
        switch (type) {
            case 1: out.emplace_back(r.Packed()); break;
            case 2: out.emplace_back(r.F32()); break;
            case 3: out.emplace_back(r.Text(kMaxArgText)); break;
            default: return false;
        }
        if (!r.ok()) return false;
    }
    return true;
}

}  // namespace

std::string Encode(const RelayMessage& message) {
    Writer w;
    // The branches compare exact types: CreateReplyMsg and JoinReplyMsg have the same fields, and
    // their type alone picks the kind byte. The chain has no final else, so a type added to
    // RelayMessage without a branch would compile and encode to an empty string.
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, ListRequest>) {
                Header(w, Kind::ListRequest);
                w.U32(m.request);
                w.U16(m.page);
                w.U16(m.pageSize);
                w.Text(m.nameFilter);
            } else if constexpr (std::is_same_v<T, CreateRequest>) {
                Header(w, Kind::CreateRequest);
                w.U32(m.request);
                w.Text(m.name);
                w.U8(m.size);
            } else if constexpr (std::is_same_v<T, JoinRequest>) {
                Header(w, Kind::JoinRequest);
                w.U32(m.request);
                w.U64(m.networkId);
            } else if constexpr (std::is_same_v<T, DropRequest>) {
                Header(w, Kind::DropRequest);
                w.U32(m.request);
                w.U64(m.networkId);
                w.U32(m.nodeId);
            } else if constexpr (std::is_same_v<T, Forward>) {
                Header(w, Kind::Forward);
                w.U64(m.networkId);
                w.U8(m.seat);
                w.Text(m.payload);
            } else if constexpr (std::is_same_v<T, ListReply>) {
                Header(w, Kind::ListReply);
                w.U32(m.request);
                w.U8(m.success ? 1 : 0);
                w.Text(m.info);
                w.U8(static_cast<uint8_t>(m.matches.size()));
                for (const auto& e : m.matches) {
                    w.Text(e.name);
                    w.U64(e.networkId);
                    w.U8(e.currentSize);
                    w.U8(e.maxSize);
                }
            } else if constexpr (std::is_same_v<T, CreateReplyMsg>) {
                Header(w, Kind::CreateReply);
                WriteMatchReply(w, m);
            } else if constexpr (std::is_same_v<T, JoinReplyMsg>) {
                Header(w, Kind::JoinReply);
                WriteMatchReply(w, m);
            } else if constexpr (std::is_same_v<T, DropReply>) {
                Header(w, Kind::DropReply);
                w.U32(m.request);
                w.U8(m.success ? 1 : 0);
                w.Text(m.info);
            } else if constexpr (std::is_same_v<T, Deliver>) {
                Header(w, Kind::Deliver);
                w.U64(m.networkId);
                w.U8(m.fromSeat);
                w.Text(m.payload);
            } else if constexpr (std::is_same_v<T, PeerJoined>) {
                Header(w, Kind::PeerJoined);
                w.U64(m.networkId);
                w.U8(m.seat);
            } else if constexpr (std::is_same_v<T, PeerLeft>) {
                Header(w, Kind::PeerLeft);
                w.U64(m.networkId);
                w.U8(m.seat);
                w.U8(static_cast<uint8_t>(m.reason));
            }
        },
        message);
    return w.take();
}

std::optional<RelayMessage> DecodeRelay(std::string_view bytes) {
    // Three bytes are the header, so the magic, version and kind reads below cannot run out of
    // input.
    if (bytes.size() < 3 || bytes.size() > kMaxPacket) return std::nullopt;
    Reader r(bytes);
    // The || runs left to right, so the first read takes the magic byte and the second the
    // version.
    if (r.U8() != kMagic || r.U8() != kVersion) return std::nullopt;
    auto kind = static_cast<Kind>(r.U8());
    std::optional<RelayMessage> out;
    switch (kind) {
        case Kind::ListRequest: {
            ListRequest m;
            m.request = r.U32();
            m.page = r.U16();
            m.pageSize = r.U16();
            m.nameFilter = r.Text(kMaxMatchName);
            out = m;
            break;
        }
        case Kind::CreateRequest: {
            CreateRequest m;
            m.request = r.U32();
            m.name = r.Text(kMaxMatchName);
            m.size = r.U8();
            out = m;
            break;
        }
        case Kind::JoinRequest: {
            JoinRequest m;
            m.request = r.U32();
            m.networkId = r.U64();
            out = m;
            break;
        }
        case Kind::DropRequest: {
            DropRequest m;
            m.request = r.U32();
            m.networkId = r.U64();
            m.nodeId = r.U32();
            out = m;
            break;
        }
        case Kind::Forward: {
            Forward m;
            m.networkId = r.U64();
            m.seat = r.U8();
            m.payload = r.Text(kMaxPayload);
            // Catches a seat that was read correctly but is out of range; with kSeats at 2, only 0
            // and 1 pass. A failed read gives seat 0 and passes here, to be refused by atEnd()
            // after the switch.
            if (m.seat >= kSeats) return std::nullopt;
            out = m;
            break;
        }
        case Kind::ListReply: {
            ListReply m;
            m.request = r.U32();
            m.success = r.Bool();
            m.info = r.Text(kMaxInfo);
            uint8_t n = r.U8();
            // Checked before the loop, so a count byte of 255 is refused without reading an entry.
            // The loop itself also stops at the first failed read, so a short packet does not fill
            // the list with empty entries.
            if (!r.ok() || n > kMaxListed) return std::nullopt;
            for (uint8_t i = 0; i < n && r.ok(); i++) {
                ListedMatch e;
                e.name = r.Text(kMaxMatchName);
                e.networkId = r.U64();
                e.currentSize = r.U8();
                e.maxSize = r.U8();
                m.matches.push_back(std::move(e));
            }
            out = m;
            break;
        }
        case Kind::CreateReply: {
            CreateReplyMsg m;
            // Assigns the MatchReply part, which is all the data the derived type has.
            static_cast<MatchReply&>(m) = ReadMatchReply(r);
            out = m;
            break;
        }
        case Kind::JoinReply: {
            JoinReplyMsg m;
            static_cast<MatchReply&>(m) = ReadMatchReply(r);
            out = m;
            break;
        }
        case Kind::DropReply: {
            DropReply m;
            m.request = r.U32();
            m.success = r.Bool();
            m.info = r.Text(kMaxInfo);
            out = m;
            break;
        }
        case Kind::Deliver: {
            Deliver m;
            m.networkId = r.U64();
            m.fromSeat = r.U8();
            m.payload = r.Text(kMaxPayload);
            if (m.fromSeat >= kSeats) return std::nullopt;
            out = m;
            break;
        }
        case Kind::PeerJoined: {
            PeerJoined m;
            m.networkId = r.U64();
            m.seat = r.U8();
            if (m.seat >= kSeats) return std::nullopt;
            out = m;
            break;
        }
        case Kind::PeerLeft: {
            PeerLeft m;
            m.networkId = r.U64();
            m.seat = r.U8();
            uint8_t reason = r.U8();
            // The range is tested before the cast, so a decoded PeerLeft holds one of the three
            // named reasons. A packet that ends before the reason reads as 0 and is refused here.
            if (m.seat >= kSeats || reason < 1 || reason > 3) return std::nullopt;
            m.reason = static_cast<LeaveReason>(reason);
            out = m;
            break;
        }
        default:
            return std::nullopt;
    }
    // By now `out` may hold a message made of zeros from failed reads, so nothing may return it
    // before this test. A JoinRequest is 3 + 4 + 8 = 15 bytes; with 14 or 16 the result is empty.
    if (!r.atEnd()) return std::nullopt;
    return out;
}

// Writes no magic or version byte, since the relay message that carries the payload has both. A
// Welcome is 1 + 4 = 5 bytes.
std::string Encode(const GameMessage& message) {
    Writer w;
    std::visit(
        [&](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Hello>) {
                w.U8(static_cast<uint8_t>(GameKind::Hello));
            } else if constexpr (std::is_same_v<T, Welcome>) {
                w.U8(static_cast<uint8_t>(GameKind::Welcome));
                w.U32(m.connectionId);
            } else if constexpr (std::is_same_v<T, Spawn>) {
                w.U8(static_cast<uint8_t>(GameKind::Spawn));
                w.U32(m.netId);
                w.U32(m.connectionId);
            } else if constexpr (std::is_same_v<T, Despawn>) {
                w.U8(static_cast<uint8_t>(GameKind::Despawn));
                w.U32(m.netId);
            } else {
                // CommandMsg and RpcMsg share this branch because their bodies are the same and
                // only the kind byte tells them apart. A new message type needs its own branch
                // above, or it would be treated as an Rpc here.
                w.U8(static_cast<uint8_t>(std::is_same_v<T, CommandMsg> ? GameKind::Command : GameKind::Rpc));
                w.U32(m.netId);
                w.U32(m.messageId);
                WriteArgs(w, m.args);
            }
        },
        message);
    return w.take();
}

std::optional<GameMessage> DecodeGame(std::string_view bytes) {
    // The limit is the payload's, not the packet's. A Forward around the largest payload takes 3 +
    // 8 + 1 + 2 + 1536 = 1550 bytes, which still fits kMaxPacket.
    if (bytes.empty() || bytes.size() > kMaxPayload) return std::nullopt;
    Reader r(bytes);
    auto kind = static_cast<GameKind>(r.U8());
    std::optional<GameMessage> out;
    switch (kind) {
        case GameKind::Hello:
            out = Hello{};
            break;
        case GameKind::Welcome: {
            Welcome m;
            m.connectionId = r.U32();
            out = m;
            break;
        }
        case GameKind::Spawn: {
            Spawn m;
            m.netId = r.U32();
            m.connectionId = r.U32();
            out = m;
            break;
        }
        case GameKind::Despawn: {
            Despawn m;
            m.netId = r.U32();
            out = m;
            break;
        }
        case GameKind::Command:
        case GameKind::Rpc: {
            Call c;
            c.netId = r.U32();
            c.messageId = r.U32();
            if (!ReadArgs(r, c.args)) return std::nullopt;
            if (kind == GameKind::Command)
                out = CommandMsg{c};
            else
                out = RpcMsg{c};
            break;
        }
        default:
            return std::nullopt;
    }
    if (!r.atEnd()) return std::nullopt;
    return out;
}

// Takes one code point per pass: the lead byte gives the number n of bytes to follow and the first
// bits of cp, and each following byte adds six bits. C3 A9 gives n = 1 and cp = 3, then 3 << 6 |
// 0x29 = 0xE9. Empty text passes, so a caller that needs a name must test for that itself.
bool IsCleanText(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<uint8_t>(text[i]);
        // Tab and line breaks are control characters as well and are refused.
        if (c < 0x20 || c == 0x7F) return false;
        if (c < 0x80) {
            i++;
            continue;
        }
        // n is needed again after the loop to spot overlong forms. C0 AF decodes to 0x2F, which
        // fits in one byte, so n = 1 with cp below 0x80 is refused.
        int n;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + n is the index of the sequence's last byte, so it must lie below the size before the
        // loop reads that far. A lone C3 at the end of the text fails here.
        if (i + n >= text.size()) return false;
        for (int k = 1; k <= n; k++) {
            auto cc = static_cast<uint8_t>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // overlong forms, surrogates, beyond Unicode, C1 controls
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000)) return false;
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF || (cp >= 0x80 && cp < 0xA0)) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace engine::net::wire
