// The persistent player object "PlayerInfo" and its save service's configuration.
#include "scenes/PlayerInfo.h"

#include "core/DataHelper.h"
#include "core/bl_SaveInfo.h"
#include "engine/services/Services.h"

namespace scenes {

// Fills in a save component from the application settings, and builds the player object that
// carries it. Direct building and the registered template both go through BuildPlayerInfo, so
// either way the component gets the same configuration. Settings are read at each build, not at
// registration, so they must be loaded before an object is made.
void ConfigureSaveInfo(bl_SaveInfo& save) {
    const engine::Settings& config = engine::Application::Config();
    save.SaveInfoPHP_Url = config.ServerUrl("/save_info.php");
    save.SavePurshasePHP_Url = config.ServerUrl("/save_purchase.php");
    save.SaveAchieveProgressPHP_Url = config.ServerUrl("/save_achieve_progress.php");
    save.SaveAchieveCompletePHP_Url = config.ServerUrl("/save_achieve_complete.php");
    save.PHP_CheckMainAchieves = config.ServerUrl("/check_main_achieves.php");
    save.SaveBoosterPHP_Url = config.ServerUrl("/save_booster.php");
    save.GetBoosterPHP_Url = config.ServerUrl("/get_boosters.php");
    save.ResetPHP_Url = config.ServerUrl("/reset_stats.php");
    save.GetTopUserPHP_Url = config.ServerUrl("/top_user.php");  // the leaderboard's own row
    save.SecretKey = DataHelper::ConfiguredRequestKey();
    save.RadioPrefab = engine::Template{"RadioInfo"};
    save.colorA = engine::Color{0.93f, 0.93f, 0.97f, 1};
    save.colorD = engine::Color{0.84f, 0.86f, 0.93f, 1};
}

engine::GameObject* BuildPlayerInfo() {
    engine::GameObject* info = engine::NewObject(bl_SaveInfo::SaveInfoName);
    // The fields are filled only after AddComponent returns, so code that runs during attachment
    // cannot rely on the addresses or key.
    ConfigureSaveInfo(*info->AddComponent<bl_SaveInfo>());
    return info;
}

void RegisterPlayerInfoTemplate() {
    engine::Templates::Register(bl_SaveInfo::SaveInfoName, [](engine::GameObject* parent) {
        engine::GameObject* info = BuildPlayerInfo();
        // With a null parent the object stays where BuildPlayerInfo made it, at the root.
        if (parent) info->SetParent(parent);
        return info;
    });
}

}  // namespace scenes
