// The level-up screen as the player looks at it: the tour over the figure, the
// details of a perk in both languages, the free hint, a perk at its limit, the
// reward offers, the captions and the lesson hook.
#include "tests/play/levelup_support.h"

namespace leveluptest {
namespace {

TEST_F(LevelUpTest, TheTourShowsEveryPartInTurnUntilTheFirstTap) {
    LevelUp& screen = Open();
    // One entry for each change of part, with the time it happened, so both order and pace can be
    // checked afterwards.
    std::vector<std::pair<double, std::string>> seen;
    std::string last;
    // At 0.02 s a frame this is long enough for twelve parts, whose first and last are 33 s apart.
    for (int frame = 0; frame < 1700; ++frame) {  // 34 s
        // Before the first step no part is chosen. That reads as an empty tag, equal to the
        // starting value of last, so nothing is recorded.
        const std::string now = LevelUp::levelObject ? LevelUp::levelObject->tag : "";
        if (now != last) seen.emplace_back(eng().time().time, now);
        last = now;
        Frame();
    }
    ASSERT_GE(seen.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        // There are ten parts, so the tour starts over: step 9 is part 10, step 10 is part 1 again
        // and step 11 is part 2.
        EXPECT_EQ(seen[i].second, LevelUp::PartTag(i % 10 + 1)) << "step " << i;
        if (i > 0) {
            // The tolerance is a little over two frames, since a step can only be noticed at the
            // end of a frame.
            EXPECT_NEAR(seen[i].first - seen[i - 1].first, 3.0, 0.05) << "step " << i;
        }
    }
    EXPECT_FALSE(screen.HasTouched);

    // The tour's steps are no taps; the player's first tap ends the tour for this visit.
    Tap("LevelUpLeftHandUp");
    EXPECT_TRUE(screen.HasTouched);
    // Longer than three tour steps, so a tour still running would have moved to another part.
    Advance(10);
    EXPECT_EQ(LevelUp::levelObject->tag, "LevelUpLeftHandUp");
    EXPECT_EQ(screen.LastClikedLevel.get(), Part("LevelUpLeftHandUp"));
}

TEST_F(LevelUpTest, APerkShowsWhatItDoesNowAndAfterTheNextImprovementInBothLanguages) {
    struct Case {
        const char* language;
        const char* tag;
        // In the order the details are read: description, level, the current effect with its
        // heading, the next effect with its heading, then the two prices.
        Details expected;
    };
    // Levels and effects belong together. The head at 2 + 1 gives 75 s and then 80 s, and the
    // bonus at level 3 gives 7.5% and then 10%, which is 2.5% a level. Ukrainian gets the Russian
    // texts.
    const Case cases[] = {
        {"Russian", "LevelUpHead",
         {"Время на отгадывание загадки.", "Текущий уровень:  2(+1)", "Текущий эффект:", "75 сек.", "После улучшения:",
          "80 сек.", "Купить бустер: 150", "Улучшить умение: 1"}},
        {"Ukrainian", "LevelUpLevelRightHandUp",
         {"Прибавка к выигрышу, в процентах от ставки.", "Текущий уровень:  3", "Текущий эффект:", "7.5%",
          "После улучшения:", "10%", "Купить бустер: 200", "Улучшить умение: 2"}},
        {"English", "LevelUpHead",
         {"Time to guess a riddle.", "Current level:  2(+1)", "Сurrent effect:", "75 sec.", "After improvement:",
          "80 sec.", "Buy the booster: 150", "Improve the Perk: 1"}},
        {"English", "LevelUpRightHandDown",
         {"Part of the stake you keep when you lose.", "Current level:  0", "Сurrent effect:", "25%",
          "After improvement:", "27.5%", "Buy the booster: 200", "Improve the Perk: 2"}},
        // At its limit: the next value is the limit's text.
        {"English", "LevelUpLeftLegFar",
         {"How many days a booster lasts.", "Current level:  3", "Сurrent effect:", "4 days", "After improvement:",
          "Reached the limit of improvement.", "Buy the booster: 300", "Improve the Perk: 3"}},
        {"Russian", "LevelUpLeftLegFar",
         {"Сколько дней действует бустер.", "Текущий уровень:  3", "Текущий эффект:", "4 дн.", "После улучшения:",
          "Достигнут предел улучшения.", "Купить бустер: 300", "Улучшить умение: 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.tag);
        DataHelper::CurLanguage = c.language;
        Open();
        Show(c.tag);
        EXPECT_EQ(Read(), c.expected);
    }
}

TEST_F(LevelUpTest, TheFreeHintPartSaysWhetherTheHintIsAvailable) {
    // Zero and one are the perk's whole range, so it is either missing or at its limit.
    for (int level : {0, 1}) {
        for (const char* language : {"Russian", "English"}) {
            SCOPED_TRACE(std::string(language) + " level " + std::to_string(level));
            DataHelper::CurLanguage = language;
            DataHelper::LevelOfUnBurnedHelpPoint = level;
            Open();
            Show("LevelUpRightLegClose");
            const bool ru = std::string(language) == "Russian";
            Details d = Read();
            EXPECT_EQ(d.description, ru ? "Бесплатная подсказка." : "Free hint.");
            EXPECT_EQ(d.level, level == 1 ? (ru ? "Доступна." : "Available.") : (ru ? "Не доступна." : "Not available."));
            // Joined so that one check proves all four empty. This part has no effect in numbers,
            // so its headings must go too.
            EXPECT_EQ(d.presentPrefix + d.present + d.nextPrefix + d.next, "");
            // The buy panel follows the part's own perk: at its limit (1) it stays away.
            EXPECT_EQ(Screen()->BuyPanelSwithcedON, level == 0);
        }
    }
}

TEST_F(LevelUpTest, ThePerkAtItsLimitHidesTheBuyPanelAndASecondTapClosesTheDetails) {
    LevelUp& screen = Open();
    Show("LevelUpTorso");
    EXPECT_TRUE(screen.BuyPanelSwithcedON);
    EXPECT_TRUE(screen.BuyPanel->activeSelf());

    Tap("LevelUpLeftLegFar");  // booster length, at its limit
    // The flag changes at the tap, while the panel object stays active until its closing clip is
    // over, somewhere between 0.6 and 0.7 s later.
    EXPECT_FALSE(screen.BuyPanelSwithcedON);
    Advance(0.6);
    EXPECT_TRUE(screen.BuyPanel->activeSelf()) << "switched off only after its clip";
    Advance(0.1);
    EXPECT_FALSE(screen.BuyPanel->activeSelf());

    // Shown again before the switch-off: it stays.
    Tap("LevelUpTorso");
    // The middle tap schedules the panel's switch-off and the last one must cancel it. Otherwise
    // the panel would vanish while the torso's details are open.
    Tap("LevelUpLeftLegFar");
    Tap("LevelUpTorso");
    Advance(1);
    EXPECT_TRUE(screen.BuyPanel->activeSelf());

    // The open part tapped again: the details go, the idle caption comes back.
    eng().ClearAnimationLog();
    Tap("LevelUpTorso");
    EXPECT_EQ(screen.LastClikedLevel.get(), nullptr);
    EXPECT_FALSE(screen.BuyPanelSwithcedON);
    std::vector<std::string> played;
    for (const auto& p : eng().animationLog()) played.push_back(p.object + ":" + p.clip);
    // Checks that each clip was played, not in which order, and allows others beside them.
    for (const char* expected : {"LevelUpTorso:PartPulse", "BuyPanel:BuyPanelDown2", "DescriptionOfPerk:TextFastFade",
                                 "LevelOfPerk:TextFastFade", "WillBeEffect:TextFastFade", "LeonardoText:Rise"})
        EXPECT_NE(std::find(played.begin(), played.end(), expected), played.end()) << expected;
    auto* pulse = Part("LevelUpTorso")->GetComponent<engine::Animation>();
    // The clip that is already running may finish first, so the check comes a second later.
    Advance(1);
    EXPECT_FALSE(pulse->isPlaying()) << "the part stops pulsing once its details close";

    Tap("LevelUpTorso");
    EXPECT_EQ(screen.LastClikedLevel.get(), Part("LevelUpTorso"));
    // Twice the time after which a closed part has stopped, so the pulse is still going because it
    // repeats.
    Advance(2);
    EXPECT_TRUE(pulse->isPlaying()) << "an open part pulses on";
}

TEST_F(LevelUpTest, TheResetCaptionAndTheRewardOffersFollowThePlayer) {
    struct Case {
        const char* language;
        // A percentage off the reset price: 5 gives 9500 and 2.5 gives 9750, from 10000.
        float costDecrease;
        // The rating is offered first and the invitation once the game is rated. With both done,
        // no offer is left.
        bool rated, invited;
        const char* reset;
        const char* offer;
        bool rateShown, inviteShown, symbolShown;
    };
    const Case cases[] = {
        {"Russian", 0, false, false, "Сброс Умений: 10000", ": Оценить игру", true, false, true},
        {"English", 0, false, false, "Reset Perks: 10000", ": Rate the game", true, false, true},
        {"Russian", 5, true, false, "Сброс Умений: 9500", ": Приглашение", false, true, true},
        {"English", 2.5f, true, false, "Reset Perks: 9750", ": Invitation", false, true, true},
        {"English", 0, true, true, "Reset Perks: 10000", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.offer);
        DataHelper::CurLanguage = c.language;
        DataHelper::StartCostDecrease = c.costDecrease;
        DataHelper::GameRated = c.rated;
        DataHelper::GameInvited = c.invited;
        LevelUp& screen = Open();
        EXPECT_EQ(TextOf(screen.ResetPerks_TEXT), c.reset);
        EXPECT_EQ(TextOf(screen.RateInvite_perkpoints_TEXT), c.offer);
        EXPECT_EQ(screen.RatePerkButton->activeSelf(), c.rateShown);
        EXPECT_EQ(screen.InvitePerkButton->activeSelf(), c.inviteShown);
        EXPECT_EQ(screen.PerkSymbol->activeSelf(), c.symbolShown);
        EXPECT_EQ(screen.RewardPanel->activeSelf(), c.symbolShown);  // with both rewards taken, no panel
        // Points and coins are the same in every case, since neither the discount nor the offers
        // may touch them.
        EXPECT_EQ(TextOf(screen.PerksAvailableText), "17");
        EXPECT_EQ(TextOf("LevelScorePanel/ScoreText"), "20000");
    }
}

TEST_F(LevelUpTest, TheHubStartsTheScreenWithItsClipsAndCaptions) {
    DataHelper::CurLanguage = "English";
    Open();
    std::vector<std::string> played;
    for (const auto& p : eng().animationLog()) played.push_back(p.object + ":" + p.clip);
    for (const char* expected : {"LevelScorePanel:LevelScoreStart", "PanelLevelUp:LevelUpSliderDown2"})
        EXPECT_NE(std::find(played.begin(), played.end(), expected), played.end()) << expected;
    EXPECT_TRUE(Screen()->ScorePanelSwithcedON);

    // The captions of both languages, on the texts the screen later fills in.
    auto* captions = engine::Find("Canvas")->GetComponent<LevelUpLocalization>();
    ASSERT_NE(captions, nullptr);
    struct Case {
        const char* language;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"Russian", {"Уровень умения: 1", "Улучшить умение:", "Купить бустер:", ": Оценить игру", "Сброс Умений: 10000"}},
        {"Belarusian", {"Уровень умения: 1", "Улучшить умение:", "Купить бустер:", ": Оценить игру", "Сброс Умений: 10000"}},
        {"English", {"Perk level: 1", "To improve the Perk:", "To purchase a Booster:", ": Rate this game",
                     "Reset Perks: 10000:"}},
    };
    for (const Case& c : cases) {
        DataHelper::CurLanguage = c.language;
        // Called again on the open screen: it writes the captions of the new language over the old
        // ones, with no need to reopen.
        captions->UpdateLocalization();
        EXPECT_EQ((std::vector<std::string>{captions->Level_TEXT->text, captions->LevelImprove_TEXT->text,
                                            captions->BoosterImprove_TEXT->text, captions->Ocenit_TEXT->text,
                                            captions->Reset_TEXT->text}),
                  c.texts)
            << c.language;
    }
    // The captions sit on the same text objects the screen writes to, so whichever writes last is
    // what the player sees.
    EXPECT_EQ(captions->Level_TEXT->gameObject(), Screen()->LevelOfPerk.get());
    EXPECT_EQ(captions->Reset_TEXT->gameObject(), Screen()->ResetPerks_TEXT.get());
}

TEST_F(LevelUpTest, ATapWhileTheRiddlerLessonIsShownTogglesTheLessonsPause) {
    Open();
    Learning::LearningON = false;  // the lessons themselves stay away
    GameObject* canvas = engine::Find("Canvas");
    auto* lessons = canvas->GetComponent<LearningLevelUp>();
    // The canvas may already carry the lessons, and a second component would react to each tap as
    // well. A new one gets a frame to start.
    if (!lessons) {
        lessons = canvas->AddComponent<LearningLevelUp>();
        Frame();
    }
    lessons->curLearning = "Learning_LevelUp_Riddler";
    // More than the 3 s of a tour step, so at least one change of part happens without a tap.
    Advance(4);  // a tour step is no tap
    EXPECT_FALSE(LearningLevelUp::Pause);
    Tap("LevelUpTorso");
    EXPECT_TRUE(LearningLevelUp::Pause);
    Tap("LevelUpRightLegClose");  // the free hint runs no lesson step
    EXPECT_TRUE(LearningLevelUp::Pause);
    // The second counted tap turns the pause off again, which shows a toggle and not a switch that
    // stays on.
    Tap("LevelUpHead");
    EXPECT_FALSE(LearningLevelUp::Pause);
    // With another lesson shown the tap must leave the pause alone. It is off at this point, so a
    // toggle would show up as true.
    lessons->curLearning = "Learning_LevelUp_Upgrade";
    Tap("LevelUpTorso");
    EXPECT_FALSE(LearningLevelUp::Pause);
}

}  // namespace
}  // namespace leveluptest
