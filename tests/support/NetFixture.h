#pragma once
// Duels in tests: the real relay on loopback, and a scripted second device.
//
// RelayProcess starts tools/relay (vardelo-relay) on 127.0.0.1 on a free port and stops it
// when it goes. RemotePeer is the other device: it speaks the relay's and the layer's
// protocol itself (engine/net/Protocol.h). RunUntil runs the game's frames until a
// condition holds or a real-time limit passes; between frames it waits for traffic for at
// most a millisecond, so the virtual clock moves only as far as the network needs.
//
//   class DuelTest : public vtest::GameTest {};
//   TEST_F(DuelTest, TheGuestsPhraseReachesTheHost) {
//       vtest::RelayProcess relay;
//       config().Set("relay", "port", std::to_string(relay.port()));
//       ...                                       // the game creates "room-1" and starts hosting
//       vtest::RemotePeer guest(relay.port());
//       std::vector<wire::ListedMatch> open;
//       ASSERT_TRUE(vtest::RunUntil(*this, [&] { open = guest.List("room-1"); return !open.empty(); }, 5, {&guest}));
//       ASSERT_TRUE(guest.Join(open[0].networkId));
//       guest.StartClient();                      // hello; the host's welcome and spawns come back
//       ASSERT_TRUE(vtest::RunUntil(*this, [&] { return guest.ownNetId() != 0; }, 5, {&guest}));
//       guest.SendCommand("ServerHandler", "CmdMessageSent", {uint32_t{3}});
//       ASSERT_TRUE(vtest::RunUntil(*this, [&] { return guest.RpcCount("ServerHandler", "Rpcmessage") == 1; },
//                                   5, {&guest}));
//   }
//
// Whole numbers go as uint32_t (an int as static_cast<uint32_t>), floats as float, texts as
// std::string. tests/engine/net_test.cpp uses every part of it.
//
// As host: Create(name), StartHost(); when the game (the client) says hello, the peer
// welcomes it, spawns its own player object (connection 0) and the game's (connection 1)
// on the game's side. AnswerCommand(behaviour, "CmdX", "RpcX") makes it answer a command
// with a remote call of the same arguments to both devices, as a host does.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/Protocol.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace vtest {

class Harness;
namespace wire = engine::net::wire;

class RelayProcess {
public:
    struct Options {
        uint32_t seatTimeoutMs = 10000;  // a silent seat is dropped after this
        int maxMatches = 0;              // 0: the relay's default
        std::vector<std::string> args = {};  // more of the relay's options
    };
    RelayProcess() : RelayProcess(Options{}) {}
    explicit RelayProcess(Options options);
    ~RelayProcess();
    RelayProcess(const RelayProcess&) = delete;
    RelayProcess& operator=(const RelayProcess&) = delete;

    int port() const { return port_; }  // 0 when it did not start (the test fails then)
    void Stop();
    // The relay's peak resident memory so far, in KB (0 when it is not running).
    size_t peakKb() const;
    // Stops and resumes the process: a relay that falls silent.
    void Pause();
    void Resume();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    bool paused_ = false;
};

class RemotePeer {
public:
    // Connects to the relay on 127.0.0.1:port (waits at most 3 s of real time), from
    // `fromAddress` (another loopback address: another player's machine) when given.
    explicit RemotePeer(int relayPort, const std::string& fromAddress = "");
    ~RemotePeer();
    RemotePeer(const RemotePeer&) = delete;
    RemotePeer& operator=(const RemotePeer&) = delete;

    bool connected() const { return connected_; }

    // Services the connection without blocking; RunUntil calls it each frame.
    void Pump();
    // Pumps this peer alone until pred holds or `seconds` of real time pass.
    bool WaitFor(const std::function<bool()>& pred, double seconds = 3);

    // ---- matchmaker (each waits for the relay's answer, at most 3 s)
    std::vector<wire::ListedMatch> List(const std::string& filter = "");
    bool Create(const std::string& name);
    bool Join(uint64_t networkId);
    bool Drop();  // leaves the match: the game's side hears the peer left
    const wire::MatchReply& lastMatchReply() const { return lastReply_; }
    uint64_t networkId() const { return match_.networkId; }
    int seat() const { return match_.seat; }

    // ---- the layer's protocol
    void StartHost();    // answers the game's hello with welcome and the spawns
    void StartClient();  // says hello to the game, which hosts
    // Host: a remote call on an object (netId) to the game; it also runs "here" (recorded).
    void SendRpc(uint32_t netId, const std::string& behaviour, const std::string& name,
                 std::vector<wire::Value> args);
    // Client: a command on this peer's own player object.
    void SendCommand(const std::string& behaviour, const std::string& name, std::vector<wire::Value> args);
    // Host: answer each command `command` with the remote call `rpc`, same object and arguments.
    void AnswerCommand(const std::string& behaviour, const std::string& command, const std::string& rpc);
    // Host: the game's player object leaves the client (as when the host despawns it).
    void Despawn(uint32_t netId);

    // ---- raw, for checks of the relay
    void SendRaw(const std::string& bytes, uint8_t channel = 0);
    void Forward(const wire::GameMessage& message);  // as this peer's seat
    // Stops answering: no acks, no pings; the relay must drop the seat by itself.
    void GoSilent() { silent_ = true; }
    // Leaves the relay at once (a closed game).
    void Disconnect();

    // ---- what arrived
    struct Call {
        uint32_t netId;
        uint32_t messageId;
        std::vector<wire::Value> args;
    };
    std::vector<Call> rpcs;      // remote calls received (client) or made (host)
    std::vector<Call> commands;  // commands received (host)
    std::map<uint32_t, uint32_t> spawned;  // netId -> owner connection, as this peer sees them
    std::vector<wire::Deliver> deliveries;  // every forwarded payload, decoded or not
    bool peerJoined = false;
    bool peerLeft = false;
    bool welcomed = false;    // client: the game welcomed us
    bool helloSeen = false;   // host: the game said hello
    bool relayClosed = false; // the relay dropped this connection

    uint32_t ownNetId() const;    // this peer's player object (0 until spawned)
    uint32_t gameNetId() const;   // the game's player object as this peer knows it
    int RpcCount(const std::string& behaviour, const std::string& name) const;
    int CommandCount(const std::string& behaviour, const std::string& name) const;
    const Call* LastRpc(const std::string& behaviour, const std::string& name) const;

private:
    void OnPacket(const std::string& bytes);
    void OnGame(const std::string& payload);
    void Send(const std::string& bytes);
    std::optional<wire::RelayMessage> Await(wire::Kind kind, uint32_t request);

    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    bool silent_ = false;
    enum class Role { None, Host, Client } role_ = Role::None;
    wire::MatchReply match_;
    wire::MatchReply lastReply_;
    uint32_t nextRequest_ = 1;
    std::vector<wire::RelayMessage> replies_;
    struct Answer {
        uint32_t command, rpc;
    };
    std::vector<Answer> answers_;
    uint32_t ownConnection_ = 0;
};

// Runs frames of the harness (and pumps the peers) until pred holds or `seconds` of real
// time pass; says whether it held.
bool RunUntil(Harness& h, const std::function<bool()>& pred, double seconds,
              std::initializer_list<RemotePeer*> peers = {});

}  // namespace vtest
