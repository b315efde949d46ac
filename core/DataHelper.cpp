/*
 * Keeps the game's shared state in static fields and works on it: perks, player level, score,
 * language texts, offline riddles and the spell check. The fields get defaults while the program
 * loads and again on a statics reset. A table of pointers reaches the perk fields by name, and
 * RefreshStats must run after levels or costs change to derive the values from them. Online
 * changes of score, level and perks go through PostInfo to the save component. Offline,
 * InitializeRiddles fills the stored lists, FindNewOffLineRiddle picks a riddle and notes its
 * index, and RemoveSolvedRiddle erases by that index.
 */
#include "core/DataHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/GameStatics.h"
#include "core/HubScreen.h"
#include "core/ProgressBar.h"
#include "core/bl_SaveInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/text/Xml.h"
#include "engine/web/Web.h"

namespace txt = engine::text;
using engine::Prefs::GetFloat;
using engine::Prefs::GetString;
using engine::Prefs::SetFloat;
using engine::Prefs::SetInt;
using engine::Prefs::SetString;

// ---------------------------------------------------------------- fields

std::string DataHelper::CurLanguage;
std::string DataHelper::SysLanguage;
std::string DataHelper::Currency;
std::string DataHelper::MusicOn;
std::string DataHelper::CurrentMusicPlaying;
std::string DataHelper::CurrentScene;
std::string DataHelper::PreviosScene;
std::string DataHelper::ShowErrorAtMain;
bool DataHelper::CloseStarted;
bool DataHelper::ScorePanelSwitchedON;
int DataHelper::PlayerID;
std::string DataHelper::PlayerName;
std::string DataHelper::PlayerPassword;
std::string DataHelper::SecretKey;
// Initialised here and not in SetDefaults, so a statics reset keeps whatever value it has by then.
std::string DataHelper::PublicIP = "None";
bool DataHelper::isAdmin;
bool DataHelper::isModerator;
bool DataHelper::isAdsAdvisor;
bool DataHelper::AutoLogin;
bool DataHelper::GuestLog;
bool DataHelper::GuestRegistration;
bool DataHelper::OFFLINEGAME;
bool DataHelper::FirstEntrance;
int DataHelper::LevelCAP;
int DataHelper::ExpAmountPerlevel;
int DataHelper::CostOfResetStats;
int DataHelper::secondsToUp;
int DataHelper::secondsToDown;
int DataHelper::StrongSpellCheck;
int DataHelper::PartnersProgramm;
int DataHelper::LevelPartnerShow;
int DataHelper::PartnersImage;
bool DataHelper::Otladka;
int DataHelper::ModerationRequired;
std::string DataHelper::TopicList;
std::string DataHelper::TopicListEnglish;
bool DataHelper::UseAlpabetOrder;
bool DataHelper::UseLibrary;
bool DataHelper::TournamentAllowed;
int DataHelper::CurrentVersion;
bool DataHelper::UpdateNeeded;
bool DataHelper::UpdateReleased;
std::string DataHelper::UpdateDescription;
std::string DataHelper::UpdateDescriptionEng;
float DataHelper::CurrentVersionOffline;
float DataHelper::CurrentVersionOfflineENG;
bool DataHelper::TestAds;
int DataHelper::MaxAdsCount;
int DataHelper::Score;
int DataHelper::LevelOfPlayer;
int DataHelper::CurrentLevelPoints;
int DataHelper::LevelPointsToLevelUp;
int DataHelper::UnspentLevelPoints;
int DataHelper::PurshasedLevelPoints;
bool DataHelper::GameRated;
bool DataHelper::GameInvited;
bool DataHelper::TournamentAccepted;
bool DataHelper::BoostersUpdated;
// PostInfo drops a save whose type equals this name, "score" excepted. While it is empty, no save
// is dropped for being a repeat.
std::string DataHelper::NameCourutineStarted;

// Defines the eight static fields of one perk. Two names are needed because the level fields and
// the value fields of a perk can differ, as in LevelOfBonusScore beside PercentBonusScore.
#define VARDELO_PERK_FIELDS(LevelName, ValueName)                                                    \
    int DataHelper::LevelOf##LevelName, DataHelper::BoostedLevelOf##LevelName;                       \
    float DataHelper::ValueName;                                                                     \
    int DataHelper::MaxLevel##ValueName, DataHelper::Cost##ValueName, DataHelper::BoostCost##ValueName; \
    float DataHelper::Upg##ValueName, DataHelper::Start##ValueName;
VARDELO_PERK_FIELDS(TimeToAnswer, TimeToAnswer)
VARDELO_PERK_FIELDS(TournamentReturn, TournamentReturn)
VARDELO_PERK_FIELDS(BonusScore, PercentBonusScore)
VARDELO_PERK_FIELDS(UnScore, PercentUnScore)
VARDELO_PERK_FIELDS(BoosterLong, BoosterLong)
VARDELO_PERK_FIELDS(Secret, SecretsOpen)
VARDELO_PERK_FIELDS(CostDecrease, CostDecrease)
VARDELO_PERK_FIELDS(UnBurnedHelpPoint, UnBurnedHelpPoint)
VARDELO_PERK_FIELDS(MaxHelpPoints, MaxHelpPoints)
VARDELO_PERK_FIELDS(AdsIncome, AdsIncome)
#undef VARDELO_PERK_FIELDS

bool DataHelper::ActivateAds;
int DataHelper::CurAdsCount;
int DataHelper::SessionID;
int DataHelper::RiddleID;
int DataHelper::RiddlerID;
std::string DataHelper::RiddlerName;
int DataHelper::RiddlerIsBot;
bool DataHelper::RiddlerISFRIEND;
int DataHelper::OpponentAvatarID;
int DataHelper::FriendID;
std::string DataHelper::DuelLanguage;
std::string DataHelper::RiddleType;
std::string DataHelper::RiddleGameType;
std::string DataHelper::RiddleTopic;
std::string DataHelper::RiddleLanguage;
std::string DataHelper::CurRiddleLanguage;
int DataHelper::RiddleCostMin;
int DataHelper::RiddleCostMax;
int DataHelper::RiddleLevel;
int DataHelper::CurStake;
std::string DataHelper::RiddleText;
std::string DataHelper::RiddleTip;
std::string DataHelper::RiddleCategory;
std::string DataHelper::RiddleAnswer;
std::string DataHelper::RiddleAnswer2;
std::string DataHelper::RiddleAnswer3;
std::string DataHelper::RiddleAnswer4;
int DataHelper::RiddleCorrectAnswer;
int DataHelper::SlovoLenght;
int DataHelper::SlovoLenghtAnswered;
std::string DataHelper::CurSlovoAnswered;
int DataHelper::CurLenghtShowed;
float DataHelper::curTimeToAnswer;
float DataHelper::TimeToDecrease;
bool DataHelper::NeedToCheckExit;
// A copy of the picked riddle, so it outlives the removal of that riddle from the unsolved list.
std::optional<DataHelper::Riddle> DataHelper::CurRiddle;
// Position of the picked riddle in the unsolved list of its language. RemoveSolvedRiddle erases by
// it, so it fits only as long as that list has not changed since the pick.
int DataHelper::curRiddleNum;

// SpellCheck returns this text in place of a result when no address is set, the request fails or
// the status is not a success. A caller can tell it from a checked text only by comparing.
const char* const DataHelper::kNoConnection = "!!! Нет подключения !!!";

namespace {

// One perk of the table: where its eight attributes live, and its start and step.
struct Perk {
    // Matches the value field's name, not the level field's: "SecretsOpen" goes with
    // LevelOfSecret. Lookups compare it exactly, case included.
    const char* id;
    int* level;
    int* boosted;
    float* value;
    int* maxLevel;
    int* cost;
    int* boostCost;
    float* upg;
    float* start;
    // SetDefaults copies this and upgDefault into *start and *upg. RefreshStats reads the fields,
    // so a start or step changed at run time takes effect there until the next reset.
    float startDefault;
    float upgDefault;
};

// Pairs the id with the addresses of the fields that VARDELO_PERK_FIELDS defined. The order of the
// addresses must follow the member order of Perk, as the int pointers would otherwise be swapped
// without a compile error.
#define VARDELO_PERK(id, LevelName, ValueName, start, step)                                            \
    Perk {                                                                                              \
        id, &DataHelper::LevelOf##LevelName, &DataHelper::BoostedLevelOf##LevelName, &DataHelper::ValueName, \
            &DataHelper::MaxLevel##ValueName, &DataHelper::Cost##ValueName, &DataHelper::BoostCost##ValueName,  \
            &DataHelper::Upg##ValueName, &DataHelper::Start##ValueName, start, step                        \
    }
const Perk kPerks[] = {
    VARDELO_PERK("TimeToAnswer", TimeToAnswer, TimeToAnswer, 60.0f, 5.0f),
    VARDELO_PERK("TournamentReturn", TournamentReturn, TournamentReturn, 0.0f, 2.0f),
    VARDELO_PERK("PercentBonusScore", BonusScore, PercentBonusScore, 0.0f, 2.5f),
    VARDELO_PERK("PercentUnScore", UnScore, PercentUnScore, 25.0f, 2.5f),
    VARDELO_PERK("BoosterLong", BoosterLong, BoosterLong, 1.0f, 1.0f),
    VARDELO_PERK("SecretsOpen", Secret, SecretsOpen, 1.0f, 1.0f),
    VARDELO_PERK("CostDecrease", CostDecrease, CostDecrease, 0.0f, 2.5f),
    VARDELO_PERK("UnBurnedHelpPoint", UnBurnedHelpPoint, UnBurnedHelpPoint, 0.0f, 1.0f),
    VARDELO_PERK("MaxHelpPoints", MaxHelpPoints, MaxHelpPoints, 0.0f, 1.0f),
    VARDELO_PERK("AdsIncome", AdsIncome, AdsIncome, 10.0f, 5.0f),
};
#undef VARDELO_PERK

// The order in which RefreshStats derives the values.
const char* const kRefreshOrder[] = {"TournamentReturn", "TimeToAnswer", "PercentBonusScore", "PercentUnScore",
                                     "BoosterLong",      "CostDecrease", "SecretsOpen",       "MaxHelpPoints",
                                     "AdsIncome",        "UnBurnedHelpPoint"};

// Gives null for an unknown id, which the by-name accessors turn into 0 or no change. RefreshStats
// dereferences the result unchecked, so an id added to kRefreshOrder needs a row in kPerks too.
const Perk* FindPerk(const std::string& id) {
    for (const Perk& p : kPerks)
        if (id == p.id) return &p;
    return nullptr;
}

// None stands for a name that ParseAttr does not know. IntAttr and FloatAttr both answer null for
// it, so such a request reads 0 and writes nothing.
enum class Attr { None, BoostedLevel, Level, Value, UpgradeAmount, StartAmount, MaxLevel, CostAmount, BoostCostAmount };

Attr ParseAttr(const std::string& name) {
    if (name == "BoostedLevel") return Attr::BoostedLevel;
    if (name == "Level") return Attr::Level;
    if (name == "Value") return Attr::Value;
    if (name == "UpgradeAmount") return Attr::UpgradeAmount;
    if (name == "StartAmount") return Attr::StartAmount;
    if (name == "MaxLevel") return Attr::MaxLevel;
    if (name == "CostAmount") return Attr::CostAmount;
    if (name == "BoostCostAmount") return Attr::BoostCostAmount;
    return Attr::None;
}

// IntAttr and FloatAttr share out the attributes between them without overlap: for a known
// attribute exactly one of the two returns a pointer. Callers try this one first and then the
// other.
int* IntAttr(const Perk& p, Attr a) {
    switch (a) {
        case Attr::BoostedLevel: return p.boosted;
        case Attr::Level: return p.level;
        case Attr::MaxLevel: return p.maxLevel;
        case Attr::CostAmount: return p.cost;
        case Attr::BoostCostAmount: return p.boostCost;
        default: return nullptr;
    }
}

float* FloatAttr(const Perk& p, Attr a) {
    switch (a) {
        case Attr::Value: return p.value;
        case Attr::UpgradeAmount: return p.upg;
        case Attr::StartAmount: return p.start;
        default: return nullptr;
    }
}

// 32-bit arithmetic that wraps instead of overflowing, as the server's numbers may be anything.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// A comma-separated list of the server; an empty text holds no entry.
std::vector<std::string> SplitList(const std::string& list) {
    if (list.empty()) return {};
    return txt::Split(list, ",");
}

// The entry of `to` at the position that `what` has in `from`; `what` itself when it has none.
std::string Translate(const std::string& what, const std::string& from, const std::string& to) {
    const auto fromList = SplitList(from);
    const auto toList = SplitList(to);
    // The first match decides when an entry occurs twice. With from "A,B,C" and to "X,Y", "B"
    // becomes "Y", while "C" has no partner at index 2 and comes back unchanged.
    for (size_t i = 0; i < fromList.size(); ++i)
        if (fromList[i] == what) return i < toList.size() ? toList[i] : what;
    return what;
}

// Tells whether configuration and scene objects can be reached. During static initialisation there
// may be no engine yet, and callers then fall back to empty strings or do nothing.
bool HasEngine() { return engine::Engine::CurrentOrNull() != nullptr; }

// ---------------------------------------------------------------- stored riddle lists
//
// Inside the Base64 text: "VRB1", the number of riddles, then per riddle its level and
// stake and four texts (category, question, answer, hint), each text as its byte length
// and its UTF-8 bytes. Numbers are 32-bit little-endian. Whatever follows the list is ignored.

constexpr char kListMagic[4] = {'V', 'R', 'B', '1'};

// Writes the lowest byte first whatever the machine's own byte order: 258 becomes 02 01 00 00.
// Negative levels and stakes pass through as their two's complement bits and come back through
// I32.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The length counts bytes, not letters: a Cyrillic word of two letters in UTF-8 is written as the
// number 4 and four bytes.
void PutText(std::string& out, const std::string& s) {
    PutU32(out, static_cast<uint32_t>(s.size()));
    out += s;
}

// A cursor over the decoded bytes. Reads move it forward and throw std::runtime_error when the
// bytes run out, which LoadObjectFromStr catches and passes on with its own prefix.
class ListReader {
public:
    // Keeps a reference and no copy, so the string must outlive the reader and must not be a
    // temporary.
    explicit ListReader(const std::string& bytes) : bytes_(bytes) {}

    uint32_t U32() {
        Need(4);
        uint32_t v = 0;
        // The step through unsigned char matters: where char is signed, a byte such as 0xFF would
        // widen to 0xFFFFFFFF and set the higher bits of the number as well.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    std::string Text() {
        const uint32_t n = U32();
        // Has to come before substr, which would quietly return a shorter text when fewer than n
        // bytes remain. It also refuses a huge length from a damaged list before memory is taken
        // for it.
        Need(n);
        std::string s = bytes_.substr(pos_, n);
        pos_ += n;
        if (!txt::IsValidUtf8(s)) throw std::runtime_error("a text of the list is not UTF-8");
        return s;
    }
    // Cannot wrap below zero, since pos_ moves only after Need has confirmed that the bytes are
    // there.
    size_t left() const { return bytes_.size() - pos_; }
    void Need(size_t n) const {
        // Compares with what is left instead of adding n to pos_, a sum that could overflow for a
        // large n.
        if (n > left()) throw std::runtime_error("the list ends before its last record");
    }

private:
    const std::string& bytes_;
    size_t pos_ = 0;
};

// What sets one language's bank apart: its three store keys, the language name that LoadData
// expects, and the build's version. The version is held as a pointer because the field is 0 after
// SetDefaults and may be set later; it is read at the time of use.
struct BankKeys {
    const char* versionKey;
    const char* fullKey;
    const char* unsolvedKey;
    const char* language;
    float* buildVersion;
};

const BankKeys kRussianBank{"CurrentVersionOffline", "FullListOfAnsweredRiddles", "UnAnsweredRiddles", "Russian",
                            &DataHelper::CurrentVersionOffline};
const BankKeys kEnglishBank{"CurrentVersionOfflineENG", "FullListOfAnsweredRiddlesENG", "UnAnsweredRiddlesENG",
                            "English", &DataHelper::CurrentVersionOfflineENG};

// The stored list under `key`: nullopt when it is missing or damaged (a damaged one is logged).
std::optional<std::vector<DataHelper::Riddle>> ReadStoredList(const std::string& key) {
    const std::string text = GetString(key, "");
    // A missing key is an ordinary case and gives no log line. A stored list with no riddles is a
    // different thing: its text still holds the marker and a count of 0, so it comes back as an
    // empty vector.
    if (text.empty()) return std::nullopt;
    try {
        // The decoder throws on damage. Turning that into nullopt here lets callers treat damaged
        // and missing lists alike and build them again.
        return DataHelper::LoadObjectFromStr(text);
    } catch (const std::exception& e) {
        engine::LogWarning("offline riddles: the stored list \"" + key + "\" is damaged (" + e.what() +
                           "); it is made again");
        return std::nullopt;
    }
}

// The unsolved list of a language as last read or written here, so that a pick does not
// decode the stored list again and a win writes it once without reading it. It holds while
// the stored value has not changed since (its revision in the store).
struct UnsolvedMemo {
    bool valid = false;
    // The store's revision of the unsolved key when list was last read or written. Any other
    // revision now means that something else has written the key, and the memo no longer counts.
    uint64_t revision = 0;
    std::vector<DataHelper::Riddle> list;
};

// The bank is told by its address, so callers must pass kRussianBank or kEnglishBank themselves
// and not a copy. The memos are function-local statics, which makes them exist by the time
// SetDefaults first asks for them.
UnsolvedMemo& MemoOf(const BankKeys& bank) {
    static UnsolvedMemo russian, english;
    return &bank == &kRussianBank ? russian : english;
}

// Drops the memo and leaves the store alone, so the next pick reads the stored list again.
void ForgetUnsolved(const BankKeys& bank) {
    UnsolvedMemo& m = MemoOf(bank);
    m.valid = false;
    m.list.clear();
}

// Remembers `list` as what the store holds now under the bank's unsolved key.
void RememberUnsolved(const BankKeys& bank, std::vector<DataHelper::Riddle> list) {
    UnsolvedMemo& m = MemoOf(bank);
    m.list = std::move(list);
    // Taken after the caller's write to the key. A revision read before that write would be out of
    // date at once, and the memo would be passed over at the next pick.
    m.revision = engine::Prefs::Revision(bank.unsolvedKey);
    m.valid = true;
}

// The remembered unsolved list, or null when the stored one may differ.
std::vector<DataHelper::Riddle>* RememberedUnsolved(const BankKeys& bank) {
    // The pointer leads into the memo itself, so RemoveSolvedRiddle can erase in place. It must
    // not be used after RememberUnsolved or ForgetUnsolved has replaced or emptied the list.
    UnsolvedMemo& m = MemoOf(bank);
    if (!m.valid || m.revision != engine::Prefs::Revision(bank.unsolvedKey)) return nullptr;
    return &m.list;
}

// Builds the language's full list from the shipped bank and stores it with the build's version.
std::optional<std::vector<DataHelper::Riddle>> RebuildFullList(const BankKeys& bank) {
    std::vector<DataHelper::Riddle> list;
    // Leaves before the writes below, so an unreadable bank does not overwrite the list and
    // version already stored.
    if (!DataHelper::LoadData(list, bank.language)) return std::nullopt;
    SetString(bank.fullKey, DataHelper::SaveObjectToStr(list));
    // Written after the list it describes. InitializeRiddles reads the stored lists only when this
    // number equals the build's version.
    SetFloat(bank.versionKey, *bank.buildVersion);
    return list;
}

// All text inside an element, in document order.
std::string InnerText(const pugi::xml_node& node) {
    // Walks the tree with a loop instead of recursion: down to the first child, else to the next
    // sibling, else up until a parent has one. For content such as a, then an element holding b,
    // then c, the result is "abc". An element without children gives an empty string.
    std::string out;
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != node && !n.next_sibling()) n = n.parent();
        // Reaching the start node again means its whole subtree has been seen. Going on from there
        // would run into the siblings of the start node, which are not part of its text.
        if (!n || n == node) break;
        n = n.next_sibling();
    }
    return out;
}

// Every element named `name` below `root`, in document order.
std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, const char* name) {
    // Uses the same loop as InnerText. It also descends into elements that match, so a match
    // nested in another is listed too; root itself is not tested.
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node n = root.first_child(); n;) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) out.push_back(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling()) n = n.parent();
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    return out;
}

// Builds the request address, or returns an empty string when no base is configured, which is what
// HasSpeller and SpellCheck test for. Trailing slashes of the base are cut so that the path does
// not start with two.
std::string SpellerAddress(const std::string& text) {
    std::string base = engine::Application::Config().Get("speller", "base");
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return {};
    // Spaces become "+"; everything else is percent-encoded, so the player's "+", "&", "=" or
    // "#" stays part of the text.
    std::vector<std::string> words = txt::Split(text, " ");
    // The words are encoded one by one before they are joined; encoding the finished text would
    // also turn the joining "+" into an escape. "a+b c" becomes "a%2Bb+c".
    for (auto& w : words) w = txt::UrlEncode(w);
    return base + "/services/spellservice/checkText?text=" + txt::Join(words, "+");
}

// How long a checked text may grow: four times the typed one, and 64 KB at most.
size_t SpellCheckLimit(const std::string& typed) { return std::min<size_t>(4 * typed.size() + 64, 64 * 1024); }

double SpellerTimeout() {
    const std::string raw = engine::Application::Config().Get("speller", "timeout");
    // A missing, unreadable, zero or negative setting falls through to 5.0, so the request always
    // gets a positive limit.
    if (auto v = txt::ParseDecimal(txt::Trim(raw)); v && *v > 0) return *v;
    return 5.0;
}

}  // namespace

// ---------------------------------------------------------------- defaults

void DataHelper::SetDefaults() {
    // Runs at load time and again on each statics reset, so it must work without an engine and set
    // every field that should not carry over. A new field with state of its own needs a line here.
    CurLanguage = "Russian";
    SysLanguage = "Russian";
    Currency = "RUR";

    MusicOn = "yes";
    CurrentMusicPlaying = "MusicLevelUpTheme";

    CurrentScene.clear();
    PreviosScene.clear();
    ShowErrorAtMain.clear();
    CloseStarted = false;
    ScorePanelSwitchedON = false;

    PlayerID = 0;
    PlayerName.clear();
    // The static initialiser runs before the settings are read; the start-up fills it in then.
    PlayerPassword = HasEngine() ? ConfiguredPlaceholderPassword() : std::string();
    SecretKey.clear();
    isAdmin = false;
    isModerator = false;
    isAdsAdvisor = false;
    AutoLogin = true;
    GuestLog = true;
    GuestRegistration = false;
    OFFLINEGAME = false;
    FirstEntrance = false;

    LevelCAP = 30;
    ExpAmountPerlevel = 1000;
    CostOfResetStats = 10000;
    secondsToUp = 5;
    secondsToDown = 30;
    StrongSpellCheck = 0;
    PartnersProgramm = 0;
    LevelPartnerShow = 5;
    PartnersImage = 0;
    Otladka = false;
    ModerationRequired = 0;
    TopicList.clear();
    TopicListEnglish.clear();
    UseAlpabetOrder = true;
    UseLibrary = true;
    TournamentAllowed = false;
    CurrentVersion = 0;
    UpdateNeeded = false;
    UpdateReleased = false;
    UpdateDescription.clear();
    UpdateDescriptionEng.clear();
    // Zero until the build's version is set. InitializeRiddles must run after that, since it
    // compares this number with the stored one and saves it next to a rebuilt list.
    CurrentVersionOffline = 0.0f;
    CurrentVersionOfflineENG = 0.0f;
    TestAds = false;
    MaxAdsCount = 0;

    Score = 0;
    LevelOfPlayer = 0;
    CurrentLevelPoints = 0;
    LevelPointsToLevelUp = 0;
    UnspentLevelPoints = 0;
    PurshasedLevelPoints = 0;
    GameRated = false;
    GameInvited = false;
    TournamentAccepted = false;
    BoostersUpdated = false;

    // A name left over from a save that was under way would make PostInfo drop later saves of that
    // type, so it is cleared together with the score queue.
    NameCourutineStarted.clear();
    bl_SaveInfo::ResetScoreQueue();

    for (const Perk& p : kPerks) {
        *p.level = 0;
        *p.boosted = 0;
        *p.maxLevel = 0;
        *p.cost = 0;
        *p.boostCost = 0;
        *p.start = p.startDefault;
        *p.upg = p.upgDefault;
        *p.value = 0.0f;
    }
    // The loop above left the values at 0 until RefreshStats derives them. AdsIncome is the
    // exception and begins at its start value of 10 right away.
    AdsIncome = 10.0f;

    ActivateAds = false;
    CurAdsCount = 0;

    SessionID = 0;
    RiddleID = 0;
    RiddlerID = 0;
    RiddlerName.clear();
    RiddlerIsBot = 0;
    RiddlerISFRIEND = false;
    OpponentAvatarID = 0;
    FriendID = 0;
    DuelLanguage.clear();
    RiddleType.clear();
    RiddleGameType.clear();
    RiddleTopic.clear();
    RiddleLanguage.clear();
    CurRiddleLanguage.clear();
    RiddleCostMin = 0;
    RiddleCostMax = 0;
    RiddleLevel = 0;
    CurStake = 0;
    RiddleText.clear();
    RiddleTip.clear();
    RiddleCategory.clear();
    RiddleAnswer.clear();
    RiddleAnswer2.clear();
    RiddleAnswer3.clear();
    RiddleAnswer4.clear();
    RiddleCorrectAnswer = 0;
    SlovoLenght = 0;
    SlovoLenghtAnswered = 0;
    CurSlovoAnswered.clear();
    CurLenghtShowed = 0;
    curTimeToAnswer = 0.0f;
    TimeToDecrease = 0.0f;
    NeedToCheckExit = false;
    CurRiddle.reset();
    curRiddleNum = 0;
    // The memos belong to the state too. Without this, a list remembered before the reset could be
    // used after it.
    ForgetUnsolved(kRussianBank);
    ForgetUnsolved(kEnglishBank);
}

namespace {
// The static initialiser: the fields above are defined first in this file.
const bool kDefaultsSet = (DataHelper::SetDefaults(), true);
}  // namespace

// The configuration is reached through the running engine, so without one the answer is an empty
// string and not an error.
std::string DataHelper::ConfiguredRequestKey() {
    if (!HasEngine()) return {};
    return engine::Application::Config().Get("keys", "request_key");
}

std::string DataHelper::ConfiguredPlaceholderPassword() {
    if (!HasEngine()) return {};
    return engine::Application::Config().Get("keys", "placeholder_password");
}

// ---------------------------------------------------------------- resets and time stamps

void DataHelper::ResetAllStats(bool all) {
    // A full reset also clears the player's identity, score, level and rights. A partial one
    // leaves those and goes straight to the perk levels.
    if (all) {
        PlayerID = 0;
        PlayerName.clear();
        CurrentLevelPoints = 0;
        ProgressBar::UpdateProgressBar = true;
        // Level 1 is the base: RefreshStats grants LevelOfPlayer - 1 points, so with no perk
        // levels and nothing purchased the player has 0 to spend.
        LevelOfPlayer = 1;
        Score = 0;
        TournamentAccepted = false;
        GameRated = false;
        OFFLINEGAME = false;
        isAdmin = false;
        isModerator = false;
        NeedToCheckExit = true;
        ScorePanelSwitchedON = false;
        // A full reset raises two events, this one and then StatsReset. Both are raised before the
        // perk levels are cleared and the values derived again.
        RaiseGameEvent(GameEvent::FullStatsReset);
    }
    RaiseGameEvent(GameEvent::StatsReset);

    // Boosted levels stay as they are, and RefreshStats below still counts them in the values.
    for (const Perk& p : kPerks) *p.level = 0;
    BoostersUpdated = false;

    // Has to come last, as it derives the values and the unspent points from the levels and the
    // player level set above.
    RefreshStats();
}

void DataHelper::ResetGameSession() {
    SessionID = 0;
    RiddlerID = 0;
    RiddleID = 0;
    RiddleLevel = 0;
    CurStake = 0;
    RiddlerIsBot = 0;
    RiddlerISFRIEND = false;
    RiddleCategory.clear();
    RiddleTip.clear();
    RiddleText.clear();
    CurRiddleLanguage.clear();
    RiddleAnswer.clear();
    RiddlerName.clear();
    // Raised after the fields are cleared, so a listener that reads them at this point finds the
    // empty session.
    RaiseGameEvent(GameEvent::SessionReset);
}

int DataHelper::CurTimeStamp() {
    const double utc = engine::Clock::Wall().UtcSeconds();
    // The stamp has 32 bits: after 2147483647 seconds it wraps to -2147483648 and goes on from
    // there. Code that compares stamps has to reckon with negative ones.
    return Wrap(static_cast<int64_t>(utc));  // truncated toward zero
}

// Stores the start time together with the stake. The two keys form a pair, and
// RemoveGameStartStamp sets both back to 0.
void DataHelper::SetNewGameStartStamp(int GameCurStake) {
    SetInt("NewGameStart", CurTimeStamp());
    SetInt("NewGameStake", GameCurStake);
}

// Writes zeros instead of deleting the keys, so a later read finds 0 whatever default it names.
void DataHelper::RemoveGameStartStamp() {
    SetInt("NewGameStart", 0);
    SetInt("NewGameStake", 0);
}

void DataHelper::SetNewEntryStamp() { SetInt("LastEntry", CurTimeStamp()); }

engine::LocalDateTime DataHelper::ConvertFromUnixTimestamp(double timestamp) {
    // A NaN or an infinity has no integer value, and converting one would be undefined. It is
    // taken as 0, the start of 1970.
    if (!std::isfinite(timestamp)) timestamp = 0;
    // Rounds down, where a plain cast would cut toward zero: -0.5 becomes -1, the last second of
    // 1969, and not 0.
    return engine::CivilFromSeconds(static_cast<int64_t>(std::floor(timestamp)));
}

// ---------------------------------------------------------------- texts and language

bool DataHelper::IsRussianFamily(const std::string& language) {
    // The languages whose players are shown the Russian texts by LR. The match is exact, so
    // "russian" in small letters does not count.
    return language == "Russian" || language == "Ukrainian" || language == "Belarusian";
}

std::string DataHelper::LR(const std::string& rusString, const std::string& engString) {
    return IsRussianFamily(CurLanguage) ? rusString : engString;
}

// Chooses the word form that Russian grammar wants after a number: 1 and 21 take nominativ, 3 and
// 22 genetiv, 5, 10 and 12 plural.
std::string DataHelper::GetDeclension(int number, const std::string& nominativ, const std::string& genetiv,
                                      const std::string& plural) {
    const int r = number % 100;  // keeps the sign of number
    // Must be tested before the last digit: 11 ends in 1 and 12 in 2, yet both take the plural
    // form. Working with the remainder of 100 makes 112 behave like 12.
    if (r >= 11 && r <= 19) return plural;
    const int d = r % 10;
    if (d == 1) return nominativ;
    if (d >= 2 && d <= 4) return genetiv;
    return plural;
}

std::string DataHelper::GetDeclensionLR(int number, const std::string& nominativR, const std::string& genetivR,
                                        const std::string& pluralR, const std::string& nominativE,
                                        const std::string& genetivE, const std::string& pluralE) {
    if (CurLanguage == "Russian") return GetDeclension(number, nominativR, genetivR, pluralR);
    return GetDeclension(number, nominativE, genetivE, pluralE);
}

std::string DataHelper::ReturnStringEnding(float floatValue, int intValue) {
    int n = intValue;
    // A floatValue of -1 means that intValue is the number to use. Any other value takes
    // precedence and is rounded to a whole number first.
    if (floatValue != -1.0f) n = txt::RoundHalfEven(floatValue);
    // Tested before the last digit because 11 to 14 end in 1 to 4 but take this ending. 21 passes
    // on and gets no ending, 22 gets the one for 2 to 4.
    if (n >= 5 && n <= 20) return "ов";
    const int last = n % 10;
    if (last == 1) return "";
    if (last >= 2 && last <= 4) return "а";
    return "ов";
}

// The text in also goes directly in front of the list, so it has to bring its own comma: "ANY,"
// gives "ANY,RIDDLE,QUIZ,SECRET". For a language other than these two the result is empty and also
// is dropped.
std::string DataHelper::ReturnStringType(const std::string& also) {
    if (CurLanguage == "Russian") return also + "ЗАГАДКА,ВИКТОРИНА,СЕКРЕТ";
    if (CurLanguage == "English") return also + "RIDDLE,QUIZ,SECRET";
    return {};
}

std::string DataHelper::ReturnStringTopic() {
    if (CurLanguage == "Russian") return TopicList;
    if (CurLanguage == "English") return TopicListEnglish;
    return {};
}

// The reverse of ReturnEnglishType. An unknown word passes through unchanged, so a type that is
// already Russian stays as it is.
std::string DataHelper::ReturnRussianType(const std::string& incType) {
    if (incType == "ANY") return "ЛЮБАЯ";
    if (incType == "RIDDLE") return "ЗАГАДКА";
    if (incType == "QUIZ") return "ВИКТОРИНА";
    if (incType == "SECRET") return "СЕКРЕТ";
    return incType;
}

std::string DataHelper::ReturnEnglishType(const std::string& incType) {
    if (incType == "ЛЮБАЯ") return "ANY";
    if (incType == "ЗАГАДКА") return "RIDDLE";
    if (incType == "ВИКТОРИНА") return "QUIZ";
    if (incType == "СЕКРЕТ") return "SECRET";
    return incType;
}

// Translates by position, so TopicList and TopicListEnglish must name the same topics in the same
// order. While the game runs in Russian the topic is taken to be Russian already.
std::string DataHelper::ReturnRussianTopic(const std::string& incTopic) {
    if (CurLanguage == "Russian") return incTopic;
    if (incTopic == "ANY") return "ЛЮБАЯ";
    return Translate(incTopic, TopicListEnglish, TopicList);
}

// The mirror of ReturnRussianTopic. The word for "any" is handled by itself because it need not be
// an entry of the lists.
std::string DataHelper::ReturnEnglishTopic(const std::string& incTopic) {
    if (CurLanguage == "English") return incTopic;
    if (incTopic == "ЛЮБАЯ") return "ANY";
    return Translate(incTopic, TopicList, TopicListEnglish);
}

std::string DataHelper::ReturnEnglishLanguage(const std::string& incLang) {
    if (CurLanguage == "English") return incLang;
    if (incLang == "ЛЮБОЙ") return "ANY";
    if (incLang == "РУССКИЙ") return "RUSSIAN";
    if (incLang == "АНГЛИЙСКИЙ") return "ENGLISH";
    return incLang;
}

void DataHelper::ChangeLanguage(const std::string& NewLanguage) {
    // Choosing the current language again must not reload the main scene.
    if (CurLanguage == NewLanguage) return;
    CurLanguage = NewLanguage;
    Relaunch();
}

void DataHelper::Relaunch() {
    // Without an engine, a "Canvas" object or a Buttons component on it, nothing is reloaded. The
    // new language stays set all the same.
    engine::GameObject* canvas = HasEngine() ? engine::Find("Canvas") : nullptr;
    if (Buttons* hub = canvas ? canvas->GetComponent<Buttons>() : nullptr) hub->MainScene(true, false);
}

// The order matters. The two-character sequences for line feed and carriage return are turned into
// real control characters first, and the last step then removes the backslashes still left. Done
// the other way round, the sequences would shrink to the bare letters n and r.
std::string DataHelper::UnescapeQuestion(const std::string& text) {
    std::string s = txt::ReplaceAll(text, "\\n", "\n");
    s = txt::ReplaceAll(s, "\\r", "\r");
    return txt::ReplaceAll(s, "\\", "");
}

// Milder than UnescapeQuestion: it resolves line feeds and escaped apostrophes, and other
// backslashes stay in the text.
std::string DataHelper::UnescapeComment(const std::string& text) {
    std::string s = txt::ReplaceAll(text, "\\n", "\n");
    return txt::ReplaceAll(s, "\\'", "'");
}

// ---------------------------------------------------------------- perk table and player level

const std::vector<std::string>& DataHelper::PerkIDs() {
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // run.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const Perk& p : kPerks) v.emplace_back(p.id);
        return v;
    }();
    return ids;
}

// An unknown perk or attribute gives 0, which a caller cannot tell from a real 0. Whole numbers
// come back as float, exact up to 16777216.
float DataHelper::GetPerkValueByID(const std::string& PerkID, const std::string& typeOfValue) {
    const Perk* p = FindPerk(PerkID);
    if (!p) return 0.0f;
    const Attr a = ParseAttr(typeOfValue);
    if (int* i = IntAttr(*p, a)) return static_cast<float>(*i);
    if (float* f = FloatAttr(*p, a)) return *f;
    return 0.0f;
}

// Overwrites the attribute, while SetPerkValueByID adds to it: with a Level of 3 and a ValueChange
// of 2, this one leaves 2 and the other 5. Derived values do not follow by themselves;
// RefreshStats has to be called.
void DataHelper::NewPerkValueByID(const std::string& PerkID, const std::string& typeOfValue, float ValueChange) {
    const Perk* p = FindPerk(PerkID);
    if (!p) return;
    const Attr a = ParseAttr(typeOfValue);
    if (int* i = IntAttr(*p, a))
        *i = txt::RoundHalfEven(ValueChange);
    else if (float* f = FloatAttr(*p, a))
        *f = ValueChange;
}

// Adds ValueChange to the attribute, negative amounts included. A change made to "Value" lasts
// until the next RefreshStats, which computes that field anew.
void DataHelper::SetPerkValueByID(const std::string& PerkID, const std::string& typeOfValue, float ValueChange) {
    const Perk* p = FindPerk(PerkID);
    if (!p) return;
    const Attr a = ParseAttr(typeOfValue);
    // The two level attributes round the sum, the other whole numbers round the change before
    // adding. A change of 0.5 takes a Level of 3 to 4, since 3.5 rounds to the even 4, but leaves
    // a MaxLevel of 3 at 3, since 0.5 rounds to 0.
    if (a == Attr::BoostedLevel || a == Attr::Level) {
        int* i = IntAttr(*p, a);
        *i = txt::RoundHalfEven(static_cast<float>(*i) + ValueChange);
    } else if (int* i = IntAttr(*p, a)) {
        *i = Wrap(static_cast<int64_t>(*i) + txt::RoundHalfEven(ValueChange));
    } else if (float* f = FloatAttr(*p, a)) {
        *f = *f + ValueChange;
    }
}

// Derives everything from the stored levels, costs, steps and player level and adds nothing to
// earlier results, so it can be called as often as needed. Call it after any of those inputs
// change.
void DataHelper::RefreshStats() {
    int32_t spent = 0;
    for (const Perk& p : kPerks) spent = Wrap(static_cast<int64_t>(spent) + static_cast<int64_t>(*p.level) * *p.cost);
    // One point per level above the first, less what the perks cost, plus purchased points. At
    // level 10 with 6 spent and 2 purchased this gives 10 - 1 - 6 + 2 = 5.
    UnspentLevelPoints = Wrap(static_cast<int64_t>(LevelOfPlayer) - 1 - spent + PurshasedLevelPoints);

    for (const char* id : kRefreshOrder) {
        // A value is the start plus one step per level and per boosted level: TimeToAnswer with
        // level 3 and one boosted level is 60 + 5 * 3 + 5 * 1 = 80 with the default start and
        // step.
        const Perk& p = *FindPerk(id);
        *p.value = *p.start + *p.upg * static_cast<float>(*p.level) + *p.upg * static_cast<float>(*p.boosted);
        // The achievement's bonus of 2 goes on top of the value just computed. As that value is
        // assigned afresh on each refresh, the bonus does not pile up.
        if (p.value == &CostDecrease && AchievementData::Achieve_TimeIsMoney) CostDecrease = CostDecrease + 2.0f;
    }

    // The threshold grows faster than the level: el is ExpAmountPerlevel times the level, and a
    // quarter of el times the level is added. With 1000 per level, level 1 needs 1000 + 250 = 1250
    // points and level 4 needs 4000 + 4000 = 8000.
    const int32_t el = Wrap(static_cast<int64_t>(ExpAmountPerlevel) * LevelOfPlayer);
    const int32_t ell = Wrap(static_cast<int64_t>(el) * LevelOfPlayer);
    LevelPointsToLevelUp = Wrap(static_cast<int64_t>(el) + ell / 4);
}

// Hands a new value to the save component and leaves the field itself alone, so callers must not
// expect Score or LevelOfPlayer to have changed through this function's own code. perklevel is
// true when valuetype is a perk id.
void DataHelper::PostInfo(const std::string& valuetype, int value, bool perklevel) {
    // A second save of the same kind in flight is dropped, but for paid score changes:
    // the save service queues those behind the one under way.
    if (valuetype.empty() || (valuetype == NameCourutineStarted && valuetype != "score")) return;
    engine::GameObject* info = HasEngine() ? engine::Find(bl_SaveInfo::SaveInfoName) : nullptr;
    bl_SaveInfo* save = info ? info->GetComponent<bl_SaveInfo>() : nullptr;
    // Also reached when there is no engine at all. The value is then logged about and dropped, not
    // kept for later.
    if (!save) {
        engine::LogWarning("Please Login Before open this scene");
        return;
    }
    save->SaveInfo(valuetype, value, perklevel);
}

void DataHelper::LevelProgress(int ChangeValue) {
    // Above LevelCAP experience no longer counts. At the cap itself points are still added, but
    // IncreaseLevelOfPlayer posts no further level.
    if (LevelOfPlayer > LevelCAP) return;
    CurrentLevelPoints = Wrap(static_cast<int64_t>(CurrentLevelPoints) + ChangeValue);
    // Reaching the threshold exactly is enough. With 1200 points and 1250 needed, a gain of 40
    // posts 1240 as progress, while a gain of 50 asks for the next level instead.
    if (CurrentLevelPoints < LevelPointsToLevelUp)
        PostInfo("CurrentLevelProgress", CurrentLevelPoints, false);
    else
        IncreaseLevelOfPlayer();
}

void DataHelper::IncreaseLevelOfPlayer() {
    // Posts the next level only up to the cap: with a cap of 30, level 29 posts 30 and level 30
    // posts nothing. The 64-bit sum keeps the comparison right at the largest int.
    if (static_cast<int64_t>(LevelOfPlayer) + 1 <= LevelCAP) PostInfo("Level", LevelOfPlayer + 1, false);
}

void DataHelper::IncreasePerk(const PerkUpgrade& UpgPerk) {
    // Checks the price but deducts nothing. Unspent points are derived in RefreshStats from the
    // levels, so the cost shows there once the level has risen.
    if (UnspentLevelPoints < UpgPerk.CostOfUpgrade) return;
    const int n = txt::RoundHalfEven(GetPerkValueByID(UpgPerk.ConnectedStatsID, "Level"));
    // The new level may equal MaxLevel but not pass it: with a maximum of 5, level 4 posts 5 and
    // level 5 posts nothing.
    if (static_cast<int64_t>(UpgPerk.MaxLevel) >= static_cast<int64_t>(n) + 1)
        PostInfo(UpgPerk.ConnectedStatsID, n + 1, true);
}

void DataHelper::UpdateScore(int Amount) {
    // Spending counts toward the achievement until it is reached. Amount is negative here, so
    // subtracting it adds: progress 300 and an Amount of -50 give 350. The full amount counts,
    // even when the score is too low and stops at 0 below.
    if (Amount < 0 && !AchievementData::Achieve_TimeIsMoney)
        AchievementData::CheckAndUpdateExternalProgress(
            "TimeIsMoney", Wrap(static_cast<int64_t>(AchievementData::AchieveProgress_TimeIsMoney) - Amount));
    int newScore = Wrap(static_cast<int64_t>(Score) + Amount);
    if (newScore < 0) newScore = 0;
    // Online the new total, not the change, goes to the save service, and Score is not touched
    // here. Offline there is no service to answer, so the field and the store are written
    // directly.
    if (!OFFLINEGAME) {
        PostInfo("score", newScore, false);
    } else {
        Score = newScore;
        SetInt("Score", Score);
    }
}

// ---------------------------------------------------------------- offline riddle bank

std::string DataHelper::SaveObjectToStr(const std::vector<Riddle>& list) {
    // The marker array has no terminating zero, so its size must be given. The count always
    // follows, which makes an empty list a non-empty text and keeps it apart from a missing one.
    std::string bytes(kListMagic, sizeof kListMagic);
    PutU32(bytes, static_cast<uint32_t>(list.size()));
    // The order of the fields is the format. LoadObjectFromStr must read them in this same order,
    // and a change here makes lists stored earlier unreadable or wrong unless the marker changes
    // too.
    for (const Riddle& r : list) {
        PutU32(bytes, static_cast<uint32_t>(r.Level));
        PutU32(bytes, static_cast<uint32_t>(r.Stake));
        PutText(bytes, r.Category);
        PutText(bytes, r.TextOfRiddle);
        PutText(bytes, r.Answer);
        PutText(bytes, r.Tip);
    }
    return txt::Base64Encode(bytes);
}

std::vector<DataHelper::Riddle> DataHelper::LoadObjectFromStr(const std::string& text) {
    // Thrown outside the try block, so this message goes out without the prefix that the other
    // failures get.
    if (text.empty()) throw std::runtime_error("_data is null or empty");
    try {
        const auto bytes = txt::Base64Decode(text);
        if (!bytes) throw std::runtime_error("the text is not Base64");
        if (bytes->size() < sizeof kListMagic || bytes->compare(0, sizeof kListMagic, kListMagic, sizeof kListMagic) != 0)
            throw std::runtime_error("the text is not a riddle list");
        // Given a name because the reader keeps a reference to it for as long as the loop below
        // runs.
        const std::string rest = bytes->substr(sizeof kListMagic);
        ListReader r(rest);
        // Each record takes at least 24 bytes: a count that cannot fit is refused before
        // anything is reserved.
        const uint32_t count = r.U32();
        // 24 is two numbers and four text lengths of 4 bytes each, with empty texts. With 100
        // bytes left at most 100 / 24 = 4 records fit, so a count of 5 is refused.
        if (count > r.left() / 24) throw std::runtime_error("the list claims more records than it holds");
        std::vector<Riddle> list;
        list.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            Riddle riddle;
            riddle.Level = r.I32();
            riddle.Stake = r.I32();
            riddle.Category = r.Text();
            riddle.TextOfRiddle = r.Text();
            riddle.Answer = r.Text();
            riddle.Tip = r.Text();
            list.push_back(std::move(riddle));
        }
        return list;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("stored riddle list: ") + e.what());
    }
}

// Appends a shipped bank to the given list, either whole or not at all: riddles gather in a local
// list first, and one faulty riddle leaves the caller's list as it was. A language without a bank
// counts as success and adds nothing.
bool DataHelper::LoadData(std::vector<Riddle>& FullListOfAnsweredRiddles, const std::string& Language) {
    const char* resource = Language == "Russian" ? "SmallRiddle" : Language == "English" ? "SmallRiddleEnglish" : nullptr;
    if (!resource) return true;  // no bank for that language: nothing to add
    const auto xmlText = engine::Application::LoadTextResource(resource);
    if (!xmlText) {
        engine::LogError(std::string("offline riddles: the bank \"") + resource + "\" is missing");
        return false;
    }
    engine::xml::Document doc;
    if (!engine::xml::Parse(doc, *xmlText)) {
        engine::LogError(std::string("offline riddles: the bank \"") + resource + "\" is not readable XML");
        return false;
    }
    std::vector<Riddle> loaded;
    int index = 0;
    for (const pugi::xml_node& node : ElementsNamed(doc, "riddle")) {
        // Counted from 1, so the log names the first riddle of the bank as riddle 1.
        ++index;
        const pugi::xml_node level = node.child("Level"), category = node.child("Category"),
                             question = node.child("Text"), answer = node.child("Answer"), tip = node.child("Tip");
        // Spaces and line breaks around the level are cut before parsing. The other texts are
        // taken as they stand in the bank, surrounding spaces included.
        const auto levelValue = level ? txt::ParseInt(txt::Trim(InnerText(level))) : std::nullopt;
        // Tests that the elements are there, not that they hold text: an empty answer element
        // passes. The tip is optional and becomes an empty string when absent.
        if (!levelValue || !category || !question || !answer) {
            engine::LogError(std::string("offline riddles: riddle ") + std::to_string(index) + " of \"" + resource +
                             "\" lacks its level, topic, text or answer");
            return false;
        }
        loaded.emplace_back(*levelValue, InnerText(category), InnerText(question), InnerText(answer),
                            tip ? InnerText(tip) : std::string(), 50);
    }
    FullListOfAnsweredRiddles.insert(FullListOfAnsweredRiddles.end(), loaded.begin(), loaded.end());
    return true;
}

void DataHelper::InitializeResources() {
    RefreshStats();
    InitializeRiddles();
}

// Makes both languages ready whatever CurLanguage is, so a later language change finds its lists.
// The build's versions must be set before this is called.
void DataHelper::InitializeRiddles() {
    for (const BankKeys* bank : {&kRussianBank, &kEnglishBank}) {
        const float stored = GetFloat(bank->versionKey, 1.0f);
        std::optional<std::vector<Riddle>> full, unsolved;
        // Any difference counts, newer or older. Both lists are then made afresh from the shipped
        // bank, and riddles already solved come back into play. With equal versions, a damaged
        // full list alone is rebuilt and the unsolved list kept.
        if (stored == *bank->buildVersion) {
            full = ReadStoredList(bank->fullKey);
            unsolved = ReadStoredList(bank->unsolvedKey);
        }
        if (!full) {
            full = RebuildFullList(*bank);
            if (!full) {
                ForgetUnsolved(*bank);
                continue;  // the shipped bank cannot be read: nothing stored for this language
            }
        }
        if (!unsolved) {
            // Copies the stored text instead of encoding the list again. By now the key is filled,
            // since the full list was either read from it or just written to it by
            // RebuildFullList.
            SetString(bank->unsolvedKey, GetString(bank->fullKey, ""));
            unsolved = std::move(full);
        }
        // Follows the write above, so the memo takes the revision that the key has now.
        RememberUnsolved(*bank, std::move(*unsolved));
    }
}

void DataHelper::FindNewOffLineRiddle() {
    const BankKeys* bank = CurLanguage == "Russian" ? &kRussianBank : CurLanguage == "English" ? &kEnglishBank : nullptr;
    if (!bank) {
        engine::LogWarning("offline riddles: no bank for the language \"" + CurLanguage + "\"");
        return;
    }
    std::vector<Riddle>* remembered = RememberedUnsolved(*bank);
    // Two cases meet here. No memo means the stored list must be read; an empty memo means every
    // riddle is solved, which is known without reading, and the game starts over with the full
    // list.
    if (!remembered || remembered->empty()) {
        std::vector<Riddle> list =
            remembered ? std::vector<Riddle>{} : ReadStoredList(bank->unsolvedKey).value_or(std::vector<Riddle>{});
        if (list.empty()) {
            auto full = ReadStoredList(bank->fullKey);
            // The last resort is the shipped bank. If that fails too, the function returns with
            // the current riddle's fields as they were before the call.
            if (!full) full = RebuildFullList(*bank);
            if (!full) {
                ForgetUnsolved(*bank);
                return;
            }
            list = std::move(*full);
            // Stored even though nothing is solved yet, so that the store and the memo hold the
            // same list.
            SetString(bank->unsolvedKey, SaveObjectToStr(list));
        }
        RememberUnsolved(*bank, std::move(list));
        remembered = &MemoOf(*bank).list;
    }
    const std::vector<Riddle>& list = *remembered;
    // Still possible when the shipped bank itself holds no riddle.
    if (list.empty()) return;

    // Picks come from the first 50 entries, so riddles turn up roughly in the bank's order. With
    // 200 unsolved, index 0 to 49 can be drawn, and each solved one lets the next entry move up
    // into that range.
    const int candidates = static_cast<int>(std::min<size_t>(list.size(), 50));
    const int k = engine::Random::Range(0, candidates);
    const Riddle& r = list[static_cast<size_t>(k)];
    curRiddleNum = k;
    // Copied, because r refers into the memo, and RemoveSolvedRiddle will later erase that very
    // entry.
    CurRiddle = r;
    RiddleType = "OFFLINE";
    // The level shown to the rest of the game is two higher than the bank's: 3 becomes 5.
    // CurRiddle keeps the bank's own number.
    RiddleLevel = Wrap(static_cast<int64_t>(r.Level) + 2);
    RiddleCategory = r.Category;
    RiddleTip = r.Tip;
    RiddleText = r.TextOfRiddle;
    RiddleAnswer = r.Answer;
    CurStake = r.Stake;
    // RemoveSolvedRiddle finds the bank by this upper-case name, so the two spellings have to
    // agree.
    RiddleLanguage = txt::ToUpper(CurLanguage);
    CurRiddleLanguage = RiddleLanguage;
}

// Takes the last picked riddle out of play. Call it once per pick: after the erase, curRiddleNum
// points at the entry that moved up, and a second call would remove that one.
void DataHelper::RemoveSolvedRiddle() {
    // Chosen by the riddle's language and not by CurLanguage, so a language change between pick
    // and answer does not erase from the wrong list. After ResetGameSession the name is empty and
    // nothing is removed.
    const BankKeys* bank = CurRiddleLanguage == "RUSSIAN"   ? &kRussianBank
                           : CurRiddleLanguage == "ENGLISH" ? &kEnglishBank
                                                            : nullptr;
    if (!bank) return;
    std::vector<Riddle>* list = RememberedUnsolved(*bank);
    std::optional<std::vector<Riddle>> read;
    if (!list) {
        read = ReadStoredList(bank->unsolvedKey);
        if (!read) return;  // nothing stored (or damaged): the next pick fills it again
        list = &*read;
    }
    // The stored list may be shorter than at the time of the pick if something else has written
    // it. An index outside it is logged and ignored.
    if (curRiddleNum < 0 || static_cast<size_t>(curRiddleNum) >= list->size()) {
        engine::LogWarning("offline riddles: the solved riddle " + std::to_string(curRiddleNum) +
                           " is not in the stored list");
        return;
    }
    list->erase(list->begin() + curRiddleNum);
    SetString(bank->unsolvedKey, SaveObjectToStr(*list));
    // Only a list read from the store has to be moved into the memo, and only after it was encoded
    // above, since list points into it. A remembered list was changed in place and needs just its
    // new revision.
    if (read)
        RememberUnsolved(*bank, std::move(*read));
    else
        MemoOf(*bank).revision = engine::Prefs::Revision(bank->unsolvedKey);  // the memo is what was written
}

// ---------------------------------------------------------------- request hash, spell check, ads

std::string DataHelper::Md5Sum(const std::string& input) { return txt::Md5AsciiUpper(input); }

// The same digest as Md5Sum in small letters. The case matters wherever the two are compared as
// text.
std::string DataHelper::RequestHash(const std::string& input) { return txt::ToLower(Md5Sum(input)); }

// Asks with an empty text: the address is then still non-empty if a base is configured, and no
// request is sent.
bool DataHelper::HasSpeller() { return !SpellerAddress("").empty(); }

// Sends the text to the speller and applies its corrections. The caller waits for the reply, up to
// the configured timeout. A reply that is not XML returns the text as typed, while connection
// failures return kNoConnection.
std::string DataHelper::SpellCheck(const std::string& inputstring) {
    const std::string url = SpellerAddress(inputstring);
    if (url.empty()) {
        engine::LogWarning("spell check: no speller address is set ([speller] base)");
        return kNoConnection;
    }
    const engine::web::Reply reply = engine::web::GetBlocking(url, SpellerTimeout());
    if (reply.isError) {
        engine::LogWarning("spell check: the speller cannot be reached: " + reply.error);
        return kNoConnection;
    }
    // A status of 0 is let through, as the request has already been found free of errors.
    // Otherwise 200 to 299 count as success.
    if (reply.status != 0 && (reply.status < 200 || reply.status >= 300)) {
        engine::LogWarning("spell check: the speller answered with status " + std::to_string(reply.status));
        return kNoConnection;
    }
    engine::Log("spell check reply: " + reply.text);
    engine::Log("spell check input: " + inputstring);

    engine::xml::Document doc;
    if (!engine::xml::Parse(doc, reply.text)) {
        // Nothing to apply; the text goes on as typed.
        engine::LogWarning("spell check: the reply is not XML; the text is left as it is");
        return inputstring;
    }
    // Entries are applied one after another, each to the result of those before it. The limit is
    // reckoned from the typed text: 10 bytes allow 4 * 10 + 64 = 104, and no input allows more
    // than 65536.
    std::string result = inputstring;
    for (pugi::xml_node entry = doc.document_element().first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        if (pugi::xml_attribute code = entry.attribute("code")) engine::Log(std::string("spell check code: ") + code.value());
        bool hasWord = false;
        std::string word, suggestion;
        for (pugi::xml_node part = entry.first_child(); part; part = part.next_sibling()) {
            if (part.type() != pugi::node_element) continue;
            if (std::strcmp(part.name(), "word") == 0) {
                hasWord = true;
                word = InnerText(part);
            } else if (std::strcmp(part.name(), "s") == 0) {
                suggestion = InnerText(part);
            }
        }
        // An entry without a word gives nothing to search for, so it is passed over and the next
        // one is tried.
        if (!hasWord || word.empty()) continue;
        // A suggestion holding its own word would double the text per entry: the
        // text never grows past a few times what was typed.
        if (auto next = txt::ReplaceAllWithin(result, word, suggestion, SpellCheckLimit(inputstring)))
            result = std::move(*next);
        else
            engine::LogWarning("spell check: an entry would grow the text too far; skipped");
    }
    engine::Log("spell check result: " + result);
    return result;
}

void DataHelper::UpdateAdsCounter(bool Reset) {
    // The count lives in the store as well as in the field, and both are written on every call, so
    // they stay equal after a reset and after a step up.
    CurAdsCount = Reset ? 0 : Wrap(static_cast<int64_t>(CurAdsCount) + 1);
    SetInt("AdsCounter", CurAdsCount);
}

namespace {
// Registers SetDefaults while the program loads, so a later statics reset brings the fields back
// to their starting values. If an engine exists by then, the configured placeholder password is
// filled in as well.
const bool kStaticsReset = game::AddStaticsReset([] {
    DataHelper::SetDefaults();
});
}  // namespace
