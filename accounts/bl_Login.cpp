/*
 * Logs the player in and loads the account from the server's reply. Start picks the first step
 * from the saved ID and name; Login or LoginByID starts LoginRequest, which posts and passes the
 * answer to ReadLoginReply. That reads fixed elements, then counted blocks through a shared
 * position, applies the account, checks the address and ends in FinishLogin. isLogin,
 * LoginAccepted and isRegister keep a second attempt from starting, and FixedUpdate watches the
 * time of a running one. Failures go through ShowLoginPage and EndAttempt so that the player can
 * try again.
 */
#include "accounts/bl_Login.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "accounts/AwaitReply.h"
#include "accounts/bl_BanDetect.h"
#include "accounts/bl_LoadingEffect.h"
#include "accounts/bl_LoginManager.h"
#include "accounts/bl_Register.h"
#include "core/AchievementData.h"
#include "core/AdsTest.h"
#include "core/AvatarHandle.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "core/bl_SaveInfo.h"
#include "duel/MultiplayerSession.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/store/SecretStore.h"
#include "engine/text/Text.h"
#include "engine/web/Web.h"
#include "play/LevelUp.h"

namespace txt = engine::text;
namespace Prefs = engine::Prefs;
using accounts::ReadDecimal;
using accounts::ReadInt;
using accounts::ReadStr;

// Also set by bl_BanDetect, when its device check finishes a login that was waiting for it.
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

// The same key name is used in the settings store and in the protected store.
constexpr const char* kPasswordKey = "UserPassword";
// The network-search text of the loading indicator (its "c" is the Latin letter).
constexpr const char* kNetworkSearch = "Идёт поиск cети...";

// Without a loading effect the text is dropped, so callers need no check of their own.
void Status(const std::string& text, bool spinner, float hide) {
    if (bl_LoginManager::LoadingCache) bl_LoginManager::LoadingCache->ChangeText(text, spinner, hide);
}

// The remembered password, from the protected store. An older clear copy in the
// settings store is moved there and deleted.
std::string RememberedPassword() {
    // A non-empty old copy replaces whatever the protected store holds; an empty one is only
    // deleted. Afterwards the key is gone from the settings store, so the move happens once.
    if (Prefs::HasKey(kPasswordKey)) {
        const std::string old = Prefs::GetString(kPasswordKey, "");
        Prefs::DeleteKey(kPasswordKey);
        if (!old.empty()) engine::Secrets::Set(kPasswordKey, old);
    }
    return engine::Secrets::Get(kPasswordKey).value_or("");
}

// Also forgets: with keep off, or with an empty password as in a login by ID alone, an earlier
// remembered password is removed.
void RememberPassword(bool keep, const std::string& password) {
    if (keep && !password.empty())
        engine::Secrets::Set(kPasswordKey, password);
    else
        engine::Secrets::Remove(kPasswordKey);
}

// A block's row count: a whole number that is not negative.
int ReadCount(const txt::ReplyFields& f, long long index) {
    // A negative count would move the position backwards in the blocks that multiply it by the row
    // width, and later blocks would read the wrong elements.
    const int n = ReadInt(f, index);
    if (n < 0) throw txt::ReplyError("reply field " + std::to_string(index) + " is a negative count");
    return n;
}

}  // namespace

// RichColor("Hi", "red") gives "<color=red>Hi</color>". The text is inserted as it is, so tags
// inside it stay active.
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
    // A SecretKey row in a login reply can replace this value for a while; the member keeps the
    // configured key.
    DataHelper::SecretKey = SecretKey;

    // Zero means that no attempt is being timed, and FixedUpdate relies on it.
    lastInterval = 0;
    TimeExpired = false;
    LoginAccepted = false;
    isRegister = false;
    tryToLogin = false;
    GuestRegistrationRejected = false;

    // Zero stands for no saved account and leads to the guest registration below.
    DataHelper::PlayerID = Prefs::GetInt("GuestID", 0);
    const bool pageShown = manager_ && manager_->LoginSceneShowed;

    if (m_UserInput) m_UserInput->characterLimit = MaxNameLenght;
    if (m_PassInput) m_PassInput->characterLimit = MaxPassLenght;

    if (DataHelper::PlayerID != 0) {
        if (DataHelper::AutoLogin) {
            // Marks an attempt the player did not start by hand; LoginRequest and ReadLoginReply
            // then leave the status line alone.
            tryToLogin = true;
            if (!pageShown && Hub()) Hub()->StartGearAnimation(kNetworkSearch, 1);
        }
        const std::string storedName = Prefs::GetString("UserName", "");
        if (!storedName.empty()) {
            // Remember-me is not stored itself: it is derived from whether a name was saved.
            RememberMe = true;
            if (m_UserInput) m_UserInput->SetText(storedName);
            // Set directly as well as in the input, because Login may be called further down,
            // before FixedUpdate has copied the inputs.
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

        // Order matters: an automatic login comes first, then a pending guest registration, and
        // the plain login page is what remains.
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
    // Followed on each step, so a change of the mark during an attempt still decides whether the
    // password is remembered at its end.
    KeepMe = RememberMe;
    // The limit here is 23 characters, whatever the inputs' own limits.
    if (m_UserInput) {
        // A text of 25 characters is written back as its first 23. The field is taken from the
        // input afterwards, so it holds the shortened text.
        if (txt::Length(m_UserInput->text()) > 23) m_UserInput->SetText(txt::Substring(m_UserInput->text(), 0, 23));
        m_User = m_UserInput->text();
    }
    if (m_PassInput) {
        if (txt::Length(m_PassInput->text()) > 23) m_PassInput->SetText(txt::Substring(m_PassInput->text(), 0, 23));
        m_Password = m_PassInput->text();
    }
    // Fires at most once per attempt, since TimeExpired blocks it until the next start. The
    // routine is not stopped: while it still runs, a late reply can complete the login.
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
    // One attempt at a time: isLogin stays set until EndAttempt, and an accepted login or a
    // registration blocks new ones as well.
    if (isLogin || LoginAccepted || isRegister) return;
    TimeExpired = false;
    // The floor keeps the start time from being 0, which would read as no attempt and switch the
    // time limit off.
    lastInterval = std::max(static_cast<float>(engine::Time::realtimeSinceStartup()), 0.001f);
    // Typed credentials win and go with ID 0. With PlayerID 57 and an empty password the saved
    // account is used instead, as LoginRequest(57). The messages about empty fields appear only
    // when there is no saved ID either.
    if (!m_User.empty() && !m_Password.empty()) {
        attempt_ = StartRoutine(LoginRequest(0), "LoginRequest");
    } else if (DataHelper::PlayerID != 0) {
        // The handle lets FixedUpdate tell an attempt that is still waiting from one that has
        // stopped.
        attempt_ = StartRoutine(LoginRequest(DataHelper::PlayerID), "LoginRequest");
    } else if (GuestRegistrationRejected && m_User.empty()) {
        if (auto* reg = gameObject()->GetComponent<bl_Register>()) reg->RegisterGuest();
    } else if (m_User.empty()) {
        if (Hub()) Hub()->MakeAndCloseMessage(3, "Не заполнен логин!", "Login is not filled!");
    } else {
        if (Hub()) Hub()->MakeAndCloseMessage(3, "Не заполнен пароль!", "Password is not filled!");
    }
}

// Uses the saved ID even when name and password are filled in; LoginRequest still posts those
// fields beside it.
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

// Clears the status line only if it still shows the text of LoginRequest, so a message from
// elsewhere survives. The two literals must stay equal.
void bl_Login::ShowLoginPage() {
    // A failed attempt takes its "Request Login..." line with it.
    if (bl_LoginManager::LoadingCache && bl_LoginManager::LoadingCache->StateText &&
        bl_LoginManager::LoadingCache->StateText->text == "Request Login...")
        Status("", false, 0);
    if (!manager_) return;
    // The whole scene is started if it was not shown yet; otherwise only the page is switched, and
    // nothing happens when the login page is already open.
    if (!manager_->LoginSceneShowed)
        manager_->StartLoginScene();
    else if (!manager_->InLogin)
        manager_->ShowLogin();  // another page (the registration) closed for the attempt
}

void bl_Login::ShowConnectionMessage() {
    if (Hub()) Hub()->ShowError(DataHelper::LR(kConnectionRu, kConnectionEn), false);
}

// Opens the way for the next Login and stops the timing. tryToLogin is left as it is, so the
// failure paths clear it themselves.
void bl_Login::EndAttempt() {
    isLogin = false;
    lastInterval = 0;
    TimeExpired = false;
}

// ---------------------------------------------------------------- the login request

engine::Routine bl_Login::LoginRequest(int loginID) {
    isLogin = true;
    if (!tryToLogin) Status("Request Login...", true, 0);
    // FixedUpdate can change m_Password during the wait; this copy is what gets remembered and
    // stored as the player's password after success.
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
    // The reply is a local of this routine and stays alive because the reading is awaited here,
    // not started on its own.
    co_await ReadLoginReply(reply.text);
}

// ---------------------------------------------------------------- the login reply

// ---------------------------------------------------------------- the login reply

namespace {

// The fixed elements at the start of a login reply, read before the counted blocks and
// applied once every block was read.
struct PlayerRecord {
    // Holds plain values only, so a reply that breaks off in a later block leaves the account data
    // set by ApplyPlayerRecord untouched.
    int id = 0;
    std::string name;
    int role = 0;
    int score = 0;
    int level = 0;
    int perkLevels[10] = {};
    int levelPoints = 0;
    std::string dbIp;
    int guest = 0;
    int avatar = 0;
    int purchased = 0;
    int rated = 0;
    int invited = 0;
    int tournament = 0;
};

// Covers elements 1 to 25; element 0 is the "Login Done" mark. A missing or malformed element
// throws and ends the reading.
PlayerRecord ReadPlayerRecord(const txt::ReplyFields& f) {
    PlayerRecord r;
    r.id = ReadInt(f, 1);
    r.name = ReadStr(f, 2);
    r.role = ReadInt(f, 3);
    r.score = ReadInt(f, 4);
    r.level = ReadInt(f, 5);
    // The ten perk levels are elements 6 to 15, in the order that ApplyPlayerRecord expects.
    for (int i = 0; i < 10; ++i) r.perkLevels[i] = ReadInt(f, 6 + i);
    r.levelPoints = ReadInt(f, 16);
    r.dbIp = ReadStr(f, 17);
    r.guest = ReadInt(f, 18);
    r.avatar = ReadInt(f, 19);
    // The value is dropped, but the element must still be a whole number; the same goes for
    // element 24.
    ReadInt(f, 20);
    r.purchased = ReadInt(f, 21);
    r.rated = ReadInt(f, 22);
    r.invited = ReadInt(f, 23);
    ReadInt(f, 24);
    r.tournament = ReadInt(f, 25);
    return r;
}

// Each block starts with its row count at `pos` and leaves `pos` after its last row.
void ReadPerkRows(const txt::ReplyFields& f, long long& pos) {
    // With pos 26 and a count of 2 the rows start at 27 and 33, and pos ends at 39, where the next
    // block's count stands. Rows take effect as they are read, so an error in a later one does not
    // undo them.
    const int perks = ReadCount(f, pos++);
    for (int r = 0; r < perks; ++r, pos += 6) {
        const std::string& perk = ReadStr(f, pos);
        DataHelper::NewPerkValueByID(perk, "StartAmount", ReadDecimal(f, pos + 1));
        DataHelper::NewPerkValueByID(perk, "UpgradeAmount", ReadDecimal(f, pos + 2));
        // Sent as a decimal and rounded to a whole level, halves to the even neighbour: 2.5
        // becomes 2 and 3.5 becomes 4.
        DataHelper::NewPerkValueByID(perk, "MaxLevel", static_cast<float>(txt::RoundHalfEven(ReadDecimal(f, pos + 3))));
        DataHelper::NewPerkValueByID(perk, "CostAmount", static_cast<float>(ReadInt(f, pos + 4)));
        DataHelper::NewPerkValueByID(perk, "BoostCostAmount", static_cast<float>(ReadInt(f, pos + 5)));
    }
}

void ReadRadioRows(const txt::ReplyFields& f, long long& pos) {
    const int stations = ReadCount(f, pos++);
    engine::GameObject* playerInfo = engine::Find(bl_SaveInfo::SaveInfoName);
    bl_SaveInfo* save = playerInfo ? playerInfo->GetComponent<bl_SaveInfo>() : nullptr;
    // Without the save object the stations are passed over unread, yet pos moves on below so that
    // the next block starts in the right place.
    if (save) {
        // The reply's list replaces the old one, so a repeated login does not add the stations
        // twice.
        save->RadioStationList.clear();
        for (int r = 0; r < stations; ++r) {
            const long long p = pos + 4LL * r;
            const int stationId = ReadInt(f, p);
            save->AddRadioStation(stationId, ReadStr(f, p + 1), ReadStr(f, p + 2), ReadStr(f, p + 3));
        }
    }
    // The product is formed in 64 bits, so a very large count cannot overflow an int here.
    pos += 4LL * stations;
}

// The five elements of a row are stepped over without being checked: a count of 3 at 50 leaves pos
// at 66.
void SkipUnusedRows(const txt::ReplyFields& f, long long& pos) {
    const int unused = ReadCount(f, pos++);
    pos += 5LL * unused;
}

void ReadAchievementRows(const txt::ReplyFields& f, long long& pos) {
    const int achievements = ReadCount(f, pos++);
    for (int r = 0; r < achievements; ++r, pos += 3) {
        const std::string& achieve = ReadStr(f, pos);
        int* progress = AchievementData::ProgressField(achieve);
        bool* done = AchievementData::DoneField(achieve);
        if (!progress || !done) {
            // An unknown id is skipped, but its row must be whole: a short reply stops here.
            ReadStr(f, pos + 2);
            // The loop's own step still adds 3, so the rows after an unknown one stay aligned.
            continue;
        }
        *progress = ReadInt(f, pos + 1);
        *done = ReadInt(f, pos + 2) == 1;
    }
    // Called once after the last row, when the progress values of the whole block are in place.
    AchievementData::SetAchieveConditions();
}

void ApplyPlayerRecord(const PlayerRecord& r) {
    // Only switches the flag on; a zero leaves its present value, unlike the two flags below,
    // which follow the reply both ways.
    if (r.tournament != 0) DataHelper::TournamentAccepted = true;
    DataHelper::GameRated = r.rated != 0;
    DataHelper::GameInvited = r.invited != 0;
    DataHelper::CurrentLevelPoints = r.levelPoints;
    // The order is part of the reply format: entry 0 receives element 6 and entry 9 element 15.
    // Swapping two entries would give the player the wrong perk levels.
    int* const perkLevels[10] = {&DataHelper::LevelOfTimeToAnswer,     &DataHelper::LevelOfTournamentReturn,
                                 &DataHelper::LevelOfBonusScore,       &DataHelper::LevelOfUnScore,
                                 &DataHelper::LevelOfBoosterLong,      &DataHelper::LevelOfSecret,
                                 &DataHelper::LevelOfCostDecrease,     &DataHelper::LevelOfUnBurnedHelpPoint,
                                 &DataHelper::LevelOfMaxHelpPoints,    &DataHelper::LevelOfAdsIncome};
    for (int i = 0; i < 10; ++i) *perkLevels[i] = r.perkLevels[i];
    DataHelper::PurshasedLevelPoints = r.purchased;
    DataHelper::LevelOfPlayer = r.level;
    DataHelper::Score = r.score;
}

}  // namespace

// Common end of the refusals. A ban also shows its image and stops the loading indicator; the
// page, the message and the end of the attempt are the same for all of them.
void bl_Login::RefuseLoginReply(bool banned) {
    ShowLoginPage();
    if (banned) {
        if (BanImage) BanImage->SetActive(true);
        if (Hub()) Hub()->StopGearAnimation();
    }
    tryToLogin = false;
    ShowConnectionMessage();
    EndAttempt();
}

// The server's settings: one row each, its number (read for every row) and, for a
// few, its texts. The name picks what the row sets.
void bl_Login::ApplySetting(const std::string& key, const txt::ReplyFields& f, long long pos, int n) {
    using Apply = void (*)(const txt::ReplyFields& f, long long pos, int n);
    // Built on the first call and kept. The entries capture nothing, which lets them be stored as
    // plain function pointers; whatever they need comes in through the arguments. PartnersProgramm
    // and PartnersProgrammTemp set the same value, so the later row wins.
    static const std::map<std::string, Apply> kSettings = {
        {"LevelCAP", [](const txt::ReplyFields&, long long, int n) { DataHelper::LevelCAP = n; }},
        {"ExpAmountPerlevel", [](const txt::ReplyFields&, long long, int n) { DataHelper::ExpAmountPerlevel = n; }},
        {"CostOfResetStats", [](const txt::ReplyFields&, long long, int n) { DataHelper::CostOfResetStats = n; }},
        {"secondsToUp", [](const txt::ReplyFields&, long long, int n) { DataHelper::secondsToUp = n; }},
        {"secondsToDown", [](const txt::ReplyFields&, long long, int n) { DataHelper::secondsToDown = n; }},
        {"StrongSpellCheck", [](const txt::ReplyFields&, long long, int n) { DataHelper::StrongSpellCheck = n; }},
        {"PartnersProgramm", [](const txt::ReplyFields&, long long, int n) { DataHelper::PartnersProgramm = n; }},
        {"PartnersProgrammTemp", [](const txt::ReplyFields&, long long, int n) { DataHelper::PartnersProgramm = n; }},
        {"LevelPartnerShow", [](const txt::ReplyFields&, long long, int n) { DataHelper::LevelPartnerShow = n; }},
        {"PartnersImage", [](const txt::ReplyFields&, long long, int n) { DataHelper::PartnersImage = n; }},
        {"Otladka", [](const txt::ReplyFields&, long long, int n) { DataHelper::Otladka = n == 1; }},
        {"ModerationRequired", [](const txt::ReplyFields&, long long, int n) { DataHelper::ModerationRequired = n; }},
        {"CurrentVersion",
         [](const txt::ReplyFields&, long long, int n) { DataHelper::UpdateNeeded = n != DataHelper::CurrentVersion; }},
        {"SoftUpdateVersion",
         [](const txt::ReplyFields& f, long long pos, int n) {
             // Both texts are read before anything is set, so a row that is cut short throws
             // without announcing an update. With version 73, a row of 74 announces one and a row
             // of 73 clears the flag.
             if (DataHelper::CurrentVersion < n) {
                 const std::string& ru = ReadStr(f, pos + 2);
                 const std::string& en = ReadStr(f, pos + 3);
                 DataHelper::UpdateReleased = true;
                 DataHelper::UpdateDescription = ru;
                 DataHelper::UpdateDescriptionEng = en;
             } else {
                 DataHelper::UpdateReleased = false;
             }
         }},
        {"TournamentAllowed", [](const txt::ReplyFields&, long long, int n) { DataHelper::TournamentAllowed = n == 1; }},
        {"UseAlpabetOrder", [](const txt::ReplyFields&, long long, int n) { DataHelper::UseAlpabetOrder = n == 1; }},
        {"TopicList", [](const txt::ReplyFields& f, long long pos, int) { DataHelper::TopicList = ReadStr(f, pos + 2); }},
        {"TopicListEnglish",
         [](const txt::ReplyFields& f, long long pos, int) { DataHelper::TopicListEnglish = ReadStr(f, pos + 2); }},
        {"UseLibrary", [](const txt::ReplyFields&, long long, int n) { DataHelper::UseLibrary = n == 1; }},
        // The configured key is put back once the reply was read.
        {"SecretKey", [](const txt::ReplyFields& f, long long pos, int) { DataHelper::SecretKey = ReadStr(f, pos + 2); }},
        {"TestAds", [](const txt::ReplyFields&, long long, int n) { DataHelper::TestAds = n == 1; }},
        {"MaxAdsCount", [](const txt::ReplyFields&, long long, int n) { DataHelper::MaxAdsCount = n; }},
        {"SecAwait", [](const txt::ReplyFields&, long long, int n) { SetDuelWait(n, false); }},
        {"SecAwaitRand", [](const txt::ReplyFields&, long long, int n) { SetDuelWait(n, true); }},
        {"AdsCount", [](const txt::ReplyFields&, long long, int n) { AdsTest::AdsCount = n; }},
        {"MaxBoostAdsCount", [](const txt::ReplyFields&, long long, int n) { LevelUp::MaxAdsCount = n; }},
    };
    // An unknown name is logged and skipped, so a new setting on the server does not stop the
    // login.
    if (auto it = kSettings.find(key); it != kSettings.end())
        it->second(f, pos, n);
    else
        engine::Log("Unknown setting: " + key);
}

void bl_Login::ReadSettingRows(const txt::ReplyFields& f, long long& pos) {
    const int settings = ReadCount(f, pos++);
    for (int r = 0; r < settings; ++r, pos += 4) {
        const std::string& key = ReadStr(f, pos);
        // Rows that carry only texts need a whole number here too, since it is read before the
        // name is looked at.
        const int n = ReadInt(f, pos + 1);
        ApplySetting(key, f, pos, n);
    }
}

// The player is in: an advertiser's screen, the update notice, or (after the device's
// ban check) the accepted login.
void bl_Login::FinishLogin(const std::string& name) {
    // Must come before EndAttempt, which clears the start time this is measured from.
    engine::Log("Прошло " + txt::FormatFloat(static_cast<float>(engine::Time::realtimeSinceStartup()) - lastInterval));
    // The order decides: an advertiser's account goes to its own scene even if an update is
    // needed, and a needed update keeps the player out before bans are looked at.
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
        // With detection off, or the component missing or disabled, the login is accepted without
        // a ban check.
        const bool checkBans = manager_ && manager_->DetectBan && ban && ban->enabled();
        bool accept = true;
        if (checkBans) {
            if (!bl_BanDetect::isChecked) {
                // DetectIsBan sees this flag and sets LoginAccepted itself, unless the address is
                // banned; the name is not compared on that path.
                ban->LoadWhenCheck = true;  // the device check finishes the login
                accept = false;
            } else {
                // The name is compared only if the device is not banned; isBanAccount opens the
                // ban screen on a match, so nothing more is shown from here.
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

engine::Routine bl_Login::ReadLoginReply(const std::string& replyText) {
    // 1. A refusal: no reply, a ban, or anything but "Login Done".
    const std::string reply = replyText;
    // Tested in this order because a ban notice is searched for anywhere in the raw text, while
    // the success mark must be exactly the first element.
    if (reply.empty()) {
        RefuseLoginReply(false);
        co_return;
    }
    if (reply.find("You are banned!") != std::string::npos) {
        RefuseLoginReply(true);
        co_return;
    }
    const txt::ReplyFields f(reply);
    if (f.Str(0) != "Login Done") {
        RefuseLoginReply(false);
        co_return;
    }
    if (!tryToLogin) {
        engine::Log("Login " + f.Str(1));
        Status("Successfully logged.", true, 0.8f);
    }

    // 2. The fixed elements, then the counted blocks in their order.
    const PlayerRecord record = ReadPlayerRecord(f);
    // The first element after the fixed ones, 0 to 25, and so the count of the perk block.
    long long pos = 26;
    // The blocks carry no names, only counts: each reader begins where the one before it stopped,
    // so none can be left out or moved.
    ReadPerkRows(f, pos);
    ReadSettingRows(f, pos);
    ReadRadioRows(f, pos);
    SkipUnusedRows(f, pos);
    ReadAchievementRows(f, pos);

    // 3. The roles, the remembered password and the player record.
    if (record.role == 4) DataHelper::isAdsAdvisor = true;
    if (record.role == 3) DataHelper::isModerator = true;
    if (record.role == 2) DataHelper::isAdmin = true;
    // Reached only after the whole reply was read, so a refused or malformed one does not change
    // the remembered password.
    RememberPassword(KeepMe, sentPassword_);
    ApplyPlayerRecord(record);
    DataHelper::SecretKey = SecretKey;
    DataHelper::PlayerID = record.id;
    DataHelper::CurAdsCount = Prefs::GetInt("AdsCounter", 0);
    // The next scene start finds this ID and takes the saved-account path instead of registering a
    // guest.
    Prefs::SetInt("GuestID", record.id);
    if (record.name.empty()) {
        // An ID of 41 gives "Guest 42". The sum is made in 64 bits because adding 1 to the largest
        // int would overflow. The made-up name is not saved, so UserName keeps its old value.
        DataHelper::PlayerName = "Guest " + std::to_string(static_cast<int64_t>(record.id) + 1);
    } else {
        DataHelper::PlayerName = record.name;
        Prefs::SetString("UserName", record.name);
    }
    DataHelper::GuestLog = record.guest == 1;
    AvatarHandle::CurrentAvatar = record.avatar;
    DataHelper::PlayerPassword = sentPassword_;

    // 4. The IP check, once the look-up has answered.
    DbIP = record.dbIp;
    if (UpdateIP) {
        if (!bl_LoginManager::IpLookupDone) {
            // The wait is bounded: after the manager's limit, or 10 seconds without a manager, the
            // login goes on and CheckIP deals with an address that is still unknown.
            const double deadline = engine::Time::realtimeSinceStartup() + (manager_ ? manager_->PublicIpTimeout : 10);
            engine::Until looked([deadline] {
                return bl_LoginManager::IpLookupDone || engine::Time::realtimeSinceStartup() >= deadline;
            });
            co_await looked;
        }
        CheckIP();
    }
    // A one-second pause before the player enters, left out when LongStart is set.
    if (!LongStart) co_await engine::Seconds(1);

    // 5. In.
    FinishLogin(record.name);
}

// ---------------------------------------------------------------- IP check and update

void bl_Login::CheckIP() {
    const std::string& ip = DataHelper::PublicIP;
    // Compared before the format check, so two empty addresses count as equal and nothing is sent.
    if (DbIP == ip) {
        engine::Log("is the same IP");
        return;
    }
    if (!bl_LoginManager::IsIpAddress(ip)) {
        engine::Log("the public IP is not known: no IP update");
        return;
    }
    engine::Log("Is not the same: DbIP " + DbIP + " - LocalIP " + ip + ", then now will update automatically.");
    // Started as a routine of its own and not awaited: the login does not wait for the update or
    // depend on its result.
    StartRoutine(IpUpdate(), "IpUpdate");
}

engine::Routine bl_Login::IpUpdate() {
    // The log line after the wait then names the address that was sent, even if PublicIP has
    // changed meanwhile.
    const std::string ip = DataHelper::PublicIP;
    engine::web::Reply reply;
    const engine::web::Pending request = [&] {
        // The hash covers the player's name followed by the configured key, with no separator; the
        // address and the type are not part of it.
        return engine::web::Post(SaveInfoPHP_Url,
                                 {{"name", DataHelper::PlayerName},
                                  {"nIP", ip},
                                  {"typ", "2"},
                                  {"hash", DataHelper::RequestHash(DataHelper::PlayerName + SecretKey)}});
    }();
    co_await accounts::AwaitReply(request, kLoginTimeout, reply);
    // A failure leaves only a warning in the log. Any other answer than "successip" passes without
    // one.
    if (reply.isError)
        engine::LogWarning("IP update failed: " + reply.error);
    else if (reply.text == "successip")
        engine::Log("Save new IP" + ip + " succefull!");
}

// Gives the two settings rows one way to the duel's values: SecAwait sets the fixed one,
// SecAwaitRand the random one.
void bl_Login::SetDuelWait(int seconds, bool random) {
    if (random)
        MultiplayerSession::SecAwaitRandom = seconds;
    else
        MultiplayerSession::SecAwait = seconds;
}

namespace {
// The lambda is registered when the program's statics are set up; the constant exists only to make
// that call happen.
const bool kStaticsReset = game::AddStaticsReset([] {
    bl_Login::LoginAccepted = bl_Login::isRegister = bl_Login::LongStart = false;
});
}  // namespace
