/*
 * Carries a network duel's messages through the host and closes the connection afterwards. A Cmd
 * method sends a command, its OnCmd handler on the host checks the claim, and the remote call that
 * follows applies it to the duel record, the riddle play or the room. Start looks up the objects
 * these handlers use, and each use checks its reference first. Leaving through the game server is
 * a separate routine, which drops the relay connection only after the server has answered OK.
 */
#include "duel/ServerHandler.h"

#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "duel/GameHandler.h"
#include "duel/HostJoinGame.h"
#include "duel/MultiplayerSession.h"
#include "duel/PvPController.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/web/Web.h"

namespace net = engine::net;

// The names and argument positions must match the SendCommand and SendRpc calls below. Player
// data, for example, are packed as id, avatar, name, clock and read back as Int(0), Int(1),
// Text(2), Float(3).
ServerHandler::ServerHandler() : NetworkBehaviour("ServerHandler") {
    RegisterCommand("CmdMessageSent", [this](const net::NetArgs& a) { OnCmdMessageSent(a.Int(0)); });
    RegisterCommand("CmdPlayerWinsQuestion",
                    [this](const net::NetArgs& a) { OnCmdPlayerWinsQuestion(a.Int(0), a.Int(1)); });
    RegisterCommand("CmdPlayerNameSend", [this](const net::NetArgs& a) {
        OnCmdPlayerNameSend(a.Int(0), a.Int(1), a.Text(2), a.Float(3));
    });
    RegisterRpc("Rpcmessage", [this](const net::NetArgs& a) { Rpcmessage(a.Int(0)); });
    RegisterRpc("RpcPlayerWinsQuestion", [this](const net::NetArgs& a) { RpcPlayerWinsQuestion(a.Int(0), a.Int(1)); });
    RegisterRpc("RpcPlayerNameSend",
                [this](const net::NetArgs& a) { RpcPlayerNameSend(a.Int(0), a.Int(1), a.Text(2), a.Float(3)); });
}

void ServerHandler::Start() {
    _gameHandler = engine::FindObjectOfType<GameHandler>();
    _pvpcontroller = engine::FindObjectOfType<PvPController>();
    networkManager = net::NetworkManager::singleton();
    // Both players' objects run this Start on a device, but only the device's own one becomes the
    // room's current player. Both register in the duel record.
    if (isLocalPlayer())
        if (GameHandler* room = _gameHandler.get()) room->SetCurrentPlayer(this);
    curMultiplayerSession = MultiplayerSession::Find();
    if (MultiplayerSession* rec = curMultiplayerSession.get()) rec->RegisterPlayer(gameObject());
}

// ---------------------------------------------------------------- commands, sent from the own object

void ServerHandler::CmdMessageSent(int message) { SendCommand("CmdMessageSent", {message}); }

void ServerHandler::CmdPlayerWinsQuestion(int PlayerWinner, int riddle) {
    SendCommand("CmdPlayerWinsQuestion", {PlayerWinner, riddle});
}

void ServerHandler::CmdPlayerNameSend(int playerID, int avatarID, const std::string& playerName, float timer) {
    SendCommand("CmdPlayerNameSend", {playerID, avatarID, playerName, timer});
}

// ---------------------------------------------------------------- on the host: what a player may claim

void ServerHandler::OnCmdMessageSent(int message) {
    // Phrases 1 to 8 pass; 0 or 9 is logged and dropped here, so no device is asked to show it.
    if (message < 1 || message > 8) {
        engine::LogWarning("duel: phrase " + std::to_string(message) + " ignored");
        return;
    }
    engine::Log("message = " + std::to_string(message));
    SendRpc("Rpcmessage", {message});
}

void ServerHandler::OnCmdPlayerWinsQuestion(int PlayerWinner, int riddle) {
    const MultiplayerSession* rec = curMultiplayerSession.get();
    PvPController* play = _pvpcontroller.get();
    // Without the record the winner's id cannot be compared, and without the riddle play there is
    // no open riddle to match, so the report is dropped.
    if (!rec || !play) return;
    // A winner is nobody or one of the two players, and a riddle has one winner: a report
    // for a riddle already decided, for another riddle than the one open (one that came
    // late), or with no riddle open, does not count.
    if (PlayerWinner != 0 && PlayerWinner != rec->Player1id && PlayerWinner != rec->Player2id) {
        engine::LogWarning("duel: a winner report for a player outside the duel is ignored");
        return;
    }
    // Asked only after the id check, so a report naming an outsider never reaches the riddle's
    // state. A winner of 0, nobody, does get this far.
    if (!play->TakeWinnerReport(riddle)) {
        engine::LogWarning("duel: a winner report for riddle " + std::to_string(riddle) +
                           " is ignored (not the open riddle, or decided already)");
        return;
    }
    engine::Log("Player = " + std::to_string(PlayerWinner) + " wins ");
    // The host does not apply the result here. It gets it through RpcPlayerWinsQuestion like the
    // guest, so both devices take the same path.
    SendRpc("RpcPlayerWinsQuestion", {PlayerWinner, riddle});
}

void ServerHandler::OnCmdPlayerNameSend(int playerID, int avatarID, const std::string& playerName, float timer) {
    // A player's data are taken once per duel; the guest's id is a real player's (not
    // nobody, not a close code, not the host's own), and its clock within the duel's limits.
    if (nameTaken_) {
        engine::LogWarning("duel: a second set of player data is ignored");
        return;
    }
    // The host's own object is exempt, because its id equals DataHelper::PlayerID and would be
    // refused. On a host with id 7, a guest sending 7, 0 or -1 is turned away.
    if (!isLocalPlayer() && (playerID <= 0 || playerID == DataHelper::PlayerID)) {
        engine::LogWarning("duel: player data with the id " + std::to_string(playerID) + " are ignored");
        return;
    }
    // Set only after the id check, so a refused set does not use up the player's one turn.
    nameTaken_ = true;
    if (!isLocalPlayer()) timer = PvPController::BoundClock(timer);
    engine::Log("playerName = " + playerName);
    SendRpc("RpcPlayerNameSend", {playerID, avatarID, playerName, timer});
}

// ---------------------------------------------------------------- remote calls, on every device

void ServerHandler::Rpcmessage(int message) {
    // The object is local on the sender's device, so the phrase appears only at the opponent's.
    if (isLocalPlayer()) return;
    if (GameHandler* room = _gameHandler.get()) room->ShowMessage(message);
}

void ServerHandler::RpcPlayerWinsQuestion(int PlayerWinner, int riddle) {
    if (PvPController* play = _pvpcontroller.get()) play->WinHandleFor(PlayerWinner, riddle);
}

void ServerHandler::RpcPlayerNameSend(int playerID, int avatarID, const std::string& playerName, float timer) {
    // On the sender's device these are its own data and would overwrite the opponent's fields.
    // dataTaken_ is separate from nameTaken_ because the host uses both on the guest's object: one
    // when the command arrives, the other when the remote call does.
    if (isLocalPlayer() || dataTaken_) return;
    MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) return;
    // Marked after the record check, so a call that finds no record leaves the data still to be
    // taken.
    dataTaken_ = true;
    timer = PvPController::BoundClock(timer);
    rec->Opponentid = playerID;
    rec->Opponentname = playerName;
    rec->OpponentAvatarID = avatarID;
    rec->OpponentTimer = timer;
    // Player 1 is the host and player 2 the guest, so each device fills the other's slot. On the
    // host this sets the Player2id that OnCmdPlayerWinsQuestion compares a guest's win with.
    if (MultiplayerSession::IMHOST) {
        rec->Player2id = playerID;
        rec->Player2AvatarID = avatarID;
        rec->Player2name = playerName;
    } else {
        rec->Player1id = playerID;
        rec->Player1AvatarID = avatarID;
        rec->Player1name = playerName;
    }
    if (GameHandler* room = _gameHandler.get()) {
        room->UpdateDesription("УСТАНОВЛЕН ИД " + std::to_string(playerID));
        room->UpdateDesription("УСТАНОВЛЕН " + playerName);
        room->SetAvatars();
    }
    // Comes last, when the record already holds the opponent's id, name, avatar and clock. The
    // dataTaken_ check keeps a repeated call from starting the game again.
    if (PvPController* play = _pvpcontroller.get()) play->StartNewGame(false);
}

void ServerHandler::DisconnectPlayerFromNetwork() {
    net::NetworkManager* nm = networkManager ? networkManager.get() : net::NetworkManager::singleton();
    if (!nm) return;
    const net::MatchInfo match = nm->matchInfo();
    // The drop is requested before the stop, while the match data are at hand. Its outcome is
    // ignored, and the stop below does not wait for it.
    if (match.valid()) nm->DropConnection(match.networkId, match.nodeId, [](bool, const std::string&) {});
    if (nm->isHost())
        nm->StopHost();
    else
        nm->StopClient();
}

// ---------------------------------------------------------------- NetworkHandler

NetworkHandler::NetworkHandler() : NetworkBehaviour("NetworkHandler") {}

void NetworkHandler::Start() {
    ButtonsScript = engine::FindObjectOfType<Buttons>();
    networkManager = net::NetworkManager::singleton();
    curMultiplayerSession = MultiplayerSession::Find();
    if (MultiplayerSession* rec = curMultiplayerSession.get()) rec->RegisterPlayer(gameObject());
}

void NetworkHandler::DisconnectPlayer() {
    // A call made while a request is under way is ignored. The routine clears the flag at its end,
    // so a later call can try again.
    if (CoroutineStarted) return;
    StartRoutine(DisconnectPlayerProcess(), "DisconnectPlayerProcess");
}

engine::Routine NetworkHandler::DisconnectPlayerProcess() {
    CoroutineStarted = true;
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                  {"room", HostJoinGame::curGameRoom}};
    const engine::web::Reply reply = co_await engine::web::Post(DisconnectOnlineMatch_URL, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("duel disconnect failed: " + reply.error);
        // A failed request ends with the notice and the main scene; the drop and the stop belong
        // to the OK branch.
        if (Buttons* hub = ButtonsScript.get()) {
            hub->ShowError(DataHelper::LR("Возникла ошибка при изменении статуса! \n Возможно вы не в сети!",
                                          "An error occurred when changing status!\n Maybe you're not online!"),
                           false);
            hub->OpenMainScene();
        }
    } else if (reply.text == "OK") {
        if (net::NetworkManager* nm = networkManager.get()) {
            const net::MatchInfo match = nm->matchInfo();
            // The answer to the drop comes later, so the callback holds its own reference to the
            // hub, not this object, and checks it on arrival. The main scene opens whether or not
            // the drop succeeded.
            engine::Ref<Buttons> hub = ButtonsScript;
            if (match.valid())
                nm->DropConnection(match.networkId, match.nodeId, [hub](bool, const std::string&) {
                    if (Buttons* b = hub.get()) b->OpenMainScene();
                });
            if (nm->isHost())
                nm->StopHost();
            else
                nm->StopClient();
        }
    }
    CoroutineStarted = false;
}

// ---------------------------------------------------------------- DisconnectTracker

GameHandler* DisconnectTracker::Room() {
    // Looked up on first use and again for as long as no room is found, so the callers must accept
    // null.
    if (!_gameHandler2) _gameHandler2 = engine::FindObjectOfType<GameHandler>();
    return _gameHandler2.get();
}

void DisconnectTracker::OnServerConnect(int connectionId) {
    if (GameHandler* room = Room()) room->UpdateDesription("ПРИСОЕДИНИЛСЯ " + std::to_string(connectionId) + " Connected!");
}

void DisconnectTracker::OnServerDisconnect(int connectionId) {
    if (GameHandler* room = Room()) room->UpdateDesription("ОТСОЕДИНИЛСЯ " + std::to_string(connectionId) + " Lost!");
}
