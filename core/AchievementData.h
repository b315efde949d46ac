#pragma once
// The table of the game's 35 achievements: for each one a done flag, a progress count
// and a threshold, all static. Progress and completion change only when the server
// confirms them through the save service on "PlayerInfo".
#include <string>
#include <vector>

// The ids in the table's order.
#define VARDELO_ACHIEVEMENTS(X)                                                                                       \
    X(Perfect)                                                                                                         \
    X(Vershina)                                                                                                        \
    X(Champion)                                                                                                        \
    X(Uchastie)                                                                                                        \
    X(Prevoshodstvo)                                                                                                   \
    X(Riddler)                                                                                                         \
    X(Istok)                                                                                                           \
    X(Tochniy)                                                                                                         \
    X(Potok)                                                                                                           \
    X(Solncevorot)                                                                                                     \
    X(Lightway)                                                                                                        \
    X(Tayni)                                                                                                           \
    X(TimeIsMoney)                                                                                                     \
    X(United)                                                                                                          \
    X(Opinion)                                                                                                         \
    X(Author)                                                                                                          \
    X(Znamenit)                                                                                                        \
    X(Defender)                                                                                                        \
    X(Overmind)                                                                                                        \
    X(Polyglot)                                                                                                        \
    X(OldFriend)                                                                                                       \
    X(CheredaPobed)                                                                                                    \
    X(Allknown)                                                                                                        \
    X(Genius)                                                                                                          \
    X(Skald)                                                                                                           \
    X(Letopisec)                                                                                                       \
    X(Wonderkind)                                                                                                      \
    X(Trickster)                                                                                                       \
    X(Mudrec)                                                                                                          \
    X(Shaman)                                                                                                          \
    X(Ucheniy)                                                                                                         \
    X(Nenasitniy)                                                                                                      \
    X(Uroboros)                                                                                                        \
    X(Granit)                                                                                                          \
    X(Desertir)

class AchievementData {
public:
    AchievementData() = delete;

    // Achieve_<id> (done), AchieveProgress_<id> (progress), AchieveConditions_<id> (threshold).
#define VARDELO_ACHIEVEMENT_FIELDS(id) \
    static bool Achieve_##id;          \
    static int AchieveProgress_##id;   \
    static int AchieveConditions_##id;
    VARDELO_ACHIEVEMENTS(VARDELO_ACHIEVEMENT_FIELDS)
#undef VARDELO_ACHIEVEMENT_FIELDS

    // ---- the table's operations
    // Writes the 35 thresholds.
    static void SetAchieveConditions();
    // Computed progress of "Perfect", "Vershina" and "Istok", each then checked.
    static void UpdateIngameProgress();
    // Sends a new absolute progress through the save service.
    static void CheckAndUpdateExternalProgress(const std::string& AchieveID, int AchieveProgress);
    // The server confirmed a progress: store it and check the id.
    static void UpdateAchieveProgress(const std::string& AchieveID, int ProgressAmount);
    // Starts the completion when the id is not done and its progress reached its threshold.
    static void CheckAchieveConditions(const std::string& AchieveID);
    // Asks the save service to store the completion.
    static void AchieveComplete(const std::string& AchieveID);
    // The server confirmed a completion: the done flag.
    static void UpdateAchieveComplete(const std::string& AchieveID);
    // Asks the save service for the server-counted progress.
    static void CheckMainAchieves();
    static void CheckWinAchieves();
    // A game left before its end, found by the unfinished-session check: one more
    // "Desertir" and "Granit", and the run of wins "CheredaPobed" starts again.
    static void CountDesertion();
    // Developer buttons of the achievements screen: local only.
    static void UpdateAchieveProgressByOne(const std::string& AchieveID);
    static void UpdateAchieveUnComplete(const std::string& AchieveID);

    // ---- look-ups by id, for the login reply, the notice and the achievements screen
    // The 35 ids in the table's order.
    static const std::vector<std::string>& AchieveIDs();
    static bool IsAchieve(const std::string& AchieveID);
    // The fields of an id; nullptr for an id outside the table.
    static bool* DoneField(const std::string& AchieveID);
    static int* ProgressField(const std::string& AchieveID);
    static int* ConditionsField(const std::string& AchieveID);
    // The achievement's name in the interface language; empty for an id outside the table.
    static std::string AchieveName(const std::string& AchieveID);
    static std::string AchieveNameRussian(const std::string& AchieveID);
    static std::string AchieveNameEnglish(const std::string& AchieveID);

    // Every flag, progress and threshold back to 0 (start of a run; test fixtures).
    static void SetDefaults();
};
