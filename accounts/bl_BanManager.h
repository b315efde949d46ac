#pragma once
// The moderators' ban panel: looks up a player or a ban record, and bans a looked-up
// player by IP address with a reason.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class bl_BanManager : public engine::Component {
public:
    // ---- scene data
    std::string RequestURL;  // the look-up
    std::string BanURL;      // the ban
    std::string SecretKey;   // signs the ban request ([bans] default_secret_key)
    engine::Ref<engine::Text> UserInfoText;
    engine::Ref<engine::GameObject> BanButton;
    ENGINE_REQUIRED(UserInfoText, BanButton)

    // ---- the last look-up
    std::string m_UserName, m_Ip, m_Reason, m_BanBy;
    bool isRequestUser = false;
    bool RequestBan = false;

    void Start() override;

    void SearchUser(engine::InputField* i);
    void RequestUser(engine::InputField* i);
    void BanPlayer(engine::InputField* i);
    engine::Routine Request(std::string user, int type);
    engine::Routine Ban(std::string n, std::string reason, std::string ip);

private:
    void StartLookup(engine::InputField* i, int type);
};
