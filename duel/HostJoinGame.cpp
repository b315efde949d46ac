/*
 * Drives the lobby as a chain of relay callbacks and server coroutines, each starting the next:
 * FindGames, OnMatchList, FIND, then either JoinRecord or HostGame, CREATE and CreateRoom. The
 * flags behind Busy() keep that chain single, so each step has to clear its own flag before it
 * starts a step that checks them. Server replies are read by field position, and a field that
 * cannot be read ends the attempt through SearchFailed or LeaveToMain. The duel's data goes into
 * the MultiplayerSession record, which outlives the scene, before the relay join or match creation
 * is asked for.
 */
#include "duel/HostJoinGame.h"

#include <algorithm>

#include "core/AvatarHandle.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "duel/MultiplayerSession.h"
#include "engine/net/Protocol.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/web/Web.h"

namespace txt = engine::text;
namespace net = engine::net;

namespace {

// Shared by failures of the relay and of the game server; the exact reason goes to the log
// instead.
std::string RetrieveError() {
    return DataHelper::LR("Возникла ошибка при получении загадки! \n Возможно вы не в сети!",
                          "An error occurred when retrieving the puzzles!\n Maybe you're not online!");
}

// Server questions: backslash-n a line feed, backslash-r a carriage return, other backslashes dropped.
std::string Unescape(const std::string& q) { return DataHelper::UnescapeQuestion(q); }

}  // namespace

// "ЛЮБОЙ" and "ANY" are choices, not languages the request can carry, so the system language
// replaces them in upper case: "English" is sent as "ENGLISH". Another choice is sent exactly as
// stored.
std::string HostJoinGame::QueueLanguage() {
    const std::string& l = DataHelper::RiddleLanguage;
    if (l == "ЛЮБОЙ" || l == "ANY") return txt::ToUpper(DataHelper::SysLanguage);
    return l;
}

void HostJoinGame::Start() {
    ButtonsScript = gameObject()->GetComponent<Buttons>();
    DataHelper::CurrentScene = "Lobby";
    // A record from an earlier duel survives scene loads, so it is looked up by name and reset.
    // Making a second one would leave two objects called "MultiplayerObject".
    if (engine::GameObject* existing = engine::Find("MultiplayerObject")) {
        curMultiplayerSession = existing->GetComponent<MultiplayerSession>();
        if (MultiplayerSession* rec = curMultiplayerSession.get()) rec->ResetVars();
    } else if (engine::GameObject* made = engine::Instantiate(MultiplayerObjectPrefab, nullptr)) {
        made->name = "MultiplayerObject";
        made->transform.localPosition = {0, 0, 0};
        // Kept across the coming loads at once; the record marks itself again when it starts.
        engine::DontDestroyOnLoad(made);
        curMultiplayerSession = made->GetComponent<MultiplayerSession>();
    }
    // Also reached when the found or newly made object has no MultiplayerSession on it. Without a
    // record there is nowhere to put a duel, so no search starts.
    if (!curMultiplayerSession) {
        if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, false);
        return;
    }
    // A manager already set on the component wins over the singleton. If neither exists, FindGames
    // reports it.
    if (!networkManager) networkManager = net::NetworkManager::singleton();
    if (net::NetworkManager* nm = networkManager.get()) {
        if (!nm->matchMakerRunning()) nm->StartMatchMaker();
    }
    FindGames();
}

void HostJoinGame::FindGames() {
    // One search at a time: a listing, a queue request, or a join under way refuses another.
    if (Busy()) return;
    curGameRoom.clear();
    net::NetworkManager* nm = networkManager.get();
    // A missing manager is fed into the callback as a failed listing, so both cases leave the
    // lobby by the same path.
    if (!nm) {
        OnMatchList(false, "no network manager", {});
        return;
    }
    listing_ = true;
    // Asks for page 0 alone, at most kPageSize matches. A queued room beyond it is looked up by
    // name later, in LookUpMatch.
    nm->ListMatches(
        0, kPageSize, "",
        [this](bool ok, const std::string& info, const std::vector<net::MatchInfoSnapshot>& matches) {
            OnMatchList(ok, info, matches);
        },
        this);
}

void HostJoinGame::OnMatchList(bool success, const std::string& extendedInfo,
                               const std::vector<net::MatchInfoSnapshot>& matches) {
    // The listing flag ends here, and FINDOnlineMatchProcess raises CoroutineStarted as its first
    // step to keep the lobby busy.
    listing_ = false;
    if (!success) {
        LeaveToMain("relay listing failed: " + extendedInfo, RetrieveError());
        return;
    }
    // The two lists run in parallel: an index found among the names is used on CurMatchesList to
    // get the networkId. Whatever adds to one must add to the other. An empty listing is no
    // failure; the queue is still asked.
    CurMatchesList.clear();
    CurMatchesRoomNumbers.clear();
    for (const auto& m : matches) {
        CurMatchesList.push_back(m);
        CurMatchesRoomNumbers.push_back(m.name);
    }
    StartRoutine(FINDOnlineMatchProcess(), "FINDOnlineMatchProcess");
}

// CoroutineStarted has to drop before FindGames, which returns at once while Busy() holds. The
// request is cleared first as well, so several removals answered during one search lead to one new
// search.
void HostJoinGame::SearchEnded() {
    CoroutineStarted = false;
    if (searchAgain_) {
        searchAgain_ = false;
        FindGames();
    }
}

void HostJoinGame::SearchFailed(const std::string& why) {
    Buttons* hub = ButtonsScript.get();
    if (hub) hub->ShowError(RetrieveError(), false);
    engine::LogWarning("duel queue search failed: " + why);
    // FriendID goes out with both the FIND and the CREATE request, so it is reset here to keep a
    // later search from carrying the friend of this failed one.
    DataHelper::FriendID = 0;
    CoroutineStarted = false;
    // A restart requested by a removal during this search is dropped, since the error is now on
    // screen.
    searchAgain_ = false;
    if (hub) hub->OpenMainScene();
}

void HostJoinGame::GiveSeatBack(net::NetworkManager& nm, const net::MatchInfo& match) {
    engine::LogWarning("duel lobby: the lobby is left: the seat in match " + match.name + " goes back");
    // The seat is named by match and node together. The answer is ignored because the lobby is
    // already closing and has nothing left to do with it.
    nm.DropConnection(match.networkId, match.nodeId, [](bool, const std::string&) {});
}

void HostJoinGame::LeaveToMain(const std::string& why, const std::string& message) {
    engine::LogWarning("duel lobby: " + why);
    // A message shown here would go with the scene: the main menu shows it.
    if (!message.empty()) DataHelper::ShowErrorAtMain = message;
    CoroutineStarted = false;
    // Nothing in this class lowers leaving_ again, so Busy() stays true although CoroutineStarted
    // was just cleared. A removal answered late then starts no search, and a seat granted late is
    // given back.
    leaving_ = true;
    if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, false);
}

// ---------------------------------------------------------------- FIND

engine::Routine HostJoinGame::FINDOnlineMatchProcess() {
    CoroutineStarted = true;
    curGameRoom.clear();
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                  {"language", QueueLanguage()},
                                  {"gametype", std::to_string(MultiplayerSession::PVPGameType)},
                                  {"friendfind", std::to_string(DataHelper::FriendID)},
                                  {"duellanguage", DataHelper::DuelLanguage}};
    const engine::web::Reply reply = co_await engine::web::Post(FindOnlineMatch_URL, std::move(fields));
    if (reply.isError) {
        SearchFailed(reply.error);
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    const std::string& head = f.Str(0);
    if (head == "NEW GAME FINDED") {
        engine::Log("Доступ разрешен. НОВАЯ ИГРА НАЙДЕНА!");
        int n = 0;
        try {
            // The count comes from the server, so kMaxRecords caps it: a reply claiming 900
            // records is read as 50.
            n = std::min(f.Int(1), kMaxRecords);
        } catch (const txt::ReplyError& e) {
            SearchFailed(e.what());
            co_return;
        }
        for (int r = 0; r < n; ++r) {
            // Field 0 is the head and field 1 the count; records of 46 fields follow, so record 0
            // starts at field 2, record 1 at 48 and record 2 at 94.
            const int at = 2 + 46 * r;
            // The count may promise more than the reply holds. With a count of 3 and 60 fields,
            // record 2 would start at 94, and the search fails there unless an earlier record was
            // joined.
            if (at >= f.size()) {
                SearchFailed("the queue's list is cut short");
                co_return;
            }
            const std::string room = f.Str(at);
            const auto it = std::find(CurMatchesRoomNumbers.begin(), CurMatchesRoomNumbers.end(), room);
            int listed = it != CurMatchesRoomNumbers.end() ? static_cast<int>(it - CurMatchesRoomNumbers.begin()) : -1;
            if (listed < 0) {
                // Past the listed page: the relay is asked for that match by name.
                bool failed = false;
                co_await LookUpMatch(room, listed, failed);
                // A failed look-up is not the same as no match. Going on would delete a queued
                // duel whose match may well be live, so the lobby is left instead.
                if (failed) {
                    LeaveToMain("relay look-up failed", RetrieveError());
                    co_return;
                }
            }
            // The first record with a match ends the loop. CoroutineStarted stays up while the
            // join is pending; OnJoinInternetMatch lowers it through SearchEnded if the join
            // fails.
            if (listed >= 0) {
                try {
                    JoinRecord(f, at, listed);
                } catch (const txt::ReplyError& e) {
                    SearchFailed(e.what());
                }
                co_return;
            }
            // The routine takes the room by value, because this loop's string is gone by the time
            // the server answers. The loop moves on to the next record without waiting.
            StartRoutine(DeleteQueueSession(room, 0), "DeleteQueueSession");
        }
        // No record had a match. If a removal has already been answered "OK", the new search
        // starts here; one answered later starts it from DeleteQueueSession.
        SearchEnded();
    } else if (head == "GAME FINDED") {
        try {
            // These records are 49 fields long, so the rooms stand at fields 2, 51, 100 and so on.
            // None is joined: each is removed, with anywaydel 1 instead of 0.
            const int n = std::min(f.Int(1), kMaxRecords);
            for (int r = 0; r < n; ++r)
                StartRoutine(DeleteQueueSession(f.Str(2 + 49 * r), 1), "DeleteQueueSession");
        } catch (const txt::ReplyError& e) {
            SearchFailed(e.what());
            co_return;
        }
        SearchEnded();
    } else {
        engine::Log("Загадки не найдены!");
        // HostGame refuses while Busy() holds, so the flag must drop before the call;
        // HOSTOnlineMatchProcess raises it again.
        CoroutineStarted = false;
        HostGame();
    }
}

// The results go into the caller's locals, which stay alive because FIND awaits this routine. A
// listed of -1 with failed false means the relay answered but no match has that exact name.
engine::Routine HostJoinGame::LookUpMatch(std::string room, int& listed, bool& failed) {
    listed = -1;
    failed = false;
    // A name the relay cannot hold has no match.
    if (room.empty() || room.size() > net::wire::kMaxMatchName || !net::wire::IsCleanText(room)) co_return;
    // Filled by the relay callback, while the routine waits for done.
    struct Answer {
        bool done = false, ok = false;
        std::string info;
        std::vector<net::MatchInfoSnapshot> matches;
    };
    // The relay's filter takes every name that holds the room's: pages until the room or a short page.
    for (int page = 0; page < kMaxLookUpPages; ++page) {
        net::NetworkManager* nm = networkManager.get();
        if (!nm) {
            failed = true;
            co_return;
        }
        // Each page gets its own answer, shared with the callback. If the routine is gone when the
        // relay replies, the callback still writes to live memory.
        auto answer = std::make_shared<Answer>();
        nm->ListMatches(
            page, kPageSize, room,
            [answer](bool ok, const std::string& info, const std::vector<net::MatchInfoSnapshot>& matches) {
                *answer = {true, ok, info, matches};
            },
            this);
        // A plain pointer: the answer lives in this frame while the routine waits for it.
        const Answer* waited = answer.get();
        co_await engine::Until([waited] { return waited->done; });
        if (!answer->ok) {
            engine::LogWarning("duel lobby: relay look-up of " + room + " failed: " + answer->info);
            failed = true;
            co_return;
        }
        for (const auto& m : answer->matches)
            if (m.name == room) {
                CurMatchesList.push_back(m);
                CurMatchesRoomNumbers.push_back(m.name);
                // The match just appended is the last one: after a listing of 10 it gets index 10,
                // valid in both lists.
                listed = static_cast<int>(CurMatchesList.size()) - 1;
                co_return;
            }
        // Fewer than 10 matches means this was the last page. If 30 full pages pass without the
        // name, the loop ends and the room counts as having no match.
        if (static_cast<int>(answer->matches.size()) < kPageSize) co_return;
    }
}

void HostJoinGame::JoinRecord(const txt::ReplyFields& f, int at, int listed) {
    MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) return;
    // Record field j (from 1) is reply field at + j - 1; the five riddles are fields 7 to 46.
    // The whole record is read before the session record changes.
    auto F = [&](int j) -> const std::string& { return f.Str(at + j - 1); };
    auto I = [&](int j) { return f.Int(at + j - 1); };
    std::vector<MultiplayerSession::MultiRiddle> riddles;
    for (int k = 0; k < 5; ++k) {
        // Each riddle takes 8 record fields, so b is 7, 15, 23, 31 and 39. For a record at reply
        // field 48, riddle 1 has its QuestionID at 48 + 15 - 1 = 62.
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
        riddles.push_back(std::move(r));
    }
    // The numeric fields are converted here, ahead of the first change to the record, because
    // f.Int can throw and FIND then reports the search as failed.
    const int gameType = I(2), player1id = I(3), player1avatar = I(5), totalCost = I(6);
    // Only the riddles of the duel being joined.
    rec->ListOfMultiRiddle.clear();
    for (auto& r : riddles)
        rec->AddRiddle(r.QuestionID, r.QuestionType, r.Question, r.Answer, r.Answer2, r.Answer3, r.Answer4,
                       r.CorrectAnswer, 0, "", "");
    MultiplayerSession::PVPGameType = gameType;
    rec->GameRoom = F(1);
    rec->Player1id = player1id;
    rec->Player1name = F(4);
    rec->Player1AvatarID = player1avatar;
    rec->Player2id = DataHelper::PlayerID;
    rec->Player2name = DataHelper::PlayerName;
    rec->Player2AvatarID = AvatarHandle::CurrentAvatar;
    rec->TotalCost = totalCost;
    rec->Language = txt::ToUpper(DataHelper::SysLanguage);
    MultiplayerSession::IMHOST = false;
    curGameRoom = rec->GameRoom;

    net::NetworkManager* nm = networkManager.get();
    // Takes the ordinary join-failure path, so the riddles just stored are cleared and the search
    // is closed.
    if (!nm || listed < 0 || listed >= static_cast<int>(CurMatchesList.size())) {
        OnJoinInternetMatch(false, "no such match", {});
        return;
    }
    // Raised before the request so that an answer arriving during the call can still lower it.
    joining_ = true;
    nm->JoinMatch(
        CurMatchesList[static_cast<size_t>(listed)].networkId,
        [this](bool ok, const std::string& info, const net::MatchInfo& m) { OnJoinInternetMatch(ok, info, m); }, this);
}

void HostJoinGame::OnJoinInternetMatch(bool success, const std::string& extendedInfo,
                                       const net::MatchInfo& matchInfo) {
    // Lowered first, because SearchEnded below may call FindGames, which would refuse while
    // joining_ is up.
    joining_ = false;
    net::NetworkManager* nm = networkManager.get();
    if (!success || !nm) {
        engine::LogWarning("duel lobby: join failed: " + extendedInfo);
        // The duel was not joined: its riddles go.
        if (MultiplayerSession* rec = curMultiplayerSession.get()) rec->ListOfMultiRiddle.clear();
        if (Buttons* hub = ButtonsScript.get()) hub->OpenMainScene();
        SearchEnded();
        return;
    }
    // Checked after the failure branch, since a seat exists only when the join succeeded. The
    // lobby is closing, so the client must not start.
    if (leaving_) {
        GiveSeatBack(*nm, matchInfo);
        return;
    }
    DataHelper::PreviosScene = "Lobby";
    DataHelper::CurrentScene = "PVPRiddle";
    nm->StartClient(matchInfo);
}

// ---------------------------------------------------------------- DELETE

// A removal runs beside the search and leaves the search's busy flag alone: its "OK" starts
// a new search, or, while one is under way, a new one once that ends without a duel.
engine::Routine HostJoinGame::DeleteQueueSession(std::string RoomDel, int AnywayDel) {
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                  {"room", RoomDel},
                                  {"anywaydel", std::to_string(AnywayDel)}};
    const engine::web::Reply reply = co_await engine::web::Post(DeleteOnlineMatch_URL, std::move(fields));
    Buttons* hub = ButtonsScript.get();
    // An error starts no new search and leaves the search flags as they are, since another search
    // may be running beside this removal.
    if (reply.isError) {
        if (hub)
            hub->ShowError(DataHelper::LR("Возникла ошибка при изменении статуса! \n Возможно вы не в сети!",
                                          "An error occurred when changing status!\n Maybe you're not online!"),
                           false);
        engine::LogWarning("duel queue delete failed: " + reply.error);
        if (hub) hub->OpenMainScene();
        co_return;
    }
    if (reply.text != "OK") co_return;
    // With two removals answered "OK" after the search ended, the first starts a search and the
    // second finds it busy and books another. While the lobby is leaving, nothing is booked.
    if (Busy())
        searchAgain_ = !leaving_;
    else
        FindGames();
}

// ---------------------------------------------------------------- CREATE

void HostJoinGame::HostGame() {
    if (Busy()) return;
    if (Buttons* hub = ButtonsScript.get())
        hub->StartGearAnimation(DataHelper::LR("Идёт поиск подходящих загадок...", "We are looking for suitable riddles..."),
                                0.4f);
    StartRoutine(HOSTOnlineMatchProcess(), "HOSTOnlineMatchProcess");
}

engine::Routine HostJoinGame::HOSTOnlineMatchProcess() {
    CoroutineStarted = true;
    const std::string language = QueueLanguage();
    // Type 1 stands for any, so a concrete type is drawn before the request is built; the server
    // and the later duel then use the same value. PVPGameType refers to DuelSearch::GameType, so
    // the draw changes that too.
    if (MultiplayerSession::PVPGameType == 1) MultiplayerSession::PVPGameType = engine::Random::Range(2, 4);
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)}, {"language", language}};
    // "ЛЮБАЯ" means no restriction, expressed by leaving the field out of the request.
    if (DataHelper::RiddleGameType != "ЛЮБАЯ") fields.emplace_back("typeofriddle", DataHelper::RiddleGameType);
    if (DataHelper::RiddleTopic != "ЛЮБАЯ") fields.emplace_back("topic", DataHelper::RiddleTopic);
    fields.emplace_back("gametype", std::to_string(MultiplayerSession::PVPGameType));
    fields.emplace_back("friendid", std::to_string(DataHelper::FriendID));
    const engine::web::Reply reply = co_await engine::web::Post(CreateOnlineMatch_URL, std::move(fields));
    Buttons* hub = ButtonsScript.get();
    if (reply.isError) {
        LeaveToMain("duel creation failed: " + reply.error, RetrieveError());
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (f.Str(0) != "ACCESS GRANTED") {
        engine::Log("Загадки не найдены!");
        // The static flag outlives the scene. The message is empty, so ShowErrorAtMain keeps
        // whatever it held.
        MultiplayerSession::NoGamesFound = true;
        LeaveToMain("no riddles for the duel", "");
        co_return;
    }
    engine::Log("Доступ разрешен. Загадка получена!");
    if (DataHelper::Otladka && hub) hub->CloseError();
    MultiplayerSession* rec = curMultiplayerSession.get();
    if (!rec) co_return;
    // The whole reply is read before the record changes.
    std::vector<MultiplayerSession::MultiRiddle> riddles;
    std::string room;
    double stake = 0;
    try {
        for (int k = 0; k < 5; ++k) {
            // Each riddle spans 15 fields, of which the first 11 are read. They start at 2, 17,
            // 32, 47 and 62, so the last one ends at 76 and the room follows at 77.
            const int at = 2 + 15 * k;  // record field j is reply field at + j - 1
            riddles.push_back({f.Int(at), f.Str(at + 1), DataHelper::UnescapeQuestion(f.Str(at + 2)), f.Str(at + 3),
                               f.Str(at + 4), f.Str(at + 5), f.Str(at + 6), f.Int(at + 7), f.Int(at + 8),
                               f.Str(at + 9), txt::ReplaceAll(f.Str(at + 10), "\\", "")});
        }
        room = f.Str(77);
        const std::optional<double> total = txt::ParseDecimal(txt::Trim(f.Str(78)), true);
        // Thrown by hand so that a bad stake takes the same exit as an unreadable field, with the
        // record still untouched.
        if (!total) throw txt::ReplyError("the stake is not a number");
        stake = *total;
    } catch (const txt::ReplyError& e) {
        LeaveToMain(std::string("duel creation: unreadable reply: ") + e.what(), RetrieveError());
        co_return;
    }
    if (room.empty()) {
        // A duel without a room cannot be hosted: the main menu tells the player.
        LeaveToMain("duel creation: the server gave no room", RetrieveError());
        co_return;
    }
    rec->ListOfMultiRiddle.clear();
    for (auto& r : riddles)
        rec->AddRiddle(r.QuestionID, r.QuestionType, r.Question, r.Answer, r.Answer2, r.Answer3, r.Answer4,
                       r.CorrectAnswer, r.Cost, r.RiddleTopic, r.RiddleTip);
    rec->GameRoom = room;
    // The stake may have a fraction while TotalCost is whole. Halves go to the even neighbour:
    // 10.5 gives 10 and 11.5 gives 12.
    rec->TotalCost = txt::RoundHalfEven(stake);
    rec->Player1id = DataHelper::PlayerID;
    rec->Player1name = DataHelper::PlayerName;
    rec->Player1AvatarID = AvatarHandle::CurrentAvatar;
    rec->Language = language;
    MultiplayerSession::IMHOST = true;
    // CreateRoom takes the match name from this member. It is the server's room, which is how a
    // guest's search pairs the queued duel with the relay match.
    roomName = room;
    CreateRoom();
}

void HostJoinGame::CreateRoom() {
    if (roomName.empty()) return;
    net::NetworkManager* nm = networkManager.get();
    if (!nm) {
        OnMatchCreate(false, "no network manager", {});
        return;
    }
    // Match creation shares joining_ with the join, so either one blocks a new search until the
    // relay answers.
    joining_ = true;
    nm->CreateMatch(
        roomName, roomSize,
        [this](bool ok, const std::string& info, const net::MatchInfo& m) { OnMatchCreate(ok, info, m); }, this);
}

void HostJoinGame::OnMatchCreate(bool success, const std::string& extendedInfo, const net::MatchInfo& matchInfo) {
    joining_ = false;
    net::NetworkManager* nm = networkManager.get();
    if (!success || !nm) {
        engine::LogError("Create match failed " + extendedInfo);
        LeaveToMain("no relay match", RetrieveError());
        return;
    }
    // The match was created after the lobby began to close, so the host's own seat is returned and
    // no host starts.
    if (leaving_) {
        GiveSeatBack(*nm, matchInfo);
        return;
    }
    engine::Log("ROOM CREATED !");
    nm->Listen(matchInfo, 9000);
    DataHelper::PreviosScene = "Lobby";
    DataHelper::CurrentScene = "PVPRiddle";
    nm->StartHost(matchInfo);
}

// Both arguments are ignored: the lobby is left whether or not the drop succeeded, and no message
// is set for the main menu.
void HostJoinGame::OnDropConnection(bool, const std::string&) {
    leaving_ = true;
    if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, false);
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation.
// curGameRoom is static and outlives the component, so a statics reset has to clear it separately.
const bool kStaticsReset = game::AddStaticsReset([] { HostJoinGame::curGameRoom.clear(); });
}  // namespace
