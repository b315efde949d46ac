// The radio panel of the main menu's score panel: the station rows, playing and
// pausing a station through the persistent radio player, and the panel's closing.
#include <string>
#include <vector>

#include "core/Buttons.h"
#include "core/RadioInfo.h"
#include "core/RadioPlayer.h"
#include "core/ScorePanelGUI.h"
#include "core/bl_SaveInfo.h"
#include "engine/services/Radio.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/core/CoreTest.h"
#include "tests/core/radio_station.h"

namespace {

using engine::Prefs::GetString;

// Runs the menu's radio panel against real streams. The player and the save object are built once
// per test and outlive scene loads, as in the game, while the panel belongs to the "Main" scene
// and is looked up again through Gui() and Rows(). A test sets the music state first, then calls
// OpenMain(), clicks "RadioButton" and reads the rows.
class RadioPanelTest : public vtest::CoreTest {
protected:
    static void SetUpTestSuite() {
        station_ = new vtest::LoopbackStation;
        station_->Add("jazz", 8, "Jazz Song");
        station_->Add("rock", 8, "Rock Song");
        station_->Add("pop", 8, "Pop Song");
        station_->Start();
    }
    static void TearDownTestSuite() {
        delete station_;
        station_ = nullptr;
    }

    // The stations are added before any scene is loaded, because the panel makes its rows from the
    // list held by the save object.
    RadioPanelTest() {
        scenes::RegisterAll();
        config().Set("server", "base", "http://game.test");
        DataHelper::CurLanguage = "Russian";
        {
            engine::BuildScope build;
            engine::GameObject* radioObj = engine::NewObject("RadioPlayer");
            player = radioObj->AddComponent<RadioPlayer>();
            engine::DontDestroyOnLoad(radioObj);
            engine::GameObject* info = scenes::BuildPlayerInfo();
            save = info->GetComponent<bl_SaveInfo>();
            engine::DontDestroyOnLoad(info);
        }
        // The order matters: urls[i] belongs to the station with ID i + 1, and the tests index
        // rows, names and addresses alike.
        for (const char* name : {"jazz", "rock", "pop"}) urls.push_back(station_->Url(std::string("/") + name + ".wav"));
        save->AddRadioStation(1, "Джаз", urls[0], "jazz");
        save->AddRadioStation(2, "Рок", urls[1], "rock");
        save->AddRadioStation(3, "Поп", urls[2], "pop");
    }

    // The frame after loading lets the new scene's components start before a test touches them.
    void OpenMain() {
        DataHelper::CurrentScene = "Main";
        LoadScene("Main");
        Frame();
    }
    ScorePanelGUI* Gui() { return engine::Find("Score Panel")->GetComponent<ScorePanelGUI>(); }
    // Destroyed rows can stay among the children until the destruction is carried out, so those
    // marked for it are skipped; counting them would report old and new rows together after the
    // panel is rebuilt. Without a "RadioContent" object the result is empty.
    std::vector<RadioInfo*> Rows() {
        std::vector<RadioInfo*> rows;
        if (engine::GameObject* content = engine::Find("RadioContent"))
            for (engine::GameObject* child : content->children())
                if (!child->pendingDestroy)
                    if (auto* r = child->GetComponent<RadioInfo>()) rows.push_back(r);
        return rows;
    }
    static bool Shows(const engine::Ref<engine::GameObject>& icon) { return icon && icon->activeSelf(); }
    // The player runs on libmpv's threads: wait on its events for the title.
    bool WaitForTitle(const std::string& title) {
        // The frame is run inside the condition so that the player component can take in each new
        // event before its title is compared. Waiting on the radio alone would leave
        // CurrentSongTitle() behind.
        return vtest::WaitForRadio(*player->radio(), [&] {
            Frame();
            return player->CurrentSongTitle() == title;
        });
    }

    static vtest::LoopbackStation* station_;
    RadioPlayer* player = nullptr;
    bl_SaveInfo* save = nullptr;
    std::vector<std::string> urls;
};
vtest::LoopbackStation* RadioPanelTest::station_ = nullptr;

TEST_F(RadioPanelTest, OpensWithARowPerStationAndThePlayingOneMarked) {
    // The second station plays already (restored at start-up).
    player->StationUrl = urls[1];
    // Playing starts before the scene exists, so the panel has to find the running station by its
    // address when it opens; no click on a row tells it which one.
    player->Play();
    DataHelper::CurrentMusicPlaying = urls[1];
    ASSERT_TRUE(WaitForTitle("Rock Song"));

    OpenMain();
    EXPECT_EQ(Gui()->Radiostations_TEXT->text, "Радиостанции");
    ASSERT_TRUE(engine::ui::Click("RadioButton"));
    EXPECT_TRUE(Gui()->RadioPanelOn);
    ASSERT_NE(engine::Find("RadioPanel"), nullptr);

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const char* names[] = {"Джаз", "Рок", "Поп"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->Station_txt->text, names[i]);
        EXPECT_EQ(rows[i]->radiostation_url, urls[i]);
        EXPECT_EQ(rows[i]->stationID, static_cast<int>(i) + 1);
        // Row colours alternate by index: rows 0 and 2 take colorD, row 1 takes colorA.
        EXPECT_EQ(rows[i]->gameObject()->GetComponent<engine::Image>()->color, i % 2 == 0 ? save->colorD : save->colorA);
        const bool playing = i == 1;
        EXPECT_EQ(Shows(rows[i]->PauseIcon), playing);
        EXPECT_EQ(Shows(rows[i]->PlayIcon), !playing);
        EXPECT_EQ(rows[i]->Song_txt->text, playing ? "Rock Song" : "");
    }
    // Opening the panel must also set both row references, since a later click on another row
    // needs to know which one to switch back.
    EXPECT_EQ(save->curPlaying.get(), rows[1]);
    EXPECT_EQ(save->PrevPlaying.get(), rows[1]);

    // Reopening rebuilds the rows rather than adding to them.
    Gui()->CloseRadioPanel();
    // Waits past the one-second delay after which a closed panel is switched off, so the next
    // click opens it from the off state.
    Advance(1.1);
    ASSERT_TRUE(engine::ui::Click("RadioButton"));
    Frame();
    EXPECT_EQ(Rows().size(), 3u);
    player->Stop();
}

TEST_F(RadioPanelTest, PlayingAnotherStationSwitchesRowsAfterAMoment) {
    // Both the live value and the stored one are set, so that music counts as on and the click
    // only has to start a station.
    DataHelper::MusicOn = "yes";
    engine::Prefs::SetString("Music", "yes");
    OpenMain();
    ASSERT_TRUE(engine::ui::Click("RadioButton"));
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);

    ASSERT_TRUE(engine::ui::Click(rows[0]->PlayIcon.get()));
    // The first station also starts after a moment, so the row and player are read once the 0.4 s
    // have passed.
    Advance(0.5);
    EXPECT_TRUE(Shows(rows[0]->PauseIcon));
    EXPECT_EQ(DataHelper::CurrentMusicPlaying, urls[0]);
    EXPECT_EQ(GetString("RadioStationUrl"), urls[0]);
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(WaitForTitle("Jazz Song"));

    // Another row while the first plays: the player stops at once, the rows swap 0.4 s later.
    ASSERT_TRUE(engine::ui::Click(rows[2]->PlayIcon.get()));
    // No time has been advanced since the click, so this proves that the old stream stops before
    // the rows change.
    EXPECT_FALSE(player->IsPlaying());
    // 0.3 s is short of the 0.4 s delay and the further 0.2 s goes past it, which brackets the
    // moment of the swap between 0.3 and 0.5 s.
    Advance(0.3);
    EXPECT_TRUE(Shows(rows[0]->PauseIcon)) << "not yet";
    Advance(0.2);
    EXPECT_TRUE(Shows(rows[0]->PlayIcon));
    EXPECT_FALSE(Shows(rows[0]->PauseIcon));
    EXPECT_EQ(rows[0]->Song_txt->text, "");
    EXPECT_TRUE(Shows(rows[2]->PauseIcon));
    EXPECT_EQ(save->curPlaying.get(), rows[2]);
    EXPECT_EQ(player->StationUrl, urls[2]);
    EXPECT_EQ(GetString("RadioStationUrl"), urls[2]);
    ASSERT_TRUE(WaitForTitle("Pop Song"));

    // Pause: the row offers play again, the player stops, the address is kept.
    ASSERT_TRUE(engine::ui::Click(rows[2]->PauseIcon.get()));
    // Pausing takes effect within the click, without the delay used for switching.
    // CurrentMusicPlaying still holds the address, so the same station can be resumed.
    EXPECT_TRUE(Shows(rows[2]->PlayIcon));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(DataHelper::CurrentMusicPlaying, urls[2]);
}

TEST_F(RadioPanelTest, PlayingAStationWithMusicOffSwitchesMusicOn) {
    DataHelper::MusicOn = "no";
    engine::Prefs::SetString("Music", "no");
    OpenMain();
    ASSERT_TRUE(engine::ui::Click("RadioButton"));
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(engine::ui::Click(rows[1]->PlayIcon.get()));
    // The setting flips at once, in memory and in the stored preferences; only the station itself
    // starts after the delay.
    EXPECT_EQ(DataHelper::MusicOn, "yes");
    EXPECT_EQ(GetString("Music"), "yes");
    EXPECT_NE(engine::Find("m_on"), nullptr);
    Advance(0.5);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->StationUrl, urls[1]);
    player->Stop();
}

TEST_F(RadioPanelTest, ClosingAndReopeningWithinASecondKeepsThePanelOn) {
    OpenMain();
    ASSERT_TRUE(engine::ui::Click("RadioButton"));
    Gui()->CloseRadioPanel();
    EXPECT_FALSE(Gui()->RadioPanelOn);
    Advance(0.5);
    ASSERT_TRUE(engine::ui::Click("RadioButton"));
    // 0.5 + 1.0 = 1.5 s after the close, beyond the moment the first switch-off was due. Had
    // reopening not cancelled it, the panel would be gone by now.
    Advance(1.0);
    EXPECT_NE(engine::Find("RadioPanel"), nullptr) << "the pending switch-off was cancelled";

    // The back key closes it; a second close does nothing more.
    eng().QueueKey(engine::Key::Escape);
    // The queued key is handled during a frame, so the flag can change only after this call.
    Frame();
    EXPECT_FALSE(Gui()->RadioPanelOn);
    // The flag is already false, so this must neither reopen the panel nor disturb the switch-off
    // under way.
    Gui()->CloseRadioPanel();
    Advance(1.1);
    EXPECT_EQ(engine::Find("RadioPanel"), nullptr);
}

TEST_F(RadioPanelTest, OpeningOverTheExpandedScorePanelCollapsesItWithItsParts) {
    OpenMain();
    Buttons* hub = engine::Find("Canvas")->GetComponent<Buttons>();
    // Expands the panel first, so that there is something to collapse when the radio opens.
    hub->FullScoreClicked();
    ASSERT_NE(engine::Find("LevelProgressBar"), nullptr);
    ASSERT_TRUE(engine::ui::Click("RadioButton"));
    EXPECT_FALSE(hub->ScorePanelSwitchedFull);
    EXPECT_TRUE(DataHelper::ScorePanelSwitchedON) << "the short panel stays";
    // The flag changes with the click, but the parts go only after a short while, so their absence
    // is checked later.
    Advance(0.6);
    for (const char* part : {"LevelProgressBar", "ScoreSettingsButton", "PlayerName", "AvatarObject"})
        EXPECT_EQ(engine::Find(part), nullptr) << part;
    EXPECT_NE(engine::Find("RadioPanel"), nullptr);
}

TEST_F(RadioPanelTest, NoStationsGiveAnEmptyPanel) {
    // Cleared before the scene loads, so the panel never sees the stations added by the
    // constructor. An empty list must still open the panel and leave it switched on.
    save->RadioStationList.clear();
    DataHelper::CurLanguage = "English";
    OpenMain();
    EXPECT_EQ(Gui()->Radiostations_TEXT->text, "Radio stations");
    ASSERT_TRUE(engine::ui::Click("RadioButton"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Gui()->RadioPanelOn);
}

}  // namespace
