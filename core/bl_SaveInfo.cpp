/*
 * Sends the player's changes to the server in routines that post a form and apply the reply. Score
 * saves run one after another: SaveInfo queues a change while one is in flight, and ScoreSaveEnded
 * sends the queued sum. After a request whose outcome is unknown, ScoreInDoubt makes the next
 * score save read the server's total first. Coins owed to the player are kept in the local store,
 * marked when a save carries them and removed once the server confirms it.
 * DataHelper::NameCourutineStarted names the save under way, and results reach the screens through
 * the SaveNews signals.
 */
#include "core/bl_SaveInfo.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "core/ProgressBar.h"
#include "core/ScoreUpdate.h"
#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/web/Web.h"

namespace txt = engine::text;
using engine::web::Fields;

// Each signal is a static inside its function, made on first use, so code that runs before main
// can already connect to it.
GameSignal<>& SaveNews::LevelRisen() {
    static GameSignal<> signal;
    return signal;
}
GameSignal<>& SaveNews::PerksChanged() {
    static GameSignal<> signal;
    return signal;
}
GameSignal<int>& SaveNews::CoinsTaken() {
    static GameSignal<int> signal;
    return signal;
}
GameSignal<engine::GameObject&>& SaveNews::InviteTaken() {
    static GameSignal<engine::GameObject&> signal;
    return signal;
}
GameSignal<engine::GameObject&, const std::string&>& SaveNews::AchievementCompleted() {
    static GameSignal<engine::GameObject&, const std::string&> signal;
    return signal;
}

// Ids of the achievements whose completion request still awaits its reply.
std::set<std::string> bl_SaveInfo::CompletionsInFlight;
// Set during a score save and during the reading of the total before it; SaveInfo queues score
// changes meanwhile.
bool bl_SaveInfo::ScoreSaveInFlight = false;
// The sum of the changes that arrived during a score save. It holds differences, not totals,
// because the reply may move the total they were computed from.
int bl_SaveInfo::PendingScoreChange = 0;
// The debt that the next score change pays, 0 for none. ScoreChangeWhenFree sets it just before
// handing over the change, and SaveInfo takes it.
int bl_SaveInfo::CarriedByNextChange = 0;
// DataHelper::Score may differ from the server's total; SaveOnServerTotal lowers this once it has
// read that total.
bool bl_SaveInfo::ScoreInDoubt = false;

// The waiting change is dropped unsent; debts in the store are not touched.
void bl_SaveInfo::ResetScoreQueue() {
    ScoreSaveInFlight = false;
    PendingScoreChange = 0;
}

namespace {

// Clears the save-in-flight marker when the routine ends, however it ends.
struct MarkerClear {
    MarkerClear() = default;
    MarkerClear(const MarkerClear&) = delete;
    MarkerClear& operator=(const MarkerClear&) = delete;
    ~MarkerClear() {
        if (armed) DataHelper::NameCourutineStarted.clear();
    }
    bool armed = true;  // off once the routine has handed the marker to the next save
};

engine::GameObject* HubObject() { return engine::Find("Canvas"); }

Buttons* Hub() {
    engine::GameObject* canvas = HubObject();
    return canvas ? canvas->GetComponent<Buttons>() : nullptr;
}

// The score counter that pays achievement rewards: the hub's score panel first.
ScoreUpdate* RewardCounter() {
    if (Buttons* hub = Hub())
        if (hub->ScorePanel)
            if (auto* counter = hub->ScorePanel->GetComponent<ScoreUpdate>()) return counter;
    // Null when the scene has no counter; the callers then go through DataHelper::UpdateScore.
    return engine::FindObjectOfType<ScoreUpdate>();
}

std::string Dec(int v) { return std::to_string(v); }

// The kind of level-point reward a value type asks for, or empty.
std::string RewardKind(const std::string& valuetype) {
    if (valuetype == "RatePurchasedPoints") return "Rate";
    if (valuetype == "InvitePurchasedPoints") return "Invite";
    if (valuetype == "IstokAchievePoints") return "Istok";
    return {};
}

// Coins paid for completing an achievement, 0 for those without a reward. The same three ids stand
// in CounterWouldDrop, so the two lists go together.
int CompletionReward(const std::string& id) {
    if (id == "Riddler") return 10000;
    if (id == "OldFriend") return 5000;
    if (id == "Opinion") return 1000;
    return 0;
}

// Brings a 64-bit sum into the range of a score: -5 becomes 0, and 3000000000 becomes 2147483647.
int Clamped(int64_t v) { return v < 0 ? 0 : v > INT32_MAX ? INT32_MAX : static_cast<int>(v); }

// ---- the debts in the store: one line each, "run|id|player|coins|sent|base|value", where a
// sent debt went out in a score save from the total `base` to `value`, unanswered so far.
const char* const kOwedKey = "OwedCoins";

// The stored line "a-b|1|77|500|1|1000|1500" reads as debt 1 of run a-b: player 77 is owed 500
// coins, and they went out in a save from 1000 to 1500. While sent is false, base and value are 0
// and mean nothing.
struct Owed {
    std::string run;  // the run of the game that owes it
    int id = 0;       // within that run
    int player = 0;
    int coins = 0;
    bool sent = false;
    int base = 0, value = 0;
};

// Each run of the game tells its own debts from those a killed run left.
std::string NewRunToken() {
    std::random_device rd;
    return std::to_string(rd()) + "-" + std::to_string(rd());
}
// Ids start again at 1 in each run, so a debt is known by this token and its id together.
std::string gRun = NewRunToken();
// Starts at 1 because 0 stands for no debt.
int gNextOwedId = 1;
// The debts a score save about to start carries, and those that wait for the next one.
std::vector<int> StartingCarried;
// Belongs to PendingScoreChange: these debts are part of that sum, and ScoreSaveEnded takes both
// together.
std::vector<int> PendingCarried;

std::vector<Owed> ReadOwed() {
    std::vector<Owed> out;
    const std::string stored = engine::Prefs::GetString(kOwedKey);
    if (stored.empty()) return out;
    for (const std::string& line : txt::Split(stored, "\n")) {
        const std::vector<std::string> f = txt::Split(line, "|");
        std::optional<int> n[6];
        bool ok = f.size() == 7 && !f[0].empty();
        // The first field is the run, the other six are whole numbers. The loop stops at the first
        // failure, and with a wrong field count it never starts, so f[1 + i] stays in range.
        for (int i = 0; ok && i < 6; ++i) ok = (n[i] = txt::ParseInt(f[1 + i])).has_value();
        if (!ok) {
            engine::LogWarning("owed coins: a damaged entry is dropped: \"" + line + "\"");
            continue;
        }
        out.push_back({f[0], *n[0], *n[1], *n[2], *n[3] != 0, *n[4], *n[5]});
    }
    return out;
}

// Replaces the whole stored list, so a caller must pass back the entries it did not change.
// Callers read, edit and write without a wait in between; a wait there could lose another
// routine's debt.
void WriteOwed(const std::vector<Owed>& list) {
    if (list.empty()) {
        engine::Prefs::DeleteKey(kOwedKey);
        return;
    }
    std::string text;
    for (const Owed& o : list) {
        if (!text.empty()) text += "\n";
        text += o.run + "|" + std::to_string(o.id) + "|" + std::to_string(o.player) + "|" + std::to_string(o.coins) +
                "|" + (o.sent ? "1" : "0") + "|" + std::to_string(o.base) + "|" + std::to_string(o.value);
    }
    engine::Prefs::SetString(kOwedKey, text);
}

bool OfThisRun(const Owed& o, const std::vector<int>& ids) {
    // Debts left by an earlier run can carry the same id numbers, and they must not be marked or
    // settled with this run's.
    return o.run == gRun && std::find(ids.begin(), ids.end(), o.id) != ids.end();
}

// The debts go out in a score save from `base` to `value`.
void MarkOwedSent(const std::vector<int>& ids, int base, int value) {
    if (ids.empty()) return;
    std::vector<Owed> list = ReadOwed();
    for (Owed& o : list)
        if (OfThisRun(o, ids)) {
            o.sent = true;
            o.base = base;
            o.value = value;
        }
    // Stored before the request is posted: if the game is killed while waiting, the next run can
    // still compare base and value with the server's total.
    WriteOwed(list);
}

// The server confirmed the save that carried them: they are paid.
void SettleOwed(const std::vector<int>& ids) {
    if (ids.empty()) return;
    std::vector<Owed> list = ReadOwed();
    std::erase_if(list, [&](const Owed& o) { return OfThisRun(o, ids); });
    WriteOwed(list);
}

// Settles the debts `which` picks by the server's total: one whose save went out is paid
// when the total is that save's, owed still when it is the total the save started from,
// and dropped otherwise (the total moved since: paying again could pay twice). What is
// owed still becomes one debt of this run, written back with the rest; its id, 0 for none.
int RenewOwed(int total, const std::function<bool(const Owed&)>& which, int64_t* coins) {
    std::vector<Owed> list = ReadOwed();
    std::vector<Owed> kept;
    *coins = 0;
    bool changed = false;
    for (const Owed& o : list) {
        if (!which(o)) {
            kept.push_back(o);
            continue;
        }
        changed = true;
        // For a debt of 500 sent from 1000 to 1500, a total of 1500 means paid, 1000 means still
        // owed, and 1700 drops it. A debt never sent passes both tests and stays owed in full.
        if (o.sent && total == o.value) {
            engine::Log("owed coins: the save of " + Dec(o.coins) + " had reached the server");
            continue;
        }
        if (o.sent && total != o.base) {
            engine::LogWarning("owed coins: the save of " + Dec(o.coins) + " (" + Dec(o.base) + " to " + Dec(o.value) +
                               ") is not known to the server's total " + Dec(total) + "; not paid again");
            continue;
        }
        *coins += o.coins;
    }
    int id = 0;
    // The debts still owed are merged under a new id and marked unsent, so the next save that
    // carries them records its own base and value. If several were picked, they are paid as one
    // sum.
    if (*coins > 0) {
        id = gNextOwedId++;
        kept.push_back({gRun, id, DataHelper::PlayerID, Clamped(*coins), false, 0, 0});
    }
    if (changed) WriteOwed(kept);
    return id;
}

// The seven achievements whose progress the server counts, in the reply's order.
const char* const kServerCounted[] = {"Champion", "Uchastie", "Prevoshodstvo", "Riddler",
                                      "Znamenit", "OldFriend", "Nenasitniy"};

}  // namespace

// ---------------------------------------------------------------- setup

void bl_SaveInfo::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void bl_SaveInfo::AddRadioStation(int ID_p, const std::string& Name_p, const std::string& Url_p,
                                  const std::string& Genre_p) {
    RadioStationList.emplace_back(ID_p, Name_p, Url_p, Genre_p);
}

// The public operations ask this before starting their routine, so a missing address leaves no
// save marker behind.
bool bl_SaveInfo::HasAddress(const std::string& url, const std::string& what) const {
    if (!url.empty()) return true;
    engine::LogWarning("save service: no address for " + what + ", nothing sent");
    return false;
}

std::string bl_SaveInfo::Hash() const { return DataHelper::RequestHash(Dec(DataHelper::PlayerID) + SecretKey); }

// Without a hub in the scene the message is not shown.
void bl_SaveInfo::ShowHubError(const std::string& rus, const std::string& eng) {
    if (Buttons* hub = Hub()) hub->ShowError(DataHelper::LR(rus, eng), false);
}

// ---------------------------------------------------------------- value saves

void bl_SaveInfo::SaveInfo(const std::string& valuetype, int value, bool perklevel) {
    const std::string kind = RewardKind(valuetype);
    // Level-point rewards have their own address and routine, so they branch off before the check
    // of SaveInfoPHP_Url.
    if (!kind.empty()) {
        SavePurshase(value, kind);
        return;
    }
    if (!HasAddress(SaveInfoPHP_Url, "\"" + valuetype + "\"")) return;
    if (valuetype == "score") {
        std::vector<int> carried;
        // Taken and zeroed in one step, so the debt cannot be attached to a second change.
        if (CarriedByNextChange != 0) carried.push_back(std::exchange(CarriedByNextChange, 0));
        // Say the score is 1000 and a save to 1100 is in flight. A call with 1050 queues +50, and
        // one with 970 brings the sum to +20. Once the server confirms 1100, ScoreSaveEnded sends
        // 1120.
        if (ScoreSaveInFlight) {
            // The change waits for the save under way; the two never go out from one base.
            PendingScoreChange = static_cast<int>(static_cast<int64_t>(PendingScoreChange) + value - DataHelper::Score);
            PendingCarried.insert(PendingCarried.end(), carried.begin(), carried.end());
            return;
        }
        StartScoreSave(value, std::move(carried));
        return;
    }
    // Other value types are not queued; they start at once, even beside a score save.
    StartRoutine(Save(valuetype, value, perklevel), "Save");
}

void bl_SaveInfo::StartScoreSave(int value, std::vector<int> carried) {
    // In doubt, the total in value rests on a score the server may not share. Only the difference
    // is kept, to be added to the total the server reports.
    if (ScoreInDoubt) {
        const int change = static_cast<int>(static_cast<int64_t>(value) - DataHelper::Score);
        if (!HasAddress(GetTopUserPHP_Url, "the server's total")) return;
        StartRoutine(SaveOnServerTotal(change, std::move(carried)), "Save");
        return;
    }
    StartingCarried = std::move(carried);
    StartRoutine(Save("score", value, false), "Save");
}

// Sends nothing itself; the total is read when the next score change is saved.
void bl_SaveInfo::DoubtScore(const std::string& why) {
    engine::LogWarning("the server's total is in doubt (" + why + "): the next score save reads it first");
    ScoreInDoubt = true;
}

engine::Routine bl_SaveInfo::SaveOnServerTotal(int change, std::vector<int> carried) {
    DataHelper::NameCourutineStarted = "score";
    // Raised before the request, so changes arriving while the total is being read are queued as
    // during a save.
    ScoreSaveInFlight = true;
    struct InFlightClear {
        bool on = true;
        ~InFlightClear() {
            if (on) ScoreSaveInFlight = false;
        }
    } inFlight;

    Fields fields = {{"playerid", Dec(DataHelper::PlayerID)}};
    const auto reply = co_await engine::web::Post(GetTopUserPHP_Url, std::move(fields));
    std::optional<int> total;
    if (!reply.isError) {
        const txt::ReplyFields f(reply.text);
        try {
            // The reply has its status in field 0 and the total in field 3. Another status, a
            // missing field or a bad number all leave total empty and end in the failure branch
            // below.
            if (f.Str(0) == "DONE") total = f.Int(3);
        } catch (const txt::ReplyError&) {
        }
    }
    // From here the flag belongs to ScoreSaveEnded or to the nested Save. If this guard stayed on,
    // its destructor could clear the flag of a save they had started.
    inFlight.on = false;
    if (!total) {
        // Nothing is sent on a guess: the change goes as a failed save's would.
        engine::LogWarning("save service: the server's total could not be read (" +
                           (reply.isError ? reply.error : "\"" + reply.text + "\"") + "); the change of " +
                           Dec(change) + " is not sent");
        ShowHubError("Возникла ошибка при изменении игровых значений!\nВозможно вы не в сети!\n",
                     "There was an error while changing game values!\nYou may be offline!\n Maybe you're not online!");
        // The doubt stays raised, so a change that waited leads to another read of the total.
        // Debts carried by the unsent change remain in the store.
        ScoreSaveEnded();
        co_return;
    }
    if (*total != DataHelper::Score)
        engine::Log("save service: the server's total is " + Dec(*total) + ", not " + Dec(DataHelper::Score));
    // Must come before Save, which takes its prevvalue from DataHelper::Score.
    DataHelper::Score = *total;
    ScoreInDoubt = false;
    // A debt of this run whose save went unanswered is settled by the total now known.
    int64_t owed = 0;
    // Only debts already sent are picked. Those in carried are still unsent and their coins are
    // part of change, so picking them too would count them twice.
    const int renewed = RenewOwed(
        *total, [](const Owed& o) { return o.run == gRun && o.sent && o.player == DataHelper::PlayerID; }, &owed);
    if (renewed != 0) carried.push_back(renewed);
    StartingCarried = std::move(carried);
    // With a total of 1000, a change of 50 and 500 still owed, the save goes to 1550; a sum below
    // zero is sent as 0.
    co_await Save("score", Clamped(static_cast<int64_t>(*total) + change + owed), false);
}

// Whether the score counter would drop a change now: a save is in flight, other than
// the achievement completions whose rewards it takes.
static bool CounterWouldDrop() {
    const std::string& m = DataHelper::NameCourutineStarted;
    return !m.empty() && m != "AchieveCompleteRiddler" && m != "AchieveCompleteOldFriend" &&
           m != "AchieveCompleteOpinion";
}

void bl_SaveInfo::ScoreSaveEnded() {
    // The flag and the marker are cleared before StartScoreSave, which may set them for the next
    // save. For the same reason callers switch off their own guards before they call this.
    ScoreSaveInFlight = false;
    DataHelper::NameCourutineStarted.clear();
    std::vector<int> carried = std::exchange(PendingCarried, {});
    if (PendingScoreChange == 0) return;  // a debt carried by nothing stays in the store
    const int64_t next = static_cast<int64_t>(DataHelper::Score) + PendingScoreChange;
    PendingScoreChange = 0;
    StartScoreSave(Clamped(next), std::move(carried));
}

void bl_SaveInfo::SaveScoreChangeWhenFree(int change, int owedId) {
    if (change == 0) return;
    StartRoutine(ScoreChangeWhenFree(change, owedId), "ScoreChangeWhenFree");
}

engine::Routine bl_SaveInfo::ScoreChangeWhenFree(int change, int owedId) {
    // Skips the wait, and so the pause in this routine, when nothing is in flight.
    if (CounterWouldDrop()) co_await engine::Until([] { return !CounterWouldDrop(); });
    // Set after the wait, directly before the change is handed over, so that no other change
    // resumed in the meantime takes this debt.
    CarriedByNextChange = owedId;
    // The screen's counter shows it coming; when another change resumed in this frame
    // has started its save, the counter would drop this one, so it goes straight in.
    ScoreUpdate* counter = CounterWouldDrop() ? nullptr : RewardCounter();
    if (counter)
        counter->UpdateScoreValue(change, true);
    else
        DataHelper::UpdateScore(change);
    // If the change never reached SaveInfo, the id is still here; clearing it keeps an unrelated
    // later change from settling the debt.
    CarriedByNextChange = 0;
}

// ---------------------------------------------------------------- owed coins

int bl_SaveInfo::OweCoins(int coins, int id) {
    // With id 0 a new debt is recorded and its id returned, so OweCoins(500, 0) may give 3.
    // OweCoins(800, 3) then raises that debt to 800, and OweCoins(0, 3) removes it and returns 0.
    if (coins <= 0 && id == 0) return 0;
    std::vector<Owed> list = ReadOwed();
    if (id != 0) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const Owed& o) { return OfThisRun(o, {id}); });
        if (it == list.end()) return id;  // settled already: nothing to owe again
        if (coins > 0)
            it->coins = coins;
        else
            list.erase(it);
        WriteOwed(list);
        return coins > 0 ? id : 0;
    }
    id = gNextOwedId++;
    // Stored at once, so the debt outlives a killed game and PayOwedOfEarlierRuns can find it.
    list.push_back({gRun, id, DataHelper::PlayerID, coins, false, 0, 0});
    WriteOwed(list);
    return id;
}

// Call it once DataHelper::Score holds the server's total, since sent debts are judged against it.
// RenewOwed moves what is owed into this run, so a second call finds nothing more to pay; debts of
// other players stay stored.
void bl_SaveInfo::PayOwedOfEarlierRuns() {
    int64_t coins = 0;
    const int id = RenewOwed(
        DataHelper::Score, [](const Owed& o) { return o.run != gRun && o.player == DataHelper::PlayerID; }, &coins);
    if (id == 0) return;
    engine::Log("owed coins: " + Dec(Clamped(coins)) + " left by an earlier run are paid");
    SaveScoreChangeWhenFree(Clamped(coins), id);
}

engine::Routine bl_SaveInfo::Save(std::string valuetype, int value, bool perklevel) {
    DataHelper::NameCourutineStarted = valuetype;
    MarkerClear clear;
    const bool scoreSave = valuetype == "score";
    // Taken at the start and left empty, so the next save does not inherit these debts.
    const std::vector<int> carried = scoreSave ? std::exchange(StartingCarried, {}) : std::vector<int>{};
    if (scoreSave) ScoreSaveInFlight = true;
    // However the save ends, the flag clears; a normal end also sends what waited.
    struct InFlightClear {
        bool on;
        ~InFlightClear() {
            if (on) ScoreSaveInFlight = false;
        }
    } inFlight{scoreSave};

    int prevvalue = 0;
    int changevalue = 0;
    if (valuetype == "score") {
        prevvalue = DataHelper::Score;
        changevalue = static_cast<int>(static_cast<int64_t>(value) - DataHelper::Score);
        MarkOwedSent(carried, prevvalue, value);
    }
    Fields fields = {{"playerid", Dec(DataHelper::PlayerID)},
                     {"name", DataHelper::PlayerName},
                     {"nIP", DataHelper::PublicIP},
                     {"typ", "1"},
                     {"hash", Hash()},
                     {"prevvalue", Dec(prevvalue)},
                     {"changevalue", Dec(changevalue)},
                     {"valuetype", valuetype},
                     {"value", Dec(value)}};
    const auto reply = co_await engine::web::Post(SaveInfoPHP_Url, std::move(fields));

    if (reply.isError) {
        ShowHubError("Возникла ошибка при изменении игровых значений!\nВозможно вы не в сети!\n",
                     "There was an error while changing game values!\nYou may be offline!\n Maybe you're not online!");
        if (scoreSave) {
            // It may have reached the server: the next save starts from the server's total.
            DoubtScore("a score save");
            // ScoreSaveEnded may start the next save. Left armed, the two guards would wipe that
            // save's marker and flag when this routine ends.
            clear.armed = false;
            inFlight.on = false;
            ScoreSaveEnded();
        }
        co_return;
    }

    if (scoreSave) {
        // The reply is the new total, and it wins over the value sent: after a save to 1100, a
        // reply of 1090 sets the score to 1090.
        const std::optional<int> server = txt::ParseInt(txt::Trim(reply.text));
        if (!server) {
            // The score stays as it was; the next save starts from the server's total.
            engine::LogWarning("save service: the score reply is not a whole number");
            DoubtScore("a score save");
        } else {
            if (*server != value)
                engine::Log("Возникло расхождение" + std::to_string(static_cast<int64_t>(*server) - value));
            DataHelper::Score = *server;
            // Listeners get 0 here, while the booster purchase and the perk reset pass their cost.
            SaveNews::CoinsTaken().Raise(0);
            // Reached only with a readable total. After an error the debts stay marked as sent,
            // and RenewOwed decides about them later.
            SettleOwed(carried);
        }
        clear.armed = false;
        inFlight.on = false;
        ScoreSaveEnded();
        co_return;
    }

    // Any other reply leaves the local values as they were.
    if (reply.text != "success") co_return;
    engine::Log("Saved " + valuetype + "(" + Dec(value) + ")Info Successfully.");
    // For a perk, valuetype is the perk's id and value its new level.
    if (perklevel) {
        DataHelper::NewPerkValueByID(valuetype, "Level", static_cast<float>(value));
        DataHelper::RefreshStats();
        SaveNews::PerksChanged().Raise();
    } else if (valuetype == "Level") {
        // A new level starts with no points. The stats are refreshed before the signal, so
        // listeners see the new values, and the raised flag makes ProgressBar move its marker.
        DataHelper::LevelOfPlayer = value;
        DataHelper::CurrentLevelPoints = 0;
        DataHelper::RefreshStats();
        ProgressBar::UpdateProgressBar = true;
        SaveNews::LevelRisen().Raise();
    }
    AchievementData::UpdateIngameProgress();
}

// ---------------------------------------------------------------- level-point rewards

void bl_SaveInfo::SavePurshase(int value, const std::string& typeofpurchase) {
    if (!HasAddress(SavePurshasePHP_Url, "the reward \"" + typeofpurchase + "\"")) return;
    StartRoutine(SavePurshaseRoutine(value, typeofpurchase), "SavePurshase");
}

engine::Routine bl_SaveInfo::SavePurshaseRoutine(int value, std::string typeofpurchase) {
    DataHelper::NameCourutineStarted = typeofpurchase;
    MarkerClear clear;

    Fields fields = {{"playerid", Dec(DataHelper::PlayerID)},
                     {"name", DataHelper::PlayerName},
                     {"hash", Hash()},
                     {"value", Dec(value)},
                     {"typeofpurchase", typeofpurchase}};
    const auto reply = co_await engine::web::Post(SavePurshasePHP_Url, std::move(fields));
    if (reply.isError || reply.text != "success") co_return;

    if (typeofpurchase == "Rate") {
        DataHelper::GameRated = true;
    } else if (typeofpurchase == "Invite") {
        DataHelper::GameInvited = true;
        // The signal carries the canvas object, so without one it is not raised; the points below
        // are granted all the same.
        if (engine::GameObject* canvas = HubObject()) {
            if (Buttons* hub = canvas->GetComponent<Buttons>())
                hub->ShowError(DataHelper::LR("Спасибо за ваше приглашение!", "Thanks for your invitation!"), false);
            SaveNews::InviteTaken().Raise(*canvas);
        }
    }
    engine::Log("Level points granted: " + typeofpurchase + " +" + Dec(value));
    // Added after the server's "success", so a failed request grants nothing locally. The "Istok"
    // reward sets no flag of its own and comes straight here.
    DataHelper::PurshasedLevelPoints = static_cast<int>(static_cast<int64_t>(DataHelper::PurshasedLevelPoints) + value);
    DataHelper::RefreshStats();
    SaveNews::PerksChanged().Raise();
}

// ---------------------------------------------------------------- achievements

void bl_SaveInfo::SaveAchieveProgress(const std::string& AchieveID, int AchieveProgress) {
    if (!HasAddress(SaveAchieveProgressPHP_Url, "the progress of \"" + AchieveID + "\"")) return;
    StartRoutine(SaveAchieveProgressRoutine(AchieveID, AchieveProgress), "SaveAchieveProgress");
}

engine::Routine bl_SaveInfo::SaveAchieveProgressRoutine(std::string AchieveID, int AchieveProgress) {
    DataHelper::NameCourutineStarted = "AchieveProgress" + AchieveID;
    MarkerClear clear;

    Fields fields = {{"playerid", Dec(DataHelper::PlayerID)},
                     {"name", DataHelper::PlayerName},
                     {"hash", Hash()},
                     {"achieveid", AchieveID},
                     {"progressamount", Dec(AchieveProgress)}};
    const auto reply = co_await engine::web::Post(SaveAchieveProgressPHP_Url, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("Возникла ошибка при изменении Достижений");
        co_return;
    }
    if (reply.text != "success") co_return;
    // The local progress follows the server: it moves only after "success", and a failure is just
    // logged.
    AchievementData::UpdateAchieveProgress(AchieveID, AchieveProgress);
    engine::Log("Saved Achieve " + AchieveID + " Successfully.");
}

void bl_SaveInfo::SaveAchieveComplete(const std::string& AchieveID) {
    if (!HasAddress(SaveAchieveCompletePHP_Url, "the completion of \"" + AchieveID + "\"")) return;
    // One completion per id at a time: a second one would pay the reward twice.
    if (CompletionsInFlight.count(AchieveID)) return;
    StartRoutine(SaveAchieveCompleteRoutine(AchieveID), "SaveAchieveComplete");
}

engine::Routine bl_SaveInfo::SaveAchieveCompleteRoutine(std::string AchieveID) {
    // For "Riddler" this gives "AchieveCompleteRiddler", one of the names CounterWouldDrop lets
    // through, so this marker and that list must keep the same spelling.
    const std::string marker = "AchieveComplete" + AchieveID;
    DataHelper::NameCourutineStarted = marker;
    MarkerClear clear;
    CompletionsInFlight.insert(AchieveID);
    struct InFlight {
        std::string id;
        // Runs on failure too, so the completion can be requested again.
        ~InFlight() { bl_SaveInfo::CompletionsInFlight.erase(id); }
    } inFlight{AchieveID};

    Fields fields = {{"playerid", Dec(DataHelper::PlayerID)},
                     {"name", DataHelper::PlayerName},
                     {"hash", Hash()},
                     {"achieveid", AchieveID}};
    const auto reply = co_await engine::web::Post(SaveAchieveCompletePHP_Url, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("Возникла ошибка при изменении Достижений");
        co_return;
    }
    if (reply.text != "success") co_return;

    AchievementData::UpdateAchieveComplete(AchieveID);
    // The reward is paid on every screen; the counter takes it while this completion
    // is marked in flight, so the marker names it again in case a later save replaced it.
    if (const int reward = CompletionReward(AchieveID)) {
        DataHelper::NameCourutineStarted = marker;
        // The reward is a score change like any other: "Riddler" adds 10000 through the counter,
        // or directly when there is none.
        if (ScoreUpdate* counter = RewardCounter())
            counter->UpdateScoreValue(reward, true);
        else
            DataHelper::UpdateScore(reward);
    }
    if (AchieveID == "Istok") DataHelper::PostInfo("IstokAchievePoints", 1, false);
    if (engine::GameObject* canvas = HubObject())
        SaveNews::AchievementCompleted().Raise(*canvas, AchieveID);
    engine::Log("Achieve COMPLETED " + AchieveID + " Successfully.");
}

void bl_SaveInfo::CheckMainAchieves() {
    if (!HasAddress(PHP_CheckMainAchieves, "the server-counted achievements")) return;
    StartRoutine(CheckMainAchievesRoutine(), "CheckMainAchieves");
}

engine::Routine bl_SaveInfo::CheckMainAchievesRoutine() {
    Fields fields = {{"playerid", Dec(DataHelper::PlayerID)}};
    const auto reply = co_await engine::web::Post(PHP_CheckMainAchieves, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("server-counted achievements: " + reply.error);
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (!f.Has(0) || f.Str(0) != "Achieve Done") co_return;
    // Read in order: a short or bad reply stops here, the values before it stay written.
    try {
        // Field 0 was the status, so the seven counts lie in fields 1 to 7.
        for (int i = 0; i < 7; ++i) *AchievementData::ProgressField(kServerCounted[i]) = f.Int(1 + i);
    } catch (const txt::ReplyError& e) {
        engine::LogWarning(std::string("server-counted achievements: malformed reply: ") + e.what());
        co_return;
    }
    // A separate loop, so conditions are checked only when all seven counts were read.
    for (int i = 0; i < 7; ++i) AchievementData::CheckAchieveConditions(kServerCounted[i]);
}

// ---------------------------------------------------------------- boosters

void bl_SaveInfo::SaveBooster(const std::string& perkname_p, int cost_p, int amount_p) {
    if (!HasAddress(SaveBoosterPHP_Url, "the booster \"" + perkname_p + "\"")) return;
    StartRoutine(SaveBoosterRoutine(perkname_p, cost_p, amount_p), "SaveBooster");
}

engine::Routine bl_SaveInfo::SaveBoosterRoutine(std::string perkname_p, int cost_p, int amount_p) {
    DataHelper::NameCourutineStarted = perkname_p;
    MarkerClear clear;

    Fields fields = {{"playerid", Dec(DataHelper::PlayerID)},
                     {"name", DataHelper::PlayerName},
                     {"nameofperk", perkname_p},
                     {"hash", Hash()},
                     {"amount", Dec(amount_p)},
                     {"cost", Dec(cost_p)}};
    const auto reply = co_await engine::web::Post(SaveBoosterPHP_Url, std::move(fields));
    if (reply.isError) {
        ShowHubError("Возникла ошибка при покупке бустера!\nВозможно вы не в сети!\n",
                     "There was an error when buying a booster! Maybe you are not online!");
        DoubtScore("a booster purchase");  // the server may have taken its cost
        co_return;
    }
    if (reply.text != "Done") co_return;
    engine::Log("Booster (" + perkname_p + ") saved successfully.");
    DataHelper::SetPerkValueByID(perkname_p, "BoostedLevel", 1);
    // Each booster bought counts one step toward this achievement until it is completed.
    if (!AchievementData::Achieve_Solncevorot)
        AchievementData::CheckAndUpdateExternalProgress("Solncevorot", AchievementData::AchieveProgress_Solncevorot + 1);
    SaveNews::PerksChanged().Raise();
    // DataHelper::Score is not changed in this routine; listeners receive the cost.
    SaveNews::CoinsTaken().Raise(cost_p);
    DataHelper::RefreshStats();
}

void bl_SaveInfo::GetBoosters() {
    if (!HasAddress(GetBoosterPHP_Url, "the booster fetch")) return;
    StartRoutine(GetBoostersRoutine(), "GetBoosters");
}

engine::Routine bl_SaveInfo::GetBoostersRoutine() {
    DataHelper::NameCourutineStarted = "Booster";
    MarkerClear clear;

    // Levels 2 and 1 ask for 4 days, or 5 once the achievement is completed.
    int days = DataHelper::LevelOfBoosterLong + DataHelper::BoostedLevelOfBoosterLong + 1;
    if (AchievementData::Achieve_Solncevorot) days += 1;
    Fields fields = {{"playerid", Dec(DataHelper::PlayerID)}, {"daysamount", Dec(days)}};
    const auto reply = co_await engine::web::Post(GetBoosterPHP_Url, std::move(fields));
    if (reply.isError) {
        ShowHubError("Возникла ошибка при определении бустеров!\nВозможно вы не в сети!\n",
                     "There was an error in determining the boosters! Perhaps you are not online!");
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (f.Has(0) && f.Str(0) == "Boosters Done") {
        // Read in order: a short or bad reply stops here (the fetch is then not over),
        // the levels before it stay applied.
        try {
            // Field 1 holds the number of boosters, followed by pairs of id and level: the first
            // pair is in fields 2 and 3, the second in 4 and 5.
            const int n = f.Int(1);
            for (int i = 0; i < n; ++i)
                DataHelper::NewPerkValueByID(f.Str(2 + 2 * i), "BoostedLevel", f.Float(3 + 2 * i, false));
        } catch (const txt::ReplyError& e) {
            engine::LogWarning(std::string("booster fetch: malformed reply: ") + e.what());
            co_return;
        }
    }
    // Also set when the reply has another status, so the fetch counts as over with no booster
    // applied; a failed request or malformed reply returns before this.
    DataHelper::BoostersUpdated = true;
}

// ---------------------------------------------------------------- perk reset

void bl_SaveInfo::ResetAllStats(int cost_p) {
    if (!HasAddress(ResetPHP_Url, "the perk reset")) return;
    StartRoutine(ResetAllStatsRoutine(cost_p), "ResetAllStats");
}

engine::Routine bl_SaveInfo::ResetAllStatsRoutine(int cost_p) {
    DataHelper::NameCourutineStarted = "Reset";
    MarkerClear clear;

    Fields fields = {{"playerid", Dec(DataHelper::PlayerID)}, {"cost", Dec(cost_p)}};
    const auto reply = co_await engine::web::Post(ResetPHP_Url, std::move(fields));
    if (reply.isError) {
        ShowHubError("Возникла ошибка при перезаписи ресурсов!\nВозможно вы не в сети!\n",
                     "An error occurred while rewriting resources! Maybe you are not online!");
        DoubtScore("the perk reset");  // the server may have taken its cost
        co_return;
    }
    // The local perks are reset only once the server has confirmed its own reset.
    if (reply.text != "success") co_return;
    SaveNews::PerksChanged().Raise();
    SaveNews::CoinsTaken().Raise(cost_p);
    DataHelper::ResetAllStats(false);
    DataHelper::RefreshStats();
}

// ---------------------------------------------------------------- IP check

void bl_SaveInfo::CheckIP() {
    if (DbIP == m_IP) {
        engine::Log("is the same IP");
        return;
    }
    engine::Log("Is not the same: DbIP " + DbIP + " - LocalIP " + m_IP + ", then now will update automatically.");
    if (!HasAddress(SaveInfoPHP_Url, "the IP update")) return;
    StartRoutine(SendUpdateIP(), "SendUpdateIP");
}

engine::Routine bl_SaveInfo::SendUpdateIP() {
    // This form carries no player id, so the hash is built from the name instead.
    Fields fields = {{"name", DataHelper::PlayerName},
                     {"nIP", m_IP},
                     {"typ", "2"},
                     {"hash", DataHelper::RequestHash(DataHelper::PlayerName + SecretKey)}};
    const auto reply = co_await engine::web::Post(SaveInfoPHP_Url, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("IP update: " + reply.error);
        co_return;
    }
    if (reply.text == "successip") engine::Log("Save new IP" + m_IP + " succefull!");
}

namespace {
// Initializing this constant registers the reset before main runs.
const bool kStaticsReset = game::AddStaticsReset([] {
    bl_SaveInfo::CompletionsInFlight.clear();
    bl_SaveInfo::CarriedByNextChange = 0;
    bl_SaveInfo::ScoreInDoubt = false;
    StartingCarried.clear();
    PendingCarried.clear();
    // Debts recorded before the reset now count as an earlier run's, so PayOwedOfEarlierRuns can
    // pay them.
    gRun = NewRunToken();  // a reset stands for a new run of the game
    gNextOwedId = 1;
});
}  // namespace
