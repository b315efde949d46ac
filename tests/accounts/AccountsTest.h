#pragma once
// The login scene against the fake game server: a fresh engine and game state per
// test, a server that answers the scene's start-up requests, and a login reply
// builder whose blocks can be filled and cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/bl_BanDetect.h"
#include "accounts/bl_LoadingEffect.h"
#include "accounts/bl_Login.h"
#include "accounts/bl_LoginManager.h"
#include "accounts/bl_Register.h"
#include "core/GameStatics.h"
#include "core/AdsTest.h"
#include "core/AvatarHandle.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/store/SecretStore.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "engine/web/Web.h"
#include "core/AchievementData.h"
#include "play/LevelUp.h"
#include "scenes/GameScenes.h"
#include "tests/support/Harness.h"
#include "tutorials/Learning.h"

namespace vtest {

inline constexpr const char* kDeviceIp = "203.0.113.7";

// A login reply; every block can be filled, and Fields() gives the elements.
struct LoginReply {
    std::string head = "Login Done";
    int id = 41;
    std::string name = "Anna";
    int role = 1;
    int score = 250;
    int level = 3;
    int perkLevels[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int levelPoints = 7;
    std::string ip = kDeviceIp;
    int guest = 0;
    int avatar = 5;
    int purchased = 2;
    int rated = 1;
    int invited = 0;
    int tournament = 1;
    std::vector<std::vector<std::string>> perks;         // 6 fields each
    std::vector<std::vector<std::string>> settings;      // 4 fields each
    std::vector<std::vector<std::string>> stations;      // 4 fields each
    std::vector<std::vector<std::string>> unused;        // 5 fields each
    std::vector<std::vector<std::string>> achievements;  // 3 fields each

    std::vector<std::string> Fields() const {
        std::vector<std::string> f = {
            head, std::to_string(id), name, std::to_string(role), std::to_string(score), std::to_string(level)};
        for (int v : perkLevels) f.push_back(std::to_string(v));
        for (int v : {levelPoints}) f.push_back(std::to_string(v));
        f.push_back(ip);
        for (int v : {guest, avatar, 0, purchased, rated, invited, 0, tournament}) f.push_back(std::to_string(v));
        for (const auto* block : {&perks, &settings, &stations, &unused, &achievements}) {
            f.push_back(std::to_string(block->size()));
            for (const auto& row : *block) f.insert(f.end(), row.begin(), row.end());
        }
        return f;
    }
    std::string Text() const { return engine::text::Join(Fields(), "|"); }
};

// A reply with one row in every block.
inline LoginReply FullReply() {
    LoginReply r;
    r.perks = {{"TimeToAnswer", "30.5", "2,5", "9.5", "4", "150"}};
    r.settings = {
        {"LevelCAP", "40", "", ""}, {"CurrentVersion", "73", "", ""}, {"TopicList", "0", "Загадки;Шутки", ""}};
    r.stations = {{"7", "Радио Мир", "http://radio.test/mir", "Pop"}};
    r.unused = {{"a", "b", "c", "d", "e"}};
    r.achievements = {{"Riddler", "3", "1"}};
    return r;
}

class AccountsTest : public GameTest {
protected:
    AccountsTest() {
        ResetState();
        scenes::RegisterAll();
        // The menus are built elsewhere; when they are not there yet, empty scenes stand in.
        for (const char* name : {"Main", "MainOffline"})
            if (!engine::Scenes::Has(name)) engine::Scenes::Register(name, [] {});
        server().Reply("/Utils/GetIP.php", kDeviceIp);
        server().Reply("/ban_list.php", "Emty");
        server().Reply("/save_info.php", "successip");
        config().Set("links", "store_page", "https://store.test/vardelo");
        config().Set("keys", "request_key", "rk-test");
        config().Set("keys", "registration_key", "reg-test");
        config().Set("keys", "recovery_value", "sec-test");
    }
    ~AccountsTest() override { ResetState(); }

    static void ResetState() { game::ResetStatics(); }

    // The login scene as the boot leaves it.
    void OpenLogin() {
        DataHelper::CurLanguage = "English";
        DataHelper::Currency = "USD";
        LoadScene("LoginMain");
    }
    // A stored account that logs in by itself.
    void StoredAccount(int id, const std::string& name = "", const std::string& password = "") {
        engine::Prefs::SetInt("GuestID", id);
        if (!name.empty()) engine::Prefs::SetString("UserName", name);
        if (!password.empty()) engine::Secrets::Set("UserPassword", password);
    }

    bl_Login* login() { return engine::FindObjectOfType<bl_Login>(); }
    bl_LoginManager* manager() { return engine::FindObjectOfType<bl_LoginManager>(); }
    Buttons* hub() { return engine::FindObjectOfType<Buttons>(); }
    bool Shown(const std::string& name) {
        engine::GameObject* o = engine::Find(name);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* o = engine::Find(path);
        if (!o) return "<missing " + path + ">";
        auto* t = o->GetComponent<engine::Text>();
        return t ? t->text : "<no text>";
    }
    std::string Message() {
        Buttons* h = hub();
        return h && h->ErrorDescrSwitchedON && h->ErrorMessageText ? h->ErrorMessageText->text : std::string();
    }
    std::string Tip() { return manager() && manager()->Description ? manager()->Description->text : ""; }
    static std::string Field(const engine::web::Request& r, const std::string& name) {
        return FakeServer::Field(r, name).value_or("<none>");
    }
    bool LogHas(const std::string& fragment) { return log().Contains(fragment); }
    // Runs until the scene changed to `name` (or the time ran out).
    bool ReachScene(const std::string& name, double limit = 10) {
        return AdvanceUntil([&] { return eng().sceneName() == name; }, limit);
    }
};

}  // namespace vtest
