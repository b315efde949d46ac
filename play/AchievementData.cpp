/*
 * Defines the one achievement entry's shared state and forwards progress reports to the save
 * component found by object name.
 */
#include "play/AchievementData.h"

#include "core/bl_SaveInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

bool AchievementData::Achieve_TimeIsMoney = false;
int AchievementData::AchieveProgress_TimeIsMoney = 0;

void AchievementData::CheckAndUpdateExternalProgress(const std::string& AchieveID, int AchieveProgress) {
    engine::GameObject* info = engine::Find(bl_SaveInfo::SaveInfoName);
    bl_SaveInfo* save = info ? info->GetComponent<bl_SaveInfo>() : nullptr;
    // Null covers a missing object and a missing component alike; this report is then dropped, not
    // queued.
    if (!save) {
        engine::LogWarning("Please Login Before open this scene");
        return;
    }
    save->SaveAchieveProgress(AchieveID, AchieveProgress);
}
