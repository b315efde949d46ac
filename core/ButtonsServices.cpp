// The hub's language and music switches, the bug report, the friendship request
// and the outside pages.
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/HubScreen.h"
#include "core/RadioPlayer.h"
#include "core/SceneProfile.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"

namespace {

// Cuts blanks from both ends and keeps those inside. For " 1\n" first and last are both 1, so
// substr(1, 1) gives "1".
std::string TrimBlanks(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const auto first = s.find_first_not_of(blanks);
    // An empty string or one of blanks alone has no first character to keep, and the result is
    // empty.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

}  // namespace

// ---------------------------------------------------------------- language

void Buttons::SwitchLanguage() {
    const bool russian = DataHelper::IsRussianFamily(DataHelper::CurLanguage);
    // A two-way switch: a Russian-family language becomes English, and anything else becomes
    // Russian.
    DataHelper::CurLanguage = russian ? "English" : "Russian";
    // Only the interface language is stored: the search's language filter
    // ("LanguageDropDownAnswerInt") is the player's own choice and stays as it was.
    engine::Prefs::SetString("CurLanguage", DataHelper::CurLanguage);
}

// Answers a choice in the language list. With a Russian interface, choosing "English" differs from
// the own label "Русский" and switches, while choosing "Русский" again changes nothing and reloads
// nothing.
void Buttons::LanguageChanged() {
    if (!LanguageDrop) return;
    const int v = LanguageDrop->value();
    const auto& opts = LanguageDrop->options;
    const std::string caption = v >= 0 && v < static_cast<int>(opts.size()) ? opts[v].text : std::string();
    const std::string ownLabel = DataHelper::IsRussianFamily(DataHelper::CurLanguage) ? "Русский" : "English";
    if (caption == ownLabel) return;
    SwitchLanguage();
    if (ReloadedInLanguage(false)) return;  // the login scene shows itself again
    LoadNewScene(DataHelper::CurrentScene, true);
}

// Asks the screens in order and stops at the first that reloads itself; the rest are not asked.
// The toggle value tells a screen which path it came by: true from LanguageChange, false from
// LanguageChanged.
bool Buttons::ReloadedInLanguage(bool toggle) {
    for (auto* s : HubScreens())
        if (s->ReloadInLanguage(toggle)) return true;
    return false;
}

void Buttons::LanguageChange() {
    // A copy, taken before the event and the screens run, so the reload below goes by the scene
    // that was current at the press.
    const std::string scene = DataHelper::CurrentScene;
    // The holds are asked before anything is changed. A single one that answers true leaves both
    // the language and the stored setting as they were.
    for (auto& holds : LanguageToggleHolds())
        if (holds()) return;  // the play screen's riddle request is under way
    SwitchLanguage();
    // Raised after the switch, so listeners already read the new language, and before any reload.
    RaiseGameEvent(GameEvent::LanguageToggled);
    if (ReloadedInLanguage(true)) {
        // the login scene shows itself again; the play screen asks for its riddle again
    } else {
        // A profile may name another scene to load in place of this one; an empty reloadAs means
        // the scene loads itself.
        const std::string& reloadAs = SceneProfileOf(scene).reloadAs;
        LoadNewScene(reloadAs.empty() ? scene : reloadAs, true);
    }
}

// ---------------------------------------------------------------- music

void Buttons::Music() {
    // Music counts as on unless "no" is stored, so on a first run, with nothing stored, the press
    // turns it off. The stored value, DataHelper::MusicOn and the two icons change together.
    if (engine::Prefs::GetString("Music", "yes") != "no") {
        DataHelper::MusicOn = "no";
        engine::Prefs::SetString("Music", "no");
        engine::SwitchOn(m_on, false);
        engine::SwitchOn(m_off, true);
        OffMusic();
    } else {
        DataHelper::MusicOn = "yes";
        engine::Prefs::SetString("Music", "yes");
        engine::SwitchOn(m_on, true);
        engine::SwitchOn(m_off, false);
        PlayMusic();
    }
}

void Buttons::PlayMusic() {
    // The wired object is preferred, and a search by name is the fallback.
    engine::GameObject* obj = RadioPlayer ? RadioPlayer.get() : engine::Find("RadioPlayer");
    if (!obj) return;
    // The leading colons are needed: inside this class the plain name RadioPlayer means the wired
    // member, not the component type.
    auto* radio = obj->GetComponent<::RadioPlayer>();
    if (!radio) return;
    radio->Play();
    DataHelper::CurrentMusicPlaying = radio->StationUrl;
}

void Buttons::OffMusic() {
    engine::GameObject* obj = RadioPlayer ? RadioPlayer.get() : engine::Find("RadioPlayer");
    if (!obj) return;
    // Cleared as soon as the object is found, even if it turns out to have no radio component.
    DataHelper::CurrentMusicPlaying.clear();
    if (auto* radio = obj->GetComponent<::RadioPlayer>()) radio->Stop();
}

// ---------------------------------------------------------------- bug report

void Buttons::OpenCloseBugPanel() {
    if (BugFixPanelSwitchedON) {
        CloseBugPanel();
        return;
    }
    FadeBugStop.Opened();
    engine::SwitchOn(BugFixPanel, true);
    BugFixPanelSwitchedON = true;
    // Flips the score panel between small and expanded; the closing path above returns before it
    // and does not flip it back.
    FullScoreClicked();
    // The captions are written at each opening, so they follow a language changed since the last
    // one.
    engine::Caption(BugMainText, DataHelper::LR("Сообщить разработчику об ошибке", "Report a bug to the developer"));
    const std::string hint =
        DataHelper::LR("Опишите пожалуйста проблему в этом поле", "Please describe the problem in this field");
    engine::Caption(BugPlaceHolder, hint);
    if (BugMessage) BugMessage->placeholder = hint;
    PlayClip(BugFixPanel, "BugFixPanelStart");
}

void Buttons::CloseBugPanel() {
    if (!BugFixPanelSwitchedON) return;
    BugFixPanelSwitchedON = false;
    PlayClip(BugFixPanel, "BugFixPanelEnd");
    FadeBugStop.SwitchOffLater(*this, {BugFixPanel}, 1);
}

void Buttons::BugReport() {
    // A missing input field is treated like an empty one: the player gets the message and nothing
    // is sent.
    const std::string text = BugMessage ? BugMessage->text() : std::string();
    if (text.empty()) {
        MakeAndCloseMessage(5, "Описание ошибки не заполнено!", "Error description is empty!");
        return;
    }
    StartRoutine(BugReportRequest(text), "BugReport");
    // The routine has its own copy of the text, so the field can be emptied while the request is
    // under way. BugMessage cannot be null here, because the text would then have been empty.
    BugMessage->SetText("");
}

engine::Routine Buttons::BugReportRequest(std::string text) {
    engine::web::Fields fields{{"playerid", std::to_string(DataHelper::PlayerID)}, {"bugmessage", text}};
    auto reply = co_await engine::web::Post(PHP_BugReport, std::move(fields));
    if (reply.isError) {
        // A failed request is only logged: the player sees no message and the panel stays open.
        engine::LogWarning("bug report: " + reply.error);
        co_return;
    }
    engine::Log("bug report: " + reply.text);
    // The reply is trimmed first, so "1" followed by a line break still counts as success. Any
    // other reply leaves the panel open.
    if (TrimBlanks(reply.text) == "1") {
        MakeAndCloseMessage(2, "Спасибо за вашу помощь!", "Thanks for your help!");
        CloseBugPanel();
    }
}

// ---------------------------------------------------------------- friendship request

void Buttons::SendFriendshipRequest(int player2, int sendrequest) {
    // One request at a time: calls made before the reply arrives are dropped, not queued. The flag
    // is set before the routine starts and cleared once the reply is in.
    if (RequestSending) return;
    RequestSending = true;
    StartRoutine(FriendshipRequest(player2, sendrequest), "FriendshipRequest");
}

engine::Routine Buttons::FriendshipRequest(int player2, int sendrequest) {
    const std::string me = std::to_string(DataHelper::PlayerID);
    engine::web::Fields fields{{"player1", me},
                               {"player2", std::to_string(player2)},
                               {"hash", DataHelper::RequestHash(me + DataHelper::SecretKey)},
                               {"sendrequest", std::to_string(sendrequest)}};
    auto reply = co_await engine::web::Post(PHP_NewFriend, std::move(fields));
    // Reset before the outcome is examined, so a network error or an unknown reply leaves it
    // false.
    DataHelper::RiddlerISFRIEND = false;
    RequestSending = false;  // after every outcome
    if (reply.isError) {
        engine::LogWarning("friendship request: " + reply.error);
        MakeAndCloseMessage(2, "Возникла ошибка при отправке запроса!\n Возможно вы не в сети!",
                            "An error occurred while sending the request!\n Maybe you're not online!");
        co_return;
    }
    const std::string& r = reply.text;
    if (r == "SENDED") {
        // A sendrequest of 1 reports to the player. Any other value shows no message for this
        // reply and just records the friendship in RiddlerISFRIEND.
        if (sendrequest == 1)
            MakeAndCloseMessage(2, "Запрос дружбы успешно отправлен!", "A friendship request has been successfully sent!");
        else
            DataHelper::RiddlerISFRIEND = true;
    } else if (r == "NOT FOUNDED") {
        MakeAndCloseMessage(2,
                            "К сожалению мы не нашли игрока с таким Логином! Проверьте пожалуйста правильность "
                            "заполнения!",
                            "Unfortunately, we haven't found a player with such a Login! Please check the correctness "
                            "of filling in!");
    } else if (r == "ALREADY FRIEND") {
        // Same split as for a sent request: with sendrequest 0 this reply sets RiddlerISFRIEND to
        // true silently, and with 1 it shows a message and leaves the flag false.
        if (sendrequest == 1)
            MakeAndCloseMessage(2, "Игрок уже является вашим другом!", "The player is already your friend!");
        else
            DataHelper::RiddlerISFRIEND = true;
    } else if (r == "ALREADY SENDED") {
        MakeAndCloseMessage(2, "Вы уже отправляли запрос этому игроку!", "You've already sent a request to this player!");
    }
}

// ---------------------------------------------------------------- outside pages and sprites

void Buttons::RateApp() {
    FullScoreClicked();
    if (!RateAppUrl.empty()) engine::Application::OpenURL(RateAppUrl);
    // Raised on the press itself, even when RateAppUrl is empty and no page was opened.
    RaiseGameEvent(GameEvent::AppRated);
}

void Buttons::PrivacyPolicy() {
    PlayClick();
    if (!PrivacyPolicyUrl.empty()) engine::Application::OpenURL(PrivacyPolicyUrl);
}

void Buttons::SocialNetwork() {
    PlayClick();
    if (!SocialNetworkUrl.empty()) engine::Application::OpenURL(SocialNetworkUrl);
}

// Only joins the two strings, so "icon" and "7" give "icon7"; no sprite is looked up here.
std::string Buttons::GetSpriteFromAtlas(const std::string& Prefix, const std::string& SpriteID) const {
    return Prefix + SpriteID;
}
