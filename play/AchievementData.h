#pragma once
// The achievement table. For now only the "TimeIsMoney" entry that the perk table
// and the score read, and the progress report.
#include <string>

class AchievementData {
public:
    AchievementData() = delete;

    static bool Achieve_TimeIsMoney;
    static int AchieveProgress_TimeIsMoney;

    // Sends the new absolute progress of an achievement through the save service on "PlayerInfo".
    static void CheckAndUpdateExternalProgress(const std::string& AchieveID, int AchieveProgress);
};
