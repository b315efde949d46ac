/*
 * Takes a player from the lobby into a duel through a chain of callbacks and routines: a relay
 * listing, a queue search, then either a join, a round of deletions that leads back to the
 * listing, or the creation and hosting of a new duel. The session record on the object named
 * MultiplayerObject collects the riddles and both players' data before the network layer takes
 * over. CoroutineStarted covers the queue requests, listing_ the relay listing, and joining_ a
 * join or match creation. FindGames refuses to run while one of them is set, so a flag left set
 * blocks the next search.
 */
#include "duel/HostJoinGame.h"

#include <algorithm>

#include "core/AvatarHandle.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "duel/MultiplayerSession.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/web/Web.h"

namespace txt = engine::text;
namespace net = engine::net;

namespace {

std::string RetrieveError() {
    return DataHelper::LR("Возникла ошибка при получении загадки! \n Возможно вы не в сети!",
                          "An error occurred when retrieving the puzzles!\n Maybe you're not online!");
}

// Server questions: backslash-n a line feed, backslash-r a carriage return, other backslashes dropped.
std::string Unescape(const std::string& q) { return DataHelper::UnescapeQuestion(q); }

}  // namespace

// A player who accepts any language still sends a definite one: the system language in upper case,
// so "en" goes out as "EN". The setting may hold the Russian or the English word for any, hence
// the two tests. A chosen language is returned unchanged.
std::string HostJoinGame::QueueLanguage() {
    const std::string& l = DataHelper::RiddleLanguage;
    if (l == "ЛЮБОЙ" || l == "ANY") return txt::ToUpper(DataHelper::SysLanguage);
    return l;
}

// The session record comes first, because the replies to the search are written into it. A record
// kept from an earlier duel is emptied, since AddRiddle only appends and old riddles would stay in
// front of the new ones.
void HostJoinGame::Start() {
    ButtonsScript = gameObject()->GetComponent<Buttons>();
    DataHelper::CurrentScene = "Lobby";
    if (engine::GameObject* existing = engine::Find("MultiplayerObject")) {
        curMultiplayerSession = existing->GetComponent<MultiplayerSession>();
        if (MultiplayerSession* rec = curMultiplayerSession.get()) rec->ResetVars();
    } else if (engine::GameObject* made = engine::Instantiate(MultiplayerObjectPrefab, nullptr)) {
        // This exact name is what engine::Find looks for, both above on the next visit to the
        // lobby and in MultiplayerSession::Find.
        made->name = "MultiplayerObject";
        made->transform.localPosition = {0, 0, 0};
        // Kept across the coming loads at once; the record marks itself again when it starts.
        engine::DontDestroyOnLoad(made);
        curMultiplayerSession = made->GetComponent<MultiplayerSession>();
    }
    // Without a record the duel has nowhere to keep its riddles and players, so the lobby gives up
    // before any network call.
    if (!curMultiplayerSession) {
        if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, false);
        return;
    }
    // A manager already set on the component wins over the singleton. If there is neither,
    // FindGames ends in the failed-listing branch.
    if (!networkManager) networkManager = net::NetworkManager::singleton();
    if (net::NetworkManager* nm = networkManager.get()) {
        if (!nm->matchMakerRunning()) nm->StartMatchMaker();
    }
    FindGames();
}

void HostJoinGame::FindGames() {
    // One search at a time: a listing, a queue request, or a join under way refuses another.
    if (CoroutineStarted || listing_ || joining_) return;
    curGameRoom.clear();
    net::NetworkManager* nm = networkManager.get();
    if (!nm) {
        OnMatchList(false, "no network manager", {});
        return;
    }
    // Set before the call because OnMatchList clears it; set afterwards, it would stay stuck if
    // the callback came at once.
    listing_ = true;
    nm->ListMatches(
        0, 10, "",
        [this](bool ok, const std::string& info, const std::vector<net::MatchInfoSnapshot>& matches) {
            OnMatchList(ok, info, matches);
        },
        this);
}

void HostJoinGame::OnMatchList(bool success, const std::string& extendedInfo,
                               const std::vector<net::MatchInfoSnapshot>& matches) {
    listing_ = false;
    if (!success) {
        engine::LogWarning("duel lobby: relay listing failed: " + extendedInfo);
        if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, false);
        return;
    }
    // The two lists are filled side by side and share their index: a room name found at index 3 of
    // CurMatchesRoomNumbers is joined through CurMatchesList[3]. Both are emptied first so that a
    // match from an earlier listing cannot be picked.
    CurMatchesList.clear();
    CurMatchesRoomNumbers.clear();
    for (const auto& m : matches) {
        CurMatchesList.push_back(m);
        CurMatchesRoomNumbers.push_back(m.name);
    }
    StartRoutine(FINDOnlineMatchProcess(), "FINDOnlineMatchProcess");
}

// ---------------------------------------------------------------- FIND

engine::Routine HostJoinGame::FINDOnlineMatchProcess() {
    // From here on FindGames and HostGame both refuse to start, until a branch below lowers the
    // flag.
    CoroutineStarted = true;
    curGameRoom.clear();
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                  {"language", QueueLanguage()},
                                  {"gametype", std::to_string(MultiplayerSession::PVPGameType)},
                                  {"friendfind", std::to_string(DataHelper::FriendID)},
                                  {"duellanguage", DataHelper::DuelLanguage}};
    const engine::web::Reply reply = co_await engine::web::Post(FindOnlineMatch_URL, std::move(fields));
    // Resolved after the wait, so the null checks below reflect the hub's state when the reply
    // arrives.
    Buttons* hub = ButtonsScript.get();
    if (reply.isError) {
        if (hub) hub->ShowError(RetrieveError(), false);
        engine::LogWarning("duel queue search failed: " + reply.error);
        // The invited friend is forgotten on a failed request, so a later search does not carry
        // the old id.
        DataHelper::FriendID = 0;
        CoroutineStarted = false;
        if (hub) hub->OpenMainScene();
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    const std::string& head = f.Str(0);
    if (head == "NEW GAME FINDED") {
        engine::Log("Доступ разрешен. НОВАЯ ИГРА НАЙДЕНА!");
        // The count comes from the reply, so it is capped before it drives the loop. Records are
        // 46 fields wide after two head fields: the first room is field 2, the second field 48.
        const int n = std::min(f.Int(1), kMaxRecords);
        for (int r = 0; r < n; ++r) {
            const int at = 2 + 46 * r;
            const std::string& room = f.Str(at);
            const auto it = std::find(CurMatchesRoomNumbers.begin(), CurMatchesRoomNumbers.end(), room);
            // The first record whose room is also in the relay listing is joined, and the records
            // after it are not looked at. This branch leaves CoroutineStarted alone;
            // OnJoinInternetMatch lowers it if the join fails.
            if (it != CurMatchesRoomNumbers.end()) {
                JoinRecord(f, at, static_cast<int>(it - CurMatchesRoomNumbers.begin()));
                co_return;
            }
            // The queue names a room that the listing lacks, so there is no match to join and the
            // entry is removed. DeleteQueueSession raises the flag again for its own request.
            CoroutineStarted = false;
            StartRoutine(DeleteQueueSession(room, 0), "DeleteQueueSession");
        }
        // With no records the loop body never runs, so the flag is lowered here.
        if (n == 0) CoroutineStarted = false;
    } else if (head == "GAME FINDED") {
        // Records in this reply are 49 fields wide, so the second room is field 51. None of them
        // is joined: each is deleted, with anywaydel sent as 1 instead of 0.
        const int n = std::min(f.Int(1), kMaxRecords);
        for (int r = 0; r < n; ++r) {
            const std::string& room = f.Str(2 + 49 * r);
            CoroutineStarted = false;
            StartRoutine(DeleteQueueSession(room, 1), "DeleteQueueSession");
        }
        if (n == 0) CoroutineStarted = false;
    } else {
        engine::Log("Загадки не найдены!");
        // HostGame returns at once while the flag is up, so it has to be lowered first.
        CoroutineStarted = false;
        HostGame();
    }
}

// Fills the session record as the guest's side of a queued duel, then asks the relay to join. With
// at = 2, F(1) is reply field 2, the room; F(2) to F(6) are the game type, the host's id, name and
// avatar, and the stake. The caller passes in listed the match's index in CurMatchesList.
void HostJoinGame::JoinRecord(const txt::ReplyFields& f, int at, int listed) {
    MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) return;
    // Record field j (from 1) is reply field at + j - 1; the five riddles are fields 7 to 46.
    auto F = [&](int j) -> const std::string& { return f.Str(at + j - 1); };
    auto I = [&](int j) { return f.Int(at + j - 1); };
    std::vector<MultiplayerSession::MultiRiddle> riddles;
    for (int k = 0; k < 5; ++k) {
        // Eight fields per riddle: k = 0 starts at record field 7, k = 4 at 39 and ends at 46.
        // With at = 2 that last one is reply field 47, right before the next record at 48.
        const int b = 7 + 8 * k;
        MultiplayerSession::MultiRiddle r;
        r.QuestionID = I(b);
        r.QuestionType = F(b + 1);
        r.Question = Unescape(F(b + 2));
        r.Answer = F(b + 3);
        r.Answer2 = F(b + 4);
        r.Answer3 = F(b + 5);
        r.Answer4 = F(b + 6);
        r.CorrectAnswer = I(b + 7);
        // A queue record has no cost, topic or tip, so the guest's riddles get 0 and empty texts;
        // the host's get theirs from the creation reply.
        rec->AddRiddle(r.QuestionID, r.QuestionType, r.Question, r.Answer, r.Answer2, r.Answer3, r.Answer4,
                       r.CorrectAnswer, 0, "", "");
    }
    // The guest takes over the type of the queued duel, which may differ from the one sent with
    // the search.
    MultiplayerSession::PVPGameType = I(2);
    rec->GameRoom = F(1);
    rec->Player1id = I(3);
    rec->Player1name = F(4);
    rec->Player1AvatarID = I(5);
    rec->Player2id = DataHelper::PlayerID;
    rec->Player2name = DataHelper::PlayerName;
    rec->Player2AvatarID = AvatarHandle::CurrentAvatar;
    rec->TotalCost = I(6);
    rec->Language = txt::ToUpper(DataHelper::SysLanguage);
    MultiplayerSession::IMHOST = false;
    curGameRoom = rec->GameRoom;

    net::NetworkManager* nm = networkManager.get();
    // A missing manager or an index outside the list goes through the join callback's failure
    // branch, which lowers the flags and opens the main scene.
    if (!nm || listed < 0 || listed >= static_cast<int>(CurMatchesList.size())) {
        OnJoinInternetMatch(false, "no such match", {});
        return;
    }
    joining_ = true;
    nm->JoinMatch(
        CurMatchesList[static_cast<size_t>(listed)].networkId,
        [this](bool ok, const std::string& info, const net::MatchInfo& m) { OnJoinInternetMatch(ok, info, m); }, this);
}

void HostJoinGame::OnJoinInternetMatch(bool success, const std::string& extendedInfo,
                                       const net::MatchInfo& matchInfo) {
    joining_ = false;
    net::NetworkManager* nm = networkManager.get();
    if (!success || !nm) {
        engine::LogWarning("duel lobby: join failed: " + extendedInfo);
        CoroutineStarted = false;
        if (Buttons* hub = ButtonsScript.get()) hub->OpenMainScene();
        return;
    }
    // The scene names are set by hand because the network layer, not this class, loads the duel
    // scene.
    DataHelper::PreviosScene = "Lobby";
    DataHelper::CurrentScene = "PVPRiddle";
    nm->StartClient(matchInfo);
}

// ---------------------------------------------------------------- DELETE

engine::Routine HostJoinGame::DeleteQueueSession(std::string RoomDel, int AnywayDel) {
    // Removes one entry from the server's queue and then searches again from the relay listing
    // onwards, so the next pass compares the queue with fresh matches.
    CoroutineStarted = true;
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                  {"room", RoomDel},
                                  {"anywaydel", std::to_string(AnywayDel)}};
    const engine::web::Reply reply = co_await engine::web::Post(DeleteOnlineMatch_URL, std::move(fields));
    Buttons* hub = ButtonsScript.get();
    if (reply.isError) {
        if (hub)
            hub->ShowError(DataHelper::LR("Возникла ошибка при изменении статуса! \n Возможно вы не в сети!",
                                          "An error occurred when changing status!\n Maybe you're not online!"),
                           false);
        engine::LogWarning("duel queue delete failed: " + reply.error);
        CoroutineStarted = false;
        if (hub) hub->OpenMainScene();
        co_return;
    }
    // Lowered before FindGames, which would otherwise refuse. Only the exact text OK leads to a
    // new search.
    CoroutineStarted = false;
    if (reply.text == "OK") FindGames();
}

// ---------------------------------------------------------------- CREATE

void HostJoinGame::HostGame() {
    // Callers must lower the flag before coming here, as the search does when the queue has
    // nothing to offer.
    if (CoroutineStarted) return;
    if (Buttons* hub = ButtonsScript.get())
        hub->StartGearAnimation(DataHelper::LR("Идёт поиск подходящих загадок...", "We are looking for suitable riddles..."),
                                0.4f);
    StartRoutine(HOSTOnlineMatchProcess(), "HOSTOnlineMatchProcess");
}

engine::Routine HostJoinGame::HOSTOnlineMatchProcess() {
    CoroutineStarted = true;
    const std::string language = QueueLanguage();
    // Type 1 is replaced by a drawn type before the request is built. The result stays in the
    // static, so the server and the duel work with the same type.
    if (MultiplayerSession::PVPGameType == 1) MultiplayerSession::PVPGameType = engine::Random::Range(2, 4);
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)}, {"language", language}};
    // A filter set to any is expressed by leaving its field out of the request.
    if (DataHelper::RiddleGameType != "ЛЮБАЯ") fields.emplace_back("typeofriddle", DataHelper::RiddleGameType);
    if (DataHelper::RiddleTopic != "ЛЮБАЯ") fields.emplace_back("topic", DataHelper::RiddleTopic);
    fields.emplace_back("gametype", std::to_string(MultiplayerSession::PVPGameType));
    fields.emplace_back("friendid", std::to_string(DataHelper::FriendID));
    const engine::web::Reply reply = co_await engine::web::Post(CreateOnlineMatch_URL, std::move(fields));
    Buttons* hub = ButtonsScript.get();
    if (reply.isError) {
        if (hub) hub->ShowError(RetrieveError(), false);
        engine::LogWarning("duel creation failed: " + reply.error);
        CoroutineStarted = false;
        if (hub) hub->MainScene(false, false);
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (f.Str(0) != "ACCESS GRANTED") {
        engine::Log("Загадки не найдены!");
        // A refusal is not a network error: no error panel is shown, and this static carries the
        // outcome past the scene change.
        MultiplayerSession::NoGamesFound = true;
        CoroutineStarted = false;
        if (hub) hub->MainScene(false, false);
        co_return;
    }
    engine::Log("Доступ разрешен. Загадка получена!");
    if (DataHelper::Otladka && hub) hub->CloseError();
    MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) co_return;
    for (int k = 0; k < 5; ++k) {
        // Riddles lie 15 fields apart, of which the first 11 are read: riddle 0 begins at field 2,
        // riddle 4 at 62. The block ends at field 76, so the room and the stake follow at 77 and
        // 78.
        const int at = 2 + 15 * k;  // record field j is reply field at + j - 1
        rec->AddRiddle(f.Int(at), f.Str(at + 1), DataHelper::UnescapeQuestion(f.Str(at + 2)), f.Str(at + 3),
                       f.Str(at + 4), f.Str(at + 5), f.Str(at + 6), f.Int(at + 7), f.Int(at + 8), f.Str(at + 9),
                       txt::ReplaceAll(f.Str(at + 10), "\\", ""));
    }
    const std::string& room = f.Str(77);
    const std::optional<double> stake = txt::ParseDecimal(txt::Trim(f.Str(78)), true);
    // Thrown before the room and the players are written into the record.
    if (!stake) throw txt::ReplyError("duel creation: the stake is not a number");
    if (room.empty()) {
        // A duel without a room cannot be hosted: the main menu tells the player.
        engine::LogWarning("duel creation: the server gave no room");
        DataHelper::ShowErrorAtMain = RetrieveError();
        CoroutineStarted = false;
        if (hub) hub->MainScene(false, false);
        co_return;
    }
    rec->GameRoom = room;
    rec->TotalCost = txt::RoundHalfEven(*stake);
    rec->Player1id = DataHelper::PlayerID;
    rec->Player1name = DataHelper::PlayerName;
    rec->Player1AvatarID = AvatarHandle::CurrentAvatar;
    // The value sent with the request is reused, since the language settings could have changed
    // during the wait.
    rec->Language = language;
    MultiplayerSession::IMHOST = true;
    roomName = room;
    CreateRoom();
}

void HostJoinGame::CreateRoom() {
    // joining_ is raised below for the creation too, which keeps FindGames from starting a search
    // while the relay is setting up the room.
    if (roomName.empty()) return;
    net::NetworkManager* nm = networkManager.get();
    if (!nm) {
        OnMatchCreate(false, "no network manager", {});
        return;
    }
    joining_ = true;
    nm->CreateMatch(
        roomName, roomSize,
        [this](bool ok, const std::string& info, const net::MatchInfo& m) { OnMatchCreate(ok, info, m); }, this);
}

// Also called directly by CreateRoom when there is no manager, so a failed creation has one way
// back to the main scene.
void HostJoinGame::OnMatchCreate(bool success, const std::string& extendedInfo, const net::MatchInfo& matchInfo) {
    joining_ = false;
    net::NetworkManager* nm = networkManager.get();
    if (!success || !nm) {
        engine::LogError("Create match failed " + extendedInfo);
        CoroutineStarted = false;
        if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, false);
        return;
    }
    engine::Log("ROOM CREATED !");
    nm->Listen(matchInfo, 9000);
    DataHelper::PreviosScene = "Lobby";
    DataHelper::CurrentScene = "PVPRiddle";
    nm->StartHost(matchInfo);
}

// Both arguments are ignored: however the drop was reported, the player returns to the main scene.
void HostJoinGame::OnDropConnection(bool, const std::string&) {
    if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, false);
}

namespace {
// curGameRoom is static and outlives the component, so clearing it is registered here. The
// constant exists only to run the registration during static initialization.
const bool kStaticsReset = game::AddStaticsReset([] { HostJoinGame::curGameRoom.clear(); });
}  // namespace
