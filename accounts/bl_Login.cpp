#include "accounts/bl_Login.h"
#include "core/GameStatics.h"

#include <algorithm>
#include <cstdint>

#include "accounts/AwaitReply.h"
#include "accounts/bl_BanDetect.h"
#include "accounts/bl_LoadingEffect.h"
#include "accounts/bl_LoginManager.h"
#include "accounts/bl_Register.h"
#include "core/AdsTest.h"
#include "core/AvatarHandle.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/bl_SaveInfo.h"
#include "duel/MultiplayerSession.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/store/SecretStore.h"
#include "engine/text/Text.h"
#include "engine/web/Web.h"
#include "play/AchievementData.h"
#include "play/LevelUp.h"

namespace txt = engine::text;
namespace Prefs = engine::Prefs;
using accounts::ReadDecimal;
using accounts::ReadInt;
using accounts::ReadStr;

bool bl_Login::LoginAccepted = false;
bool bl_Login::isRegister = false;

const char* const bl_Login::kConnectionRu =
    "Возникла ошибка при подключении.\nВозможно в данный момент на сервере производятся технические "
    "работы.\nПожалуйста попробуйте зайти попозже!\n\nА пока можете воспользоваться оффлайн режимом, он доступен "
    "всегда!";
const char* const bl_Login::kConnectionEn =
    "An error occurred while connecting.\nPerhaps at the moment the server is doing technical work.\nPlease try to "
    "log in later!\n\nIn the meantime, you can use the offline mode, it is always available!";

namespace {

constexpr const char* kPasswordKey = "UserPassword";
// The network-search text of the loading indicator (its "c" is the Latin letter).
constexpr const char* kNetworkSearch = "Идёт поиск cети...";

void Status(const std::string& text, bool spinner, float hide) {
    if (bl_LoginManager::LoadingCache) bl_LoginManager::LoadingCache->ChangeText(text, spinner, hide);
}

// The remembered password, from the protected store. An older clear copy in the
// settings store is moved there and deleted.
std::string RememberedPassword() {
    if (Prefs::HasKey(kPasswordKey)) {
        const std::string old = Prefs::GetString(kPasswordKey, "");
        Prefs::DeleteKey(kPasswordKey);
        if (!old.empty()) engine::Secrets::Set(kPasswordKey, old);
    }
    return engine::Secrets::Get(kPasswordKey).value_or("");
}

void RememberPassword(bool keep, const std::string& password) {
    if (keep && !password.empty())
        engine::Secrets::Set(kPasswordKey, password);
    else
        engine::Secrets::Remove(kPasswordKey);
}

// A block's row count: a whole number that is not negative.
int ReadCount(const txt::ReplyFields& f, long long index) {
    const int n = ReadInt(f, index);
    if (n < 0) throw txt::ReplyError("reply field " + std::to_string(index) + " is a negative count");
    return n;
}

}  // namespace

std::string bl_Login::RichColor(const std::string& text, const std::string& color) {
    return "<color=" + color + ">" + text + "</color>";
}

Buttons* bl_Login::Hub() const { return hub_.get(); }

// ---------------------------------------------------------------- scene start

void bl_Login::Start() {
    manager_ = gameObject()->GetComponent<bl_LoginManager>();
    if (canvas) hub_ = canvas->GetComponent<Buttons>();
    if (BanImage) BanImage->SetActive(false);

    LongStart = false;
    DataHelper::CurrentVersion = 73;
    DataHelper::CurrentVersionOffline = 2;
    DataHelper::CurrentVersionOfflineENG = 2;
    DataHelper::CurrentScene = "LoginMain";

    DataHelper::ResetAllStats(true);
    DataHelper::SecretKey = SecretKey;

    lastInterval = 0;
    TimeExpired = false;
    LoginAccepted = false;
    isRegister = false;
    tryToLogin = false;
    GuestRegistrationRejected = false;

    DataHelper::PlayerID = Prefs::GetInt("GuestID", 0);
    const bool pageShown = manager_ && manager_->LoginSceneShowed;

    if (m_UserInput) m_UserInput->characterLimit = MaxNameLenght;
    if (m_PassInput) m_PassInput->characterLimit = MaxPassLenght;

    if (DataHelper::PlayerID != 0) {
        if (DataHelper::AutoLogin) {
            tryToLogin = true;
            if (!pageShown && Hub()) Hub()->StartGearAnimation(kNetworkSearch, 1);
        }
        const std::string storedName = Prefs::GetString("UserName", "");
        if (!storedName.empty()) {
            RememberMe = true;
            if (m_UserInput) m_UserInput->SetText(storedName);
            m_User = storedName;
            const std::string storedPassword = RememberedPassword();
            if (!storedPassword.empty()) {
                if (m_PassInput) m_PassInput->SetText(storedPassword);
                m_Password = storedPassword;
            }
        } else {
            RememberMe = false;
        }
        if (RememberMeMark) RememberMeMark->SetActive(RememberMe);

        if (tryToLogin)
            Login();
        else if (DataHelper::GuestRegistration && manager_)
            manager_->ShowRegister();
        else if (manager_)
            manager_->StartLoginScene();
    } else {
        if (!pageShown && Hub()) Hub()->StartGearAnimation(kNetworkSearch, 1);
        DataHelper::FirstEntrance = true;
        if (auto* reg = gameObject()->GetComponent<bl_Register>()) reg->RegisterGuest();
    }
}

// ---------------------------------------------------------------- fixed step

void bl_Login::FixedUpdate() {
    KeepMe = RememberMe;
    // The limit here is 23 characters, whatever the inputs' own limits.
    if (m_UserInput) {
        if (txt::Length(m_UserInput->text()) > 23) m_UserInput->SetText(txt::Substring(m_UserInput->text(), 0, 23));
        m_User = m_UserInput->text();
    }
    if (m_PassInput) {
        if (txt::Length(m_PassInput->text()) > 23) m_PassInput->SetText(txt::Substring(m_PassInput->text(), 0, 23));
        m_Password = m_PassInput->text();
    }
    if (isLogin && lastInterval != 0 && !TimeExpired &&
        engine::Time::realtimeSinceStartup() - lastInterval > kWatchdogSeconds) {
        TimeExpired = true;
        if (Hub())
            Hub()->ShowError(DataHelper::LR("Не удаётся войти в учётную запись! Возможно, вы не в сети.",
                                            "Can not log in to the account! Maybe you are not online."),
                             false);
        ShowLoginPage();
        // An attempt whose reading already stopped (a malformed reply) can get no
        // later reply: it ends here, so that the player can try again.
        if (!IsRunning(attempt_)) EndAttempt();
    }
}

// ---------------------------------------------------------------- operations

void bl_Login::Login() {
    if (isLogin || LoginAccepted || isRegister) return;
    TimeExpired = false;
    lastInterval = std::max(static_cast<float>(engine::Time::realtimeSinceStartup()), 0.001f);
    if (!m_User.empty() && !m_Password.empty()) {
        attempt_ = StartRoutine(LoginRequest(0), "LoginRequest");
    } else if (DataHelper::PlayerID != 0) {
        attempt_ = StartRoutine(LoginRequest(DataHelper::PlayerID), "LoginRequest");
    } else if (GuestRegistrationRejected && m_User.empty()) {
        if (auto* reg = gameObject()->GetComponent<bl_Register>()) reg->RegisterGuest();
    } else if (m_User.empty()) {
        if (Hub()) Hub()->MakeAndCloseMessage(3, "Не заполнен логин!", "Login is not filled!");
    } else {
        if (Hub()) Hub()->MakeAndCloseMessage(3, "Не заполнен пароль!", "Password is not filled!");
    }
}

void bl_Login::LoginByID() {
    if (isLogin || LoginAccepted || isRegister) return;
    if (DataHelper::PlayerID == 0) {
        engine::Log("Не найден ИД!");
        return;
    }
    TimeExpired = false;
    lastInterval = std::max(static_cast<float>(engine::Time::realtimeSinceStartup()), 0.001f);
    attempt_ = StartRoutine(LoginRequest(DataHelper::PlayerID), "LoginRequest");
}

void bl_Login::LoginOffline() {
    DataHelper::OFFLINEGAME = true;
    if (manager_) manager_->LoginOffline();
}

void bl_Login::ToggleRememberMe() {
    RememberMe = !RememberMe;
    if (RememberMeMark) RememberMeMark->SetActive(RememberMe);
}

void bl_Login::ShowLoginPage() {
    // A failed attempt takes its "Request Login..." line with it.
    if (bl_LoginManager::LoadingCache && bl_LoginManager::LoadingCache->StateText &&
        bl_LoginManager::LoadingCache->StateText->text == "Request Login...")
        Status("", false, 0);
    if (!manager_) return;
    if (!manager_->LoginSceneShowed)
        manager_->StartLoginScene();
    else if (!manager_->InLogin)
        manager_->ShowLogin();  // another page (the registration) closed for the attempt
}

void bl_Login::ShowConnectionMessage() {
    if (Hub()) Hub()->ShowError(DataHelper::LR(kConnectionRu, kConnectionEn), false);
}

void bl_Login::EndAttempt() {
    isLogin = false;
    lastInterval = 0;
    TimeExpired = false;
}

// ---------------------------------------------------------------- the login request

engine::Routine bl_Login::LoginRequest(int loginID) {
    isLogin = true;
    if (!tryToLogin) Status("Request Login...", true, 0);
    sentPassword_ = m_Password;
    engine::web::Reply reply;
    const engine::web::Pending request = [&] {
        return engine::web::Post(LoginPHP_URL, {{"curver", std::to_string(DataHelper::CurrentVersion)},
                                                {"name", m_User},
                                                {"password", m_Password},
                                                {"playercurrency", DataHelper::Currency},
                                                {"loginID", std::to_string(loginID)}},
                                       kLoginTimeout);
    }();
    co_await accounts::AwaitReply(request, kLoginTimeout, reply);
    if (reply.isError) {
        engine::LogWarning("login: no reply: " + reply.error);
        ShowLoginPage();
        lastInterval = 0;
        tryToLogin = false;
        ShowConnectionMessage();
        EndAttempt();
        co_return;
    }
    co_await ReadLoginReply(reply.text);
}

// ---------------------------------------------------------------- the login reply

engine::Routine bl_Login::ReadLoginReply(const std::string& replyText) {
    const std::string reply = replyText;
    if (reply.empty()) {
        ShowLoginPage();
        tryToLogin = false;
        ShowConnectionMessage();
        EndAttempt();
        co_return;
    }
    if (reply.find("You are banned!") != std::string::npos) {
        ShowLoginPage();
        if (BanImage) BanImage->SetActive(true);
        if (Hub()) Hub()->StopGearAnimation();
        tryToLogin = false;
        ShowConnectionMessage();
        EndAttempt();
        co_return;
    }
    const txt::ReplyFields f(reply);
    if (f.Str(0) != "Login Done") {
        ShowLoginPage();
        tryToLogin = false;
        ShowConnectionMessage();
        EndAttempt();
        co_return;
    }
    if (!tryToLogin) {
        engine::Log("Login " + f.Str(1));
        Status("Successfully logged.", true, 0.8f);
    }

    // ---- the fixed elements: read now, applied once every block was read
    const int id = ReadInt(f, 1);
    const std::string name = ReadStr(f, 2);
    const int role = ReadInt(f, 3);
    const int score = ReadInt(f, 4);
    const int level = ReadInt(f, 5);
    int perkLevels[10];
    for (int i = 0; i < 10; ++i) perkLevels[i] = ReadInt(f, 6 + i);
    const int levelPoints = ReadInt(f, 16);
    const std::string dbIp = ReadStr(f, 17);
    const int guest = ReadInt(f, 18);
    const int avatar = ReadInt(f, 19);
    ReadInt(f, 20);
    const int purchased = ReadInt(f, 21);
    const int rated = ReadInt(f, 22);
    const int invited = ReadInt(f, 23);
    ReadInt(f, 24);
    const int tournament = ReadInt(f, 25);

    // ---- perk rows
    long long pos = 26;
    const int perks = ReadCount(f, pos++);
    for (int r = 0; r < perks; ++r, pos += 6) {
        const std::string& perk = ReadStr(f, pos);
        DataHelper::NewPerkValueByID(perk, "StartAmount", ReadDecimal(f, pos + 1));
        DataHelper::NewPerkValueByID(perk, "UpgradeAmount", ReadDecimal(f, pos + 2));
        DataHelper::NewPerkValueByID(perk, "MaxLevel", static_cast<float>(txt::RoundHalfEven(ReadDecimal(f, pos + 3))));
        DataHelper::NewPerkValueByID(perk, "CostAmount", static_cast<float>(ReadInt(f, pos + 4)));
        DataHelper::NewPerkValueByID(perk, "BoostCostAmount", static_cast<float>(ReadInt(f, pos + 5)));
    }

    // ---- setting rows
    const int settings = ReadCount(f, pos++);
    for (int r = 0; r < settings; ++r, pos += 4) {
        const std::string& key = ReadStr(f, pos);
        const int n = ReadInt(f, pos + 1);
        if (key == "LevelCAP") {
            DataHelper::LevelCAP = n;
        } else if (key == "ExpAmountPerlevel") {
            DataHelper::ExpAmountPerlevel = n;
        } else if (key == "CostOfResetStats") {
            DataHelper::CostOfResetStats = n;
        } else if (key == "secondsToUp") {
            DataHelper::secondsToUp = n;
        } else if (key == "secondsToDown") {
            DataHelper::secondsToDown = n;
        } else if (key == "StrongSpellCheck") {
            DataHelper::StrongSpellCheck = n;
        } else if (key == "PartnersProgramm" || key == "PartnersProgrammTemp") {
            DataHelper::PartnersProgramm = n;
        } else if (key == "LevelPartnerShow") {
            DataHelper::LevelPartnerShow = n;
        } else if (key == "PartnersImage") {
            DataHelper::PartnersImage = n;
        } else if (key == "Otladka") {
            DataHelper::Otladka = n == 1;
        } else if (key == "ModerationRequired") {
            DataHelper::ModerationRequired = n;
        } else if (key == "CurrentVersion") {
            DataHelper::UpdateNeeded = n != DataHelper::CurrentVersion;
        } else if (key == "SoftUpdateVersion") {
            if (DataHelper::CurrentVersion < n) {
                const std::string& ru = ReadStr(f, pos + 2);
                const std::string& en = ReadStr(f, pos + 3);
                DataHelper::UpdateReleased = true;
                DataHelper::UpdateDescription = ru;
                DataHelper::UpdateDescriptionEng = en;
            } else {
                DataHelper::UpdateReleased = false;
            }
        } else if (key == "TournamentAllowed") {
            DataHelper::TournamentAllowed = n == 1;
        } else if (key == "UseAlpabetOrder") {
            DataHelper::UseAlpabetOrder = n == 1;
        } else if (key == "TopicList") {
            DataHelper::TopicList = ReadStr(f, pos + 2);
        } else if (key == "TopicListEnglish") {
            DataHelper::TopicListEnglish = ReadStr(f, pos + 2);
        } else if (key == "UseLibrary") {
            DataHelper::UseLibrary = n == 1;
        } else if (key == "SecretKey") {
            DataHelper::SecretKey = ReadStr(f, pos + 2);  // the configured key is put back below
        } else if (key == "TestAds") {
            DataHelper::TestAds = n == 1;
        } else if (key == "MaxAdsCount") {
            DataHelper::MaxAdsCount = n;
        } else if (key == "SecAwait") {
            SetDuelWait(n, false);
        } else if (key == "SecAwaitRand") {
            SetDuelWait(n, true);
        } else if (key == "AdsCount") {
            AdsTest::AdsCount = n;
        } else if (key == "MaxBoostAdsCount") {
            LevelUp::MaxAdsCount = n;
        } else {
            engine::Log("Unknown setting: " + key);
        }
    }

    // ---- radio station rows
    const int stations = ReadCount(f, pos++);
    engine::GameObject* playerInfo = engine::Find(bl_SaveInfo::SaveInfoName);
    bl_SaveInfo* save = playerInfo ? playerInfo->GetComponent<bl_SaveInfo>() : nullptr;
    if (save) {
        save->RadioStationList.clear();
        for (int r = 0; r < stations; ++r) {
            const long long p = pos + 4LL * r;
            const int stationId = ReadInt(f, p);
            save->AddRadioStation(stationId, ReadStr(f, p + 1), ReadStr(f, p + 2), ReadStr(f, p + 3));
        }
    }
    pos += 4LL * stations;

    // ---- rows not used
    const int unused = ReadCount(f, pos++);
    pos += 5LL * unused;

    // ---- achievement rows
    const int achievements = ReadCount(f, pos++);
    for (int r = 0; r < achievements; ++r, pos += 3) {
        const std::string& achieve = ReadStr(f, pos);
        int* progress = AchievementData::ProgressField(achieve);
        bool* done = AchievementData::DoneField(achieve);
        if (!progress || !done) {
            // An unknown id is skipped, but its row must be whole: a short reply stops here.
            ReadStr(f, pos + 2);
            continue;
        }
        *progress = ReadInt(f, pos + 1);
        *done = ReadInt(f, pos + 2) == 1;
    }
    AchievementData::SetAchieveConditions();

    // ---- roles
    if (role == 4) DataHelper::isAdsAdvisor = true;
    if (role == 3) DataHelper::isModerator = true;
    if (role == 2) DataHelper::isAdmin = true;

    RememberPassword(KeepMe, sentPassword_);

    // ---- the player record
    if (tournament != 0) DataHelper::TournamentAccepted = true;
    DataHelper::GameRated = rated != 0;
    DataHelper::GameInvited = invited != 0;
    DataHelper::CurrentLevelPoints = levelPoints;
    DataHelper::LevelOfTimeToAnswer = perkLevels[0];
    DataHelper::LevelOfTournamentReturn = perkLevels[1];
    DataHelper::LevelOfBonusScore = perkLevels[2];
    DataHelper::LevelOfUnScore = perkLevels[3];
    DataHelper::LevelOfBoosterLong = perkLevels[4];
    DataHelper::LevelOfSecret = perkLevels[5];
    DataHelper::LevelOfCostDecrease = perkLevels[6];
    DataHelper::LevelOfUnBurnedHelpPoint = perkLevels[7];
    DataHelper::LevelOfMaxHelpPoints = perkLevels[8];
    DataHelper::LevelOfAdsIncome = perkLevels[9];
    DataHelper::PurshasedLevelPoints = purchased;
    DataHelper::LevelOfPlayer = level;
    DataHelper::Score = score;
    DataHelper::SecretKey = SecretKey;
    DataHelper::PlayerID = id;
    DataHelper::CurAdsCount = Prefs::GetInt("AdsCounter", 0);
    Prefs::SetInt("GuestID", id);
    if (name.empty()) {
        DataHelper::PlayerName = "Guest " + std::to_string(static_cast<int64_t>(id) + 1);
    } else {
        DataHelper::PlayerName = name;
        Prefs::SetString("UserName", name);
    }
    DataHelper::GuestLog = guest == 1;
    AvatarHandle::CurrentAvatar = avatar;
    DataHelper::PlayerPassword = sentPassword_;

    // ---- the IP check, once the look-up has answered
    DbIP = dbIp;
    if (UpdateIP) {
        if (!bl_LoginManager::IpLookupDone) {
            const double deadline = engine::Time::realtimeSinceStartup() + (manager_ ? manager_->PublicIpTimeout : 10);
            engine::Until looked([deadline] {
                return bl_LoginManager::IpLookupDone || engine::Time::realtimeSinceStartup() >= deadline;
            });
            co_await looked;
        }
        CheckIP();
    }

    if (!LongStart) co_await engine::Seconds(1);

    engine::Log("Прошло " + txt::FormatFloat(static_cast<float>(engine::Time::realtimeSinceStartup()) - lastInterval));
    if (DataHelper::isAdsAdvisor) {
        engine::LoadScene("AdsTest");
    } else if (DataHelper::UpdateNeeded) {
        ShowLoginPage();
        if (Hub())
            Hub()->MakeAndCloseMessage(5, "Вышли важные обновления к игре.\nПожалуйста обновитесь!",
                                       "Important additions to the game were released.\nPlease update!");
        tryToLogin = false;
        lastInterval = 0;
        if (!UpdatePageUrl.empty()) engine::Application::OpenURL(UpdatePageUrl);
    } else {
        bl_BanDetect* ban = gameObject()->GetComponent<bl_BanDetect>();
        const bool checkBans = manager_ && manager_->DetectBan && ban && ban->enabled();
        bool accept = true;
        if (checkBans) {
            if (!bl_BanDetect::isChecked) {
                ban->LoadWhenCheck = true;  // the device check finishes the login
                accept = false;
            } else {
                accept = !bl_BanDetect::isBanned && !ban->isBanAccount(name);
            }
        }
        if (accept) {
            LoginAccepted = true;
            if (manager_) manager_->LoginAccepted(tryToLogin);
        }
    }
    EndAttempt();
}

// ---------------------------------------------------------------- IP check and update

void bl_Login::CheckIP() {
    const std::string& ip = bl_LoginManager::m_IP;
    if (DbIP == ip) {
        engine::Log("is the same IP");
        return;
    }
    if (!bl_LoginManager::IsIpAddress(ip)) {
        engine::Log("the public IP is not known: no IP update");
        return;
    }
    engine::Log("Is not the same: DbIP " + DbIP + " - LocalIP " + ip + ", then now will update automatically.");
    StartRoutine(IpUpdate(), "IpUpdate");
}

engine::Routine bl_Login::IpUpdate() {
    const std::string ip = bl_LoginManager::m_IP;
    engine::web::Reply reply;
    const engine::web::Pending request = [&] {
        return engine::web::Post(SaveInfoPHP_Url,
                                 {{"name", DataHelper::PlayerName},
                                  {"nIP", ip},
                                  {"typ", "2"},
                                  {"hash", DataHelper::RequestHash(DataHelper::PlayerName + SecretKey)}});
    }();
    co_await accounts::AwaitReply(request, kLoginTimeout, reply);
    if (reply.isError)
        engine::LogWarning("IP update failed: " + reply.error);
    else if (reply.text == "successip")
        engine::Log("Save new IP" + ip + " succefull!");
}

void bl_Login::SetDuelWait(int seconds, bool random) {
    if (random)
        MultiplayerSession::SecAwaitRandom = seconds;
    else
        MultiplayerSession::SecAwait = seconds;
}

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    bl_Login::LoginAccepted = bl_Login::isRegister = bl_Login::LongStart = false;
});
}  // namespace
