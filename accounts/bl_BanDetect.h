#pragma once
// The ban list check of the login scene: downloads the server's ban list, checks the
// device's public IP against it, and the login name after the server accepted a login.
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class bl_BanDetect : public engine::Component {
public:
    struct BanUserInfo {
        std::string m_Name;
        std::string m_reason;
        std::string m_ip;
        std::string m_by = "None";
    };

    // ---- scene data
    std::string BanListURL;
    engine::Ref<engine::GameObject> BanUI;  // the ban screen, inactive until a match
    engine::Ref<engine::Text> BanInfoText;
    ENGINE_REQUIRED(BanUI, BanInfoText)
    bool LoadWhenCheck = false;  // a login waits for the device check
    double BanListTimeout = 15;  // seconds the download may take before it counts as failed

    // ---- state
    std::vector<BanUserInfo> BanList;
    bool ReceiveBanList = false;
    static bool isChecked;  // the device check has run in this run of the game
    static bool isBanned;   // the device's IP matched an entry

    void Start() override;

    engine::Routine GetBanList();
    engine::Routine CheckIsReady();
    void DetectIsBan();
    bool isBanAccount(const std::string& acc);
    void isBan(const std::string& n, const std::string& r, int _type);

    // The entries of a ban list text ("Emty" or lines of name|reason|ip|bannedBy).
    static std::vector<BanUserInfo> ParseBanList(const std::string& text);
};
