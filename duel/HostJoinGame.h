#pragma once
// The duel lobby on "Lobby". It lists the relay's open matches, then asks the game
// server's duel queue for a duel: a queued duel with a live match is joined as the
// guest; queued duels without one are deleted and the search starts again; with
// nothing queued the server creates a duel of five riddles and the player hosts its
// relay match. The multiplayer layer then loads "PVPRiddle".
#include <string>
#include <vector>

#include "core/HubScreen.h"
#include "engine/net/Network.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/text/Text.h"

class Buttons;
class MultiplayerSession;

class HostJoinGame : public engine::Component, public IHubScreen {
public:
    unsigned roomSize = 2;
    std::string roomName;
    engine::Ref<Buttons> ButtonsScript;
    engine::Ref<engine::net::NetworkManager> networkManager;
    engine::Template MultiplayerObjectPrefab;
    engine::Ref<MultiplayerSession> curMultiplayerSession;
    std::string FindOnlineMatch_URL, CreateOnlineMatch_URL, DeleteOnlineMatch_URL;
    inline static std::string curGameRoom;
    bool CoroutineStarted = false;
    std::vector<engine::net::MatchInfoSnapshot> CurMatchesList;
    std::vector<std::string> CurMatchesRoomNumbers;

    // Most queue records read from one reply.
    static constexpr int kMaxRecords = 50;
    // Matches a relay listing asks for at a time.
    static constexpr int kPageSize = 10;
    // Most pages the relay is asked for when looking up a queued room by name.
    static constexpr int kMaxLookUpPages = 30;

    void Start() override;

    void FindGames();
    void HostGame();
    void CreateRoom();

    void OnMatchList(bool success, const std::string& extendedInfo,
                     const std::vector<engine::net::MatchInfoSnapshot>& matches);
    void OnMatchCreate(bool success, const std::string& extendedInfo, const engine::net::MatchInfo& matchInfo);
    void OnJoinInternetMatch(bool success, const std::string& extendedInfo, const engine::net::MatchInfo& matchInfo);
    void OnDropConnection(bool success, const std::string& extendedInfo);

    // The lobby is being left (the back key, the way back): a relay answer still on its way
    // takes no duel then, and the seat it took goes back.
    void SceneClosing() override { leaving_ = true; }

    // The language a queue request sends.
    static std::string QueueLanguage();

private:
    engine::Routine FINDOnlineMatchProcess();
    engine::Routine HOSTOnlineMatchProcess();
    engine::Routine DeleteQueueSession(std::string RoomDel, int AnywayDel);
    engine::Routine LookUpMatch(std::string room, int& listed, bool& failed);
    void JoinRecord(const engine::text::ReplyFields& f, int at, int listed);
    // A search is under way (listing, FIND, CREATE, the relay's look-up, join or match
    // creation), or the lobby is leaving: FindGames and HostGame refuse.
    bool Busy() const { return CoroutineStarted || listing_ || joining_ || leaving_; }
    // The search ended without a join or a creation; a new search a removal asked for meanwhile starts now.
    void SearchEnded();
    // FIND failed or could not be read: the message on the lobby, which stays.
    void SearchFailed(const std::string& why);
    // Back to the main menu, which shows `message` (none when empty).
    void LeaveToMain(const std::string& why, const std::string& message);
    // A seat a relay answer took after the lobby began to close.
    static void GiveSeatBack(engine::net::NetworkManager& nm, const engine::net::MatchInfo& match);
    bool listing_ = false;      // a match listing is under way
    bool joining_ = false;      // a join or a match creation is under way
    bool leaving_ = false;      // the lobby goes back to the main menu
    bool searchAgain_ = false;  // a removal's "OK" came while a search was under way
};
