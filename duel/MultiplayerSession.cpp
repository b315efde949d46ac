/*
 * Holds the data of one duel on an object that survives scene loads, and supplies the phrases
 * spoken in it. The lobby fills the record through AddRiddle and direct writes, and
 * GetRiddleSettings then copies one riddle at a time into the DataHelper statics. Separately,
 * Start requests the phrase catalogue, ReadCatalogue sorts it into one group per speaker, and RR
 * picks a line from it with several levels of fallback. ResetVars has to run before a new duel is
 * written in, because riddles are only ever appended.
 */
#include "duel/MultiplayerSession.h"

#include <algorithm>

#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"
#include "engine/web/Web.h"

namespace txt = engine::text;

// Phrase number p is entry p - 1. The English table below must keep the same order and length,
// since RR uses one index for both.
const char* const MultiplayerSession::kBuiltInRussian[8] = {
    "Ты мне не ровня!", "Вот так сюрприз!",    "Хорошая игра!", "Нет!", "Да!", "Не мешай!\nЯ отвечу!",
    "Привет!",          "Ты знаешь ответ?"};
const char* const MultiplayerSession::kBuiltInEnglish[8] = {"You're not equal to me!",
                                                            "Such a surprise!",
                                                            "Good game!",
                                                            "No!",
                                                            "Yes!",
                                                            "Do not disturb me!\nI will answer!",
                                                            "Hello!",
                                                            "You know the answer?"};

// Covers static values only; the riddles and players of a record are cleared by ResetVars.
void MultiplayerSession::SetDefaults() {
    IMHOST = false;
    PVPGameType = 0;
    GameResult.clear();
    WinReason.clear();
    LoseReason.clear();
    SecAwait = 0;
    SecAwaitRandom = 0;
    botGame = false;
    techExit = false;
    NoGamesFound = false;
}

// Gives null when the object does not exist, so callers have to check the result.
MultiplayerSession* MultiplayerSession::Find() {
    engine::GameObject* o = engine::Find("MultiplayerObject");
    return o ? o->GetComponent<MultiplayerSession>() : nullptr;
}

void MultiplayerSession::Start() {
    ResetVars();
    FillReplicaList();
    engine::DontDestroyOnLoad(gameObject());
}

// PVPGameType is deliberately absent here: the lobby calls this on a kept record and afterwards
// sends that static with its queue request. NoGamesFound, techExit and the two SecAwait values
// also keep their contents.
void MultiplayerSession::ResetVars() {
    IMHOST = false;
    botGame = false;
    GameResult.clear();
    WinReason.clear();
    LoseReason.clear();
    TotalCost = 0;
    Player1id = Player1AvatarID = 0;
    Player2id = Player2AvatarID = 0;
    Opponentid = OpponentAvatarID = 0;
    Player1name.clear();
    Player2name.clear();
    Opponentname.clear();
    GameRoom.clear();
    MyTimer = OpponentTimer = 0;
    ListOfMultiRiddle.clear();
}

// Appends without checking for duplicates or a limit. The order of calls fixes the index that
// GetRiddleSettings takes. The texts arrive by value and are moved into the entry, so they are not
// copied a second time.
void MultiplayerSession::AddRiddle(int QuestionIDP, std::string QuestionTypeP, std::string QuestionP,
                                   std::string AnswerP, std::string Answer2P, std::string Answer3P,
                                   std::string Answer4P, int CorrectAnswerP, int CostP, std::string RiddleTopicP,
                                   std::string RiddleTipP) {
    MultiRiddle r;
    r.QuestionID = QuestionIDP;
    r.QuestionType = std::move(QuestionTypeP);
    r.Question = std::move(QuestionP);
    r.Answer = std::move(AnswerP);
    r.Answer2 = std::move(Answer2P);
    r.Answer3 = std::move(Answer3P);
    r.Answer4 = std::move(Answer4P);
    r.CorrectAnswer = CorrectAnswerP;
    r.Cost = CostP;
    r.RiddleTopic = std::move(RiddleTopicP);
    r.RiddleTip = std::move(RiddleTipP);
    ListOfMultiRiddle.push_back(std::move(r));
}

// The index counts from 0 while the log counts from 1: with five riddles, index 5 is refused and
// logged as number 6. On false the DataHelper values are untouched and still describe the previous
// riddle.
bool MultiplayerSession::GetRiddleSettings(int curRiddle) {
    if (curRiddle < 0 || curRiddle >= static_cast<int>(ListOfMultiRiddle.size())) {
        engine::LogWarning("duel: no riddle number " + std::to_string(curRiddle + 1) + " in this duel");
        return false;
    }
    const MultiRiddle& r = ListOfMultiRiddle[curRiddle];
    DataHelper::RiddleGameType = r.QuestionType;
    DataHelper::RiddleID = r.QuestionID;
    DataHelper::RiddleText = r.Question;
    DataHelper::RiddleAnswer = r.Answer;
    DataHelper::RiddleAnswer2 = r.Answer2;
    DataHelper::RiddleAnswer3 = r.Answer3;
    DataHelper::RiddleAnswer4 = r.Answer4;
    DataHelper::RiddleCorrectAnswer = r.CorrectAnswer;
    // AddRiddle receives no level, so duel riddles get a fixed one.
    DataHelper::RiddleLevel = 1;
    DataHelper::CurStake = r.Cost;
    DataHelper::RiddleTip = r.RiddleTip;
    DataHelper::RiddleCategory = r.RiddleTopic;
    // The language belongs to the whole duel, not to the single riddle.
    DataHelper::CurRiddleLanguage = Language;
    return true;
}

// Registering the same object twice changes nothing, and a third object is ignored while both
// slots are taken. An empty first slot is filled before the second, even if the second is already
// in use.
void MultiplayerSession::RegisterPlayer(engine::GameObject* obj) {
    if (!obj || Player1.get() == obj || Player2.get() == obj) return;
    if (!Player1)
        Player1 = obj;
    else if (!Player2)
        Player2 = obj;
}

// ---------------------------------------------------------------- the catalogue

void MultiplayerSession::FillReplicaList() {
    // A finished or running load is not repeated; after a failed one both flags are down, so a
    // later call may try again.
    if (ReplicaLoaded || loading_) return;
    StartRoutine(LoadReplicaProcess(), "LoadReplicaProcess");
}

engine::Routine MultiplayerSession::LoadReplicaProcess() {
    loading_ = true;
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_Replicas_Url, std::move(fields));
    // Lowered before any exit below, so that an error does not block later attempts.
    loading_ = false;
    if (reply.isError) {
        engine::LogWarning("duel phrases not loaded: " + reply.error);
        co_return;
    }
    // A reply with unreadable fields costs only the phrases: the exception ends here and the duel
    // goes on.
    try {
        ReadCatalogue(reply.text);
    } catch (const txt::ReplyError& e) {
        engine::LogWarning(std::string("duel phrases: malformed reply: ") + e.what());
    }
}

// Each record has five fields: speaker, avatar, kind, Russian text, English text. Consecutive
// records with one speaker form a group. RR finds a group by its position and not by MyAvatarId,
// so the records must arrive ordered by speaker, from 1 and without gaps.
void MultiplayerSession::ReadCatalogue(const std::string& text) {
    const txt::ReplyFields f(text);
    if (f.Str(0) != "DONE") {
        engine::LogWarning("duel phrases: the server sent no catalogue");
        return;
    }
    const int n = std::min(f.Int(1), kMaxRecords);
    ReplicaMain group;
    bool open = false;
    for (int k = 0; k < n; ++k) {
        const int at = 2 + 5 * k;
        const int speaker = f.Int(at);
        ReplicaElement e;
        e.AvatarId = f.Int(at + 1);
        const int kind = f.Int(at + 2);
        e.ReplicaRussian = f.Str(at + 3);
        e.ReplicaEnglish = f.Str(at + 4);
        // For speakers 1, 1, 2 the first group is stored when the third record arrives. The open
        // flag keeps the empty starting group from being stored before the first record. The
        // moved-from group is replaced by a new one before reuse.
        if (open && speaker != group.MyAvatarId) {
            ListOfReplicas.push_back(std::move(group));
            group = ReplicaMain{};
        }
        group.MyAvatarId = speaker;
        open = true;
        switch (kind) {
            case 1: group.CommonReplicas.push_back(std::move(e)); break;
            case 2: group.GreetingsReplicas.push_back(std::move(e)); break;
            case 3: group.AnswerReplicas.push_back(std::move(e)); break;
            case 4: group.CooperativeGreetingsReplicas.push_back(std::move(e)); break;
            case 5: group.CooperativeAnswerReplicas.push_back(std::move(e)); break;
            // A phrase of another kind is dropped, but its speaker still gets a group, which keeps
            // later speakers at their positions.
            default: break;
        }
    }
    // No change of speaker follows the last group, so it is stored here.
    if (open) ListOfReplicas.push_back(std::move(group));
    // Also set when the catalogue has no records; RR then works from its built-in lines.
    ReplicaLoaded = true;
}

namespace {

using List = std::vector<MultiplayerSession::ReplicaElement>;

// Phrase numbers start at 1, so 0 and negative numbers are refused. TextOf does no check of its
// own and needs this to hold first.
bool HasEntry(const List& l, int k) { return k >= 1 && static_cast<int>(l.size()) >= k; }

std::string TextOf(const List& l, int k) {
    const auto& e = l[static_cast<size_t>(k - 1)];
    return DataHelper::LR(e.ReplicaRussian, e.ReplicaEnglish);
}

}  // namespace

// Speaker p1 says phrase number p2 from the list chosen by type: 1 common, 2 greeting, 3 answer, 4
// cooperative greeting, 5 cooperative answer. Another type gives an empty string.
std::string MultiplayerSession::RR(int p1, int p2, int type) const {
    const auto LR = DataHelper::LR;
    engine::Log("RR p1 = " + std::to_string(p1) + " p2 = " + std::to_string(p2) + " type = " + std::to_string(type));
    // Until a catalogue has been read, even the built-in lines are withheld.
    if (!ReplicaLoaded) return "";
    // A speaker outside the catalogue speaks with the first avatar's words; with no
    // catalogue at all every line is a built-in one.
    if (p1 < 1 || p1 > static_cast<int>(ListOfReplicas.size())) p1 = 1;
    // Static because g is a reference and needs an empty group that outlives this statement.
    static const ReplicaMain kNone;
    const ReplicaMain& g = ListOfReplicas.empty() ? kNone : ListOfReplicas[static_cast<size_t>(p1 - 1)];

    switch (type) {
        case 1:
            // A catalogue entry is returned even if its text is blank. The built-in table serves
            // only numbers the catalogue lacks, and only up to 8: with five entries, 6 is built in
            // and 9 gives an empty string.
            if (!g.CommonReplicas.empty() && HasEntry(g.CommonReplicas, p2)) return TextOf(g.CommonReplicas, p2);
            if (p2 >= 1 && p2 <= 8) return LR(kBuiltInRussian[p2 - 1], kBuiltInEnglish[p2 - 1]);
            return "";
        case 2:
            if (HasEntry(g.GreetingsReplicas, p2)) return TextOf(g.GreetingsReplicas, p2);
            return LR("Приветствую!", "Greetings!");
        case 3:
            if (HasEntry(g.AnswerReplicas, p2)) {
                std::string t = TextOf(g.AnswerReplicas, p2);
                // A blank answer counts as missing here: the greeting with the same number is
                // tried, then a built-in line.
                if (!t.empty()) return t;
                if (HasEntry(g.GreetingsReplicas, p2)) return TextOf(g.GreetingsReplicas, p2);
                return LR("Привет!\nДавай выиграем вместе!", "Hello!\nLet's win together!");
            }
            if (HasEntry(g.GreetingsReplicas, p2)) return TextOf(g.GreetingsReplicas, p2);
            return LR("Хорошей игры!", "Good game!");
        case 4: {
            const std::string builtIn = LR("Привет!\nДавай выиграем вместе!", "Hello!\nLet's win together!");
            // The list is chosen by its length, not by its text: with two cooperative greetings
            // and four ordinary ones, phrase 3 comes from the ordinary list.
            const List* l = HasEntry(g.CooperativeGreetingsReplicas, p2) ? &g.CooperativeGreetingsReplicas
                            : HasEntry(g.GreetingsReplicas, p2)          ? &g.GreetingsReplicas
                                                                         : nullptr;
            if (!l) return builtIn;
            std::string t = TextOf(*l, p2);
            if (!t.empty()) return t;
            if (HasEntry(*l, p1)) return TextOf(*l, p1);
            return builtIn;
        }
        case 5: {
            const std::string builtIn = LR("Разумеется!\nДавай попробуем!", "Of course!\nLet's try!");
            const List* l = HasEntry(g.CooperativeAnswerReplicas, p2) ? &g.CooperativeAnswerReplicas
                            : HasEntry(g.AnswerReplicas, p2)          ? &g.AnswerReplicas
                                                                      : nullptr;
            // With neither kind of answer at this number, a greeting is still preferred to the
            // built-in line.
            if (!l) return HasEntry(g.GreetingsReplicas, p2) ? TextOf(g.GreetingsReplicas, p2) : builtIn;
            std::string t = TextOf(*l, p2);
            if (!t.empty()) return t;
            if (HasEntry(*l, p1)) return TextOf(*l, p1);
            return builtIn;
        }
        default:
            return "";
    }
}

namespace {
// Registers SetDefaults during static initialization, so a statics reset also returns the duel's
// static values to their defaults.
const bool kStaticsReset = game::AddStaticsReset([] {
    MultiplayerSession::SetDefaults();
});
}  // namespace
