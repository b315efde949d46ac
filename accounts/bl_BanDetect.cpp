/*
 * Downloads the ban list once at start and then compares the device's public address with it.
 * Start leads to GetBanList, which hands over to CheckIsReady, and that calls DetectIsBan once
 * both the list and the address look-up are finished. bl_Login reads the two static flags; if it
 * arrives before the check is done it sets LoadWhenCheck, and DetectIsBan then completes the login
 * in its place. Account names are checked separately through isBanAccount.
 */
#include "accounts/bl_BanDetect.h"

#include "accounts/AwaitReply.h"
#include "accounts/bl_Login.h"
#include "accounts/bl_LoginManager.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"
#include "engine/web/Web.h"

namespace txt = engine::text;

bool bl_BanDetect::isChecked = false;
bool bl_BanDetect::isBanned = false;

std::vector<bl_BanDetect::BanUserInfo> bl_BanDetect::ParseBanList(const std::string& text) {
    std::vector<BanUserInfo> out;
    if (text == "Emty") return out;
    for (std::string line : txt::Split(text, "\n")) {
        // Lists with Windows line ends would otherwise leave a '\r' on the last field of each
        // line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> parts = txt::Split(line, "|");
        // A short line keeps what it names; the missing fields stay empty.
        BanUserInfo info;
        info.m_Name = parts[0];
        if (parts.size() > 1) info.m_reason = parts[1];
        if (parts.size() > 2) info.m_ip = parts[2];
        // Without a fourth field m_by keeps its default: "Bob|spam" gives the name Bob, the reason
        // spam, an empty address and "None".
        if (parts.size() > 3) info.m_by = parts[3];
        out.push_back(std::move(info));
    }
    return out;
}

void bl_BanDetect::Start() { StartRoutine(GetBanList(), "GetBanList"); }

engine::Routine bl_BanDetect::GetBanList() {
    engine::web::Reply reply;
    const engine::web::Pending request = engine::web::Get(BanListURL);
    co_await accounts::AwaitReply(request, BanListTimeout, reply);
    if (reply.isError) {
        engine::Log("There was an error getting the ban list: " + reply.error);
    } else if (reply.text == "Emty") {
        engine::Log("Ban List is Emty");
    } else {
        for (auto& entry : ParseBanList(reply.text)) BanList.push_back(std::move(entry));
    }
    co_await engine::Seconds(0.2);
    // Means that the download has ended, not that it succeeded: it is set after an error too, or
    // CheckIsReady would wait for ever and a login held by LoadWhenCheck with it.
    ReceiveBanList = true;
    StartRoutine(CheckIsReady(), "CheckIsReady");
}

engine::Routine bl_BanDetect::CheckIsReady() {
    // The device check also waits for the public-IP look-up: against an unknown
    // address it could only compare empty texts.
    for (;;) {
        co_await engine::Seconds(0.2);
        if (ReceiveBanList && bl_LoginManager::IpLookupDone) break;
    }
    DetectIsBan();
}

void bl_BanDetect::DetectIsBan() {
    const std::string& ip = DataHelper::PublicIP;
    // An unknown address matches no entry, and an entry without an address matches no device.
    if (!ip.empty())
        for (const auto& entry : BanList)
            if (entry.m_ip == ip) {
                isBanned = true;
                isBan(entry.m_Name, entry.m_reason, 0);
            }
    isChecked = true;
    // Cleared before the hand-over, so that a waiting login is completed once.
    if (LoadWhenCheck && !isBanned) {
        LoadWhenCheck = false;
        bl_Login::LoginAccepted = true;
        if (auto* manager = gameObject()->GetComponent<bl_LoginManager>()) manager->LoginAccepted(false);
    }
}

// Not a plain query: a match also opens the ban screen through isBan.
bool bl_BanDetect::isBanAccount(const std::string& acc) {
    bool banned = false;
    if (acc.empty()) return false;  // a guest without a name is not on anyone's entry
    for (const auto& entry : BanList)
        if (entry.m_Name == acc) {
            isBan(entry.m_Name, entry.m_reason, 1);
            banned = true;
        }
    return banned;
}

// _type 1 words the message for an account; any other value words it for the address and leaves n
// unused.
void bl_BanDetect::isBan(const std::string& n, const std::string& r, int _type) {
    const std::string tail =
        "</color> if you think this is a misunderstanding, contact the admin or some moderator of the game.";
    const std::string text = _type == 1 ? "Account " + n + " has been banned due to <color=#F5A822>" + r + tail
                                        : "This IP has been banned due to <color=#F5A822>" + r + tail;
    if (BanInfoText) BanInfoText->text = text;
    if (BanUI) BanUI->SetActive(true);
    // Nothing is loading for a banned player: the indicator stops over the ban screen.
    if (engine::GameObject* canvas = engine::Find("Canvas"))
        if (auto* hub = canvas->GetComponent<Buttons>()) hub->StopGearAnimation();
}

namespace {
// Clears the static flags, which outlive the component, whenever the registered resets are run.
const bool kStaticsReset = game::AddStaticsReset([] {
    bl_BanDetect::isChecked = bl_BanDetect::isBanned = false;
});
}  // namespace
