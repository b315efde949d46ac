#include "scenes/GameScenes.h"

#include "core/Buttons.h"
#include "core/SceneProfile.h"

namespace scenes {

// Each scene file defines its own Register function; list them here.
void RegisterBoot();
void RegisterAccounts();  // "LoginMain", "AdsTest"
void RegisterSaves();
void RegisterPlayRiddle();
void RegisterMain();  // "Main", "MainOffline"
void RegisterLevelUp();
void RegisterNewRiddle();      // "NewRiddle" (its step 2 "NewRiddle2" is a state of it)
void RegisterListOfRiddles();  // "ListOfRiddles"
void RegisterLeaderBoard();    // "LeaderBoard" and its row
void RegisterBanRiddle();      // "BanRiddle"
void RegisterAddRiddle();      // "Z_AddRiddle"
void RegisterModerateRiddle(); // "Z_ModerateRiddle"
void RegisterDuel();           // "Lobby", "PVPRiddle", "PVPAFTERGAME"
void RegisterPartners();       // "Partners" and its offer card

// Hub operations whose screens the game has not built: their profiles only.
void RegisterUnbuiltScenes() {
    RegisterSceneProfile("AnswerRiddle", {.showsScore = true, .openedBy = &Buttons::AnswerRiddle});
    RegisterSceneProfile("HowTo", {.openedBy = &Buttons::HowTo});
}

void RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterBoot();
    RegisterAccounts();
    RegisterSaves();
    RegisterPlayRiddle();
    RegisterMain();
    RegisterLevelUp();
    RegisterNewRiddle();
    RegisterListOfRiddles();
    RegisterLeaderBoard();
    RegisterBanRiddle();
    RegisterAddRiddle();
    RegisterModerateRiddle();
    RegisterDuel();
    RegisterPartners();
    RegisterUnbuiltScenes();
}

}  // namespace scenes
