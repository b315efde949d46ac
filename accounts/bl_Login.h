#pragma once
// The login component of the login scene "LoginMain". At scene start it resets the
// player state and logs in by itself with the stored account, opens the login or
// registration page, or registers a silent guest account at the first start. It
// owns the login request, the reading of the login reply, "Remember me", the input
// limits, the 35-second watchdog and the IP update after a login.
#include <string>

#include "core/HubScreen.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

namespace engine::text {
class ReplyFields;
}

class Buttons;
class bl_LoginManager;

class bl_Login : public engine::Component {
public:
    // ---- scene data
    std::string LoginPHP_URL;     // the login request
    std::string SaveInfoPHP_Url;  // the IP update
    std::string SecretKey;        // the shared request key ([keys] request_key)
    std::string UpdatePageUrl;    // the game's page in the app store, opened by the update message
    engine::Ref<engine::InputField> m_UserInput;
    engine::Ref<engine::InputField> m_PassInput;
    engine::Ref<engine::GameObject> RememberMeMark;  // the tick of "Remember me"
    engine::Ref<engine::GameObject> BanImage;        // the ban picture
    engine::Ref<engine::GameObject> canvas;          // the scene's "Canvas" (hub)
    ENGINE_REQUIRED(m_UserInput, m_PassInput, RememberMeMark, BanImage, canvas)
    int MaxNameLenght = 23;
    int MaxPassLenght = 23;
    bool UpdateIP = true;  // run the IP check after a login

    // ---- state
    std::string m_User;
    std::string m_Password;
    bool RememberMe = false;
    bool KeepMe = false;  // RememberMe as copied at the last fixed step
    bool isLogin = false;
    bool tryToLogin = false;  // started without the login button (automatic, after a registration)
    bool GuestRegistrationRejected = false;
    float lastInterval = 0;  // real time at which the login started; 0 = none
    bool TimeExpired = false;
    std::string DbIP;  // the IP the server holds for the account

    static bool LoginAccepted;  // the login was accepted; blocks further logins
    static bool isRegister;     // a guest registration is running; blocks logins
    static inline bool& LongStart = HubShown::SlowStart;  // the loading indicator signalled a slow start

    // Seconds a login request may stay unanswered before it counts as failed
    // (the watchdog reports at 35 s; a late reply until then may still log in).
    static constexpr double kLoginTimeout = 60;
    static constexpr double kWatchdogSeconds = 35;

    void Start() override;
    void FixedUpdate() override;

    void Login();
    void LoginByID();
    void LoginOffline();
    void ToggleRememberMe();
    void CheckIP();

    static std::string RichColor(const std::string& text, const std::string& color);

    // The reading of a login reply text that arrived without a transport error.
    // Throws engine::text::ReplyError where a field is missing or not a number;
    // what was applied before stays applied.
    // (Taken by reference: the caller keeps the text alive while it awaits.)
    engine::Routine ReadLoginReply(const std::string& replyText);

    // The texts of the connection message, Russian and English.
    static const char* const kConnectionRu;
    static const char* const kConnectionEn;

private:
    engine::Routine LoginRequest(int loginID);
    engine::Routine IpUpdate();
    void ShowConnectionMessage();
    void ShowLoginPage();
    void EndAttempt();
    // The steps of ReadLoginReply.
    void RefuseLoginReply(bool banned);
    void ReadSettingRows(const engine::text::ReplyFields& f, long long& pos);
    static void ApplySetting(const std::string& key, const engine::text::ReplyFields& f, long long pos, int n);
    void FinishLogin(const std::string& name);
    Buttons* Hub() const;
    // The duel's wait for an opponent before a bot duel, and its random extra.
    static void SetDuelWait(int seconds, bool random);
    std::string sentPassword_;  // the password the pending request carries
    engine::Ref<bl_LoginManager> manager_;
    engine::Ref<Buttons> hub_;
    engine::RoutineHandle attempt_;
};
