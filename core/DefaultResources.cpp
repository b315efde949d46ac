/*
 * Carries out the start-up in one pass and ends by loading the login scene. Stored settings are
 * copied into DataHelper's static fields, and work registered for GameEvent::Boot runs midway.
 * Problems with the advertisements or a missing object are logged and do not stop the sequence.
 */
#include "core/DefaultResources.h"

#include <exception>

#include "core/DataHelper.h"
#include "core/HubScreen.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Ads.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"

namespace Prefs = engine::Prefs;

void DefaultResources::Start() {
    DataHelper::ActivateAds = true;
    // An exception here must not leave Start, or the login scene would never load; the handlers
    // only take back the flag set above.
    try {
        engine::AdService::Initialize([] {});
    } catch (const std::exception& e) {
        DataHelper::ActivateAds = false;
        engine::LogWarning(std::string("advertisements are off: ") + e.what());
    } catch (...) {
        DataHelper::ActivateAds = false;
        engine::LogWarning("advertisements are off");
    }

    const std::string station = Prefs::GetString("RadioStationUrl", "");
    if (!station.empty() && curRadioPlayer) curRadioPlayer->StationUrl = station;

    DataHelper::NameCourutineStarted.clear();
    engine::Log("Mob OK!");

    // The registered work runs inside this call, before MusicOn, Currency and the languages below
    // are set, so it cannot rely on them.
    RaiseGameEvent(GameEvent::Boot);  // the lessons load their stored flags
    DataHelper::MusicOn = Prefs::GetString("Music", "yes");

    for (const char* name : {"ClickAudio", "RadioPlayer", "PlayerInfo"}) {
        if (engine::GameObject* obj = engine::Find(name))
            engine::DontDestroyOnLoad(obj);
        else
            engine::LogWarning(std::string("start-up: the object \"") + name + "\" is missing");
    }

    // The placeholder password comes from the settings, which are read after the static defaults.
    if (DataHelper::PlayerPassword.empty()) DataHelper::PlayerPassword = DataHelper::ConfiguredPlaceholderPassword();

    const bool russian = DataHelper::IsRussianFamily(engine::Application::SystemLanguage());
    DataHelper::Currency = russian ? "RUR" : "USD";
    DataHelper::SysLanguage = russian ? "Russian" : "English";

    DataHelper::CurLanguage = Prefs::GetString("CurLanguage", "");

    // Converts a filter stored as a word into the number now used: 0 for any language, 1 for
    // Russian, 2 for English. A stored "ENGLISH" writes 2; a word not listed leaves the number as
    // it is.
    const std::string oldFilter = Prefs::GetString("LanguageDropDownAnswer", "");
    if (oldFilter == "РУССКИЙ" || oldFilter == "RUSSIAN")
        Prefs::SetInt("LanguageDropDownAnswerInt", 1);
    else if (oldFilter == "ENGLISH" || oldFilter == "АНГЛИЙСКИЙ")
        Prefs::SetInt("LanguageDropDownAnswerInt", 2);
    else if (oldFilter == "ЛЮБОЙ" || oldFilter == "ANY")
        Prefs::SetInt("LanguageDropDownAnswerInt", 0);
    // Emptying the old key makes the conversion happen once; otherwise it would overwrite a later
    // choice at every start.
    Prefs::SetString("LanguageDropDownAnswer", "");

    if (DataHelper::CurLanguage.empty()) {
        // First start: the interface follows the system, and so does the search's language filter.
        DataHelper::CurLanguage = DataHelper::SysLanguage;
        // Coming after the conversion, this replaces its result when no interface language is
        // stored.
        Prefs::SetInt("LanguageDropDownAnswerInt", russian ? 1 : 2);
    }

    engine::LoadScene("LoginMain");
}
