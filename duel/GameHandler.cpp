/*
 * Runs one duel room on this device, from the wait for an opponent to the return to the menu,
 * together with the room's chat, exit panel and bot opponent. Awake either starts a bot game or
 * begins a wait: a random duel gets a timed switch to a bot, a friend duel gets polling for a
 * refusal. Update watches the two player slots, reports the start when both are filled, and
 * handles a slot that empties during play. Closing is a chain of coroutines, first a server
 * request and then the disconnect, with CoroutineStarted, techClosing_ and disconnecting_ guarding
 * against repeats. Static fields of MultiplayerSession, such as botGame and techExit, carry
 * decisions between these steps.
 */
#include "duel/GameHandler.h"

#include "core/AchievementData.h"
#include "core/AvatarHandle.h"
#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "duel/MultiplayerSession.h"
#include "duel/PvPController.h"
#include "duel/ServerHandler.h"
#include "engine/net/Network.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"

using engine::GameObject;

namespace {

// A reference whose object is gone, or an object without an AvatarShow, is skipped without an
// error, so callers need not check the slots they pass.
void ShowAvatar(const GameHandler::ObjRef& o, int avatar) {
    if (GameObject* g = o.get())
        if (auto* show = g->GetComponent<AvatarShow>()) show->ShowSelectedAvatar(avatar);
}

std::string StatusError() {
    return DataHelper::LR("Возникла ошибка при изменении статуса! \n Возможно вы не в сети!",
                          "An error occurred when changing status!\n Maybe you're not online!");
}

// The id in decimal and the key are joined with nothing between them before hashing.
// DeclineCheckProcess and TechCloseGameProcess send the result beside the same id in player1, so
// the two must come from the same PlayerID.
std::string PlayerHash() { return DataHelper::RequestHash(std::to_string(DataHelper::PlayerID) + DataHelper::SecretKey); }

// Game type 3 changes several things at once: the exit panel's text, the winner code ImExit sends,
// the greetings, and the bot's reaction tables.
bool Cooperation() { return MultiplayerSession::PVPGameType == 3; }

std::string NoOpponentMessage() {
    return DataHelper::LR("Не удалось связаться с соперником!\nПопробуйте начать дуэль ещё раз.",
                          "Could not reach the opponent!\nTry to start the duel again.");
}

}  // namespace

// The upper bound is exclusive: max - 1 goes to Range, so GR(1, 8) asks for 1 to 7. A caller that
// wants N itself to be possible has to pass N + 1, as Awake does for the random part of its wait.
int GameHandler::GR(int min, int max) { return engine::Random::Range(min, max - 1); }

// Null when no own player object is registered or it is gone. Callers that have to leave the match
// then go through LeaveWithoutOwnPlayer instead of the player's own disconnect.
ServerHandler* GameHandler::CurrentPlayer() const { return _currentPlayer.get(); }
void GameHandler::SetCurrentPlayer(ServerHandler* p) { _currentPlayer = p; }

// ---------------------------------------------------------------- room creation

void GameHandler::Awake() {
    curMultiplayerSession = MultiplayerSession::Find();
    // References that are already set are kept; the lookup is only a fallback.
    if (!curPvpContoller) curPvpContoller = gameObject()->GetComponent<PvPController>();
    if (!ButtonsScript) ButtonsScript = engine::FindObjectOfType<Buttons>();
    MultiplayerSession* rec = curMultiplayerSession.get();
    if (rec) {
        if (GameObject* cap = RoomName.get()) engine::Caption(cap, rec->GameRoom);
    }
    BotGameStarted = false;
    DeclineCheck = false;
    // Chat stays off until SetAvatars has a session to take the phrases from.
    SetChatUsable(false);
    if (MultiplayerSession::botGame) {
        engine::SwitchOn(Friend_Wait_Cancel, false);
        Friend_Wait_ON = false;
        engine::Log("ВОШЛИ В ПВП. НАЧИНАЕМ БОТ ИГРУ...");
        BotGameStarted = true;
        // The flag is consumed here. It was raised before the room was left for a bot game, and if
        // it stayed set the next room would start against a bot as well.
        MultiplayerSession::botGame = false;
        StartBotGame();
        return;
    }
    bothPlayersOnline = false;
    BotGamePreStarted = false;
    // A zero FriendID means a random opponent, which is why the cancel and decline paths reset it
    // to 0 on their way out.
    if (DataHelper::FriendID == 0) {
        engine::SwitchOn(Friend_Wait_Cancel, false);
        Friend_Wait_ON = false;
        // The + 1 makes the full SecAwaitRandom reachable. With SecAwait 10 and SecAwaitRandom 5,
        // GR(0, 6) adds 0 to 5 and the wait is 10 to 15 seconds. A zero or negative setting adds
        // nothing.
        const int extra = MultiplayerSession::SecAwaitRandom > 0 ? GR(0, MultiplayerSession::SecAwaitRandom + 1) : 0;
        SecAwait = MultiplayerSession::SecAwait + extra;
        StartRoutine(BotFallback(), "BotFallback");
    } else {
        MultiplayerSession::botGame = false;
        // Must be set before the poll starts, because DeclinePoll loops only while it is true.
        DeclineCheck = true;
        StartRoutine(DeclinePoll(), "DeclinePoll");
        // Only the host gets the waiting panel with its cancel button. Friend_Wait_ON remembers
        // that it is up, so that later steps know whether to fade it.
        if (MultiplayerSession::IMHOST) {
            Friend_Wait_ON = true;
            engine::SwitchOn(Friend_Wait_Cancel, true);
            engine::PlayClip(Friend_Wait_Cancel, "RiseObject");
        }
    }
}

// Works on the current state of the slots, so each transition needs a latch to act once: SendInfo
// for the start and GameStarted for the break-off. A bot game has no slots to watch and leaves at
// once.
void GameHandler::Update() {
    if (BotGameStarted) return;
    MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) return;
    // BotGamePreStarted closes this branch once the switch to a bot has begun, so an opponent who
    // arrives late cannot start an online duel on top of it.
    if (rec->Player1 && rec->Player2 && !BotGamePreStarted) {
        bothPlayersOnline = true;
        if (!SendInfo) {
            SendInfo = true;
            StartRoutine(UpdateGameStatusAndStartGame(), "UpdateGameStatusAndStartGame");
        }
        return;
    }
    PvPController* play = curPvpContoller.get();
    // Reached when a slot is empty. It matters only if the duel was running and had no end yet;
    // the closing paths set GameFinished beforehand so that their own disconnect is not taken for
    // an opponent leaving.
    if (GameStarted && play && !play->GameFinished) {
        // Cleared first, so the following frames, which still see an empty slot, do not award the
        // win or start the close again.
        GameStarted = false;
        // An empty slot looks the same whether the opponent left or this device lost its link. The
        // relay state tells them apart, and has to be asked before a win is given.
        const engine::net::NetworkManager* nm = engine::net::NetworkManager::singleton();
        if (nm && nm->relayLinkLost()) {
            // This device lost the relay; the opponent may be playing on. No result: a technical close.
            engine::LogWarning("duel: the relay connection was lost, the room is closed without a result");
            play->StopPlay();
            // Makes the exit a technical one: CloseGameProcess would then disconnect directly
            // instead of going through CorrectExit.
            MultiplayerSession::techExit = true;
            DataHelper::ShowErrorAtMain = DataHelper::LR("Связь с сервером дуэлей потеряна!\nДуэль закрыта без результата.",
                                                         "The connection to the duel server was lost!\nThe duel was closed without a result.");
            if (!techClosing_) StartRoutine(TechCloseGameProcess(), "TechCloseGameProcess");
            bothPlayersOnline = false;
            SendInfo = false;
            return;
        }
        engine::Log("GAME HANDLER Игрок вышел до Корректного Исхода !!!!!!!!");
        MultiplayerSession::WinReason = "OPPONENTLEFT";
        play->Win = true;
        play->PlayWin(true);
    }
    // Resetting both lets a later pairing in the same room be reported afresh.
    bothPlayersOnline = false;
    SendInfo = false;
}

engine::Routine GameHandler::BotFallback() {
    co_await engine::Seconds(SecAwait);
    // The opponent may have arrived during the wait. GameStarted is checked too, since Update
    // drops bothPlayersOnline as soon as a slot empties.
    if (bothPlayersOnline || GameStarted) co_return;
    BotGamePreStarted = true;
    StartRoutine(UpdateGameStatusAndStartBOTGame(), "UpdateGameStatusAndStartBOTGame");
}

// ---------------------------------------------------------------- START and BOT SWITCH

engine::Routine GameHandler::UpdateGameStatusAndStartGame() {
    CoroutineStarted = true;
    MultiplayerSession* rec = curMultiplayerSession.get();
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                                           {"room", rec ? rec->GameRoom : std::string()},
                                                           {"typeofchange", "1"}};
    const engine::web::Reply reply = co_await engine::web::Post(UpdateOnlineMatch_URL, std::move(fields));
    if (reply.isError || reply.text == "BotGame started") {
        if (reply.isError) engine::LogWarning("duel start not reported: " + reply.error);
        MultiplayerSession::botGame = true;
        CoroutineStarted = false;
        // Keeps Update from entering its start branch again while the players are still in their
        // slots.
        BotGamePreStarted = true;
        if (ServerHandler* me = CurrentPlayer())
            me->DisconnectPlayerFromNetwork();
        else
            LeaveWithoutOwnPlayer(NoOpponentMessage());
        co_return;
    }
    CoroutineStarted = false;
    co_await engine::Seconds(1);
    // The answer clock is 30 seconds plus the level, with 5 and 1 more for the two achievements.
    // Level 4 with both gives 34 + 5 + 1 = 40 seconds. The same value is kept in the session and
    // sent with the player's data.
    float clock = static_cast<float>(DataHelper::LevelOfTimeToAnswer) + 30.0f;
    if (AchievementData::Achieve_Tochniy) clock += 5;
    if (AchievementData::Achieve_Potok) clock += 1;
    if (Friend_Wait_ON) engine::PlayClip(Friend_Wait_Cancel, "FadeObject");
    // The session is fetched again because it may have gone during the request or the pause; the
    // pointer taken before them must not be used here.
    if (MultiplayerSession* r = curMultiplayerSession.get()) r->MyTimer = clock;
    if (ServerHandler* me = CurrentPlayer())
        me->CmdPlayerNameSend(DataHelper::PlayerID, AvatarHandle::CurrentAvatar, DataHelper::PlayerName, clock);
    // Set last: from now on an empty slot counts as a break-off in Update, which it must not do
    // while the start is still being agreed.
    GameStarted = true;
}

// Asks the server to turn the room into a bot game, then leaves the match whatever the answer.
// botGame is raised only on success, so after a failure the next room does not open as a bot game
// on this account.
engine::Routine GameHandler::UpdateGameStatusAndStartBOTGame() {
    CoroutineStarted = true;
    MultiplayerSession* rec = curMultiplayerSession.get();
    engine::web::Fields fields = {{"imhost", MultiplayerSession::IMHOST ? "1" : "0"}, {"room", rec ? rec->GameRoom : std::string()}};
    const engine::web::Reply reply = co_await engine::web::Post(UpdateOnlineMatchAndStartBotGame_URL, std::move(fields));
    if (reply.isError) {
        if (Buttons* hub = ButtonsScript.get()) hub->ShowError(StatusError(), false);
        engine::LogWarning("duel bot switch failed: " + reply.error);
        CoroutineStarted = false;
    } else {
        CoroutineStarted = false;
        MultiplayerSession::botGame = true;
    }
    if (ServerHandler* me = CurrentPlayer())
        me->DisconnectPlayerFromNetwork();
    else
        LeaveWithoutOwnPlayer(NoOpponentMessage());
}

// ---------------------------------------------------------------- friend duels

engine::Routine GameHandler::DeclinePoll() {
    while (DeclineCheck) {
        // A poll whose last request is still out waits for its answer before the next.
        if (!declineInFlight_) StartRoutine(DeclineCheckProcess(), "DeclineCheckProcess");
        co_await engine::Seconds(3);
    }
}

// One question to the server whether the friend refused. A failed request shows the error but
// leaves DeclineCheck set, so the poll asks again.
engine::Routine GameHandler::DeclineCheckProcess() {
    declineInFlight_ = true;
    MultiplayerSession* rec = curMultiplayerSession.get();
    engine::web::Fields fields = {{"room", rec ? rec->GameRoom : std::string()},
                           {"player1", std::to_string(DataHelper::PlayerID)},
                           {"hash", PlayerHash()}};
    const engine::web::Reply reply = co_await engine::web::Post(DeclineCheck_URL, std::move(fields));
    // Cleared before any of the exits below; otherwise one early return would stop the poll from
    // ever asking again.
    declineInFlight_ = false;
    // CancelWait may have ended the wait while the request was out, and its own close is then
    // already on the way.
    if (!DeclineCheck) co_return;
    if (reply.isError) {
        if (Buttons* hub = ButtonsScript.get()) hub->ShowError(StatusError(), false);
        engine::LogWarning("duel decline check failed: " + reply.error);
        co_return;
    }
    if (reply.text != "DECLINED" && reply.text != "DECLINEDDELETED") co_return;
    MultiplayerSession::techExit = true;
    DataHelper::FriendID = 0;
    // Set before the disconnect, so that Update does not read the emptied slot as a win.
    if (PvPController* play = curPvpContoller.get()) play->GameFinished = true;
    DataHelper::NeedToCheckExit = false;
    DeclineCheck = false;
    // DECLINED still needs the close request for the room. DECLINEDDELETED skips it and goes
    // straight to the disconnect.
    if (reply.text == "DECLINED")
        StartRoutine(TechCloseGameProcess(), "TechCloseGameProcess");
    else
        StartRoutine(DisconnectPlayerFromNetworkProcess(), "DisconnectPlayerFromNetworkProcess");
}

// Abandons the wait for a friend. The techClosing_ check makes repeated presses harmless once the
// close is running, and clearing DeclineCheck ends the poll at its next turn.
void GameHandler::CancelWait() {
    if (techClosing_) return;
    MultiplayerSession::techExit = true;
    DataHelper::FriendID = 0;
    DeclineCheck = false;
    if (PvPController* play = curPvpContoller.get()) play->GameFinished = true;
    StartRoutine(TechCloseGameProcess(), "TechCloseGameProcess");
}

// Closes the room on the server without a result, then disconnects even if the request failed, so
// the player is not held in the room by a network error.
engine::Routine GameHandler::TechCloseGameProcess() {
    techClosing_ = true;
    MultiplayerSession* rec = curMultiplayerSession.get();
    const std::string room = rec ? rec->GameRoom : std::string();
    engine::Log("ТЕХНИЧЕСКОЕ ЗАКРЫТИЕ КОМНАТЫ " + room);
    engine::web::Fields fields = {{"room", room}, {"player1", std::to_string(DataHelper::PlayerID)}, {"hash", PlayerHash()}};
    const engine::web::Reply reply = co_await engine::web::Post(TechCloseOnlineMatch_URL, std::move(fields));
    if (reply.isError) {
        if (Buttons* hub = ButtonsScript.get()) hub->ShowError(StatusError(), false);
        engine::LogWarning("duel technical close failed: " + reply.error);
    } else {
        // Only a close the server got settles the duel; otherwise the next search's exit check does.
        DataHelper::NeedToCheckExit = false;
    }
    CoroutineStarted = false;
    StartRoutine(DisconnectPlayerFromNetworkProcess(), "DisconnectPlayerFromNetworkProcess");
}

// Several paths end here: the technical close, the normal exit and a refusal. The first to arrive
// sets disconnecting_, and later ones return without a second disconnect.
engine::Routine GameHandler::DisconnectPlayerFromNetworkProcess() {
    if (disconnecting_) co_return;
    disconnecting_ = true;
    if (Friend_Wait_ON) {
        engine::PlayClip(Friend_Wait_Cancel, "FadeObject");
        Friend_Wait_ON = false;
    }
    // The pause comes before the player lookup, so the object used is the one present when the
    // disconnect really happens.
    co_await engine::Seconds(1.4);
    if (ServerHandler* me = CurrentPlayer())
        me->DisconnectPlayerFromNetwork();
    else
        LeaveWithoutOwnPlayer("");
}

void GameHandler::LeaveWithoutOwnPlayer(const std::string& message) {
    // The match never got going on this device (the host never took it in): no duel to
    // finish and no results to show. Leave the match and go to the main menu.
    engine::LogWarning("duel: no own player object, back to the main menu");
    // Both flags are static and outlive this room. Left set, they would steer the next one into a
    // bot game or a technical exit.
    MultiplayerSession::botGame = false;
    MultiplayerSession::techExit = false;
    // An empty message leaves the earlier text in place. After a lost relay, Update has already
    // stored its explanation, and DisconnectPlayerFromNetworkProcess passes "" here, so that
    // explanation survives.
    if (!message.empty()) DataHelper::ShowErrorAtMain = message;
    if (engine::net::NetworkManager* nm = engine::net::NetworkManager::singleton())
        if (nm->isNetworkActive()) nm->StopClient();  // its offline scene: the main menu's load below wins
    if (Buttons* hub = ButtonsScript.get())
        hub->MainScene(false, true);
    else
        engine::LoadScene("Main");
}

// ---------------------------------------------------------------- riddle winners and CLOSE

void GameHandler::Iwin(int PlayerWinner) {
    PvPController* play = curPvpContoller.get();
    if (BotGameStarted) {
        if (!play) return;
        play->WinHandle(PlayerWinner);
        BotReactToResult(PlayerWinner);
        return;
    }
    if (ServerHandler* me = CurrentPlayer()) me->CmdPlayerWinsQuestion(PlayerWinner, play ? play->curRiddlePlayed : 0);
}

// CoroutineStarted is shared with the start report and the bot switch, so a close requested while
// any of these is running is dropped, not queued.
void GameHandler::CloseGame(int WinnerId, int player1reveived, int player2reveived) {
    if (CoroutineStarted) return;
    CoroutineStarted = true;
    StartRoutine(CloseGameProcess(WinnerId, player1reveived, player2reveived), "CloseGameProcess");
}

engine::Routine GameHandler::CloseGameProcess(int WinnerId, int player1receive, int player2receive) {
    MultiplayerSession* rec = curMultiplayerSession.get();
    const std::string room = rec ? rec->GameRoom : std::string();
    engine::Log("ЗАКРЫТИЕ КОМНАТЫ " + room);
    PvPController* play = curPvpContoller.get();
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                               {"room", room},
                               {"winnerid", std::to_string(WinnerId)},
                               {"gametype", std::to_string(MultiplayerSession::PVPGameType)},
                               {"player1receive", std::to_string(player1receive)},
                               {"player2receive", std::to_string(player2receive)},
                               {"riddleplayed", std::to_string(play ? play->curRiddlePlayed : 0)}};
    const engine::web::Reply reply = co_await engine::web::Post(CloseOnlineMatch_URL, std::move(fields));
    if (reply.isError) {
        if (Buttons* hub = ButtonsScript.get()) hub->ShowError(StatusError(), false);
        engine::LogWarning("duel close failed: " + reply.error);
    } else {
        // Only a close the server got settles the duel; otherwise the next search's exit check does.
        DataHelper::NeedToCheckExit = false;
    }
    CoroutineStarted = false;
    // A technical exit skips CorrectExit and with it the panel clean-up and the exit-check mark;
    // the normal way runs both and then disconnects.
    if (MultiplayerSession::techExit)
        StartRoutine(DisconnectPlayerFromNetworkProcess(), "DisconnectPlayerFromNetworkProcess");
    else
        CorrectExit();
}

// Surrender: the loss is recorded and play stopped before the close is requested. The winner sent
// is the other player's id; with ids 10 and 20, player 10 leaving sends 20. In cooperation there
// is no winner, and a code goes out instead: -3 when player 1 leaves, -2 when player 2 does.
void GameHandler::ImExit() {
    const MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) return;
    PvPController* play = curPvpContoller.get();
    // A decided duel keeps its result; a surrender is the duel's end, and nothing after it counts.
    if (play && play->Decided()) return;
    MultiplayerSession::GameResult = "Lose";
    MultiplayerSession::LoseReason = "YOULEAVE";
    const bool iAmPlayer1 = DataHelper::PlayerID == rec->Player1id;
    if (play) play->StopPlay();
    if (Cooperation())
        CloseGame(iAmPlayer1 ? -3 : -2, 1, 1);
    else
        CloseGame(iAmPlayer1 ? rec->Player2id : rec->Player1id, 1, 1);
}

void GameHandler::CorrectExit() {
    // The duel ended and its results count its progress here. A close the server did not
    // confirm (or the guest's, which sends none) leaves the exit check due: it is told the
    // game ended, so it counts no desertion on top.
    if (DataHelper::NeedToCheckExit) engine::Prefs::SetInt("SessionWinned", 1);
    CloseMessagePanel();
    CloseExitPanel();
    PvPController* play = curPvpContoller.get();
    if (play) {
        play->TurnOffPlayPanels();
        // Marks the end before the disconnect empties a slot, which Update would otherwise count
        // as the opponent leaving.
        play->GameFinished = true;
    }
    // A bot game has no network match to leave, so the hub takes over directly.
    if (BotGameStarted) {
        if (Buttons* hub = ButtonsScript.get()) hub->AfterPVP(false);
        return;
    }
    StartRoutine(DisconnectPlayerFromNetworkProcess(), "DisconnectPlayerFromNetworkProcess");
}

void GameHandler::UpdateDesription(const std::string& NewText) {
    // The room's status lines (who connected, whose data came) are for diagnosis: they go
    // to the log, and the caption keeps showing the room alone.
    engine::Log("duel room: " + NewText);
}

void GameHandler::StartBotGame() {
    SetAvatars();
    if (PvPController* play = curPvpContoller.get()) play->StartNewGame(true);
}

// ---------------------------------------------------------------- exit panel

void GameHandler::TurnExitPanel() {
    if (!GameStarted && !BotGameStarted) return;
    if (const PvPController* play = curPvpContoller.get(); play && play->Decided()) return;  // nothing to give up
    if (ExitPanelAnimStop) return;
    if (ExitPanelPanelOn) {
        CloseExitPanel();
        return;
    }
    const auto LR = DataHelper::LR;
    ExitPanelPanelOn = true;
    ExitPanelAnimStop = true;
    // Counts openings, so that an ExitPanelOff still waiting from an earlier closing can tell that
    // the panel has been opened since.
    ++exitSerial_;
    engine::SwitchOn(ExitPanel, true);
    if (engine::Text* t = ExitPanelText.get())
        t->text = Cooperation() ? LR("Вашему напарнику будет засчитана ничья!\nВы желаете выйти?",
                                     "Your partner will be considered a draw!\nDo you wish to quit?")
                                : LR("Вы желаете сдаться своему сопернику?", "Do you want to surrender to your opponent?");
    engine::PlayClip(ExitPanel, "ExitPanelStart");
}

void GameHandler::CloseExitPanel() {
    // Returning when nothing is open lets CorrectExit call this without checking.
    if (!ExitPanelPanelOn) return;
    ExitPanelPanelOn = false;
    engine::PlayClip(ExitPanel, "ExitPanelEnd");
    StartRoutine(ExitPanelOff(), "ExitPanelOff");
}

engine::Routine GameHandler::ExitPanelOff() {
    const int serial = exitSerial_;
    co_await engine::Seconds(1);
    // Switches the panel off only if it was not opened again during the second left for the
    // closing clip.
    if (serial != exitSerial_ || ExitPanelPanelOn) co_return;
    engine::SwitchOn(ExitPanel, false);
    ExitPanelAnimStop = false;
}

// ---------------------------------------------------------------- chat

void GameHandler::SetAvatars() {
    const MultiplayerSession* rec = curMultiplayerSession.get();
    ShowAvatar(MessAvatar, AvatarHandle::CurrentAvatar);
    ShowAvatar(Avatar1, AvatarHandle::CurrentAvatar);
    if (rec) ShowAvatar(Avatar2, rec->OpponentAvatarID);
    engine::Ref<engine::Text>* captions[8] = {&MyMessageText1, &MyMessageText2, &MyMessageText3, &MyMessageText4,
                                              &MyMessageText5, &MyMessageText6, &MyMessageText7, &MyMessageText8};
    // Phrases are numbered from 1, the array from 0. The same number is what MessageSend accepts
    // and sends.
    for (int n = 1; n <= 8; ++n)
        if (engine::Text* t = captions[n - 1]->get()) t->text = rec ? rec->RR(AvatarHandle::CurrentAvatar, n, 1) : "";
    chatReady_ = rec != nullptr;
    SetChatUsable(chatReady_);
}

void GameHandler::SetChatUsable(bool on) {
    if (GameObject* b = ChatButton.get())
        if (auto* button = b->GetComponent<engine::Button>()) button->interactable = on;
}

void GameHandler::TurnMessagePanel() {
    // Nobody to talk to yet: the phrases and the opponent come with the duel's start.
    if (!chatReady_) return;
    // The panel does not react during its own animation, nor while the player's last message is
    // still showing.
    if (MessageAnimStop || !MessageCanBeSent) return;
    if (MessagePanelOn) {
        CloseMessagePanel();
        return;
    }
    MessageAnimStop = true;
    ++panelSerial_;
    engine::SwitchOn(MessagePanel, true);
    const MultiplayerSession* rec = curMultiplayerSession.get();
    if (engine::Text* t = SayToOpponent.get())
        t->text = DataHelper::LR("Сказать ", "Say to ") + (rec ? rec->Opponentname : std::string());
    engine::PlayClip(MessagePanel, "MessagePanelStart");
    engine::PlayClip(MessAvatar, "RiseObject");
    ObjRef* buttons[8] = {&MyMessage1, &MyMessage2, &MyMessage3, &MyMessage4,
                          &MyMessage5, &MyMessage6, &MyMessage7, &MyMessage8};
    for (int i = 0; i < 8; ++i) {
        // Copied because the call runs later, when the local array no longer exists. The buttons
        // rise one after another: the first at 0.3 seconds, the eighth at 0.3 + 0.05 * 7 = 0.65.
        ObjRef b = *buttons[i];
        Invoke("PhraseButton" + std::to_string(i + 1), [b] { engine::PlayClip(b, "RiseObject"); }, 0.3 + 0.05 * i);
    }
    MessagePanelOn = true;
    Invoke("MessagePanelReady", [this] { MessageAnimStop = false; }, 0.0);
}

void GameHandler::CloseMessagePanel() {
    if (!MessagePanelOn) return;
    MessagePanelOn = false;
    MessageAnimStop = true;
    ++panelSerial_;
    engine::PlayClip(MessagePanel, "MessagePanelEnd");
    ObjRef* buttons[8] = {&MyMessage1, &MyMessage2, &MyMessage3, &MyMessage4,
                          &MyMessage5, &MyMessage6, &MyMessage7, &MyMessage8};
    for (int i = 0; i < 8; ++i) {
        // A panel closed within the first 0.65 seconds still has buttons due to rise; without the
        // cancel they would reappear after fading. The names must match those given to Invoke in
        // TurnMessagePanel.
        CancelInvoke("PhraseButton" + std::to_string(i + 1));
        engine::PlayClip(*buttons[i], "FadeObject");
    }
    StartRoutine(MessagePanelOff(), "MessagePanelOff");
}

engine::Routine GameHandler::MessagePanelOff() {
    const int serial = panelSerial_;
    co_await engine::Seconds(1);
    // Opening and closing both raise panelSerial_. If the closing made it 4 and an opening makes
    // it 5 during the wait, this run leaves the panel and its lock alone.
    if (serial != panelSerial_) co_return;
    engine::SwitchOn(MessagePanel, false);
    MessageAnimStop = false;
}

void GameHandler::MyMessageSend(int MessageNumber) { MessageSend(MessageNumber, true); }

// Numbers outside 1 to 8 are ignored. An own message takes MessageCanBeSent, which MyBubble gives
// back after 3.5 seconds, so messages cannot be sent faster than their bubbles close.
void GameHandler::MessageSend(int MessageNumber, bool thisIsMyMessage) {
    if (MessageNumber < 1 || MessageNumber > 8) return;
    if (thisIsMyMessage) {
        if (!MessageCanBeSent) return;
        MessageCanBeSent = false;
    }
    CloseMessagePanel();
    // The bot's phrase arrives here from BotSays and goes to the opponent's bubble; it must not
    // reach the code below, which shows the player's own bubble and lets the bot answer.
    if (BotGameStarted && !thisIsMyMessage) {
        botsend = false;
        if (!BotSilent) ShowMessage(MessageNumber);
        return;
    }
    if (BotGameStarted) BotReactToPhrase(MessageNumber);
    engine::SwitchOn(MyMessage, true);
    if (engine::Text* t = MyMessageText.get()) t->text = GetMessageByNum(MessageNumber, true);
    engine::PlayClip(MyMessage, "MyMessageStart");
    StartRoutine(MyBubble(), "MyBubble");
    if (!BotGameStarted)
        if (ServerHandler* me = CurrentPlayer()) me->CmdMessageSent(MessageNumber);
}

engine::Routine GameHandler::MyBubble() {
    co_await engine::Seconds(3.5);
    engine::PlayClip(MyMessage, "MyMessageEnd");
    MessageCanBeSent = true;
}

void GameHandler::ShowMessage(int MessageNumber) {
    // Muting drops the phrase entirely; it is not shown later when the mute is lifted.
    if (OpponentMuted) return;
    ShowOpponentBubble(GetMessageByNum(MessageNumber, false));
}

void GameHandler::ShowOpponentBubble(const std::string& text) {
    engine::SwitchOn(OpponentMessage, true);
    if (engine::Text* t = OpponentMessageText.get()) t->text = text;
    engine::PlayClip(OpponentMessage, "OppMessageStart");
    // Stops the previous bubble's timer. Without it, a phrase arriving 2 seconds after another
    // would be closed after 1.5 seconds instead of 3.5.
    StopRoutine("OpponentBubble");
    StartRoutine(OpponentBubble(), "OpponentBubble");
}

engine::Routine GameHandler::OpponentBubble() {
    co_await engine::Seconds(3.5);
    engine::PlayClip(OpponentMessage, "OppMessageEnd");
}

std::string GameHandler::GetMessageByNum(int Mnum, bool thisIsMyMessage) const {
    const MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) return "";
    const bool host = MultiplayerSession::IMHOST;
    // The host is player 1. The comparison covers both views: the host's own message and, on the
    // guest's side, the opponent's message both give player 1's avatar; the other two cases give
    // player 2's.
    const int avatar = (host == thisIsMyMessage) ? rec->Player1AvatarID : rec->Player2AvatarID;
    return rec->RR(avatar, Mnum, 1);
}

void GameHandler::MutePlayer() {
    OpponentMuted = !OpponentMuted;
    engine::PlayClip(Avatar2, OpponentMuted ? "TurnToGrey" : "TurnToColor");
}

// Each side's greeting depends on both avatars, so the pair is swapped for the opponent's line.
// The opponent's bubble starts a second after the player's, like a reply.
void GameHandler::ShowGreetings() {
    const MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) return;
    const bool host = MultiplayerSession::IMHOST;
    const int mine = host ? rec->Player1AvatarID : rec->Player2AvatarID;
    const int theirs = host ? rec->Player2AvatarID : rec->Player1AvatarID;
    const bool coop = Cooperation();
    engine::SwitchOn(MyMessage, true);
    engine::SwitchOn(OpponentMessage, true);
    if (engine::Text* t = MyMessageText.get()) t->text = rec->RR(mine, theirs, coop ? 4 : 2);
    if (engine::Text* t = OpponentMessageText.get()) t->text = rec->RR(theirs, mine, coop ? 5 : 3);
    StartRoutine(Greeting(MyMessage, 2.5, "MyMessageBigStart", "MyMessageBigEnd"), "Greeting");
    StartRoutine(Greeting(OpponentMessage, 3.5, "OppMessageBigStart", "OppMessageBigEnd"), "Greeting");
}

// The arguments are taken by value because the coroutine outlives the call; references to the
// temporary strings would dangle after the first wait. A bubble started at 2.5 seconds closes at
// 6.0.
engine::Routine GameHandler::Greeting(ObjRef bubble, double startAt, std::string startClip, std::string endClip) {
    co_await engine::Seconds(startAt);
    engine::PlayClip(bubble, startClip);
    co_await engine::Seconds(3.5);
    engine::PlayClip(bubble, endClip);
}

// ---------------------------------------------------------------- the bot

void GameHandler::BotStart() {
    MultiplayerSession* rec = curMultiplayerSession.get();
    if (rec) rec->OpponentTimer = static_cast<float>(GR(0, DataHelper::MaxLevelTimeToAnswer) + 30);
    const int b = GR(1, 100);
    // The draw is 1 to 99: up to 30 gives type 1, 31 to 70 type 2, 71 to 95 type 3, and 96 to 99
    // type 4, the rarest. Type 1 has no entry in the reaction tables and stays quiet there.
    BotType = b <= 30 ? 1 : b <= 70 ? 2 : b <= 95 ? 3 : 4;
    engine::Log("Тип бота = " + std::to_string(BotType));
}

// Perhaps schedules a phrase. A messageNum of 0 means any from 1 to 7, a messageNumMax of 0 means
// exactly messageNum, and a delayMax of 0 a fixed delay; both maxima are exclusive. For example
// (1, 7, 50, 1, 4) picks phrase 1 to 6 and a wait of 1 to 3 seconds.
void GameHandler::botMessage(int messageNum, int messageNumMax, int chanceMin, int delay, int delayMax) {
    int phrase = messageNum;
    if (messageNum == 0)
        phrase = GR(1, 8);
    else if (messageNumMax != 0)
        phrase = GR(messageNum, messageNumMax);
    const int wait = delayMax != 0 ? GR(delay, delayMax) : delay;
    const int a = GR(0, 100);
    engine::Log("Chance to say = " + std::to_string(a) + " need = " + std::to_string(chanceMin) +
                " say = " + std::to_string(phrase));
    // A higher chanceMin makes the bot quieter. The roll is 0 to 99, so 70 lets it speak on 71 to
    // 99, which is 29 values of 100, and 50 on 49 of them.
    if (a <= chanceMin) return;
    // Noted when the phrase is scheduled, not when it is shown, so BotReactToPhrase will not
    // answer with phrase 7 again in the meantime.
    if (phrase == 7) privetsaid = true;
    const PvPController* play = curPvpContoller.get();
    StartRoutine(BotSays(phrase, wait, play ? play->curRiddlePlayed : 0), "BotSays");
}

engine::Routine GameHandler::BotSays(int phrase, int delay, int riddle) {
    co_await engine::Seconds(delay);
    const PvPController* play = curPvpContoller.get();
    // The riddle number was taken when the remark was planned. If play has moved to another riddle
    // since, the remark no longer fits and is dropped.
    if (play && play->curRiddlePlayed == riddle && !BotSilent) {
        botsend = true;
        MessageSend(phrase, false);
    }
    // Raised only after MessageSend, which shows nothing while BotSilent is set. The five quiet
    // seconds follow even when the phrase was dropped, and other remarks falling due in them are
    // lost.
    BotSilent = true;
    co_await engine::Seconds(5);
    BotSilent = false;
}

// Chooses the bot's comment on a settled riddle by type and by whether the player won it. In a
// duel a winner of 0 draws no comment; in cooperation it falls in with the bot's wins, where only
// type 4 speaks.
void GameHandler::BotReactToResult(int PlayerWinner) {
    const MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) return;
    const bool mine = PlayerWinner == DataHelper::PlayerID && PlayerWinner != 0;
    if (Cooperation()) {
        if (mine) {
            if (BotType == 2) botMessage(5, 0, 90, 1, 5);
            if (BotType == 3) botMessage(5, 6, 70, 1, 4);
            if (BotType == 4) botMessage(5, 6, 50, 1, 4);
        } else if (BotType == 4) {
            botMessage(1, 6, 50, 1, 4);
        }
        return;
    }
    if (PlayerWinner == 0) return;
    if (mine) {
        if (BotType == 2) botMessage(2, 3, 70, 1, 5);
        if (BotType == 3) botMessage(1, 3, 60, 1, 7);
        if (BotType == 4) botMessage(1, 7, 50, 1, 4);
    } else {
        if (BotType == 2) botMessage(3, 0, 80, 3, 8);
        if (BotType == 3) botMessage(1, 3, 70, 2, 7);
        if (BotType == 4) botMessage(1, 2, 50, 1, 5);
    }
}

void GameHandler::BotReactToPhrase(int n) {
    if (BotType == 1) return;
    const PvPController* play = curPvpContoller.get();
    const bool t2 = BotType == 2, t3 = BotType == 3, t4 = BotType == 4;
    if (Cooperation()) {
        if (n == 8) {
            // Types 2 and 3 answer phrase 8 with 5 when botcanWin is set and with 4 when it is
            // not; type 4 does the reverse. A missing controller counts as not set.
            if (play && play->botcanWin) {
                if (t2) botMessage(5, 0, 50, 3, 8);
                if (t3) botMessage(5, 0, 70, 3, 8);
                if (t4) botMessage(4, 0, 80, 3, 8);
            } else {
                if (t2) botMessage(4, 0, 50, 3, 8);
                if (t3) botMessage(4, 0, 70, 3, 8);
                if (t4) botMessage(5, 0, 60, 3, 8);
            }
        } else if (n == 6) {
            if (t2) botMessage(5, 0, 50, 2, 4);
            if (t3 || t4) botMessage(4, 5, 60, 5, 7);
        }
        return;
    }
    // Outside cooperation only phrases 1, 6, 7 and 8 can draw an answer; the others fall to
    // default.
    switch (n) {
        case 8:
            if (t3) botMessage(1, 8, 70, 5, 10);
            if (t4) botMessage(1, 8, 50, 3, 8);
            break;
        case 1:
            if (t2) botMessage(2, 0, 80, 2, 4);
            if (t3) botMessage(1, 2, 70, 5, 7);
            if (t4) botMessage(4, 0, 60, 5, 7);
            break;
        case 7:
            // Phrase 7 is answered with phrase 7 only if the bot has not already scheduled it, so
            // the two do not repeat it back and forth.
            if (privetsaid) break;
            if (t2) botMessage(7, 0, 60, 2, 4);
            if (t3 || t4) botMessage(7, 0, 80, 2, 5);
            break;
        case 6:
            if (t2) botMessage(4, 5, 60, 2, 4);
            if (t3 || t4) botMessage(6, 0, 80, 5, 7);
            break;
        default:
            break;
    }
}
