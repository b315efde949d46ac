#include "core/bl_SaveInfo.h"

#include "engine/runtime/Log.h"

void bl_SaveInfo::SaveInfo(const std::string& valuetype, int /*value*/, bool /*perklevel*/) {
    engine::LogWarning("save service: \"" + valuetype + "\" not saved, saves are not available yet");
}

void bl_SaveInfo::SaveAchieveProgress(const std::string& AchieveID, int /*AchieveProgress*/) {
    engine::LogWarning("save service: progress of \"" + AchieveID + "\" not saved, saves are not available yet");
}
