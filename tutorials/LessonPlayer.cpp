/*
 * Runs the lesson window shared by the screens' controllers: finding a lesson, placing window and
 * arrow, timed texts, and the next, pause, stop and reset buttons. FindLearnings is the gate: if
 * nothing blocks, it calls the controller's script_, which calls ShowFirst and so Show.
 * NextLearning saves the shown lesson and comes back to FindLearnings after the fade. The Learning
 * flags are shared by the controllers, while v_ points to each controller's own. Code that takes
 * the window away must clear both curScrollAnimation and LearningWindowShowed, or no window is
 * placed again.
 */
#include "tutorials/LessonPlayer.h"

#include <unordered_map>

#include "core/DataHelper.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Wired.h"
#include "tutorials/Learning.h"

namespace {

using Obj = LessonPlayer::Obj;

}  // namespace

const std::vector<std::string>& LessonPlayer::Positions() {
    static const std::vector<std::string> positions = {"Learning_Mid", "Learning_Low", "Learning_Main_Common"};
    return positions;
}

std::string LessonPlayer::StopQuestion() {
    return DataHelper::LR("Вы действительно хотите завершить обучение? Вы всегда сможете возобновить его в главном меню!",
                          "Do you really want to stop training? You can always resume it in the main menu!");
}

LessonPlayer::Lesson LessonPlayer::From(const lessons::LessonData& d) {
    Lesson l;
    l.key = d.key;
    l.window = d.window;
    // A null arrow leaves l.arrow empty, and Show then places none.
    if (d.arrow) l.arrow = d.arrow;
    l.text = DataHelper::LR(d.ru, d.en);
    // Only a pair with a positive delay becomes a timed second text. Adjusters may instead read
    // ru2 and en2 from the data as an alternative first text.
    if (d.ru2 && d.en2 && d.delay > 0) {
        l.hasSecond = true;
        l.second = DataHelper::LR(d.ru2, d.en2);
        l.delay = d.delay;
        l.gap = d.gap;
    }
    return l;
}

// The map is built once but holds pointers to the flags, so later changes are seen. An unknown key
// counts as not done.
bool LessonPlayer::Done(const std::string& key) {
    static const std::unordered_map<std::string, const bool*> flags = [] {
        std::unordered_map<std::string, const bool*> m;
        for (const Learning::Lesson& l : Learning::Lessons()) m.emplace(l.key, l.flag);
        return m;
    }();
    auto it = flags.find(key);
    return it != flags.end() && *it->second;
}

// ---------------------------------------------------------------- scene start

void LessonPlayer::Awake() { Learning::LearningWindowShowed = false; }

void LessonPlayer::Start() {
    ShowIndicators(Learning::LearningON);
    if (v_.EndTransition) *v_.EndTransition = false;
    // These statics survive a scene change. LevelTransition left true by EndLessonAndExit would
    // make Blocked refuse every lesson here, so they are cleared before FindLearnings.
    for (bool* flag : v_.clearedAtStart) *flag = false;

    if (v_.login) {
        // The login lessons start when the login page comes up; here only the pause panel.
        if (AllDone() || !Learning::LearningPaused || !Learning::LearningON)
            engine::SwitchOn(QuestionPause, false);
        else
            ShowPausePanel();
        return;
    }
    if (AllDone()) {
        engine::SwitchOn(QuestionPause, false);
        return;
    }
    if (Learning::LearningPaused && Learning::LearningON) {
        ShowPausePanel();
        return;
    }
    engine::SwitchOn(QuestionPause, false);
    FindLearnings();
}

// An empty list counts as all done, so a controller must fill allDone for Start to show lessons.
// Only Start asks this; a later NextLearning can still show a lesson that is not in the list.
bool LessonPlayer::AllDone() const {
    for (const bool* done : v_.allDone)
        if (!*done) return false;
    return true;
}

// ---------------------------------------------------------------- the script

bool LessonPlayer::Blocked() const {
    if (v_.LevelTransition && *v_.LevelTransition) return true;
    // A pauseBlocks hook replaces the Pause flag; the flag is then not looked at.
    if (v_.pauseBlocks ? v_.pauseBlocks() : (v_.Pause && *v_.Pause)) return true;
    if (v_.blockedByFullScore && Learning::FullScoreOn) return true;
    // A window already up blocks the search, so two overlapping calls cannot place two lessons.
    return Learning::LearningPaused || Learning::LearningWindowShowed;
}

void LessonPlayer::FindLearnings() {
    // Done before the checks below, so an open stop question is put away even when lessons are off
    // or paused.
    if (v_.EndTransition && *v_.EndTransition) {
        engine::PlayClip(Yes, "FadeObject");
        engine::PlayClip(No, "FadeObject");
        *v_.EndTransition = false;
        FadeWindowButtons(true);
    }
    if (!Learning::LearningON) return;
    if (Blocked()) return;
    if (script_) script_();
}

// List order is teaching order: the first lesson that is neither done nor refused wins, and one
// call shows at most one. The adjuster works on a copy, so the list stays unchanged. The result
// points into the list, or is null when nothing was due.
const lessons::LessonData* LessonPlayer::ShowFirst(const std::vector<lessons::LessonData>& list,
                                                   const Condition& condition, const Adjust& adjust) {
    for (const lessons::LessonData& d : list) {
        if (Done(d.key)) continue;
        if (condition && !condition(d.key)) continue;
        Lesson l = From(d);
        if (adjust) adjust(l, d);
        Show(l);
        return &d;
    }
    return nullptr;
}

void LessonPlayer::Show(const Lesson& l) {
    // Set before any timed step starts: FadeText and NewText compare their key with it to see
    // whether their lesson is still the one shown.
    curLearning = l.key;
    shownArrow_.clear();
    PosScroll(l.window);
    if (!l.arrow.empty()) PosStrelka(l.arrow);
    // Kept so that ResumeLessons can put the text back after the stop question.
    curText = l.text;
    engine::Caption(ScrollText, curText);
    engine::PlayClip(ScrollTextObject, "RiseObject");
    if (l.hasSecond) StartRoutine(FadeText(l.delay, l.gap, l.second, l.key, false), "FadeText");
}

void LessonPlayer::PosScroll(const std::string& curAnim) {
    // The same clip name means the window is already in place. After a fade the name must have
    // been cleared, or the window would stay away.
    if (curScrollAnimation == curAnim) return;
    engine::SwitchOn(Scroll, true);
    // The suffix picks the entrance: after one placement "Learning_Mid" plays as "Learning_Mid_2",
    // and after a pause as "Learning_Mid", or "Learning_Mid_3" on the login screen.
    engine::PlayClip(Scroll, curAnim + FromPauseAnim);
    curScrollAnimation = curAnim;
    ScrollShown = true;
    Learning::LearningWindowShowed = true;
    FromPauseAnim = "_2";
    if (v_.onPlaced) v_.onPlaced();
}

void LessonPlayer::PosStrelka(const std::string& curAnim) {
    if (v_.arrowGuard &&
        (Learning::LearningPaused || !Learning::LearningON || (v_.LevelTransition && *v_.LevelTransition)))
        return;
    engine::SwitchOn(Strelka, true);
    engine::PlayClip(Strelka, curAnim);
    StrelkaShown = true;
    shownArrow_ = curAnim;
}

// Leaves shownArrow_ alone, which is how ResumeLessons knows that the lesson had an arrow.
void LessonPlayer::FadeArrow() {
    engine::PlayClip(Strelka, "FadeObject");
    StrelkaShown = false;
}

// ---------------------------------------------------------------- timed steps

engine::Routine LessonPlayer::FadeText(float sec, float sec2, std::string newTextString, std::string begginLearning,
                                       bool transition) {
    if (sec > 0) co_await engine::Seconds(sec);
    // After the wait the player may have moved on or opened the stop question; the text is then
    // dropped. The stop question itself passes transition as true and skips the test.
    if (transition || (curLearning == begginLearning && !*v_.EndTransition)) {
        engine::PlayClip(ScrollTextObject, "FadeObject");
        StartRoutine(NewText(sec2, std::move(newTextString), std::move(begginLearning), transition), "NewText");
    }
}

// The strings are taken by value because the routine outlives its caller's temporaries while it
// waits.
engine::Routine LessonPlayer::NewText(float sec, std::string NewText, std::string begginLearning, bool transition) {
    if (sec > 0) co_await engine::Seconds(sec);
    if (transition || (curLearning == begginLearning && !*v_.EndTransition)) {
        engine::Caption(ScrollText, NewText);
        // The stop question must not overwrite curText, or the lesson's own text would be lost for
        // ResumeLessons.
        if (!transition) curText = NewText;
        engine::PlayClip(ScrollTextObject, "RiseObject");
    }
}

engine::Routine LessonPlayer::DelayedPosStrelka(float sec, std::string curAnim) {
    co_await engine::Seconds(sec);
    // Shows the arrow only if none is up and the login lesson is still the current one.
    if (!StrelkaShown && curLearning == "Learning_Login_Common") PosStrelka(curAnim);
}

engine::Routine LessonPlayer::FadeQuestion(float sec) {
    Learning::LearningPausedOff();
    engine::PlayClip(QuestionPause, "FadeObject");
    // Example: the count is 1 here, ShowPausePanel makes it 2 during the wait, and the panel is
    // then left on.
    const int shown = pauseShown_;
    co_await engine::Seconds(sec);
    // Brought up again in the meantime (switched off and on at once): it stays.
    if (pauseShown_ == shown) engine::SwitchOn(QuestionPause, false);
}

engine::Routine LessonPlayer::YesNoStart() {
    // Matches the 0.5 second gap EndQuestion gives the new text, so the buttons rise with the
    // question.
    co_await engine::Seconds(0.5);
    engine::SwitchOn(Yes, true);
    engine::SwitchOn(No, true);
    engine::PlayClip(Yes, "RiseObject");
    engine::PlayClip(No, "RiseObject");
}

engine::Routine LessonPlayer::FadeScrollAndStrelkaAndNewLearning() {
    if (ScrollShown) engine::PlayClip(Scroll, "FadeObject");
    if (StrelkaShown) FadeArrow();
    shownArrow_.clear();
    curScrollAnimation.clear();
    // Cleared before the wait, since Blocked would otherwise stop the search that follows. If
    // another call shows a lesson within that second, the flag is set again and this search does
    // nothing.
    Learning::LearningWindowShowed = false;
    co_await engine::Seconds(1);
    FindLearnings();
}

// ---------------------------------------------------------------- the buttons

void LessonPlayer::NextLearning() {
    // With no window up this is only a search, which is why screens can call it when a panel
    // changes. With one up, the shown lesson is saved as done.
    if (!Learning::LearningWindowShowed) {
        FindLearnings();
        return;
    }
    // A window flag left over from another screen names no lesson of this one.
    if (!curLearning.empty()) Learning::SaveLearnings(curLearning);
    Learning::RefreshTeachings();
    StartRoutine(FadeScrollAndStrelkaAndNewLearning(), "FadeScrollAndStrelkaAndNewLearning");
}

// LevelTransition goes first: NextLearning still saves and fades the shown lesson, but the search
// a second later is blocked, so no new window opens on a scene being left.
void LessonPlayer::EndLessonAndExit() {
    *v_.LevelTransition = true;
    NextLearning();
}

void LessonPlayer::FadeWindowButtons(bool in) {
    const char* clip = in ? "RiseObject" : "FadeObject";
    engine::PlayClip(EndButton, clip);
    engine::PlayClip(ProceedButton, clip);
    engine::PlayClip(PauseButton, clip);
}

void LessonPlayer::EndQuestion() {
    FadeWindowButtons(false);
    if (StrelkaShown) FadeArrow();
    *v_.EndTransition = true;
    StartRoutine(FadeText(0, 0.5f, StopQuestion(), curLearning, true), "FadeText");
    StartRoutine(YesNoStart(), "YesNoStart");
}

// EndTransition is not cleared here; the next FindLearnings clears it and raises the window
// buttons.
void LessonPlayer::EndLessons() {
    engine::PlayClip(Yes, "FadeObject");
    engine::PlayClip(No, "FadeObject");
    engine::PlayClip(Scroll, "FadeObject");
    if (StrelkaShown) FadeArrow();
    shownArrow_.clear();
    curScrollAnimation.clear();
    Learning::LearningWindowShowed = false;
    Learning::LearningSwitchOff();
    if (v_.yesSetsEndThisScene) EndThisScene = true;
    if (v_.yesTouchesIndicators) ShowIndicators(false);
}

void LessonPlayer::ResumeLessons() {
    engine::PlayClip(Yes, "FadeObject");
    engine::PlayClip(No, "FadeObject");
    *v_.EndTransition = false;
    // EndTransition has to be false by now, or FadeText would drop the lesson text. The old text
    // fades at once and curText rises 1.3 seconds later.
    StartRoutine(FadeText(0, 1.3f, curText, curLearning, false), "FadeText");
    if (!StrelkaShown) {
        // The arrow comes back only where the lesson had one up.
        if (!shownArrow_.empty() && Strelka) {
            Strelka->SetActive(true);
            engine::PlayClip(Strelka, "RiseObject");
        }
        StrelkaShown = true;
    }
    FadeWindowButtons(true);
}

void LessonPlayer::ShowPausePanel() {
    ++pauseShown_;
    engine::SwitchOn(QuestionPause, true);
    engine::PlayClip(QuestionPause, "RiseObject");
}

void LessonPlayer::PauseSwitch() {
    if (Learning::LearningPaused) {
        // FadeQuestion takes the pause off before its wait; the search at the end is refused while
        // LearningPaused is set.
        StartRoutine(FadeQuestion(1), "FadeQuestion");
        FromPauseAnim = v_.login ? "_3" : "";
        if (v_.onResume) v_.onResume();
    } else {
        Learning::LearningPausedOn();
        ShowPausePanel();
        if (ScrollShown && !curScrollAnimation.empty())
            engine::PlayClip(Scroll, curScrollAnimation + (v_.login ? "_End_3" : "_End"));
        if (StrelkaShown) engine::PlayClip(Strelka, "FadeObject");  // the flag stays: the arrow returns with the lesson
        curScrollAnimation.clear();
        // Clearing this before NextLearning keeps the interrupted lesson from being saved as done,
        // so it can show again after the pause. The call then only reaches FindLearnings, which
        // puts away an open stop question.
        Learning::LearningWindowShowed = false;
    }
    NextLearning();
}

void LessonPlayer::ShowIndicators(bool on) {
    engine::SwitchOn(l_on, on);
    engine::SwitchOn(l_off, !on);
}

void LessonPlayer::TurnLearnings() {
    if (Learning::LearningON) {
        Learning::LearningSwitchOff();
        ShowIndicators(false);
        if (Learning::LearningWindowShowed) EndLessons();
        // Also takes the pause off. If lessons are switched on again within the second,
        // ShowPausePanel raises the count and the panel stays.
        StartRoutine(FadeQuestion(1), "FadeQuestion");
    } else {
        Learning::LearningSwitchOn();
        ShowIndicators(true);
        if (EndThisScene) FadeWindowButtons(true);
        // Back on, but paused: the player resumes from the pause panel.
        Learning::LearningPausedOn();
        ShowPausePanel();
    }
}

void LessonPlayer::ResetLessons() {
    Learning::ResetLearnings();
    // The lessons start over at once, not from the next start of the game: on, unpaused
    // and none done; the stop question, if it was up, goes with the window.
    Learning::RefreshTeachings();
    ShowIndicators(true);
    if (Learning::LearningPaused) StartRoutine(FadeQuestion(1), "FadeQuestion");  // unpauses
    // EndQuestion faded the window's buttons before the lessons were ended, so they are raised for
    // the lesson that comes next.
    if (EndThisScene) FadeWindowButtons(true);
    *v_.EndTransition = false;
    engine::PlayClip(Yes, "FadeObject");
    engine::PlayClip(No, "FadeObject");
    engine::PlayClip(Scroll, "FadeObject");
    // The arrow goes with the window; the lesson that shows again brings it back.
    if (StrelkaShown) FadeArrow();
    shownArrow_.clear();
    curScrollAnimation.clear();
    Learning::LearningWindowShowed = false;
    // Has to come last: the pause, the window flag and the old clip name would each keep a lesson
    // from being placed.
    FindLearnings();
}

// ---------------------------------------------------------------- the hub

bool LessonPlayer::EndShownLesson() {
    if (!Learning::LearningWindowShowed) return false;
    EndLessonAndExit();
    return true;
}

void LessonPlayer::NextLessonOn(const char* scene) {
    // Calls from another scene are ignored: LearningNewRiddles passes "NewRiddle", so on
    // "NewRiddle2" nothing happens.
    if (DataHelper::CurrentScene == scene) NextLearning();
}
