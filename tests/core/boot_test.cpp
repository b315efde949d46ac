/*
 * Runs the start-up scene and checks what it leaves behind once the login scene is up: language,
 * currency, search filter, music, radio station, ads and the objects kept across scene loads.
 * Stored preferences, configuration and service scripts are set before Boot(), because the
 * start-up reads them while it runs. Two further tests use a small screen of their own, one for
 * the language holder LS and one for DataHelper::ChangeLanguage, both of which go back to the main
 * menu after a delay.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/DontDestroy.h"
#include "core/LS.h"
#include "core/RadioPlayer.h"
#include "core/bl_SaveInfo.h"
#include "engine/services/Ads.h"
#include "engine/store/Prefs.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "tests/core/CoreTest.h"

namespace {

using vtest::CoreTest;
namespace Prefs = engine::Prefs;

// Registers the real scenes but loads none, leaving each test free to prepare its preferences and
// services first.
class BootTest : public CoreTest {
protected:
    BootTest() { scenes::RegisterAll(); }

    // A tenth of a second is enough for the start-up to finish and hand over to LoginMain.
    void Boot() {
        LoadScene(scenes::kBootScene);
        Advance(0.1);
    }
};

// The stored choice decides the game's language, while currency and SysLanguage follow the device:
// stored English on a Russian system gives English with RUR. With no stored choice the device
// decides the language too, and Ukrainian and Belarusian count as Russian.
TEST_F(BootTest, TheLanguageIsSettledAndTheLoginSceneLoads) {
    struct Case {
        const char* name;
        std::string system;
        std::optional<std::string> storedLanguage;
        // The old filter was stored as a word and is turned into a number: 0 for any language, 1
        // for Russian, 2 for English. It counts only beside a stored language; without one, an old
        // "ANY" on a German system still gives 2.
        std::optional<std::string> oldFilter;
        std::string language, currency, sysLanguage;
        std::optional<int> filter;  // "LanguageDropDownAnswerInt" afterwards; nullopt: not stored
    };
    const Case cases[] = {
        {"Ukrainian first start", "Ukrainian", {}, {}, "Russian", "RUR", "Russian", 1},
        {"Belarusian first start", "Belarusian", {}, {}, "Russian", "RUR", "Russian", 1},
        {"German first start", "German", {}, {}, "English", "USD", "English", 2},
        {"stored English and the old Russian filter", "Russian", "English", "РУССКИЙ", "English", "RUR", "Russian", 1},
        {"stored Russian and the old English filter", "English", "Russian", "АНГЛИЙСКИЙ", "Russian", "USD", "English",
         2},
        {"stored choice and the old any-language filter", "Russian", "Russian", "ЛЮБОЙ", "Russian", "RUR", "Russian",
         0},
        {"stored choice and an unknown old filter", "Russian", "English", "КИТАЙСКИЙ", "English", "RUR", "Russian",
         std::nullopt},
        {"old ANY without a stored choice, German", "German", {}, "ANY", "English", "USD", "English", 2},
        {"old ANY without a stored choice, Russian", "Russian", {}, "ANY", "Russian", "RUR", "Russian", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases boot one after another in one process, so both the statics and the stored
        // preferences must be cleared, or one case's language would leak into the next.
        vtest::ResetGameState();
        Prefs::DeleteAll();
        services().systemLanguage = c.system;
        if (c.storedLanguage) Prefs::SetString("CurLanguage", *c.storedLanguage);
        if (c.oldFilter) Prefs::SetString("LanguageDropDownAnswer", *c.oldFilter);

        Boot();
        EXPECT_EQ(eng().sceneName(), "LoginMain");
        EXPECT_EQ(DataHelper::CurLanguage, c.language);
        EXPECT_EQ(DataHelper::Currency, c.currency);
        EXPECT_EQ(DataHelper::SysLanguage, c.sysLanguage);
        if (c.filter)
            EXPECT_EQ(Prefs::GetInt("LanguageDropDownAnswerInt", -1), *c.filter);
        else
            EXPECT_FALSE(Prefs::HasKey("LanguageDropDownAnswerInt"));
        // The default "unset" tells an absent key from an empty one: the start-up writes an empty
        // string here even when no old filter was stored.
        EXPECT_EQ(Prefs::GetString("LanguageDropDownAnswer", "unset"), "");
        // The choice itself is not stored by the start-up.
        EXPECT_EQ(Prefs::GetString("CurLanguage"), c.storedLanguage.value_or(""));
    }
}

TEST_F(BootTest, TheRunLongObjectsSurviveAndTheSettingsAreRestored) {
    config().Set("radio", "station", "http://radio.test/default");
    config().Set("keys", "placeholder_password", "qwer");
    Prefs::SetString("Music", "no");
    Prefs::SetString("RadioStationUrl", "http://radio.test/jazz");
    Prefs::SetInt("Learning_Main_Common", 1);
    // A name left over from an earlier run, which the start-up has to clear.
    DataHelper::NameCourutineStarted = "score";

    Boot();
    ASSERT_EQ(eng().sceneName(), "LoginMain");
    for (const char* name : {"ClickAudio", "RadioPlayer", "PlayerInfo"}) EXPECT_NE(engine::Find(name), nullptr) << name;
    EXPECT_EQ(engine::Find("DefaultResources"), nullptr);
    ASSERT_NE(engine::Find("PlayerInfo")->GetComponent<bl_SaveInfo>(), nullptr);
    EXPECT_EQ(engine::Find("RadioPlayer")->GetComponent<RadioPlayer>()->StationUrl, "http://radio.test/jazz");
    EXPECT_EQ(DataHelper::MusicOn, "no");
    EXPECT_EQ(DataHelper::NameCourutineStarted, "");
    EXPECT_EQ(DataHelper::PlayerPassword, "qwer");
    EXPECT_TRUE(DataHelper::ActivateAds);
    EXPECT_TRUE(Learning::LearningON);
    EXPECT_TRUE(Learning::Learning_Main_Common);
    EXPECT_TRUE(log().Contains("Mob OK!"));

    // A later scene load keeps them too.
    LoadScene("LoginMain");
    for (const char* name : {"ClickAudio", "RadioPlayer", "PlayerInfo"}) EXPECT_NE(engine::Find(name), nullptr) << name;
}

// A failed ad start is no reason to stop: the login scene still loads, ads are switched off and no
// error is logged. With nothing stored, music defaults to "yes" and the radio keeps the configured
// station.
TEST_F(BootTest, NoStoredStationKeepsTheConfiguredOneAndFailingAdsOnlyTurnAdsOff) {
    config().Set("radio", "station", "http://radio.test/default");
    engine::AdService::script().initializeError = "no ad network";

    Boot();
    EXPECT_EQ(eng().sceneName(), "LoginMain");
    EXPECT_FALSE(DataHelper::ActivateAds);
    EXPECT_EQ(DataHelper::MusicOn, "yes");
    EXPECT_EQ(engine::Find("RadioPlayer")->GetComponent<RadioPlayer>()->StationUrl, "http://radio.test/default");
    EXPECT_FALSE(log().ContainsError());
}

// A screen with the hub's canvas and an object that keeps itself across loads.
void BuildKeepScreen() {
    scenes::BuildCanvas(scenes::CanvasOptions{});
    engine::NewObject("Keeper")->AddComponent<DontDestroy>();
    engine::NewObject("Passer");
}

TEST_F(BootTest, KeptObjectsAndTheLanguageHolderOutliveSceneLoads) {
    engine::Scenes::Register("KeepTestScreen", BuildKeepScreen);
    services().systemLanguage = "Ukrainian";
    LoadScene("KeepTestScreen");
    DataHelper::CurrentScene = "KeepTestScreen";

    // No holder yet: asking for it makes one, with the raw system language and, without a
    // stored choice, that language as its own.
    ASSERT_EQ(engine::Find("LSManager"), nullptr);
    LS* ls = LS::Instance();
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(ls->gameObject()->name, "LSManager");
    EXPECT_EQ(ls->SysLanguage, "Ukrainian");
    EXPECT_EQ(ls->CurLanguage, "Ukrainian");
    // A second call returns the same holder rather than making another.
    EXPECT_EQ(LS::Instance(), ls);

    // Its language change goes back to the main menu and leaves the game's language alone.
    DataHelper::CurLanguage = "Russian";
    ls->ChangeLanguage("English");
    EXPECT_EQ(ls->CurLanguage, "English");
    EXPECT_EQ(DataHelper::CurLanguage, "Russian");
    EXPECT_EQ(DataHelper::CurrentScene, "Main");
    // CurrentScene changes at once but the load itself is delayed, so the engine's own scene name
    // is checked after the wait.
    Advance(1.5);
    ASSERT_EQ(eng().sceneName(), "Main");
    EXPECT_NE(engine::Find("Keeper"), nullptr);
    // Passer has no DontDestroy and goes with its scene, which shows that Keeper stays because of
    // the component.
    EXPECT_EQ(engine::Find("Passer"), nullptr);
    EXPECT_EQ(LS::Instance(), ls);

    // A stored choice wins over the system language for a new holder.
    engine::Destroy(engine::Find("LSManager"));
    // The frame lets the destroy take effect, so that the next Instance() call builds a new
    // holder.
    Frame();
    Prefs::SetString("CurLanguage", "English");
    EXPECT_EQ(LS::Instance()->CurLanguage, "English");
}

TEST_F(BootTest, TheStoresOwnLanguageChangeRelaunchesOnlyOnAChange) {
    engine::Scenes::Register("KeepTestScreen", BuildKeepScreen);
    LoadScene("KeepTestScreen");
    DataHelper::CurrentScene = "KeepTestScreen";

    DataHelper::CurLanguage = "English";
    // Asking for the language already in use must not start a scene change.
    DataHelper::ChangeLanguage("English");
    EXPECT_EQ(DataHelper::CurrentScene, "KeepTestScreen");

    DataHelper::ChangeLanguage("Russian");
    EXPECT_EQ(DataHelper::CurLanguage, "Russian");
    EXPECT_EQ(DataHelper::CurrentScene, "Main");
    Advance(1.5);
    EXPECT_EQ(eng().sceneName(), "Main");
    EXPECT_EQ(Prefs::GetString("CurLanguage", "unset"), "unset");  // the choice is not stored here
}

}  // namespace
