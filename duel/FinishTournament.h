#pragma once
// The monthly competitions on the main menu's "Canvas": the results of the last month
// on a scroll (once per run), the rules scrolls, the notice of a new version, the
// administrators' closing requests and the moderation button, the progress panel of the
// three competitions, and the notices of results settled while the player was away.
//
// The notices share one set of objects inside the hub's message panel; a notice waits
// until the panel is free (no message shown or still fading, no scroll up), and its
// timed close closes only its own notice.
#include <deque>
#include <string>

#include "core/HubScreen.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class Buttons;

class FinishTournament : public engine::Component, public IHubScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // ------------------------------------------------------------ statics (one run)
    // A notice or a scroll is laid out in the message panel; the hub's message close fades it.
    inline static bool ThisIsCongrats = false;
    // The results were requested in this run (the language switch clears it).
    inline static bool ResultsChecked = false;
    // The monthly tournament's places 1 to 3 from the last results reply.
    inline static std::string MainWinnerName1, MainWinnerName2, MainWinnerName3;
    inline static int MainWinnerId1 = 0, MainWinnerId2 = 0, MainWinnerId3 = 0;
    inline static int MainWinnerPrize1 = 0, MainWinnerPrize2 = 0, MainWinnerPrize3 = 0;
    // Back to the start of a run (names empty, numbers 0, flags false).
    static void ResetStatics();

    // ------------------------------------------------------------ scene data
    std::string PHP_CheckTournament;           // the results
    std::string PHP_TournamentProgress_Url;    // the progress panel
    std::string PHP_FinishTournament_Url;      // administrators: close the tournament
    std::string PHP_FinishTournamentPVP_Url;   // ... the PvP test
    std::string PHP_FinishTournamentRiddles_Url;  // ... the riddle test
    std::string PHP_BotMoney_Url;              // ... the bots' money change
    std::string SecretKey;    // the request key of the administrators' "hash" (a setting)
    std::string StorePageUrl;  // where the update offer leads (a setting)

    // The scroll.
    Obj ScrollImage;  // "TOURNAMENT_info"
    engine::Ref<engine::Text> TournamentType;
    Obj TournamentType1Image, TournamentType2Image, TournamentType3Image;
    engine::Ref<engine::Text> PlaceMIDDLE, Place1Text, Place2Text, Place3Text, PlaceMYText;
    engine::Ref<engine::Text> DescriptionMIDDLE, UpdateDescription, BottomQuestion;

    // The notice objects in the hub's message panel (WinPointsText is the scroll's prize line).
    engine::Ref<engine::Text> CongratsText, CommonText, PlaceText, WinPointsText, MoneyPointsText;
    Obj LeoImage;
    Obj AvatarImage;  // carries AvatarShow
    ENGINE_REQUIRED(CongratsText, CommonText, PlaceText, MoneyPointsText, LeoImage, AvatarImage)

    // The administrators' and the moderation buttons.
    Obj finishtournamentbutton, finishpvptournamentbutton, finishriddletournamentbutton, addnewriddlebutton,
        botmoneybutton, moderateriddlebutton;

    // The progress panel ("TournamentProgress").
    Obj TournamentProgressPanel;
    Obj TournamentProgressTour, TournamentProgressPVP, TournamentProgressRIDDLE;
    Obj TournamentProgressTourDays, TournamentProgressPVPDays, TournamentProgressRIDDLEDays;

    // ------------------------------------------------------------ state
    bool DescriptionShowed = false;  // a rules scroll or the update notice is up
    std::string PVPWinnerName, RiddleWinnerName;
    int PVPWinnerID = 0, PVPWinnerPrize = 0, RiddleWinnerID = 0, RiddleWinnerPrize = 0;
    bool TournamentProgresON = false;            // the progress panel is open
    bool TournamentProgressAnimFinished = true;  // false while it closes

    // ------------------------------------------------------------ operations
    void Start() override;
    void Update() override;

    void RefreshTournamentsResult();
    void ShowTournamentResults(int TournamentTypeInt, int MyPlace, int MyPrize);
    void ShowDescription(int DescrType);
    void UpdateAgree();
    void UpdateDecline();
    void DirectCloseScroll();
    void FTournament();
    void FTournamentPVP();
    void FTournamentRiddles();
    void ChangeMoney();
    void FinishAnimation();
    void TournamentProgressClick();
    void TournamentProgressClose();

    // The notices of Part "entry checks": coins lost in an unfinished session, and a result
    // settled while away.
    void DelayedDelta(int PrevScore, int NewScore, int AvatarID);
    void DelayedDelta2(int NewScore, const std::string& curPlayerName, const std::string& riddleAnswer, int AvatarID,
                       bool PVP);
    void FadeAll();

    // ---- IHubScreen: the back key closes a scroll that is up and the progress panel; the main
    // menu's block ends the results' clips and closes the progress; a closed congratulation fades
    // the results.
    int HubOrder() const override { return kCompetition; }
    bool CloseOpenPanels() override;
    void BlockClosing() override;
    void MessageClosed() override;

    // The progress panel's texts for a day of a month of `daysInMonth` days (public for the
    // panel's captions; the panel takes the day from the wall clock).
    struct DayCounts {
        std::string tour, pvp, riddle;
    };
    static DayCounts DayCountTexts(int day, int daysInMonth);

    // An administrators' request is under way (a second press is dropped meanwhile).
    bool AdminRequestInFlight(const std::string& url) const;

private:
    struct Notice {
        std::string title, body, amount;
        int avatar = 0;
        double closeAfter = 5;
    };

    Buttons* Hub();
    // The message panel and the scroll are free for a notice or a result scroll.
    bool PanelFree() const;
    void Enqueue(Notice n);
    engine::Routine NoticeRoutine();
    void SwitchNoticeObjects(bool on);
    engine::Routine FadeAllRoutine(int serial);

    engine::Routine ResultsRoutine();
    engine::Routine ShowResultWhenFree(int type, int place, int prize);
    engine::Routine ScrollFade(double after, int serial);
    void RaiseScroll();

    void AdminRequest(const std::string& url, const char* what);
    engine::Routine AdminRoutine(std::string url, std::string what);

    engine::Routine ProgressRoutine();
    engine::Routine ProgressCloseRoutine();
    void FillProgress(const std::string& reply);

    std::deque<Notice> notices_;
    bool noticeRunning_ = false;
    int noticeSerial_ = 0;   // counts notices shown
    int shownNotice_ = 0;    // the notice now in the panel (0: none)
    int fadesPending_ = 0;  // FadeAll clean-ups still waiting
    int scrollSerial_ = 0;   // counts scrolls raised
    bool scrollUp_ = false;  // a scroll is on screen (until its fade has run)
    int scrollFading_ = 0;   // the scroll whose fade has begun
    std::deque<std::string> adminInFlight_;
};
