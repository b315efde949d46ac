/*
 * Shows the outcome of a duel, books its coins and achievements, and also serves as the stop where
 * a bot opponent is looked up. Start picks the route from the static fields of MultiplayerSession:
 * the main scene after a technical exit, FindBot without a result or with botGame set, otherwise
 * the win, lose or draw steps. Those steps raise achievements at once, and DelayedResults fills
 * the panels and changes the score 1.2 s later. An advertisement's bonus takes its own path from
 * ShowAdverisment through OnAdClosed and Gift to AdsGift, which asks the server for it.
 */
#include "duel/PvpGameEndController.h"

#include <array>
#include <cmath>

#include "core/AchievementData.h"
#include "core/AvatarHandle.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "core/Interstitial.h"
#include "core/ProgressBar.h"
#include "core/ScoreUpdate.h"
#include "core/bl_SaveInfo.h"
#include "duel/MultiplayerSession.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/services/Ads.h"
#include "engine/services/Services.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "play/AdsGift.h"
#include "play/LatinProverbs.h"
#include "tutorials/LearningGame.h"

namespace txt = engine::text;
using engine::GameObject;
using A = AchievementData;

namespace {

// Ties a riddle category to the achievement that a win in it raises.
struct Topic {
    const char* topic;
    const char* achieve;
};
// The categories are compared exactly with DataHelper::RiddleCategory, so they are data and not
// text to translate. A category missing here raises no topic achievement, and the table's length
// is also the highest count Allknown can get.
constexpr std::array<Topic, 8> kTopics = {{{"ОБЫЧНАЯ", "Genius"},
                                           {"МАТЕМАТИЧЕСКАЯ", "Ucheniy"},
                                           {"ЛОГИЧЕСКАЯ", "Mudrec"},
                                           {"ДЕТСКАЯ", "Wonderkind"},
                                           {"ШАРАДА", "Shaman"},
                                           {"С ПОДВОХОМ", "Trickster"},
                                           {"ПОСЛОВИЦА", "Skald"},
                                           {"АФОРИЗМ", "Letopisec"}}};

// An id without a field counts as not done, and in Progress as 0, so a null pointer is never
// followed.
bool Done(const char* id) {
    const bool* f = A::DoneField(id);
    return f && *f;
}
int Progress(const char* id) {
    const int* p = A::ProgressField(id);
    return p ? *p : 0;
}
// Passes the new total, not a step: a progress of 4 is sent as 5.
void Raise(const char* id) { A::CheckAndUpdateExternalProgress(id, Progress(id) + 1); }
void RaiseUnlessDone(const char* id) {
    if (!Done(id)) Raise(id);
}

bool Cooperation() { return MultiplayerSession::PVPGameType == 3; }

}  // namespace

PvpGameEndController::PvpGameEndController() = default;
PvpGameEndController::~PvpGameEndController() = default;

// Looks inside the score panel first and then through the whole scene. It may still return null,
// so DelayedResults has a fallback that changes DataHelper::Score directly.
ScoreUpdate* PvpGameEndController::Counter() const {
    if (GameObject* panel = ScorePanel.get())
        if (auto* s = panel->GetComponentInChildren<ScoreUpdate>(true)) return s;
    return engine::FindObjectOfType<ScoreUpdate>();
}

// Rounds up in the player's favour: a stake of 50 with a 15 percent bonus is 57.5 and pays 58.
int PvpGameEndController::WinCoins() const {
    return static_cast<int>(std::ceil((DataHelper::PercentBonusScore + 100.0f) * static_cast<float>(CurStake) / 100.0f));
}

int PvpGameEndController::LossCoins() const {
    // The percentage lowers the loss and the rest is rounded up: a stake of 50 with 15 percent off
    // is 42.5, so 43. Granit makes that 38 and Desertir then 39. With a stake of 4 and no
    // percentage, Granit alone would give -1, which the last line turns into 0.
    long long l = static_cast<long long>(
        std::ceil((100.0f - DataHelper::PercentUnScore) * static_cast<float>(CurStake) / 100.0f));
    if (A::Achieve_Granit) l -= 5;
    if (A::Achieve_Desertir) l += 1;
    // A loss never adds coins.
    return l < 0 ? 0 : static_cast<int>(l);
}

int PvpGameEndController::AdsBonus() const {
    // The product is rounded first and the division by 100 then drops the fraction, so 25 percent
    // of 50 gives 1250 and 12 coins, where WinCoins would round up. Uroboros makes it 22.
    int b = txt::RoundHalfEven(DataHelper::AdsIncome * static_cast<float>(DataHelper::CurStake)) / 100;
    if (A::Achieve_Uroboros) b += 10;
    return b;
}

// ---------------------------------------------------------------- the start

void PvpGameEndController::Start() {
    const auto LR = DataHelper::LR;
    DataHelper::PreviosScene = "PVPRiddle";
    DataHelper::CurrentScene = "PVPAFTERGAME";
    ButtonsScript = gameObject()->GetComponent<Buttons>();
    curMultiplayerSession = MultiplayerSession::Find();
    // The static flag outlives the scene, so an old level rise is cleared before WinSteps can
    // bring a new one. The hook at the end sets it and DelayedResults reads it.
    NewLevelReached = false;
    engine::Caption(ADSWin_TEXT, LR("Увеличить выигрыш:", "Increase your gain:"));
    engine::Caption(ADSLose_TEXT, LR("Снизить потери:", "Reduce losses:"));

    Buttons* hub = ButtonsScript.get();
    if (!curMultiplayerSession || MultiplayerSession::techExit) {
        // Used up here, or the next visit to this scene would be turned away as well.
        MultiplayerSession::techExit = false;
        if (hub) hub->MainScene(false, true);
        return;
    }
    // There is no result to show on this route: FindBot fills the duel record and loads the play
    // scene, and none of the panels below are opened.
    if (MultiplayerSession::GameResult.empty() || MultiplayerSession::botGame) {
        StartRoutine(FindBot(), "FindBot");
        return;
    }

    if (DataHelper::ActivateAds) {
        // The advertisement is requested this early because ShowAdverisment shows only one that
        // has already loaded. A failure is logged and the results appear all the same.
        try {
            LoadInterstitial(interstitial, AdsUnitId);
        } catch (const std::exception& e) {
            engine::LogWarning(std::string("interstitial not loaded: ") + e.what());
        }
    }
    // FullScoreClicked is used as a toggle, hence the test of the current state; ClosePanels folds
    // the panel back in the same way.
    if (hub && !hub->ScorePanelSwitchedFull) hub->FullScoreClicked();
    // The coin methods and LevelProgress work from this stake, so it is set before the steps run.
    CurStake = curMultiplayerSession->TotalCost;
    engine::SwitchOn(pResults, true);
    engine::PlayClip(pResults, "WinLosePanelStart");
    // Someone who is a friend already needs no friend button, so the other two take their
    // two-button clips. ClosePanels has the matching end clips and must keep to the same split.
    if (DataHelper::RiddlerISFRIEND) {
        engine::PlayClip(BackButton, "BigBackMidStart");
        engine::PlayClip(NewGameButton, "BigNewGame2Start");
        engine::SwitchOn(FriendButton, false);
    } else {
        engine::PlayClip(BackButton, "BigBackStart");
        engine::PlayClip(NewGameButton, "BigNewGameStart");
        engine::SwitchOn(FriendButton, true);
        engine::PlayClip(FriendButton, "BanButtonStart");
    }
    if (MultiplayerSession::GameResult == "Win") {
        Win = true;
        WinSteps();
    } else if (MultiplayerSession::GameResult == "Lose") {
        Lose = true;
        LoseSteps();
    } else {
        // Any result other than "Win" and "Lose" is shown as a draw.
        Draw = true;
        DrawSteps();
    }
}

void PvpGameEndController::WinSteps() {
    engine::SwitchOn(WinImage, true);
    RaiseUnlessDone("Overmind");
    // A run of wins: it is raised without asking whether it is done, and a loss or a draw sets it
    // back to 0.
    Raise("CheredaPobed");
    // Both names are put in upper case, so "Russian" and "RUSSIAN" count as the same language.
    if (!A::Achieve_Polyglot && txt::ToUpper(DataHelper::CurRiddleLanguage) != txt::ToUpper(DataHelper::SysLanguage))
        Raise("Polyglot");
    RaiseUnlessDone("Lightway");
    RaiseUnlessDone("Tayni");
    const char* topic = nullptr;
    for (const Topic& t : kTopics)
        if (DataHelper::RiddleCategory == t.topic) topic = t.achieve;
    // Remembered before Raise, since the count below has to know which topic this win has touched.
    const bool raised = topic && !Done(topic);
    if (raised) Raise(topic);
    if (!A::Achieve_Allknown) {
        // The progress of the topic just raised may still be on its way to the server.
        int n = 0;
        // Counts the topics with any progress. With three already begun and a first win in a
        // fourth that still reads 0, the fourth is taken as 1 and n becomes 4.
        for (const Topic& t : kTopics) {
            int p = Progress(t.achieve);
            if (raised && std::string(t.achieve) == topic && p == 0) p = 1;
            if (p > 0) ++n;
        }
        A::CheckAndUpdateExternalProgress("Allknown", n);
    }
    // Called before DelayedResults starts, so that a level gained by this duel is known when the
    // win text is chosen.
    DataHelper::LevelProgress(CurStake);
    StartRoutine(DelayedResults(), "DelayedResults");
}

void PvpGameEndController::LoseSteps() {
    engine::SwitchOn(LoseImage, true);
    A::CheckAndUpdateExternalProgress("CheredaPobed", 0);
    RaiseUnlessDone("Granit");
    StartRoutine(DelayedResults(), "DelayedResults");
}

void PvpGameEndController::DrawSteps() {
    engine::SwitchOn(DrawImage, true);
    A::CheckAndUpdateExternalProgress("CheredaPobed", 0);
    StartRoutine(DelayedResults(), "DelayedResults");
}

engine::Routine PvpGameEndController::DelayedResults() {
    // Lets the result panel's opening clip run before the texts and coins appear.
    co_await engine::Seconds(1.2);
    const auto LR = DataHelper::LR;
    const std::string& name = DataHelper::PlayerName;
    if (Win) {
        const int W = WinCoins();
        engine::SwitchOn(WinResults, true);
        engine::SwitchOn(CoinsWinResult_TEXT, true);
        // A new level takes the place of the usual win text and shows the perk gain instead of the
        // level progress. The coins are shown and booked either way.
        if (NewLevelReached) {
            engine::Caption(WinResults_TEXT, LR("Поздравляем, ", "Congratulations, ") + name +
                                                 LR("!\nВы получили новый уровень!", "!\nYou got a new level!"));
            engine::SwitchOn(PerkProgress, true);
            engine::SwitchOn(MidPerkProgress, false);
            engine::Caption(PerkProgress_TEXT, "+ 1");
            engine::Caption(MidPerkProgress_TEXT, "+ 1");
        } else {
            std::string text;
            // The opponent's leaving is tested first, so it takes precedence over the cooperation
            // text.
            if (MultiplayerSession::WinReason == "OPPONENTLEFT")
                text = LR("Ваш соперник сдался!", "Your opponent gave up!") + LR("\n\nВаш выигрыш: ", "\n\nYou have won: ");
            else if (Cooperation())
                text = LR("Вы с напарником отгадали серию загадок!",
                          "You and your partner correctly guessed a series of riddles!") +
                       LR("\n\nВаш совместный выигрыш: ", "\n\nYour joint winnings: ");
            else
                text = LR("Вы отгадали серию загадок!", "You correctly guessed a series of riddles!") +
                       LR("\n\nВаш выигрыш: ", "\n\nYou have won: ");
            engine::Caption(WinResults_TEXT, text);
            engine::SwitchOn(ProgressLevel, true);
            engine::SwitchOn(MidProgressLevel, false);
            // Level progress grows by the plain stake while the coins include the bonus, so a
            // stake of 50 may show "+50" here and "+58" below.
            engine::Caption(ProgressLevel_TEXT, "+" + std::to_string(CurStake));
            engine::Caption(MidProgressLevel_TEXT, "+" + std::to_string(CurStake));
        }
        engine::PlayClip(WinResults, "TextToBig");
        if (DataHelper::ActivateAds) StartRoutine(ShowOffer(WinAdsVideo), "ShowOffer");
        engine::Caption(CoinsWinResult_TEXT, "+" + std::to_string(W));
        engine::PlayClip(CoinsWinResult_TEXT, "TextToBig2");
        // The counter books the coins when the scene has one; without it the score is changed
        // directly, so the win is not lost.
        if (ScoreUpdate* c = Counter()) {
            c->UpdateScoreValue(W, false);
            c->UpdatePerks();
        } else {
            DataHelper::Score += W;
        }
        ProgressBar::UpdateProgressBar = true;
    } else if (Draw) {
        // A draw books no coins; it can still offer the advertisement.
        engine::SwitchOn(DrawResults, true);
        engine::Caption(DrawResults_TEXT,
                        LR("Ничья!\n\nВы не смогли разгадать всю серию загадок!\n\nВы не теряете монеты!",
                           "Draw!\n\nYou could not solve the whole series of riddles!\n\nYou don't lose coins!"));
        if (DataHelper::ActivateAds) StartRoutine(ShowOffer(DrawAdsVideo), "ShowOffer");
        engine::PlayClip(DrawResults, "TextToBig");
    } else {
        LearningGame::LoseOn = true;
        engine::SwitchOn(LoseResults, true);
        const bool left = MultiplayerSession::LoseReason == "YOULEAVE";
        std::string text;
        if (left) {
            text = LR("Вы вышли из игры, ", "You left the game, ") + name + "!";
            // A player who leaves a cooperation duel pays alone, so the text below says "You lost"
            // and not "You both lost".
            if (Cooperation()) text += LR("\nВаш напарник не потерял монет!", "\nYour partner did not lose coins!");
        } else if (Cooperation()) {
            text = LR("Вы с напарником не смогли разгадать всю серию загадок!",
                      "You and your partner could not solve the whole series of riddles!");
        } else {
            text = LR("Вы проиграли, ", "You lose, ") + name + "!";
        }
        // The number that follows is LossCoins in each case: in cooperation it is called a loss,
        // in domination the opponent's income.
        if (Cooperation())
            text += left ? LR("\n\nВы потеряли: ", "\n\nYou lost: ") : LR("\n\nВы оба потеряли: ", "\n\nYou both lost: ");
        else
            text += LR("\n\nВыигрыш вашего соперника: ", "\n\nYour opponent's income: ");
        engine::Caption(LoseResults_TEXT, text);
        const int L = LossCoins();
        if (DataHelper::ActivateAds) StartRoutine(ShowOffer(LoseAdsVideo), "ShowOffer");
        engine::SwitchOn(CoinsLoseResult_TEXT, true);
        engine::Caption(CoinsLoseResult_TEXT, std::to_string(L));
        engine::PlayClip(CoinsLoseResult_TEXT, "TextToBig2");
        if (ScoreUpdate* c = Counter())
            c->UpdateScoreValue(-L, false);
        else
            DataHelper::Score -= L;
        engine::PlayClip(LoseResults, "TextToBig");
    }

    if (DataHelper::ActivateAds) {
        DataHelper::UpdateAdsCounter(false);
        // A MaxAdsCount of 0 switches this advertisement off; without that test a count of 0 would
        // already reach the limit.
        if (DataHelper::CurAdsCount >= DataHelper::MaxAdsCount && DataHelper::MaxAdsCount != 0) ShowAdverisment();
    }
    StartRoutine(LatinProverbAnim(), "LatinProverbAnim");
    // The upper bound is not drawn itself, so the + 1 lets the last proverb come up.
    proverb_ = engine::Random::Range(1, LatinProverbs::kCount + 1);
    engine::SwitchOn(LatinProverb, true);
    // A draw shares the texts of a loss.
    engine::Caption(LatinProverb_TEXT, Win ? LatinProverbs::WinText(proverb_) : LatinProverbs::LossText(proverb_));
    if (auto* lessons = gameObject()->GetComponent<LearningGame>()) lessons->NextLearning();
}

engine::Routine PvpGameEndController::ShowOffer(ObjRef block) {
    co_await engine::NextFrame();
    engine::SwitchOn(block, true);
    engine::PlayClip(block, "TextToBig2");
}

engine::Routine PvpGameEndController::LatinProverbAnim() {
    engine::PlayClip(LatinProverb, "TextToBig");
    co_await engine::Seconds(1);
    engine::PlayClip(LatinProverb, "Score");
}

// ---------------------------------------------------------------- advertisement and bonus

void PvpGameEndController::ShowAdverisment() {
    try {
        // adShown_ is set only when an advertisement really goes up; OnAdClosed relies on it to
        // tell whether a bonus was earned.
        if (interstitial && interstitial->IsLoaded() && !interstitial->IsShowing()) {
            interstitial->Show();
            adShown_ = true;
        }
        DataHelper::UpdateAdsCounter(true);
        // Listeners are added once per screen; without the flag a further call would add a second
        // set and handle one closing twice.
        if (interstitial && !adsSubscribed_) {
            adsSubscribed_ = true;
            interstitial->OnAdClosed.AddListener([this] { OnAdClosed(); });
            interstitial->OnAdLeavingApplication.AddListener(
                [] { engine::Log("HandleAdLeftApplication event received"); });
        }
    } catch (const std::exception& e) {
        engine::LogWarning(std::string("advertisement not shown: ") + e.what());
    }
}

void PvpGameEndController::OnAdClosed() {
    engine::Log("HandleAdClosed event received");
    // Only an advertisement this screen showed earns the bonus, once.
    if (!adShown_) return;
    adShown_ = false;
    // Counts earned bonuses apart from their payment; Gift takes them off one at a time.
    ++adsOwed_;
    Gift();
    RaiseUnlessDone("Uroboros");
}

void PvpGameEndController::Gift() {
    if (adsOwed_ <= 0) return;
    // Taken off before the request starts, so a second call cannot ask twice for the same
    // advertisement. A request that fails is not put back.
    --adsOwed_;
    StartRoutine(AdsGift(), "AdsGift");
}

engine::Routine PvpGameEndController::AdsGift() {
    // Computed once before the wait, so the amount sent to the server and the amount shown later
    // are the same even if an achievement changes meanwhile.
    const int B = AdsBonus();
    const MultiplayerSession* rec = curMultiplayerSession.get();
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                                    {"roomid", rec ? rec->GameRoom : std::string()},
                                                    {"newcurstake", std::to_string(B)}};
    const engine::web::Reply reply = co_await engine::web::Post(AdsGiftPHP_Url, std::move(fields));
    // Success is the exact answer "Done". With any other answer the server was heard and gave no
    // bonus, while a transport error leaves the outcome open and the score is marked as doubtful.
    if (reply.isError || reply.text != "Done") {
        engine::LogWarning("duel advertisement bonus not given: " + (reply.isError ? reply.error : reply.text));
        // Lost on the way back, the bonus may be on the server already.
        if (reply.isError) bl_SaveInfo::DoubtScore("the duel's advertisement bonus");
        co_return;
    }
    // Picks the offer block and text line of the outcome on screen; a draw is what remains when
    // neither flag is set.
    const ObjRef& offer = Win ? WinAdsVideo : Lose ? LoseAdsVideo : DrawAdsVideo;
    const ObjRef& line = Win ? WinAdsText : Lose ? LoseAdsText : DrawAdsText;
    ShowAdsGift(offer.get(), line.get(), B, Counter());
}

// ---------------------------------------------------------------- the bot look-up

engine::Routine PvpGameEndController::FindBot() {
    MultiplayerSession* rec = curMultiplayerSession.get();
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)}, {"room", rec ? rec->GameRoom : std::string()}};
    const engine::web::Reply reply = co_await engine::web::Post(PHP_OnlineGameFindBOT, std::move(fields));
    // Fetched again because the record may have gone while the request was under way.
    rec = curMultiplayerSession.get();
    if (reply.isError || !rec) {
        engine::LogWarning("duel: no bot opponent: " + (reply.isError ? reply.error : std::string("no duel record")));
        // Without an opponent the flag is dropped and the play scene is not loaded.
        MultiplayerSession::botGame = false;
        co_return;
    }
    // The reply is read into locals first, so a broken one leaves the duel record untouched. Its
    // fields are the status, the bot's id, its name and its avatar.
    int id = 0, avatar = 0;
    std::string name;
    try {
        const txt::ReplyFields f(reply.text);
        // The status text is part of the server's reply and must keep this spelling.
        if (f.Str(0) != "BOT FINDED") throw txt::ReplyError("no bot in the reply");
        id = f.Int(1);
        name = f.Str(2);
        avatar = f.Int(3);
    } catch (const txt::ReplyError& e) {
        engine::LogWarning(std::string("duel: no bot opponent: ") + e.what());
        MultiplayerSession::botGame = false;
        co_return;
    }
    // A bot without a name gets one from its id: 41 becomes "Guest42". The id is widened first, so
    // adding 1 cannot overflow at the largest int.
    if (name.empty()) name = "Guest" + std::to_string(static_cast<long long>(id) + 1);
    // In a bot duel this device is host and player 1. PvPController lights its lamps from the left
    // by this flag, and the record below has to agree with it.
    MultiplayerSession::IMHOST = true;
    MultiplayerSession::botGame = true;
    rec->Player1id = DataHelper::PlayerID;
    rec->Player1AvatarID = AvatarHandle::CurrentAvatar;
    rec->Player1name = DataHelper::PlayerName;
    // Both ids must be the same: the bot's answer is reported under Opponentid, and a winner other
    // than Player1id is counted for player 2.
    rec->Player2id = rec->Opponentid = id;
    rec->Player2AvatarID = rec->OpponentAvatarID = avatar;
    rec->Player2name = rec->Opponentname = name;
    // The old scene name is saved before the next line overwrites it.
    DataHelper::PreviosScene = DataHelper::CurrentScene;
    DataHelper::CurrentScene = "PVPRiddle";
    engine::LoadScene("PVPRiddle");
}

// ---------------------------------------------------------------- buttons and leaving

void PvpGameEndController::Exit() {
    // A second press during the closing delay would play the end clips again and start another
    // ExitLater.
    if (exiting_) return;
    exiting_ = true;
    ClosePanels();
    StartRoutine(ExitLater(), "ExitLater");
}

engine::Routine PvpGameEndController::ExitLater() {
    // Gives the end clips time to play before the scene changes.
    co_await engine::Seconds(1.2);
    // Start goes straight to FindBot while this flag is set, so it must not survive the exit.
    MultiplayerSession::botGame = false;
    if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, true);
}

void PvpGameEndController::StartOnlineSession() {
    if (Buttons* hub = ButtonsScript.get()) hub->Lobby();
}

void PvpGameEndController::MakeFrends() {
    const MultiplayerSession* rec = curMultiplayerSession.get();
    if (Buttons* hub = ButtonsScript.get(); hub && rec) hub->SendFriendshipRequest(rec->Opponentid, 1);
    // Greyed out after the press, so the request is not sent again from this screen.
    if (GameObject* b = FriendButton.get())
        if (auto* button = b->GetComponent<engine::Button>()) button->interactable = false;
}

// Plays the end clips that match the start clips chosen in Start, both from Exit and when the
// scene closes.
void PvpGameEndController::ClosePanels() {
    engine::PlayClip(pResults, "WinLosePanelEnd");
    if (DataHelper::RiddlerISFRIEND) {
        engine::PlayClip(BackButton, "BigBackMidEnd");
        engine::PlayClip(NewGameButton, "BigNewGame2End");
    } else {
        engine::PlayClip(BackButton, "BigBackEnd");
        engine::PlayClip(NewGameButton, "BigNewGameEnd");
        engine::PlayClip(FriendButton, "BanButtonEnd");
    }
    if (Buttons* hub = ButtonsScript.get(); hub && hub->ScorePanelSwitchedFull) hub->FullScoreClicked();
    // Cleared last, because the choice of clips above still depends on it.
    DataHelper::RiddlerISFRIEND = false;
}

void PvpGameEndController::SceneClosing() {
    // Start sets PreviosScene to the play scene, so it names this one only after a move away has
    // been recorded, as FindBot does before loading.
    if (DataHelper::PreviosScene == "PVPAFTERGAME") ClosePanels();
}

namespace {
// The constant exists for its initialiser, which registers the reset when the program's statics
// are built; its value is not read. The flag is static, so destroying the screen would not clear
// it.
const bool kStaticsReset = game::AddStaticsReset([] {
    PvpGameEndController::NewLevelReached = false;
});
// Registered the same way and without a screen object, so a level rise is noted whenever it is
// announced; Start clears one that came before the screen opened.
const bool kLevelHook = SaveNews::LevelRisen().Add([] { PvpGameEndController::NewLevelReached = true; });
}  // namespace
