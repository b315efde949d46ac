#pragma once
// The save service on the persistent object "PlayerInfo": it sends every change of the
// player's server record and applies the change only when the server confirms it.
// It also keeps the radio station list that the login reply fills.
#include <set>
#include <string>
#include <vector>

#include "core/GameSignal.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class RadioInfo;

// What the save service confirmed, for the screens that show it (each adds its work).
struct SaveNews {
    // The player's level rose (the play screen and the duel results show it).
    static GameSignal<>& LevelRisen();
    // Perk levels, boosters or level points changed (the level-up screen updates).
    static GameSignal<>& PerksChanged();
    // The coins a confirmed purchase took, for the level-up screen to count off; 0 when a
    // score save brought the server's total, which holds every such decrease.
    static GameSignal<int>& CoinsTaken();
    // The invitation reward is taken; the scene's hub object is passed.
    static GameSignal<engine::GameObject&>& InviteTaken();
    // An achievement was completed; the scene's hub object and the id are passed.
    static GameSignal<engine::GameObject&, const std::string&>& AchievementCompleted();
};

class bl_SaveInfo : public engine::Component {
public:
    // The name of the object that carries the service.
    static constexpr const char* SaveInfoName = "PlayerInfo";

    // One internet-radio station of the login reply.
    struct RadioStation {
        int ID = 0;
        std::string Name;
        std::string Url;  // the stream address
        std::string Genre;

        RadioStation() = default;
        RadioStation(int ID_p, std::string Name_p, std::string Url_p, std::string Genre_p)
            : ID(ID_p), Name(std::move(Name_p)), Url(std::move(Url_p)), Genre(std::move(Genre_p)) {}
        bool operator==(const RadioStation&) const = default;
    };

    // ---- configured in the scene (an empty address sends nothing)
    std::string SaveInfoPHP_Url;
    std::string SavePurshasePHP_Url;
    std::string SaveAchieveProgressPHP_Url;
    std::string SaveAchieveCompletePHP_Url;
    std::string PHP_CheckMainAchieves;
    std::string SaveBoosterPHP_Url;
    std::string GetBoosterPHP_Url;
    std::string ResetPHP_Url;
    std::string GetTopUserPHP_Url;  // the leaderboard's own row: the server's total, nothing changed
    std::string SecretKey;  // the shared request key of "hash"
    engine::Template RadioPrefab;  // row of the radio list
    engine::Color colorA = engine::Color::White;
    engine::Color colorD = engine::Color::Gray;

    // ---- radio station list (in the order of the login reply)
    std::vector<RadioStation> RadioStationList;
    std::vector<engine::Ref<RadioInfo>> RadioList;  // rows now shown
    engine::Ref<RadioInfo> curPlaying;
    engine::Ref<RadioInfo> PrevPlaying;
    // Appends a station (the login reply clears the list first).
    void AddRadioStation(int ID_p, const std::string& Name_p, const std::string& Url_p, const std::string& Genre_p);
    // The radio panel's rows (core/RadioInfo.cpp).
    void ShowRadioStations();
    void PlayNewRadioStation(RadioInfo* row);
    void PauseRadioStation(RadioInfo* row);
    void CloseRadioStations() {}
    void Say();

    // ---- the IP check of its own (nothing calls it)
    std::string m_IP;
    std::string DbIP;
    void CheckIP();
    engine::Routine SendUpdateIP();

    void Awake() override;

    // ---- value saves
    // "RatePurchasedPoints", "InvitePurchasedPoints" and "IstokAchievePoints" start the
    // level-point reward; every other type starts the value save.
    void SaveInfo(const std::string& valuetype, int value, bool perklevel);
    // The value-save routine.
    engine::Routine Save(std::string valuetype, int value, bool perklevel);
    void GetInfo() {}

    // ---- achievements, boosters, rewards and perk reset
    void SavePurshase(int value, const std::string& typeofpurchase);
    void SaveAchieveProgress(const std::string& AchieveID, int AchieveProgress);
    void SaveAchieveComplete(const std::string& AchieveID);
    void CheckMainAchieves();
    void SaveBooster(const std::string& perkname_p, int cost_p, int amount_p);
    void GetBoosters();
    void ResetAllStats(int cost_p);

    // Completions sent and not yet answered; a second completion of the same id waits for the first.
    static std::set<std::string> CompletionsInFlight;

    // A score save is under way. Paid changes that come meanwhile (two hints in one round
    // trip) add up in PendingScoreChange and go out as one save built from the server's
    // answer, so each is charged once and prev and change agree with the server.
    static bool ScoreSaveInFlight;
    static int PendingScoreChange;
    static void ResetScoreQueue();

    // Hands coins to the score save once no other save is in flight; it runs on this
    // persistent object, so the coins arrive even when the player leaves the screen.
    // `owedId` (from OweCoins) names the debt the change pays.
    void SaveScoreChangeWhenFree(int change, int owedId = 0);

    // ---- coins owed to the player (a won riddle, a moderator's pay). A debt stays in the
    // store ("OwedCoins") from the moment it is owed until a score save that carries it is
    // confirmed, so a game killed meanwhile pays it at its next start, and only once.
    // A new debt of this run, or debt `id` of this run now owing `coins`; its id (0: nothing owed).
    static int OweCoins(int coins, int id = 0);
    // The score change handed to DataHelper::UpdateScore next pays this debt.
    static int CarriedByNextChange;
    // At the main menu: pays the debts that an earlier run of the game left unconfirmed.
    // A debt whose save went out unanswered is settled by the server's total: paid when it
    // shows the save's total, owed still when it shows the total the save started from.
    void PayOwedOfEarlierRuns();

    // ---- the server's total is unknown: a request that moves coins on the server got no
    // readable reply. The next score save then first reads the total (the own-row request)
    // and is built on it, so no local total overwrites what the server did.
    static bool ScoreInDoubt;
    static void DoubtScore(const std::string& why);

private:
    bool HasAddress(const std::string& url, const std::string& what) const;
    std::string Hash() const;
    static void ShowHubError(const std::string& rus, const std::string& eng);

    engine::Routine SavePurshaseRoutine(int value, std::string typeofpurchase);
    engine::Routine SaveAchieveProgressRoutine(std::string AchieveID, int AchieveProgress);
    engine::Routine SaveAchieveCompleteRoutine(std::string AchieveID);
    engine::Routine CheckMainAchievesRoutine();
    engine::Routine SaveBoosterRoutine(std::string perkname_p, int cost_p, int amount_p);
    engine::Routine GetBoostersRoutine();
    engine::Routine ResetAllStatsRoutine(int cost_p);
    engine::Routine ScoreChangeWhenFree(int change, int owedId);
    void ScoreSaveEnded();
    // A score save of `value`, built on the server's total first when that is in doubt.
    void StartScoreSave(int value, std::vector<int> carried);
    engine::Routine SaveOnServerTotal(int change, std::vector<int> carried);
};
