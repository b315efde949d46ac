#pragma once
// The multiplayer layer: a relay matchmaker holding two-seat matches by name, the host
// and the client of one match, networked player objects, commands and remote calls.
//
// How a game component uses it (see engine/net/README.md):
//
//   // scene data: one manager, kept across loads
//   auto* nm = NewObject("NetworkManager")->AddComponent<net::NetworkManager>();
//   nm->onlineScene = "PVPRiddle"; nm->offlineScene = "PVPAFTERGAME";
//   nm->playerPrefab = {"PlayerObject"};          // a template with a NetworkBehaviour
//
//   // the lobby
//   nm->StartMatchMaker();
//   nm->ListMatches(0, 10, "", [this](bool ok, const std::string& info, const auto& matches) {...}, this);
//   nm->CreateMatch(room, 2, [this](bool ok, const std::string& info, const net::MatchInfo& m) {
//       if (ok) { nm->Listen(m, 9000); nm->StartHost(m); } }, this);
//   nm->JoinMatch(listed.networkId, [this](bool ok, auto& info, const net::MatchInfo& m) {
//       if (ok) nm->StartClient(m); }, this);
//
// Every answer comes through its callback exactly once, success or failure, in the
// frame after it arrived (never inside the call). A relay that cannot be reached, or
// does not answer, is a failure after `relayTimeout` seconds of real time.
//
// Host and client: StartHost/StartClient load `onlineScene`; once it is up, a player
// object is made from `playerPrefab` on every device for every connection (the host's
// own connection is 0, the client's is 1). The object of a connection that ends is
// destroyed on the device that stays. StopHost/StopClient leave the match, destroy
// the player objects and load `offlineScene`.
//
// Everything runs on the engine's main thread: the engine polls the relay
// connection once a frame (`PollNetwork`), after timed calls and routines.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"

namespace engine::net {

// The relay's identifier of a match, and of one connection's seat in it.
using NetworkID = uint64_t;
using NodeID = uint32_t;

// An open match as the matchmaker lists it.
struct MatchInfoSnapshot {
    std::string name;
    NetworkID networkId = 0;
    int currentSize = 0;
    int maxSize = 0;
};

// A created or joined match: what Listen, StartHost and StartClient take and what
// DropConnection names.
struct MatchInfo {
    NetworkID networkId = 0;
    NodeID nodeId = 0;
    int seat = -1;  // 0 the creator (host), 1 the joiner (client)
    std::string name;
    bool valid() const { return networkId != 0; }
};

using ListCallback =
    std::function<void(bool success, const std::string& extendedInfo, const std::vector<MatchInfoSnapshot>& matches)>;
using MatchCallback = std::function<void(bool success, const std::string& extendedInfo, const MatchInfo& matchInfo)>;
using BasicCallback = std::function<void(bool success, const std::string& extendedInfo)>;

// ---------------------------------------------------------------- arguments

// One argument of a command or remote call: a whole number (sent as a packed unsigned
// 32-bit value; an int travels as its bits), a single-precision float or a text.
class NetValue {
public:
    NetValue(int v) : type_(Type::UInt), u_(static_cast<uint32_t>(v)) {}
    NetValue(uint32_t v) : type_(Type::UInt), u_(v) {}
    NetValue(float v) : type_(Type::Float), f_(v) {}
    NetValue(std::string v) : type_(Type::Text), s_(std::move(v)) {}
    NetValue(const char* v) : type_(Type::Text), s_(v) {}

    enum class Type { UInt, Float, Text };
    Type type() const { return type_; }
    uint32_t uintValue() const { return u_; }
    float floatValue() const { return f_; }
    const std::string& textValue() const { return s_; }

private:
    Type type_;
    uint32_t u_ = 0;
    float f_ = 0;
    std::string s_;
};

// The arguments a handler gets. Each accessor throws std::runtime_error when the
// argument is missing or of another type; the layer then logs and drops the call.
class NetArgs {
public:
    NetArgs() = default;
    explicit NetArgs(std::vector<NetValue> values) : values_(std::move(values)) {}
    size_t size() const { return values_.size(); }
    uint32_t UInt(size_t i) const;
    int Int(size_t i) const;  // the 32 bits read back as a signed number
    float Float(size_t i) const;
    const std::string& Text(size_t i) const;
    const std::vector<NetValue>& values() const { return values_; }

private:
    const NetValue& At(size_t i, NetValue::Type type) const;
    std::vector<NetValue> values_;
};

// The identifier of a message on the wire: behaviour name and message name hashed.
uint32_t MessageId(const std::string& behaviour, const std::string& message);

class NetworkManager;

// ---------------------------------------------------------------- networked objects

// Put on every object the layer spawns (the layer adds it when the template has none).
class NetworkIdentity : public Component {
public:
    uint32_t netId() const { return netId_; }
    // The connection that owns the object: 0 the host's own, 1 the client's.
    int connectionId() const { return connectionId_; }
    bool isLocalPlayer() const { return isLocalPlayer_; }
    bool isServer() const { return isServer_; }  // this device is the host
    bool isClient() const { return true; }       // every device is a client of its match

private:
    friend class NetworkManager;
    friend struct Session;
    uint32_t netId_ = 0;
    int connectionId_ = -1;
    bool isLocalPlayer_ = false;
    bool isServer_ = false;
};

// Base of a networked behaviour. A behaviour has a name (the same on every device)
// and registers its commands and remote calls by name, typically in its constructor:
//
//   class ServerHandler : public net::NetworkBehaviour {
//   public:
//       ServerHandler() : NetworkBehaviour("ServerHandler") {
//           RegisterCommand("CmdMessageSent", [this](const net::NetArgs& a) { ... a.Int(0) ...; });
//           RegisterRpc("Rpcmessage", [this](const net::NetArgs& a) { ... });
//       }
//       void CmdMessageSent(int message) { SendCommand("CmdMessageSent", {message}); }
//   };
//
// A command is called on the device's own player object and runs on the host: on the
// host's own object at once, inside SendCommand; from the client, when the host gets it.
// The host refuses a command on an object that the sending connection does not own.
// A remote call is made on the host and runs on every device that has the object: on
// the host at once, inside SendRpc, and on the client when it arrives. All on channel 0,
// reliable and in order.
class NetworkBehaviour : public Component {
public:
    explicit NetworkBehaviour(std::string behaviourName) : behaviourName_(std::move(behaviourName)) {}
    const std::string& behaviourName() const { return behaviourName_; }

    bool isLocalPlayer() const;
    bool isServer() const;
    bool isClient() const;
    uint32_t netId() const;
    int connectionId() const;  // the owner's, -1 when the object is not networked
    NetworkIdentity* identity() const;

    using Handler = std::function<void(const NetArgs&)>;

    // For the layer: runs a registered handler; false when there is none.
    bool InvokeCommand(uint32_t messageId, const NetArgs& args);
    bool InvokeRpc(uint32_t messageId, const NetArgs& args);

protected:
    void RegisterCommand(const std::string& name, Handler handler);
    void RegisterRpc(const std::string& name, Handler handler);
    // Both say in the log and do nothing when the call cannot be made (no session,
    // not the own object for a command, not the host for a remote call).
    void SendCommand(const std::string& name, std::vector<NetValue> args);
    void SendRpc(const std::string& name, std::vector<NetValue> args);

private:
    std::string behaviourName_;
    struct Entry {
        uint32_t id;
        std::string name;
        Handler handler;
    };
    std::vector<Entry> commands_;
    std::vector<Entry> rpcs_;
};

// ---------------------------------------------------------------- the manager

struct Session;

// The one manager of the run. It keeps its object across scene loads; a second
// manager made while one lives removes itself (with its object when nothing else is
// on it) and the first stays.
// Subclass it for the connect and disconnect hooks.
class NetworkManager : public Component {
public:
    NetworkManager();
    ~NetworkManager() override;

    // ---- scene data
    std::string onlineScene;   // loaded when host or client starts
    std::string offlineScene;  // loaded when it stops
    Template playerPrefab;     // made once per connection on every device
    // The relay's address; empty host or port 0 take [relay] host and port of the
    // settings (vardelo.ini), then 127.0.0.1 and kDefaultRelayPort.
    std::string relayHost;
    int relayPort = 0;
    // Seconds of real time a relay answer may take; 0 takes [relay] timeout, then 5.
    double relayTimeout = 0;
    static constexpr int kDefaultRelayPort = 7450;

    // The live manager, or null.
    static NetworkManager* singleton();

    // ---- matchmaker
    void StartMatchMaker();
    void StopMatchMaker();  // fails the answers still due
    bool matchMakerRunning() const;

    // Each call answers once through its callback, in a later frame. With `owner` set,
    // the answer is dropped when that component is gone by then (a seat that a create or
    // join took is then given back to the relay, as is one whose answer came too late).
    void ListMatches(int page, int pageSize, const std::string& nameFilter, ListCallback callback,
                     Component* owner = nullptr);
    void CreateMatch(const std::string& name, unsigned size, MatchCallback callback, Component* owner = nullptr);
    void JoinMatch(NetworkID networkId, MatchCallback callback, Component* owner = nullptr);
    // Leaves the match: the other seat is told, and the relay connection stays for listing.
    void DropConnection(NetworkID networkId, NodeID nodeId, BasicCallback callback, Component* owner = nullptr);

    // ---- host and client
    // Remembers the match to host; the port is the relay's business and is only logged.
    bool Listen(const MatchInfo& match, int port);
    // Both need the match to be this device's seat (0 to host, 1 to be the client).
    bool StartHost(const MatchInfo& match);
    bool StartClient(const MatchInfo& match);
    // Leave the match (when still in it), destroy the player objects, load offlineScene.
    void StopHost();
    void StopClient();
    bool isNetworkActive() const;
    bool isHost() const;
    // This device lost its own connection to the relay while host or client ran (until
    // the stop). The other device's object is gone then too, but that device may well be
    // there still: only the relay's word (the other seat left or fell silent) means it left.
    bool relayLinkLost() const;
    // The match being played (valid while the network is active), for DropConnection.
    const MatchInfo& matchInfo() const;
    // Player objects now spawned on this device.
    int numPlayers() const;

    // ---- hooks, on the main thread
    virtual void OnStartHost() {}
    virtual void OnStartClient() {}
    virtual void OnStopHost() {}
    virtual void OnStopClient() {}
    // Host: a connection came (0 the host's own, at start; 1 the client) or went.
    virtual void OnServerConnect(int connectionId) { (void)connectionId; }
    virtual void OnServerDisconnect(int connectionId) { (void)connectionId; }
    // Client: the host took this device in (its connection id) or was lost.
    virtual void OnClientConnect(int connectionId) { (void)connectionId; }
    virtual void OnClientDisconnect(int connectionId) { (void)connectionId; }

    // ---- engine and tests
    void Awake() override;
    void OnDestroy() override;
    // Called by PollNetwork once a frame.
    void Poll();
    // Tests: waits at most `milliseconds` of real time for bytes on the relay connection;
    // false at once when there is no connection.
    bool WaitForTraffic(int milliseconds);

private:
    friend class NetworkBehaviour;
    std::unique_ptr<Session> session_;
};

// The engine's per-frame step of the layer: polls every live manager once.
void PollNetwork();
// Tests: waits at most `milliseconds` of real time for traffic on the live manager's
// connection; false at once when there is none.
bool WaitForTraffic(int milliseconds);

}  // namespace engine::net
