// The monthly competitions: the results scroll, the rules and update scrolls, the
// administrators' requests and the moderation button. The notices of results settled
// while away are in FinishTournamentNotices.cpp, the progress panel in
// FinishTournamentProgress.cpp.
#include "duel/FinishTournament.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/text/Counted.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"

namespace txt = engine::text;

namespace {

// Takes the Russian text first and the English second; a swapped pair would show the wrong
// language.
const auto LR = DataHelper::LR;

// Skips an empty reference and an object that is not active in the scene, so callers may pass
// buttons that are hidden for this player. An object has to be switched on before its clip is
// played, or the call does nothing.
void Play(const FinishTournament::Obj& obj, const std::string& clip) {
    if (obj && obj->activeInHierarchy()) Buttons::PlayClip(obj.get(), clip);
}

// An empty name is a guest's: "Guest" and the player id + 1.
std::string NameOrGuest(const std::string& name, int id) {
    // An empty name with id 41 gives "Guest42". The id is widened before the addition because the
    // largest int plus 1 would overflow.
    return name.empty() ? "Guest" + std::to_string(static_cast<int64_t>(id) + 1) : name;
}

}  // namespace

// Registered with AddStaticsReset at the end of the file. Ids go back to 0 together with the
// names, since the results scroll reads an id of 0 or less as a place nobody took.
void FinishTournament::ResetStatics() {
    ThisIsCongrats = false;
    ResultsChecked = false;
    MainWinnerName1.clear();
    MainWinnerName2.clear();
    MainWinnerName3.clear();
    MainWinnerId1 = MainWinnerId2 = MainWinnerId3 = 0;
    MainWinnerPrize1 = MainWinnerPrize2 = MainWinnerPrize3 = 0;
}

Buttons* FinishTournament::Hub() { return gameObject()->GetComponent<Buttons>(); }

// ---------------------------------------------------------------- scene start

void FinishTournament::Start() {
    const Obj admin[] = {finishtournamentbutton, finishpvptournamentbutton, finishriddletournamentbutton,
                         addnewriddlebutton, botmoneybutton};
    // SwitchOn comes before Play here, because Play ignores an inactive object. For a player who
    // is no administrator the five buttons are switched off and get no clip.
    for (const Obj& b : admin) {
        engine::SwitchOn(b, DataHelper::isAdmin);
        if (DataHelper::isAdmin) Play(b, "LesserStart");
    }
    // Moderation is open to a wider circle than the buttons above: administrators, moderators and
    // players who hold the Author achievement.
    const bool moderation = DataHelper::isAdmin || DataHelper::isModerator || AchievementData::Achieve_Author;
    engine::SwitchOn(moderateriddlebutton, moderation);
    if (moderation) Play(moderateriddlebutton, "ModerationButtonStart");
}

// No role is tested here: the buttons that Start switched off are inactive, and Play passes over
// them.
void FinishTournament::FinishAnimation() {
    for (const Obj& b : {finishtournamentbutton, finishpvptournamentbutton, finishriddletournamentbutton,
                         addnewriddlebutton, botmoneybutton})
        Play(b, "LesserEnd");
    Play(moderateriddlebutton, "ModerationButtonEnd");
}

// ---------------------------------------------------------------- results

void FinishTournament::RefreshTournamentsResult() {
    // Set when the request goes out, not when the reply arrives.
    ResultsChecked = true;
    // Its own name: closing a scroll stops only the scroll's routines, never this request.
    StartRoutine(ResultsRoutine(), "TournamentResults");
}

// Posts the player's id, stores the winners from the reply in the fields that
// ShowTournamentResults reads, and raises at most one scroll. A web error, a reply that does not
// start with "DONE" or a malformed record ends the routine without a scroll.
engine::Routine FinishTournament::ResultsRoutine() {
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)}};
    const auto reply = co_await engine::web::Post(PHP_CheckTournament, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("competition results: " + reply.error);
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (!f.Has(0) || f.Str(0) != "DONE") co_return;

    // Filled only from a type 1 record of this player. Without such a record both stay 0, which
    // the scroll shows as not having taken part.
    int myPlace = 0, myPrize = 0;
    bool showTour = false, showPvp = false, showRiddle = false;
    try {
        const int n = txt::ListRows(f.Int(1), "competition results");
        // Read in order: a record cut short ends the handling there, and nothing is shown.
        for (int i = 0; i < n; ++i) {
            // Field 0 is the status and field 1 the record count; then come records of six fields:
            // name, id, type, place, prize and a mark that is empty while the result is new. The
            // second record (i = 1) starts at field 8, so its id is field 9 and its mark field 13.
            const int at = 2 + 6 * i;
            if (!f.Has(at)) throw txt::ReplyError("the reply holds fewer records than it counts");
            const int id = f.Int(at + 1);
            const std::string name = NameOrGuest(f.Str(at), id);
            const int type = f.Int(at + 2);
            const int place = f.Int(at + 3);
            const int prize = f.Int(at + 4);
            const bool isNew = f.Str(at + 5).empty();
            const bool mine = id == DataHelper::PlayerID;
            if (type == 1) {
                if (mine) {
                    myPlace = place;
                    myPrize = prize;
                }
                // Only the first three places are kept for the scroll. They are stored even when
                // the result is not new, and the mark decides only whether a scroll is raised.
                if (place == 1) {
                    MainWinnerName1 = name, MainWinnerId1 = id, MainWinnerPrize1 = prize;
                } else if (place == 2) {
                    MainWinnerName2 = name, MainWinnerId2 = id, MainWinnerPrize2 = prize;
                } else if (place == 3) {
                    MainWinnerName3 = name, MainWinnerId3 = id, MainWinnerPrize3 = prize;
                }
                // The Champion progress moves only on a new result in which this player came
                // first. Outside this test, each later request that returns the same record would
                // add another step.
                if (isNew) {
                    showTour = true;
                    if (mine && place == 1 && !AchievementData::Achieve_Champion)
                        AchievementData::CheckAndUpdateExternalProgress("Champion",
                                                                        AchievementData::AchieveProgress_Champion + 1);
                }
            } else if (type == 2) {
                // The place is not looked at for types 2 and 3; each has a single winner, and a
                // later record of the same type replaces an earlier one.
                PVPWinnerName = name, PVPWinnerID = id, PVPWinnerPrize = prize;
                if (isNew) showPvp = true;
            } else if (type == 3) {
                RiddleWinnerName = name, RiddleWinnerID = id, RiddleWinnerPrize = prize;
                if (isNew) showRiddle = true;
            }
        }
    } catch (const txt::ReplyError& e) {
        engine::LogWarning(std::string("competition results: malformed reply: ") + e.what());
        co_return;
    }

    // One scroll at most comes from a reply, and the monthly tournament goes first, then PVP, then
    // riddles. With a new tournament and a new riddle result the type is 1, and only the
    // tournament is shown.
    const int type = showTour ? 1 : showPvp ? 2 : showRiddle ? 3 : 0;
    if (type == 0) co_return;
    // The scroll waits for a message or a notice on screen to be closed.
    while (!PanelFree()) co_await engine::Until([this] { return PanelFree(); });
    ShowTournamentResults(type, myPlace, myPrize);
}

// Both kinds of scroll start here. The new serial marks earlier fades as outdated: if it goes from
// 4 to 5, a fade started with 4 ends at its next check. Callers start their own fade after this
// call, since it stops the running one and they need the new serial.
void FinishTournament::RaiseScroll() {
    engine::SwitchOn(ScrollImage, true);
    Play(ScrollImage, "RiseObject");
    scrollUp_ = true;
    ++scrollSerial_;
    // A scroll's timed fade belongs to the scroll it was shown for.
    StopRoutine("ScrollFade");
}

// The results, the rules and the update offer share one scroll object, so each branch also
// switches off what another may have left visible. MyPlace and MyPrize matter only for type 1;
// types 2 and 3 compare the winner's id with the player's.
void FinishTournament::ShowTournamentResults(int TournamentTypeInt, int MyPlace, int MyPrize) {
    RaiseScroll();
    engine::SwitchOn(DescriptionMIDDLE, false);
    engine::SwitchOn(UpdateDescription, false);
    engine::SwitchOn(TournamentType, true);

    if (TournamentTypeInt == 3 || TournamentTypeInt == 2) {
        const bool riddle = TournamentTypeInt == 3;
        engine::Caption(TournamentType,
                        riddle ? LR("Завершёно испытание\nИзобретатель!", "Finished test\nInventor!")
                               : LR("Завершёно испытание\nВоля к победе!", "Finished test\nThe will to win!"));
        engine::SwitchOn(TournamentType1Image, false);
        engine::SwitchOn(TournamentType2Image, !riddle);
        engine::SwitchOn(TournamentType3Image, riddle);
        engine::SwitchOn(Place1Text, false);
        engine::SwitchOn(Place2Text, false);
        engine::SwitchOn(Place3Text, false);
        engine::SwitchOn(PlaceMYText, false);
        engine::SwitchOn(PlaceMIDDLE, true);
        engine::SwitchOn(WinPointsText, true);
        const int winnerId = riddle ? RiddleWinnerID : PVPWinnerID;
        const std::string& winner = riddle ? RiddleWinnerName : PVPWinnerName;
        const int prize = riddle ? RiddleWinnerPrize : PVPWinnerPrize;
        // Compared by id, because the stored name may be a made-up guest name.
        if (winnerId == DataHelper::PlayerID) {
            engine::Caption(PlaceMIDDLE, riddle
                                             ? LR("Поздравляем!\nВаши загадки набрали наибольшее количество побед!",
                                                  "Congratulations!\nYour riddles scored the most wins!")
                                             : LR("Поздравляем!\nВы победили в состязаниях против других игроков!",
                                                  "Congratulations!\nYou won the competition against other players!"));
            engine::Caption(WinPointsText, LR("Вы выиграли: ", "You won: ") + std::to_string(prize));
        } else {
            engine::Caption(PlaceMIDDLE,
                            LR("Победитель:", "The winner:") + "\n" + winner + "\n\n" +
                                (riddle ? LR("Он составил наиболее сложные и интересные загадки!",
                                             "He made the most difficult and interesting riddles!")
                                        : LR(" Он оказался сильнее и искушеннее всех прочих игроков!",
                                             " He was stronger and more sophisticated than all other players!")));
            engine::Caption(WinPointsText, LR("Его выигрыш: ", "His prize: ") + std::to_string(prize));
        }
    } else if (TournamentTypeInt == 1) {
        engine::SwitchOn(Place1Text, true);
        engine::SwitchOn(Place2Text, true);
        engine::SwitchOn(Place3Text, true);
        engine::SwitchOn(PlaceMIDDLE, false);
        engine::Caption(TournamentType, LR("Турнир завершён!", "Tournament finished!"));
        engine::SwitchOn(TournamentType1Image, true);
        engine::SwitchOn(TournamentType2Image, false);
        engine::SwitchOn(TournamentType3Image, false);
        // Place 7 shows "You took 7 place!" and no prize line; place 2 with a prize of 500 shows
        // "You won: 500"; place 0 shows that the player did not take part. WinPointsText and
        // PlaceMYText are set in every branch, so exactly one of them is on.
        if (MyPlace >= 4) {
            engine::SwitchOn(WinPointsText, false);
            engine::SwitchOn(PlaceMYText, true);
            engine::Caption(PlaceMYText,
                            LR("Вы заняли ", "You took ") + std::to_string(MyPlace) + LR(" место!", " place!"));
        } else if (MyPlace >= 1) {
            engine::SwitchOn(WinPointsText, true);
            engine::Caption(WinPointsText, LR("Вы выиграли: ", "You won: ") + std::to_string(MyPrize));
            engine::SwitchOn(PlaceMYText, false);
        } else {
            engine::SwitchOn(WinPointsText, false);
            engine::SwitchOn(PlaceMYText, true);
            engine::Caption(PlaceMYText,
                            LR("Вы не приняли участие в турнире!", "You did not take part in the tournament!"));
        }
        // The id decides, not the name: a record with an empty name has already been given a guest
        // name, so the text cannot tell that a place is free.
        const std::string free = LR("Не занято!", "Is not occupied!");
        engine::Caption(Place1Text, "1 - " + MainWinnerName1);
        engine::Caption(Place2Text, "2 - " + (MainWinnerId2 <= 0 ? free : MainWinnerName2));
        engine::Caption(Place3Text, "3 - " + (MainWinnerId3 <= 0 ? free : MainWinnerName3));
    }

    // MessageClosed calls FadeAll only while this is set.
    ThisIsCongrats = true;
    engine::SwitchOn(CongratsText, false);
    engine::SwitchOn(MoneyPointsText, false);
    engine::SwitchOn(LeoImage, true);
    // The scroll stays four seconds and then takes one more to fade. The serial is read after
    // RaiseScroll, so it is the one of this scroll.
    StartRoutine(ScrollFade(4, scrollSerial_), "ScrollFade");
}

// ---------------------------------------------------------------- rules and update

void FinishTournament::ShowDescription(int DescrType) {
    // A call made while a description is still up is dropped. ScrollFade clears the flag a second
    // after the fade begins, so a new description has to wait for the old one to go.
    if (DescriptionShowed) return;
    DescriptionShowed = true;
    RaiseScroll();
    engine::SwitchOn(TournamentType, false);
    engine::SwitchOn(WinPointsText, false);
    engine::SwitchOn(PlaceMYText, false);
    engine::SwitchOn(PlaceMIDDLE, false);
    engine::SwitchOn(Place1Text, false);
    engine::SwitchOn(Place2Text, false);
    engine::SwitchOn(Place3Text, false);

    // Types 1 to 3 are the rules of the three competitions and type 4 is the update offer. The
    // range test also keeps the index into kRules within 0 to 2: type 2 reads kRules[1], the PVP
    // rules.
    if (DescrType >= 1 && DescrType <= 3) {
        engine::SwitchOn(TournamentType1Image, DescrType == 1);
        engine::SwitchOn(TournamentType2Image, DescrType == 2);
        engine::SwitchOn(TournamentType3Image, DescrType == 3);
        engine::SwitchOn(UpdateDescription, false);
        engine::SwitchOn(DescriptionMIDDLE, true);
        static const char* const kRules[3][2] = {
            {"Чтобы принять участие в ежемесячном турнире необходимо подать заявку на турнир в разделе Турнирной "
             "таблицы, не позднее 15 числа.\n\nВ конце месяца 3 игрока набравших наибольшее количество монет "
             "становятся призёрами турнира!",
             "To take part in the monthly tournament, you must apply for the tournament in the Tournament table "
             "section, not later than the 15th day.\n\nAt the end of the month, 3 players with the highest number of "
             "coins become winners of the tournament!"},
            {"Для победы в испытании Воли необходимо одержать наибольшее количество побед в режиме PVP до 10 числа "
             "каждого месяца!\n\nПобедитель получит дополнительные очки Навыков!",
             "To win the Test of Will, you must win the most number of victories in PVP mode before the 10th day of "
             "each month!\n\nWinner will get additional Perk Point!"},
            {"Для победы в испытании Изобретательности необходимо чтобы ваши загадки набрали наибольшее количество "
             "побед до 20-го числа каждого месяца! \n\nПобедитель получит дополнительные очки Навыков!",
             "\n\nTo win in the test of Inventions, it is necessary that your riddles get the most wins before the "
             "20th day of each month!\n\nWinner will get additional Perk Point!"},
        };
        engine::Caption(DescriptionMIDDLE, LR(kRules[DescrType - 1][0], kRules[DescrType - 1][1]));
    }

    ThisIsCongrats = true;
    engine::SwitchOn(CongratsText, false);
    engine::SwitchOn(MoneyPointsText, false);
    engine::SwitchOn(LeoImage, true);

    // The update offer gets no timed fade, because it asks a question: it stays until the player
    // answers, the panels are closed or another scroll replaces it. The rules fade by themselves
    // after ten seconds.
    if (DescrType != 4) {
        StartRoutine(ScrollFade(10, scrollSerial_), "ScrollFade");
        return;
    }
    engine::SwitchOn(TournamentType1Image, false);
    engine::SwitchOn(TournamentType2Image, false);
    engine::SwitchOn(TournamentType3Image, false);
    engine::SwitchOn(DescriptionMIDDLE, false);
    engine::SwitchOn(TournamentType, true);
    engine::Caption(TournamentType, LR("Важное обновление!", "Important update!"));
    engine::SwitchOn(UpdateDescription, true);
    const std::string& raw = DataHelper::IsRussianFamily(DataHelper::CurLanguage) ? DataHelper::UpdateDescription
                                                                                  : DataHelper::UpdateDescriptionEng;
    // The order matters. The two characters backslash and n become a line break first, and the
    // backslashes still left are then removed; the other way round, each intended break would
    // leave a stray letter n in the text.
    engine::Caption(UpdateDescription, txt::ReplaceAll(txt::ReplaceAll(raw, "\\n", "\n"), "\\", ""));
    engine::Caption(BottomQuestion, LR("Вы желаете обновиться?", "Would you like to update?"));
}

// Waits `after` seconds (0 starts at once), plays the fade and switches the scroll off a second
// later. The serial is compared after each wait, so an old fade cannot hide a scroll raised in the
// meantime.
engine::Routine FinishTournament::ScrollFade(double after, int serial) {
    if (after > 0) co_await engine::Seconds(after);
    if (serial != scrollSerial_) co_return;  // another scroll has been raised meanwhile
    Play(ScrollImage, "FadeObject");
    // Tells CloseOpenPanels that this scroll is already on its way out, so that it does not start
    // the fade again.
    scrollFading_ = serial;
    co_await engine::Seconds(1);
    DescriptionShowed = false;
    if (serial != scrollSerial_) co_return;
    engine::SwitchOn(ScrollImage, false);
    scrollUp_ = false;
}

void FinishTournament::DirectCloseScroll() {
    // Only the scroll's own timed fade stops: the results request, the progress panel's
    // close and the notices' clean-up go on.
    StopRoutine("ScrollFade");
    // The timed fade and this one carry the same serial, so the serial check would not end the
    // older one; that is why it is stopped first.
    StartRoutine(ScrollFade(0, scrollSerial_), "ScrollFade");
}

void FinishTournament::UpdateAgree() {
    if (StorePageUrl.empty())
        engine::LogWarning("update: no store page is set ([links] store_page)");
    else
        engine::Application::OpenURL(StorePageUrl);
    // The scroll closes whether or not a store page could be opened.
    DirectCloseScroll();
}

void FinishTournament::UpdateDecline() { DirectCloseScroll(); }

// ---------------------------------------------------------------- administrators

void FinishTournament::FTournament() { AdminRequest(PHP_FinishTournament_Url, "tournament"); }
// The short name keys both the in-flight list and the routine's name, so each request needs its
// own; requests of different kinds may run side by side.
void FinishTournament::FTournamentPVP() { AdminRequest(PHP_FinishTournamentPVP_Url, "pvp"); }
void FinishTournament::FTournamentRiddles() { AdminRequest(PHP_FinishTournamentRiddles_Url, "riddles"); }
void FinishTournament::ChangeMoney() { AdminRequest(PHP_BotMoney_Url, "botmoney"); }

bool FinishTournament::AdminRequestInFlight(const std::string& what) const {
    return std::find(adminInFlight_.begin(), adminInFlight_.end(), what) != adminInFlight_.end();
}

void FinishTournament::AdminRequest(const std::string& url, const char* what) {
    // One request of a kind at a time: a second press while it is out is dropped.
    if (AdminRequestInFlight(what)) return;
    // Entered before the routine starts, so that a second press already finds it. AdminRoutine
    // takes it out again.
    adminInFlight_.emplace_back(what);
    StartRoutine(AdminRoutine(url, what), std::string("Admin_") + what);
}

// Both strings are taken by value: the routine is suspended during the request and outlives the
// caller's references.
engine::Routine FinishTournament::AdminRoutine(std::string url, std::string what) {
    engine::web::Fields fields = {{"name", DataHelper::PlayerName},
                                  {"hash", DataHelper::RequestHash(DataHelper::PlayerName + SecretKey)}};
    const auto reply = co_await engine::web::Post(url, std::move(fields));
    // The server's outcome is not shown; the log keeps it.
    if (reply.isError)
        engine::LogWarning("administrators' request " + what + ": " + reply.error);
    else
        engine::Log("administrators' request " + what + ": " + reply.text);
    // Reached after an error as well as after an answer, so a failed request can be sent again.
    adminInFlight_.erase(std::remove(adminInFlight_.begin(), adminInFlight_.end(), what), adminInFlight_.end());
}

// ---------------------------------------------------------------- the hub

bool FinishTournament::CloseOpenPanels() {
    bool closed = false;
    // A scroll (rules, results, the update offer) that is up and not fading yet.
    if (scrollUp_ && scrollFading_ != scrollSerial_) {
        DirectCloseScroll();
        closed = true;
    }
    if (TournamentProgresON) {
        TournamentProgressClose();
        closed = true;
    }
    return closed;
}

void FinishTournament::BlockClosing() {
    FinishAnimation();
    TournamentProgressClose();
}

// Does nothing unless a results, rules or update scroll has set ThisIsCongrats.
void FinishTournament::MessageClosed() {
    if (ThisIsCongrats) FadeAll();
}

namespace {

// The constant exists only so that its initializer registers the reset at program start; its value
// is not read here.
const bool kStaticsReset = game::AddStaticsReset([] { FinishTournament::ResetStatics(); });

// A switch of the language by the toggle asks for the results again, in the new language.
const bool kLanguageHook = OnGameEvent(GameEvent::LanguageToggled, [] { FinishTournament::ResultsChecked = false; });

}  // namespace
