// The achievements panel on a small screen of its own: the 35 cards with their
// progress in both languages, opening and closing cards, the panel's opening and
// its one-second closing, the back key and the developer buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"
#include "play/Achievement.h"
#include "play/AchievementControl.h"
#include "scenes/AchievementsPanel.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "tests/support/Harness.h"
#include "tutorials/Learning.h"

namespace {

using engine::GameObject;

const char* const kScene = "AchievementsTestScreen";

// Runs the panel in a scene holding nothing but a canvas and the achievements. The game keeps its
// data in statics, so the fixture resets them on both sides of a test; the helpers then read the
// cards, tap them and look up which clips were played.
class AchievementsScreenTest : public vtest::GameTest {
protected:
    // Reset comes first so that the values below land on plain defaults. The scene is registered
    // as a builder function, so what a test changes before Open() is in place when the panel is
    // built.
    void SetUp() override {
        Reset();
        scenes::RegisterAll();
        engine::Scenes::Register(kScene, [] {
            scenes::CanvasParts c = scenes::BuildCanvas(scenes::CanvasOptions{});
            scenes::BuildAchievementsPanel(c.canvas, true, 0, -400);
        });
        // A player well short of the computed achievements: no completion starts.
        DataHelper::CurLanguage = "Russian";
        // These levels feed the computed cards: Vershina reads 12/30 from the first two, and
        // Perfect reads 3/9, from the levels 2 + 1 against the limits 5 + 4.
        DataHelper::LevelOfPlayer = 12;
        DataHelper::LevelCAP = 30;
        DataHelper::MaxLevelTimeToAnswer = 5;
        DataHelper::MaxLevelSecretsOpen = 4;
        DataHelper::LevelOfTimeToAnswer = 2;
        DataHelper::LevelOfBonusScore = 1;
        DataHelper::CurrentScene = "LeaderBoard";
    }
    void TearDown() override { Reset(); }
    // AchievePressed is a static of the control and not part of the data tables, so it is cleared
    // here by hand. A card left open by one test would otherwise look open to the next.
    static void Reset() {
        DataHelper::SetDefaults();
        AchievementData::SetDefaults();
        Learning::SetDefaults();
        AchievementControl::AchievePressed = false;
    }

    // Loads the scene afresh and runs one frame so that the cards are filled in. The reference
    // belongs to the canvas just loaded: after another Open(), use the new one.
    AchievementControl& Open() {
        LoadScene(kScene);
        Frame();
        return *engine::Find("Canvas")->GetComponent<AchievementControl>();
    }
    // A missing object or component gives a marker text instead of a crash, so a failed comparison
    // says which of the two was absent.
    static std::string TextOf(const Achievement::Obj& obj) {
        if (!obj) return "<none>";
        auto* t = obj->GetComponent<engine::Text>();
        return t ? t->text : "<no text>";
    }
    // Dereferences the looked-up card without a check, so the id has to be one from the
    // achievement table.
    static Achievement& Card(AchievementControl& c, const std::string& id) {
        return *c.CardOf(id)->get()->GetComponent<Achievement>();
    }
    // The card's texts as the player reads them: name, condition, reward.
    static std::vector<std::string> Read(AchievementControl& c, const std::string& id) {
        Achievement& a = Card(c, id);
        return {TextOf(a.nameAchieve), TextOf(a.howToAchieve), TextOf(a.whatGives)};
    }
    // The tappable object is named after the id, as in "GranitButton". The frame after the click
    // lets the control act on it before the test looks.
    void TapCard(const std::string& id) {
        EXPECT_TRUE(engine::ui::Click(id + "Button")) << id;
        Frame();
    }
    // Being active is not enough to count as shown: a closed card leaves its texts active and
    // shrunk. The current clip has to be the growing one as well.
    bool Shown(const Achievement::Obj& text) {
        auto* a = text->GetComponent<engine::Animation>();
        return text->activeSelf() && a && a->currentClip() == "TextToBig2";
    }
    // Gives the clips in the order they were started, matched by the object's name. The log is not
    // cleared in these tests, so the lists grow over a whole test.
    std::vector<std::string> Played(const std::string& object) {
        std::vector<std::string> out;
        for (const auto& p : eng().animationLog())
            if (p.object == object) out.push_back(p.clip);
        return out;
    }
};

TEST_F(AchievementsScreenTest, EveryCardShowsItsNameProgressConditionAndRewardInBothLanguages) {
    // One card part way, one done and one more part way. Riddler is done, so its name is expected
    // bare, while Granit shows its count as "(3/100)".
    AchievementData::AchieveProgress_Granit = 3;
    AchievementData::Achieve_Riddler = true;
    AchievementData::AchieveProgress_Riddler = 10;
    AchievementData::AchieveProgress_CheredaPobed = 7;

    struct Case {
        const char* language;
        const char* id;
        std::vector<std::string> texts;
    };
    // An unfinished card adds " (progress/limit)" to its name. The Ukrainian row expects the
    // Russian texts.
    const Case cases[] = {
        {"Russian", "Granit", {"Гранит науки (3/100)", "Проиграть 100 раз.", "-5 монет к каждому поражению."}},
        {"Russian", "Riddler", {"Загадочник", "Загадать 10 загадок, одобренных Модератором.", "+10,000 монет."}},
        // Computed at the start: the sum of the perk levels against the sum of their limits.
        {"Russian", "Perfect",
         {"Совершенный (3/9)", "Улучшить все Умения.", "Вы больше не теряете монеты при проигрыше."}},
        {"Russian", "Vershina", {"Вершина (12/30)", "Достичь 30 уровня.", "Стоимость сброса Умений -30%."}},
        {"Russian", "Istok", {"Исток империи (1/5)", "Разблокируйте все 5 слотов для Загадывания.",
                              "+1 очко Совершенства."}},
        {"English", "Granit", {"Science Bastion (3/100)", "To lose 100 times.", "-5 coins to each loss."}},
        {"English", "Riddler", {"The Riddler", "Make 10 riddles approved by the Moderator.", "+ 10,000 coins."}},
        {"English", "CheredaPobed",
         {"Win streak (7/15)", "15 wins in a row.", "With 5 wins in a row - you get an additional 15 coins."}},
        {"English", "Trickster",
         {"Trickster (0/20)", "Win 20 games in the 'Tricky' category.", "+5 coins if you win in the category 'Tricky'."}},
        {"English", "Uroboros", {"Ouroboros (0/1000)", "View 1000 advertisements", "+10 coins per view advertising."}},
        {"Ukrainian", "Trickster",
         {"Трикстер (0/20)", "Выиграть 20 игр в тематике 'С подвохом'.", "+5 монет при выигрыше в тематике 'С подвохом'."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.id);
        // The language is set before the screen is loaded, so each row reads cards built for its
        // own language.
        DataHelper::CurLanguage = c.language;
        AchievementControl& screen = Open();
        EXPECT_EQ(Read(screen, c.id), c.texts);
    }

    // All 35, in the table's order, each with its own texts.
    DataHelper::CurLanguage = "English";
    AchievementControl& screen = Open();
    GameObject* content = engine::Find("Canvas")->FindChild("AchievementPanel/AchieveScroll/Content");
    ASSERT_NE(content, nullptr);
    std::vector<std::string> cards;
    for (GameObject* child : content->children()) cards.push_back(child->name);
    // Comparing the whole list checks the order and also that the content holds no stray child and
    // no card twice.
    EXPECT_EQ(cards, AchievementData::AchieveIDs());
    for (const std::string& id : AchievementData::AchieveIDs()) {
        SCOPED_TRACE(id);
        const auto texts = Read(screen, id);
        // rfind with start position 0 is a prefix test: the text must begin with the achievement's
        // name.
        EXPECT_EQ(texts[0].rfind(AchievementData::AchieveNameEnglish(id), 0), 0u);
        const bool done = *AchievementData::DoneField(id);
        // The bracket must follow the name directly: "Trickster (0/20)" has it at index 9, the
        // length of "Trickster". A done card must have no bracket at all.
        EXPECT_EQ(texts[0].find(" ("), done ? std::string::npos : AchievementData::AchieveNameEnglish(id).size());
        EXPECT_FALSE(texts[1].empty());
        EXPECT_FALSE(texts[2].empty());
        EXPECT_EQ(texts[1], AchievementControl::HowToAchieve(id));
    }
}

TEST_F(AchievementsScreenTest, TappingCardsOpensOneAndClosesTheOneBefore) {
    AchievementControl& screen = Open();
    engine::ui::Click("AchieveOpenButton");
    Frame();
    Achievement& granit = Card(screen, "Granit");
    Achievement& potok = Card(screen, "Potok");
    EXPECT_FALSE(granit.howToAchieve->activeSelf()) << "closed cards hide their texts until first opened";

    // The first tap switches the texts on, grows them and starts the picture's PlusLevel clip.
    TapCard("Granit");
    EXPECT_TRUE(AchievementControl::AchievePressed);
    EXPECT_EQ(screen.AchieveId, "Granit");
    for (const auto* t : {&granit.howToAchieve, &granit.whatGives, &granit.latin}) EXPECT_TRUE(Shown(*t));
    EXPECT_TRUE(granit.image->GetComponent<engine::Animation>()->IsPlaying("PlusLevel"));
    EXPECT_EQ(Played("GranitButton"), (std::vector<std::string>{"AchiveStart"}));

    // Opening a second card closes the first through PrevAchieve. AchievePressed stays true across
    // the change because one card is still open.
    TapCard("Potok");
    EXPECT_TRUE(AchievementControl::AchievePressed);
    EXPECT_EQ(screen.AchieveId, "Potok");
    EXPECT_EQ(screen.PrevAchieve.get(), screen.Granit.get());
    EXPECT_EQ(Played("GranitButton"), (std::vector<std::string>{"AchiveStart", "AchiveEnd"}));
    EXPECT_FALSE(granit.image->GetComponent<engine::Animation>()->IsPlaying("PlusLevel"));
    EXPECT_EQ(granit.whatGives->GetComponent<engine::Animation>()->currentClip(), "TextToSmall");
    EXPECT_TRUE(granit.whatGives->activeSelf()) << "the texts stay on, shrunk away";
    EXPECT_TRUE(Shown(potok.whatGives));

    // A second tap on the open card closes it and clears AchievePressed; a third opens it again,
    // although its texts were already active.
    TapCard("Potok");
    EXPECT_FALSE(AchievementControl::AchievePressed);
    EXPECT_EQ(Played("PotokButton"), (std::vector<std::string>{"AchiveStart", "AchiveEnd"}));
    TapCard("Potok");
    EXPECT_TRUE(AchievementControl::AchievePressed);
    EXPECT_TRUE(Shown(potok.howToAchieve));

    // A card closed by its own second tap is not closed again when another opens.
    TapCard("Potok");
    // Potok's log holds two openings and two closings by now. If Granit's opening closed the
    // previous card without asking whether it was open, a fifth clip would appear.
    TapCard("Granit");
    EXPECT_EQ(Played("PotokButton"), (std::vector<std::string>{"AchiveStart", "AchiveEnd", "AchiveStart", "AchiveEnd"}));
    EXPECT_TRUE(AchievementControl::AchievePressed);
}

TEST_F(AchievementsScreenTest, ThePanelOpensAndClosesWithinASecondAndTheBackKeyClosesIt) {
    AchievementControl& screen = Open();
    GameObject* panel = screen.AchievementPanel.get();
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(engine::ui::Click("AchieveOpenButton"));
    // No frame has run since the click, so the button's handler itself must switch the panel on.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(screen.AchievePanelOn);

    ASSERT_TRUE(engine::ui::Click("AchieveOpenButton"));  // the same button closes it
    EXPECT_EQ(Played("AchievementPanel"), (std::vector<std::string>{"LeaderboardStart", "LeaderboardEnd"}));
    // Half a second lands inside the closing. The further 0.6 s below makes 1.1 s in all, just
    // past the one second after which the panel is switched off.
    Advance(0.5);
    engine::ui::Click("AchieveOpenButton");  // during the closing: nothing
    EXPECT_EQ(Played("AchievementPanel").size(), 2u);
    EXPECT_TRUE(panel->activeSelf());
    Advance(0.6);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(screen.AchievePanelOn);
    // The closing has to hand this flag back, or the button would stay dead as it was during the
    // closing.
    EXPECT_TRUE(screen.AchievePanelCanShowAgain);

    // Open again; the back key closes it (and leaves the screen alone).
    ASSERT_TRUE(engine::ui::Click("AchieveOpenButton"));
    EXPECT_TRUE(screen.AchievePanelOn);
    // The key is queued and takes effect in the next frame. Were the second press to start the
    // closing anew, the log would hold another LeaderboardEnd.
    eng().QueueKey(engine::Key::Escape);
    Frame();
    eng().QueueKey(engine::Key::Escape);  // a second press while it closes changes nothing
    Frame();
    EXPECT_EQ(Played("AchievementPanel"),
              (std::vector<std::string>{"LeaderboardStart", "LeaderboardEnd", "LeaderboardStart", "LeaderboardEnd"}));
    Advance(1.1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(eng().sceneName(), kScene);

    // Reopened right after its switch-off it stays open.
    ASSERT_TRUE(engine::ui::Click("AchieveOpenButton"));
    // Two seconds are longer than a whole closing, so a switch-off left over from the earlier one
    // would show up here.
    Advance(2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(screen.AchievePanelOn);
}

TEST_F(AchievementsScreenTest, DeveloperButtonsChangeOnlyTheLocalTableAndOnlyInADebugBuild) {
    Open();
    EXPECT_EQ(engine::Find("AchieveComplete"), nullptr);

    // The flag is raised before the second Open() because the developer buttons are looked for on
    // a newly built panel; the first one, built without it, has none.
    DataHelper::Otladka = true;
    AchievementControl& screen = Open();
    engine::ui::Click("AchieveOpenButton");
    // The developer buttons work on the chosen card, so Granit is tapped first. Plus takes its
    // progress from 0 to 1, Complete sets the done mark, and Minus removes the mark and leaves the
    // progress at 0.
    TapCard("Granit");
    ASSERT_TRUE(engine::ui::Click("AchievePlus"));
    EXPECT_EQ(AchievementData::AchieveProgress_Granit, 1);
    ASSERT_TRUE(engine::ui::Click("AchieveComplete"));
    EXPECT_TRUE(AchievementData::Achieve_Granit);
    ASSERT_TRUE(engine::ui::Click("AchieveMinus"));
    EXPECT_FALSE(AchievementData::Achieve_Granit);
    EXPECT_EQ(AchievementData::AchieveProgress_Granit, 0);
    EXPECT_EQ(server().requests().size(), 0u);
    // The card must follow the table back: with the done mark gone, the count returns to its name.
    EXPECT_EQ(TextOf(Card(screen, "Granit").nameAchieve), "Гранит науки (0/100)");
}

TEST_F(AchievementsScreenTest, ANewScreenStartsWithEveryCardClosed) {
    Open();
    engine::ui::Click("AchieveOpenButton");
    TapCard("Granit");
    ASSERT_TRUE(AchievementControl::AchievePressed);
    // AchievePressed is static and outlives the old scene, so the new screen has to clear it
    // itself; otherwise it would start out claiming an open card.
    Open();
    EXPECT_FALSE(AchievementControl::AchievePressed);
}

}  // namespace
