#pragma once
// The duel room on "PVPRiddle": waits for the opponent (or falls back to a bot, or polls
// whether an invited friend declined), reports the start to the game server and sends the
// player's data to the opponent, relays riddle winners, closes the room with the result,
// handles surrender, a technical close and an opponent who left. It also owns the duel
// chat, the greetings, the bot's chatter and the duel's random numbers GR.
#include <string>

#include "core/HubScreen.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class Buttons;
class MultiplayerSession;
class PvPController;
class ServerHandler;

class GameHandler : public engine::Component, public IHubScreen {
public:
    using ObjRef = engine::Ref<engine::GameObject>;

    // ---- the room
    ObjRef RoomName;  // the room caption (a Text on it or below it)
    engine::Ref<ServerHandler> _currentPlayer;
    engine::Ref<MultiplayerSession> curMultiplayerSession;
    engine::Ref<PvPController> curPvpContoller;
    std::string DeclineCheck_URL, TechCloseOnlineMatch_URL, CloseOnlineMatch_URL, UpdateOnlineMatch_URL,
        UpdateOnlineMatchAndStartBotGame_URL;
    bool bothPlayersOnline = false;
    bool SendInfo = false;
    bool GameStarted = false;
    bool CoroutineStarted = false;
    engine::Ref<Buttons> ButtonsScript;
    bool ExitPanelPanelOn = false, ExitPanelAnimStop = false;
    ObjRef ExitPanel;
    engine::Ref<engine::Text> ExitPanelText;
    bool BotGamePreStarted = false;
    int SecAwait = 0;
    ObjRef Friend_Wait_Cancel;
    bool Friend_Wait_ON = false;
    bool BotGameStarted = false;
    bool DeclineCheck = false;

    // ---- the chat
    ObjRef MessAvatar, Avatar1, Avatar2;
    engine::Ref<engine::Text> SayToOpponent;
    ObjRef MessagePanel;
    ObjRef ChatButton;  // opens the phrase panel; usable once the chat is ready
    ObjRef MyMessage1, MyMessage2, MyMessage3, MyMessage4, MyMessage5, MyMessage6, MyMessage7, MyMessage8;
    engine::Ref<engine::Text> MyMessageText1, MyMessageText2, MyMessageText3, MyMessageText4, MyMessageText5,
        MyMessageText6, MyMessageText7, MyMessageText8;
    ObjRef MyMessage;
    engine::Ref<engine::Text> MyMessageText;
    ObjRef OpponentMessage;
    engine::Ref<engine::Text> OpponentMessageText;
    ENGINE_REQUIRED(RoomName, ExitPanel, ExitPanelText, Friend_Wait_Cancel, MessAvatar, Avatar1, Avatar2, SayToOpponent,
                    MessagePanel, ChatButton, MyMessage1, MyMessage2, MyMessage3, MyMessage4, MyMessage5, MyMessage6,
                    MyMessage7, MyMessage8, MyMessageText1, MyMessageText2, MyMessageText3, MyMessageText4,
                    MyMessageText5, MyMessageText6, MyMessageText7, MyMessageText8, MyMessage, MyMessageText,
                    OpponentMessage, OpponentMessageText)
    bool OpponentMuted = false;
    bool MessagePanelOn = false, MessageAnimStop = false;
    bool MessageCanBeSent = true;
    bool botsend = false;

    // ---- the bot
    int BotType = 1;
    bool privetsaid = false;
    bool BotSilent = false;

    ServerHandler* CurrentPlayer() const;
    void SetCurrentPlayer(ServerHandler* p);

    void Awake() override;
    void Update() override;

    void Iwin(int PlayerWinner);
    void CloseGame(int WinnerId, int player1reveived, int player2reveived);
    void CorrectExit();
    void TurnExitPanel();
    // IHubScreen: the back key opens or closes the exit panel.
    bool TakeBackKey() override {
        TurnExitPanel();
        return true;
    }
    void ImExit();
    void CloseExitPanel();
    void CancelWait();
    // A status line of the room, for the log (not shown to the player).
    void UpdateDesription(const std::string& NewText);
    void StartBotGame();
    // A whole number from min to max - 2, from the engine's random source.
    static int GR(int min, int max);

    // ---- chat
    void SetAvatars();
    void TurnMessagePanel();
    void MyMessageSend(int MessageNumber);
    void MessageSend(int MessageNumber, bool thisIsMyMessage);
    void ShowMessage(int MessageNumber);
    std::string GetMessageByNum(int Mnum, bool thisIsMyMessage) const;
    void MutePlayer();
    void ShowGreetings();
    void CloseMessagePanel();

    // ---- bot
    // Picks the bot's clock and type at a bot duel's start.
    void BotStart();
    void botMessage(int messageNum, int messageNumMax, int chanceMin, int delay, int delayMax);
    // The bot's answer to a riddle result (winner id, 0 for nobody).
    void BotReactToResult(int PlayerWinner);
    // The bot's answer to the player's phrase.
    void BotReactToPhrase(int MessageNumber);

private:
    engine::Routine BotFallback();
    engine::Routine UpdateGameStatusAndStartGame();
    engine::Routine UpdateGameStatusAndStartBOTGame();
    engine::Routine DeclinePoll();
    engine::Routine DeclineCheckProcess();
    engine::Routine TechCloseGameProcess();
    engine::Routine DisconnectPlayerFromNetworkProcess();
    engine::Routine CloseGameProcess(int WinnerId, int player1receive, int player2receive);
    engine::Routine ExitPanelOff();
    engine::Routine MessagePanelOff();
    engine::Routine MyBubble();
    engine::Routine OpponentBubble();
    engine::Routine Greeting(ObjRef bubble, double startAt, std::string startClip, std::string endClip);
    engine::Routine BotSays(int phrase, int delay, int riddle);
    void ShowOpponentBubble(const std::string& text);
    void LeaveWithoutOwnPlayer(const std::string& message);
    void SetChatUsable(bool on);
    bool declineInFlight_ = false;
    bool techClosing_ = false;
    bool disconnecting_ = false;
    bool chatReady_ = false;  // the opponent and the phrase captions are set
    int exitSerial_ = 0;
    int panelSerial_ = 0;
};
