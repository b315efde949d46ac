// The duel record: the phrase catalogue and its look-up with every fall-back, the reset,
// the riddle hand-over and the registration of the player objects.
#include "tests/duel/duel_support.h"

namespace dueltest {
namespace {

// A record whose catalogue came in this reply.
class CatalogueTest : public DuelTest {
protected:
    MultiplayerSession* rec = nullptr;
    void Load(const std::string& reply) {
        server().Reply("/pvp_replicas.php", reply);
        rec = MakeRecord();
    }
};

// n records "speaker|second|kind|ru|en".
std::string Catalogue(const std::vector<std::string>& records) {
    std::string s = "DONE|" + std::to_string(records.size());
    for (const auto& r : records) s += "|" + r;
    return s;
}

TEST_F(CatalogueTest, RecordsGroupBySpeakerAndKind) {
    Load(Catalogue({"1|0|1|Р1|E1", "1|0|2|П1|G1", "1|0|9|лишний|extra", "2|0|1|Р2|E2", "2|0|3|О2|A2",
                    "3|0|4|К3|C3"}));
    EXPECT_EQ(server().Last("/pvp_replicas.php").fields, (Fields{{"playerid", "7"}}));
    ASSERT_TRUE(rec->ReplicaLoaded);
    ASSERT_EQ(rec->ListOfReplicas.size(), 3u);
    EXPECT_EQ(rec->ListOfReplicas[0].MyAvatarId, 1);
    EXPECT_EQ(rec->ListOfReplicas[0].CommonReplicas.size(), 1u);
    EXPECT_EQ(rec->ListOfReplicas[0].GreetingsReplicas.size(), 1u);
    EXPECT_EQ(rec->ListOfReplicas[1].AnswerReplicas.size(), 1u);
    EXPECT_EQ(rec->ListOfReplicas[2].CooperativeGreetingsReplicas[0].ReplicaRussian, "К3");
    EXPECT_EQ(rec->RR(2, 1, 1), "Р2");
    DataHelper::CurLanguage = "English";
    EXPECT_EQ(rec->RR(2, 1, 1), "E2");
    EXPECT_EQ(rec->RR(1, 1, 2), "G1");
}

TEST_F(CatalogueTest, LookUpFallsBackToTheBuiltInLines) {
    // Avatar 1 has eight common phrases and one of each other kind; avatar 2 has none.
    std::vector<std::string> r;
    for (int k = 1; k <= 8; ++k) r.push_back("1|0|1|общ" + std::to_string(k) + "|com" + std::to_string(k));
    r.push_back("1|0|2|прив|greet");
    r.push_back("1|0|3||");  // a reply empty in both languages
    r.push_back("2|0|2|п2|g2");
    Load(Catalogue(r));
    struct Case {
        int p1, p2, type;
        std::string want;
    };
    const std::vector<Case> cases = {
        {1, 3, 1, "общ3"},
        {5, 9, 1, ""},                                  // no phrase 9, not even built in
        {30, 3, 1, "общ3"},                             // beyond the catalogue: avatar 1
        {0, 3, 1, "общ3"},                              // below 1 as well
        {2, 4, 1, "Нет!"},                              // no common list: built in
        {2, 0, 1, ""},                                  // phrase 0: none
        {1, 1, 2, "прив"},
        {1, 5, 2, "Приветствую!"},
        {1, 1, 3, "прив"},                              // empty reply: the greeting
        {1, 2, 3, "Хорошей игры!"},                     // no reply, no greeting
        {1, 3, 4, "Привет!\nДавай выиграем вместе!"},   // no lists that long
        {1, 1, 4, "прив"},                              // joint greeting falls to the greeting
        {1, 1, 5, ""},                                  // joint reply: the reply list, its entry empty
        {2, 3, 5, "Разумеется!\nДавай попробуем!"},
        {1, 1, 6, ""},                                  // no such kind
    };
    for (const Case& c : cases)
        EXPECT_EQ(rec->RR(c.p1, c.p2, c.type), c.want) << c.p1 << "," << c.p2 << "," << c.type;
}

TEST_F(CatalogueTest, EmptyTextInTheLanguageTakesTheSpeakersOwnPlace) {
    // Avatar 3's joint greetings: entry 7 has no English text, entry 3 has.
    std::vector<std::string> r = {"1|0|1|a|a", "2|0|1|b|b"};
    for (int k = 1; k <= 8; ++k)
        r.push_back("3|0|4|кг" + std::to_string(k) + "|" + (k == 7 ? std::string() : "cg" + std::to_string(k)));
    Load(Catalogue(r));
    DataHelper::CurLanguage = "English";
    EXPECT_EQ(rec->RR(3, 7, 4), "cg3");
    DataHelper::CurLanguage = "Russian";
    EXPECT_EQ(rec->RR(3, 7, 4), "кг7");
}

TEST_F(CatalogueTest, DoneWithoutRecordsGivesTheBuiltInPhrases) {
    Load("DONE|0");
    EXPECT_TRUE(rec->ReplicaLoaded);
    EXPECT_TRUE(rec->ListOfReplicas.empty());
    EXPECT_EQ(rec->RR(4, 7, 1), "Привет!");
    EXPECT_EQ(rec->RR(4, 9, 2), "Приветствую!");
    EXPECT_EQ(rec->RR(4, 9, 5), "Разумеется!\nДавай попробуем!");
    DataHelper::CurLanguage = "English";
    EXPECT_EQ(rec->RR(1, 6, 1), "Do not disturb me!\nI will answer!");
}

TEST_F(CatalogueTest, UnusableRepliesLeaveTheCatalogueUnloaded) {
    const std::vector<std::string> replies = {"", "NOPE|3", "DONE", "DONE|x", "DONE|2|1|0|1|a|b|1|0", "DONE|1|z|0|1|a|b"};
    for (const std::string& reply : replies) {
        ResetState();
        Load(reply);
        EXPECT_FALSE(rec->ReplicaLoaded) << reply;
        EXPECT_EQ(rec->RR(1, 1, 1), "") << reply;  // no catalogue: no text at all
        engine::Destroy(rec->gameObject());
        Frame();
    }
    ResetState();
    server().Fail("/pvp_replicas.php");
    rec = MakeRecord();
    EXPECT_FALSE(rec->ReplicaLoaded);
}

TEST_F(DuelTest, ResetKeepsTheCrossSceneFlagsAndTheCatalogue) {
    MultiplayerSession* rec = MakeRecord();
    MultiplayerSession::PVPGameType = 3;
    MultiplayerSession::techExit = true;
    MultiplayerSession::NoGamesFound = true;
    MultiplayerSession::IMHOST = true;
    MultiplayerSession::GameResult = "Win";
    rec->Player1id = 5;
    rec->Opponentname = "x";
    rec->ResetVars();
    EXPECT_EQ(MultiplayerSession::PVPGameType, 3);
    EXPECT_TRUE(MultiplayerSession::techExit);
    EXPECT_TRUE(MultiplayerSession::NoGamesFound);
    EXPECT_FALSE(MultiplayerSession::IMHOST);
    EXPECT_EQ(MultiplayerSession::GameResult, "");
    EXPECT_EQ(rec->Player1id, 0);
    EXPECT_EQ(rec->Opponentname, "");
    EXPECT_TRUE(rec->ListOfMultiRiddle.empty());
    EXPECT_EQ(rec->Language, "RUSSIAN");
    EXPECT_TRUE(rec->ReplicaLoaded);
}

TEST_F(DuelTest, RiddleSettingsGoToTheSharedRiddle) {
    MultiplayerSession* rec = MakeRecord({{kQuiz, ""}});
    ASSERT_TRUE(rec->GetRiddleSettings(0));
    EXPECT_EQ(DataHelper::RiddleGameType, kQuiz);
    EXPECT_EQ(DataHelper::RiddleID, 101);
    EXPECT_EQ(DataHelper::RiddleAnswer3, "Три");
    EXPECT_EQ(DataHelper::RiddleCorrectAnswer, 2);
    EXPECT_EQ(DataHelper::CurStake, 10);
    EXPECT_EQ(DataHelper::RiddleLevel, 1);
    EXPECT_EQ(DataHelper::RiddleCategory, "ЛОГИЧЕСКАЯ");
    EXPECT_EQ(DataHelper::CurRiddleLanguage, "RUSSIAN");
    EXPECT_FALSE(rec->GetRiddleSettings(1));  // no second riddle: nothing read past the list
    EXPECT_FALSE(rec->GetRiddleSettings(-1));
}

TEST_F(DuelTest, APlayerObjectTakesOneSlotWhateverCarriesIt) {
    MultiplayerSession* rec = MakeRecord();
    GameObject* a = engine::NewObject("A");
    GameObject* b = engine::NewObject("B");
    rec->RegisterPlayer(a);
    rec->RegisterPlayer(a);  // its second networked behaviour
    EXPECT_EQ(rec->Player1.get(), a);
    EXPECT_FALSE(rec->Player2);
    rec->RegisterPlayer(b);
    EXPECT_EQ(rec->Player2.get(), b);
    engine::Destroy(b);
    Frame();
    EXPECT_FALSE(rec->Player2);  // gone with its object
}

TEST_F(DuelTest, GRDrawsFromTheEnginesSourceBelowMaxMinusOne) {
    random->Set(97);
    EXPECT_EQ(GameHandler::GR(1, 100), 98);
    EXPECT_EQ(GameHandler::GR(5, 6), 5);
    EXPECT_EQ(GameHandler::GR(0, 8), 97 % 7);
    eng().SetRandom(std::make_unique<engine::MersenneRandom>(1));
    bool differ = false;
    for (int i = 0; i < 10 && !differ; ++i) differ = GameHandler::GR(0, 1000) != GameHandler::GR(0, 1000);
    EXPECT_TRUE(differ);  // two calls in one frame are two draws
}

TEST_F(DuelTest, NiceTimeRoundsHalfToEven) {
    EXPECT_EQ(PvPController::NiceTime(75.5f), "01:16");
    EXPECT_EQ(PvPController::NiceTime(74.5f), "01:14");
    EXPECT_EQ(PvPController::NiceTime(5), "00:05");
    EXPECT_EQ(PvPController::NiceTime(0), "00:00");
}

}  // namespace
}  // namespace dueltest
