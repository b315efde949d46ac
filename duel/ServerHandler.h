#pragma once
// The game's part of a networked player object: the duel's three messages (a chat
// phrase, a riddle's winner, the player's data), each a command to the host followed by
// a remote call to every device; the registration in the duel record; and the drop of
// the relay connection at the end of a network duel.
//
// NetworkHandler is a second behaviour of the same kind with the disconnect request to
// the game server, and DisconnectTracker the scene's network manager that writes
// connect and disconnect lines into the room's status log.
#include <string>

#include "engine/net/Network.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"

class Buttons;
class GameHandler;
class MultiplayerSession;
class PvPController;

class ServerHandler : public engine::net::NetworkBehaviour {
public:
    engine::Ref<PvPController> _pvpcontroller;
    engine::Ref<GameHandler> _gameHandler;
    engine::Ref<engine::net::NetworkManager> networkManager;
    engine::Ref<MultiplayerSession> curMultiplayerSession;

    ServerHandler();

    void Start() override;

    void CmdMessageSent(int message);
    // The winner of riddle `riddle` (its number, 1 to 5): the host counts it only for that riddle.
    void CmdPlayerWinsQuestion(int PlayerWinner, int riddle);
    void CmdPlayerNameSend(int playerID, int avatarID, const std::string& playerName, float timer);

    // Drops this device's seat in the relay match and stops hosting or the client; the
    // layer then loads "PVPAFTERGAME".
    void DisconnectPlayerFromNetwork();

private:
    void OnCmdMessageSent(int message);
    void OnCmdPlayerWinsQuestion(int PlayerWinner, int riddle);
    void OnCmdPlayerNameSend(int playerID, int avatarID, const std::string& playerName, float timer);
    void Rpcmessage(int message);
    void RpcPlayerWinsQuestion(int PlayerWinner, int riddle);
    void RpcPlayerNameSend(int playerID, int avatarID, const std::string& playerName, float timer);
    bool nameTaken_ = false;  // host: this player's data were passed on (once per duel)
    bool dataTaken_ = false;  // the opponent's data were stored (once per duel)
};

class NetworkHandler : public engine::net::NetworkBehaviour {
public:
    engine::Ref<Buttons> ButtonsScript;
    bool CoroutineStarted = false;
    std::string DisconnectOnlineMatch_URL;
    engine::Ref<engine::net::NetworkManager> networkManager;
    engine::Ref<MultiplayerSession> curMultiplayerSession;

    NetworkHandler();

    void Start() override;
    void DisconnectPlayer();

private:
    engine::Routine DisconnectPlayerProcess();
};

// The scene's network manager: connect and disconnect lines in the room's status log.
class DisconnectTracker : public engine::net::NetworkManager {
public:
    engine::Ref<GameHandler> _gameHandler2;

    void OnServerConnect(int connectionId) override;
    void OnServerDisconnect(int connectionId) override;

private:
    GameHandler* Room();
};
