#pragma once
// The shared game state: every screen reads and writes these fields directly.
// Static members only; their defaults live in SetDefaults().
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Clock.h"

// What a perk's rise needs of the level-up figure's part (PerkDescriptions is one).
struct PerkUpgrade {
    std::string ConnectedStatsID;  // perk id in the perk table
    int MaxLevel = 0;
    int CostOfUpgrade = 0;  // level points per improvement
};

class DataHelper {
public:
    DataHelper() = delete;

    // One offline riddle of the shipped bank.
    struct Riddle {
        int Level = 0;
        int Stake = 0;
        std::string Category;
        std::string TextOfRiddle;
        std::string Answer;
        std::string Tip;

        Riddle() = default;
        Riddle(int LevelP, std::string CategoryP, std::string TextOfRiddleP, std::string AnswerP, std::string TipP,
               int StakeP)
            : Level(LevelP),
              Stake(StakeP),
              Category(std::move(CategoryP)),
              TextOfRiddle(std::move(TextOfRiddleP)),
              Answer(std::move(AnswerP)),
              Tip(std::move(TipP)) {}
        bool operator==(const Riddle&) const = default;
    };

    // Puts every field back to its default (run once at start; test fixtures run it again).
    static void SetDefaults();

    // ---- language
    static std::string CurLanguage;
    static std::string SysLanguage;
    static std::string Currency;

    // ---- sound
    static std::string MusicOn;
    static std::string CurrentMusicPlaying;

    // ---- navigation
    static std::string CurrentScene;
    static std::string PreviosScene;
    static std::string ShowErrorAtMain;
    static bool CloseStarted;
    static bool ScorePanelSwitchedON;

    // ---- account and roles
    static int PlayerID;
    static std::string PlayerName;
    static std::string PlayerPassword;
    static std::string SecretKey;
    // The device's public IP as the login's look-up returned it: "None" before the login
    // scene first starts, then empty until a look-up gave an address. Text that is not
    // an address (a failed look-up) never gets here. Every save posts it. The login
    // writes and resets it (SetDefaults leaves it).
    static std::string PublicIP;
    static bool isAdmin;
    static bool isModerator;
    static bool isAdsAdvisor;
    static bool AutoLogin;
    static bool GuestLog;
    static bool GuestRegistration;
    static bool OFFLINEGAME;
    static bool FirstEntrance;

    // ---- server settings (the login reply overwrites them)
    static int LevelCAP;
    static int ExpAmountPerlevel;
    static int CostOfResetStats;
    static int secondsToUp;
    static int secondsToDown;
    static int StrongSpellCheck;
    static int PartnersProgramm;
    static int LevelPartnerShow;
    static int PartnersImage;
    static bool Otladka;
    static int ModerationRequired;
    static std::string TopicList;
    static std::string TopicListEnglish;
    static bool UseAlpabetOrder;
    static bool UseLibrary;
    static bool TournamentAllowed;
    static int CurrentVersion;
    static bool UpdateNeeded;
    static bool UpdateReleased;
    static std::string UpdateDescription;
    static std::string UpdateDescriptionEng;
    static float CurrentVersionOffline;
    static float CurrentVersionOfflineENG;
    static bool TestAds;
    static int MaxAdsCount;

    // ---- progress
    static int Score;
    static int LevelOfPlayer;
    static int CurrentLevelPoints;
    static int LevelPointsToLevelUp;
    static int UnspentLevelPoints;
    static int PurshasedLevelPoints;
    static bool GameRated;
    static bool GameInvited;
    static bool TournamentAccepted;
    static bool BoostersUpdated;

    // ---- the server save now in flight ("" when none)
    static std::string NameCourutineStarted;

    // ---- perk table: level, booster level, value, and the server's limits and prices
    static int LevelOfTimeToAnswer, BoostedLevelOfTimeToAnswer;
    static float TimeToAnswer;
    static int MaxLevelTimeToAnswer, CostTimeToAnswer, BoostCostTimeToAnswer;
    static float UpgTimeToAnswer, StartTimeToAnswer;

    static int LevelOfTournamentReturn, BoostedLevelOfTournamentReturn;
    static float TournamentReturn;
    static int MaxLevelTournamentReturn, CostTournamentReturn, BoostCostTournamentReturn;
    static float UpgTournamentReturn, StartTournamentReturn;

    static int LevelOfBonusScore, BoostedLevelOfBonusScore;
    static float PercentBonusScore;
    static int MaxLevelPercentBonusScore, CostPercentBonusScore, BoostCostPercentBonusScore;
    static float UpgPercentBonusScore, StartPercentBonusScore;

    static int LevelOfUnScore, BoostedLevelOfUnScore;
    static float PercentUnScore;
    static int MaxLevelPercentUnScore, CostPercentUnScore, BoostCostPercentUnScore;
    static float UpgPercentUnScore, StartPercentUnScore;

    static int LevelOfBoosterLong, BoostedLevelOfBoosterLong;
    static float BoosterLong;
    static int MaxLevelBoosterLong, CostBoosterLong, BoostCostBoosterLong;
    static float UpgBoosterLong, StartBoosterLong;

    static int LevelOfSecret, BoostedLevelOfSecret;
    static float SecretsOpen;
    static int MaxLevelSecretsOpen, CostSecretsOpen, BoostCostSecretsOpen;
    static float UpgSecretsOpen, StartSecretsOpen;

    static int LevelOfCostDecrease, BoostedLevelOfCostDecrease;
    static float CostDecrease;
    static int MaxLevelCostDecrease, CostCostDecrease, BoostCostCostDecrease;
    static float UpgCostDecrease, StartCostDecrease;

    static int LevelOfUnBurnedHelpPoint, BoostedLevelOfUnBurnedHelpPoint;
    static float UnBurnedHelpPoint;
    static int MaxLevelUnBurnedHelpPoint, CostUnBurnedHelpPoint, BoostCostUnBurnedHelpPoint;
    static float UpgUnBurnedHelpPoint, StartUnBurnedHelpPoint;

    static int LevelOfMaxHelpPoints, BoostedLevelOfMaxHelpPoints;
    static float MaxHelpPoints;
    static int MaxLevelMaxHelpPoints, CostMaxHelpPoints, BoostCostMaxHelpPoints;
    static float UpgMaxHelpPoints, StartMaxHelpPoints;

    static int LevelOfAdsIncome, BoostedLevelOfAdsIncome;
    static float AdsIncome;
    static int MaxLevelAdsIncome, CostAdsIncome, BoostCostAdsIncome;
    static float UpgAdsIncome, StartAdsIncome;

    // ---- advertisements
    static bool ActivateAds;
    static int CurAdsCount;

    // ---- the current riddle and duel
    static int SessionID;
    static int RiddleID;
    static int RiddlerID;
    static std::string RiddlerName;
    static int RiddlerIsBot;
    static bool RiddlerISFRIEND;
    static int OpponentAvatarID;
    static int FriendID;
    static std::string DuelLanguage;
    static std::string RiddleType;
    static std::string RiddleGameType;
    static std::string RiddleTopic;
    static std::string RiddleLanguage;
    static std::string CurRiddleLanguage;
    static int RiddleCostMin;
    static int RiddleCostMax;
    static int RiddleLevel;
    static int CurStake;
    static std::string RiddleText;
    static std::string RiddleTip;
    static std::string RiddleCategory;
    static std::string RiddleAnswer;
    static std::string RiddleAnswer2;
    static std::string RiddleAnswer3;
    static std::string RiddleAnswer4;
    static int RiddleCorrectAnswer;
    static int SlovoLenght;
    static int SlovoLenghtAnswered;
    static std::string CurSlovoAnswered;
    static int CurLenghtShowed;
    static float curTimeToAnswer;
    static float TimeToDecrease;
    static bool NeedToCheckExit;
    static std::optional<Riddle> CurRiddle;
    static int curRiddleNum;

    // ---- resets and time stamps
    static void ResetAllStats(bool all);
    static void ResetGameSession();
    static int CurTimeStamp();
    static void SetNewGameStartStamp(int GameCurStake);
    static void RemoveGameStartStamp();
    static void SetNewEntryStamp();
    // 1970-01-01 00:00:00 plus the seconds, as a calendar date and time (no time zone applied).
    static engine::LocalDateTime ConvertFromUnixTimestamp(double timestamp);

    // ---- texts and language
    static std::string LR(const std::string& rusString, const std::string& engString);
    static std::string GetDeclensionLR(int number, const std::string& nominativR, const std::string& genetivR,
                                       const std::string& pluralR, const std::string& nominativE,
                                       const std::string& genetivE, const std::string& pluralE);
    static std::string GetDeclension(int number, const std::string& nominativ, const std::string& genetiv,
                                     const std::string& plural);
    static std::string ReturnStringEnding(float floatValue, int intValue);
    static std::string ReturnStringType(const std::string& also);
    static std::string ReturnStringTopic();
    static std::string ReturnRussianType(const std::string& incType);
    static std::string ReturnEnglishType(const std::string& incType);
    static std::string ReturnRussianTopic(const std::string& incTopic);
    static std::string ReturnEnglishTopic(const std::string& incTopic);
    static std::string ReturnEnglishLanguage(const std::string& incLang);
    // Server questions and hints: backslash-n to a line break, backslash-r to a carriage
    // return, every other backslash dropped.
    static std::string UnescapeQuestion(const std::string& text);
    // Comment texts: backslash-n to a line break, backslash-apostrophe to an apostrophe.
    static std::string UnescapeComment(const std::string& text);
    // "Russian", "Ukrainian" and "Belarusian" count as Russian.
    static bool IsRussianFamily(const std::string& language);
    // Sets CurLanguage when it differs and relaunches; nothing in the game calls these.
    static void ChangeLanguage(const std::string& NewLanguage);
    // Back to the main menu through the hub, with its new-language flag set.
    static void Relaunch();

    // ---- perk table and player level
    static float GetPerkValueByID(const std::string& PerkID, const std::string& typeOfValue);
    static void NewPerkValueByID(const std::string& PerkID, const std::string& typeOfValue, float ValueChange);
    static void SetPerkValueByID(const std::string& PerkID, const std::string& typeOfValue, float ValueChange);
    static void RefreshStats();
    static void LevelProgress(int ChangeValue);
    static void IncreaseLevelOfPlayer();
    static void IncreasePerk(const PerkUpgrade& UpgPerk);
    static void UpdateScore(int Amount);
    static void PostInfo(const std::string& valuetype, int value, bool perklevel);
    // The ten perk ids, in the table's order.
    static const std::vector<std::string>& PerkIDs();

    // ---- offline riddle bank
    static void InitializeResources();
    static void InitializeRiddles();
    // Appends the shipped bank of the language; false (and nothing appended) when it cannot be read.
    static bool LoadData(std::vector<Riddle>& FullListOfAnsweredRiddles, const std::string& Language);
    static void FindNewOffLineRiddle();
    static void RemoveSolvedRiddle();
    static std::string SaveObjectToStr(const std::vector<Riddle>& list);
    // Throws std::runtime_error on an empty or damaged text.
    static std::vector<Riddle> LoadObjectFromStr(const std::string& text);

    // ---- request hash, spell check, advertisement counter
    static std::string Md5Sum(const std::string& input);
    // The form field "hash": Md5Sum of the input in lower case.
    static std::string RequestHash(const std::string& input);
    static std::string SpellCheck(const std::string& inputstring);
    // Whether a spell-check service is configured ([speller] base); without one, texts go unchecked.
    static bool HasSpeller();
    static void UpdateAdsCounter(bool Reset);
    // The spell check's answer when the service cannot be reached.
    static const char* const kNoConnection;

    // ---- configuration (vardelo.ini)
    static std::string ConfiguredRequestKey();
    static std::string ConfiguredPlaceholderPassword();
};
