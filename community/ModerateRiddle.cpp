/*
 * Lets a moderator fetch a riddle, edit it in either translation, and approve or remove it. A
 * fetch fills the members, ShowCurrentTranslation copies them to the inputs, CheckAnswerInput
 * copies edits back, and the approval posts the members. ShowModerationPanel is a toggle steered
 * by QuestionShowed, so the same call opens the panel after a fetch and closes it after a
 * decision. QuestionID is 0 while there is nothing to decide on, and the in-flight flags keep
 * requests from overlapping.
 */
#include "community/ModerateRiddle.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "community/ModerationLocalization.h"
#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "core/bl_SaveInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "tutorials/LearningModeration.h"

namespace txt = engine::text;

namespace {

using engine::GameObject;
using engine::InputField;

// Compared letter for letter with the type the server sends; a riddle of a different type uses the
// ordinary panel.
const char* const kQuiz = "ВИКТОРИНА";

// Writes without a change notification. CheckAnswerInput reads all the inputs at once, so if it
// were set off while they are half filled, it would store the previous riddle's text in the
// members.
void Put(const engine::Ref<InputField>& input, const std::string& text) {
    if (input) input->SetTextWithoutNotify(text);
}
void SetUsable(const ModerateRiddle::Obj& button, bool usable) {
    if (!button) return;
    if (auto* b = button->GetComponent<engine::Button>()) b->interactable = usable;
}

// The hub on the own object goes first, then the one on Canvas. The result may be null, and
// callers then show nothing.
Buttons* HubOf(GameObject* own) {
    if (auto* hub = own->GetComponent<Buttons>()) return hub;
    GameObject* canvas = engine::Find("Canvas");
    return canvas ? canvas->GetComponent<Buttons>() : nullptr;
}

// The riddle of a fetch reply, read whole before anything on screen changes.
struct Fetched {
    int id = 0;
    std::string type, question, answer, answer2, answer3, answer4;
    std::string questionA, answerA, answer2A, answer3A, answer4A;
    int correct = 0;
    std::string cost, topic, tip, tipA;
    int haveAlter = 0;
    std::string language;
};

// Field 0 is the status, which the caller has already checked; the riddle follows in fields 1 to
// 19. Int throws on a malformed number, and since the values gather in a local struct, the
// screen's members are still untouched then.
Fetched ReadFetch(const txt::ReplyFields& f) {
    Fetched r;
    r.id = f.Int(1);
    r.type = f.Str(2);
    r.question = DataHelper::UnescapeQuestion(f.Str(3));
    r.answer = f.Str(4);
    r.answer2 = f.Str(5);
    r.answer3 = f.Str(6);
    r.answer4 = f.Str(7);
    r.questionA = DataHelper::UnescapeQuestion(f.Str(8));
    r.answerA = f.Str(9);
    r.answer2A = f.Str(10);
    r.answer3A = f.Str(11);
    r.answer4A = f.Str(12);
    r.correct = f.Int(13);
    // Kept as text because it goes straight into the cost inputs; it is parsed when the riddle is
    // approved.
    r.cost = f.Str(14);
    r.topic = f.Str(15);
    r.tip = f.Str(16);
    r.tipA = f.Str(17);
    r.haveAlter = f.Int(18);
    r.language = f.Str(19);
    return r;
}

}  // namespace

bool ModerateRiddle::IsQuiz() const { return TypeOfRiddle == kQuiz; }

GameObject* ModerateRiddle::TypePanel() const {
    return IsQuiz() ? ModerationVictorinaPanel.get() : ModerationPanel.get();
}

// Picks the language here and shows the hub's error window, whereas Notice hands over both texts
// for a message that closes by itself.
void ModerateRiddle::ShowMessage(const std::string& rus, const std::string& eng) {
    if (Buttons* hub = HubOf(gameObject())) hub->ShowError(DataHelper::LR(rus, eng), false);
}

void ModerateRiddle::Notice(const std::string& rus, const std::string& eng) {
    if (Buttons* hub = HubOf(gameObject())) hub->MakeAndCloseMessage(3, rus, eng);
}

// 50 coins with the achievement, 20 without it.
int ModerateRiddle::ApprovalPay() { return AchievementData::Achieve_Defender ? 50 : 20; }

// ---------------------------------------------------------------- start

void ModerateRiddle::Start() {
    if (auto* captions = gameObject()->GetComponent<ModerationLocalization>()) captions->UpdateLocalization();
    const std::string topics = DataHelper::ReturnStringTopic();
    if (!topics.empty()) {
        const std::vector<std::string> options = txt::Split(topics, ",");
        // Both lists get the same options in the same order. The fetch relies on this when it
        // applies an index found in the first list to the second. With no topics, the lists keep
        // the options they had.
        for (const auto& drop : {TopicDropDown, TopicDropDown2}) {
            if (!drop) continue;
            drop->ClearOptions();
            drop->AddOptions(options);
            drop->RefreshShownValue();
        }
    }
    if (!AchievementData::Achieve_Defender) AchievementData::CheckAchieveConditions("Defender");
    ShowUpperPanel();
}

void ModerateRiddle::Update() {
    if (!AnswerInput) return;
    const std::string shown = AnswerInput->text();
    const std::string upper = txt::ToUpper(shown);
    // Written back only when something changed, so the field is not reset on each frame while the
    // player types. The quiz inputs keep their case.
    if (upper != shown) AnswerInput->SetTextWithoutNotify(upper);
}

void ModerateRiddle::ShowUpperPanel() {
    Buttons::PlayClip(NewModerButton, "RiseObject");
    Buttons::PlayClip(BackButton, "BackNewRiddleStart");
    // QuestionShowed is static and outlives this component; a value left over from an earlier
    // visit would make the next fetch return at once.
    QuestionShowed = false;
}

// The switch does not fetch again. Its value is read when a fetch or an approval is sent.
void ModerateRiddle::ToggleOnlyBannedBool() {
    OnlyBannedBool = !OnlyBannedBool;
    engine::SwitchOn(OnlyBannedMark, OnlyBannedBool);
}

// ---------------------------------------------------------------- fetch

void ModerateRiddle::GetUnmoderateRiddle() {
    // A second press before the reply would fetch twice, and the second reply would
    // hide the riddle the first one showed.
    if (QuestionShowed || FetchInFlight) return;
    StartRoutine(GettingUnModerateRiddleProcess(), "GettingUnModerateRiddleProcess");
}

engine::Routine ModerateRiddle::GettingUnModerateRiddleProcess() {
    FetchInFlight = true;
    struct Clear {
        bool& flag;
        // Lowers the flag on the failing paths too; otherwise one lost reply would stop further
        // fetches.
        ~Clear() { flag = false; }
    } clear{FetchInFlight};

    engine::web::Fields fields{{"playerid", std::to_string(DataHelper::PlayerID)},
                               {"onlybanned", OnlyBannedBool ? "1" : "0"}};
    const auto reply = co_await engine::web::Post(GetModerateRiddlePHP_Url, std::move(fields));
    if (reply.isError) {
        engine::LogError("no riddle to moderate could be had: " + reply.error);
        ShowMessage("Загадки не найдены!\nВозможно вы не в сети!", "No riddles found!\nMaybe you're not online! ");
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (f.Str(0) != "ACCESS GRANTED") {
        Notice("Новые загадки не найдены!", "No new riddles found!");
        co_return;
    }
    Fetched r;
    try {
        // Read into a local first: a malformed reply leaves the members as they were.
        r = ReadFetch(f);
    } catch (const txt::ReplyError& e) {
        engine::LogWarning(std::string("the riddle to moderate came malformed: ") + e.what());
        co_return;
    }

    QuestionID = r.id;
    TypeOfRiddle = r.type;
    Question = r.question;
    // The single answer and the quiz's first answer are separate members with separate inputs.
    // Both start from the same reply field, and the approval posts the one that fits the type.
    Answer = Answer1 = r.answer;
    Answer2 = r.answer2;
    Answer3 = r.answer3;
    Answer4 = r.answer4;
    QuestionA = r.questionA;
    AnswerA = Answer1A = r.answerA;
    Answer2A = r.answer2A;
    Answer3A = r.answer3A;
    Answer4A = r.answer4A;
    CorrectAnswer = r.correct;
    Put(CostInput, r.cost);
    Put(CostInput2, r.cost);
    Topic = r.topic;
    TIP = r.tip;
    TIPA = r.tipA;
    HaveAlter = r.haveAlter;
    RiddleLanguage = r.language;
    // Must come before ShowModerationPanel, which shows the translation this flag selects.
    ThisIsAlt = false;

    // The Russian name is shown first; the option that stands for it is chosen when there is one.
    for (const auto& drop : {TopicDropDown, TopicDropDown2})
        if (drop) drop->caption = Topic;
    topicMatched_ = false;
    if (TopicDropDown) {
        const auto& options = TopicDropDown->options;
        for (size_t i = 0; i < options.size(); ++i) {
            // Topic is the Russian name while the options may be in another language, so each
            // option is converted before the comparison. The first match wins.
            if (DataHelper::ReturnRussianTopic(options[i].text) != Topic) continue;
            topicMatched_ = true;
            for (const auto& drop : {TopicDropDown, TopicDropDown2}) {
                if (!drop) continue;
                drop->SetValueWithoutNotify(static_cast<int>(i));
                drop->RefreshShownValue();
            }
            break;
        }
    }
    // No new fetch while a riddle is shown; an approval or a removal switches the button on again.
    SetUsable(NewModerButton, false);
    ShowModerationPanel();
}

// ---------------------------------------------------------------- the panels

void ModerateRiddle::ToggleCorrect(int n) {
    CorrectAnswer = n;
    ShowMark();
}

void ModerateRiddle::ShowMark() {
    const Obj marks[] = {Correct1, Correct2, Correct3, Correct4};
    // Marks count from 1: a CorrectAnswer of 2 lights Correct2 alone, and a value outside 1 to 4
    // lights none.
    for (int i = 0; i < 4; ++i) engine::SwitchOn(marks[i], CorrectAnswer == i + 1);
}

// Opens the panel when none is shown and closes it otherwise. Callers must know the current state,
// because a call too many reverses the effect.
void ModerateRiddle::ShowModerationPanel() {
    if (!QuestionShowed) {
        QuestionShowed = true;
        FadeModerationPanelStop.Opened();
        const bool quiz = IsQuiz();
        // A topic that is none of the options stays shown by its name: refreshing would
        // show the first option instead, and the approval would post that.
        if (quiz) {
            if (TopicDropDown2 && topicMatched_) TopicDropDown2->RefreshShownValue();
            engine::SwitchOn(ModerationVictorinaPanel, true);
            Buttons::PlayClip(ModerationVictorinaPanel, "ModerateLowerStart");
            ShowMark();
        } else {
            if (TopicDropDown && topicMatched_) TopicDropDown->RefreshShownValue();
            engine::SwitchOn(ModerationPanel, true);
            Buttons::PlayClip(ModerationPanel, "ModerateLowerStart");
        }
        // The button that changes the translation appears only when the server sent exactly 1 for
        // HaveAlter.
        engine::SwitchOn(quiz ? HaveAlterButton2 : HaveAlterButton1, HaveAlter == 1);
        Buttons::PlayClip(AgreeButton, "ModerateUpperStart");
        Buttons::PlayClip(DeclineButton, "ModerateUpperStart");
        Buttons::PlayClip(NewModerButton, "FadeObject");
        ShowCurrentTranslation();
    } else {
        QuestionShowed = false;
        // TypeOfRiddle still holds the closing riddle's type, even after a decision has set
        // QuestionID to 0, so the right panel is played out.
        Buttons::PlayClip(TypePanel(), "ModerateLowerEnd");
        Buttons::PlayClip(AgreeButton, "ModerateUpperEnd");
        Buttons::PlayClip(DeclineButton, "ModerateUpperEnd");
        Buttons::PlayClip(NewModerButton, "RiseObject");
        // Both panels are listed, whichever was open, and go off after the delay so the closing
        // clip can be seen.
        FadeModerationPanelStop.SwitchOffLater(*this, {ModerationPanel, ModerationVictorinaPanel}, 1);
    }
    // Reached on opening and on closing alike, so the lesson moves on with both.
    if (auto* lessons = gameObject()->GetComponent<LearningModeration>()) lessons->NextLearning();
}

void ModerateRiddle::ChangeRiddleTranslation() {
    // Flipped before the panel closes. The old text stays visible meanwhile, as the inputs are
    // refilled only when the second call opens the panel again.
    ThisIsAlt = !ThisIsAlt;
    ShowModerationPanel();
    StartRoutine(ShowAgainLater());
}

engine::Routine ModerateRiddle::ShowAgainLater() {
    // Gives the closing clip and the switch-off, also set to 1, their time before the panel
    // returns.
    co_await engine::Seconds(1);
    ShowModerationPanel();
}

void ModerateRiddle::ShowCurrentTranslation() {
    const bool firstEnglish = RiddleLanguage == "ENGLISH";
    // The alternative is in the other language. With RiddleLanguage "ENGLISH" and ThisIsAlt true,
    // english is false and the caption says Russian.
    const bool english = ThisIsAlt ? !firstEnglish : firstEnglish;
    std::string caption;
    if (IsQuiz())
        caption = english ? DataHelper::LR("ТЕКСТ ВИКТОРИНЫ (ПО-АНГЛИЙСКИ)", "QUIZ TEXT (IN ENGLISH)")
                          : DataHelper::LR("ТЕКСТ ВИКТОРИНЫ (ПО-РУССКИ)", "QUIZ TEXT (IN RUSSIAN)");
    else
        caption = english ? DataHelper::LR("ТЕКСТ ЗАГАДКИ (ПО-АНГЛИЙСКИ)", "RIDDLE TEXT (IN ENGLISH)")
                          : DataHelper::LR("ТЕКСТ ЗАГАДКИ (ПО-РУССКИ)", "RIDDLE TEXT (IN RUSSIAN)");
    engine::Caption(RIDDLETEXT2_TEXT, caption);

    const bool alt = ThisIsAlt;
    // The inputs of both panels are filled, so this does not depend on the type. Edits that
    // CheckAnswerInput has not stored are overwritten here.
    for (const auto& q : {QuestionInput, QuestionInput2}) Put(q, alt ? QuestionA : Question);
    for (const auto& t : {TipInput, TipInput2}) Put(t, alt ? TIPA : TIP);
    Put(AnswerInput, alt ? AnswerA : Answer);
    Put(AnswerInput1, alt ? Answer1A : Answer1);
    Put(AnswerInput2, alt ? Answer2A : Answer2);
    Put(AnswerInput3, alt ? Answer3A : Answer3);
    Put(AnswerInput4, alt ? Answer4A : Answer4);
}

// The way back from ShowCurrentTranslation: stores the inputs in the set that ThisIsAlt selects.
// It has to run before the translation is changed or the riddle approved, since both work from the
// members. The single answer is put in capitals here too, in case Update has not yet done so.
void ModerateRiddle::CheckAnswerInput() {
    const bool alt = ThisIsAlt;
    (alt ? AnswerA : Answer) = txt::ToUpper(engine::TextOf(AnswerInput));
    (alt ? Answer1A : Answer1) = engine::TextOf(AnswerInput1);
    (alt ? Answer2A : Answer2) = engine::TextOf(AnswerInput2);
    (alt ? Answer3A : Answer3) = engine::TextOf(AnswerInput3);
    (alt ? Answer4A : Answer4) = engine::TextOf(AnswerInput4);
    // Question and tip have an input on each panel, and only the one on the riddle's own panel
    // holds the player's edits.
    const bool quiz = IsQuiz();
    (alt ? QuestionA : Question) = engine::TextOf(quiz ? QuestionInput2 : QuestionInput);
    (alt ? TIPA : TIP) = engine::TextOf(quiz ? TipInput2 : TipInput);
}

// ---------------------------------------------------------------- approval and removal

void ModerateRiddle::CountForDefender() {
    if (AchievementData::Achieve_Defender) return;
    // A decision made while the last one's count is still out counts on top of it.
    DefenderCountSent = std::max(AchievementData::AchieveProgress_Defender, DefenderCountSent) + 1;
    AchievementData::CheckAndUpdateExternalProgress("Defender", DefenderCountSent);
}

bool ModerateRiddle::DecisionInFlight() const { return ApproveInFlight || RemoveInFlight; }

void ModerateRiddle::ModerateSelectedRiddle() {
    // One decision per riddle: while its approval or removal is out, neither goes again.
    if (QuestionID == 0 || DecisionInFlight()) return;
    const bool quiz = IsQuiz();
    const engine::Ref<engine::Dropdown>& topic = quiz ? TopicDropDown2 : TopicDropDown;
    // Spaces around the number are accepted: " 15 " becomes 15. An empty or non-numeric text gives
    // no value, and nothing is sent.
    const std::optional<int> cost = txt::ParseInt(txt::Trim(engine::TextOf(quiz ? CostInput2 : CostInput)));
    if (!cost) {
        ShowMessage("Сложность загадки должна быть целым числом!", "The complexity must be a whole number!");
        return;
    }
    // Taken from the caption rather than the chosen index: a topic that matched no option exists
    // only as the caption.
    Topic = DataHelper::ReturnRussianTopic(topic ? topic->caption : std::string());
    Cost = *cost;
    StartRoutine(ModeratingRiddleProcess(), "ModeratingRiddleProcess");
}

engine::Routine ModerateRiddle::ModeratingRiddleProcess() {
    ApproveInFlight = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{ApproveInFlight};

    const bool quiz = IsQuiz();
    // Worked out again from the edited texts instead of using the fetched HaveAlter. The
    // translation counts when it has a question and its answer, or all four answers for a quiz: a
    // quiz with Answer3A empty sends "0".
    const bool haveAlter =
        !QuestionA.empty() &&
        (quiz ? !Answer1A.empty() && !Answer2A.empty() && !Answer3A.empty() && !Answer4A.empty() : !AnswerA.empty());
    engine::web::Fields fields{{"onlybanned", OnlyBannedBool ? "1" : "0"},
                               {"questionid", std::to_string(QuestionID)},
                               {"question", Question},
                               {"answer", quiz ? Answer1 : Answer},
                               {"answer2", Answer2},
                               {"answer3", Answer3},
                               {"answer4", Answer4},
                               {"questionA", QuestionA},
                               {"answerA", quiz ? Answer1A : AnswerA},
                               {"answer2A", Answer2A},
                               {"answer3A", Answer3A},
                               {"answer4A", Answer4A},
                               {"tipA", TIPA},
                               {"havealter", haveAlter ? "1" : "0"},
                               {"correctanswer", std::to_string(CorrectAnswer)},
                               {"topic", Topic},
                               {"tip", TIP},
                               {"cost", std::to_string(Cost)}};
    const auto reply = co_await engine::web::Post(ModerateRiddlePHP_Url, std::move(fields));
    if (reply.isError) {
        engine::LogError("the riddle could not be approved: " + reply.error);
        // The server may have approved it and paid the moderator all the same.
        bl_SaveInfo::DoubtScore("the approval of a riddle");
        ShowMessage("Возникла ошибка при добавлении загадки!\nВозможно вы не в сети!",
                    "There was a mistake when adding a riddle!\nMaybe you are not online!");
        co_return;
    }
    // Anything but exactly "Done" leaves QuestionID and the panel as they are, so the moderator
    // can try again.
    if (reply.text != "Done") {
        engine::LogWarning("the riddle was not approved: " + reply.text);
        ShowMessage("Не удалось утвердить загадку!\nПовторите попытку позже!",
                    "The riddle could not be approved!\nPlease try again later.");
        co_return;
    }
    // The pay is fixed now. The save service pays it once the progress save is over (the
    // score takes no change while a save is in flight), also after the screen is left.
    const int pay = ApprovalPay();
    // Comes after the pay is read: if this very decision earns the achievement, the approval is
    // still paid at the 20 that applied before.
    CountForDefender();
    Notice("Загадка успешно помещена в очередь!", "The riddle was successfully placed in the queue!");
    // From here a further press on approve or remove does nothing until the next fetch.
    QuestionID = 0;
    for (const auto& input : {QuestionInput, AnswerInput, TipInput, CostInput}) Put(input, "");
    PayWhenSaved(pay);
    SetUsable(NewModerButton, true);
    ShowModerationPanel();
}

// Without the save object nothing is paid, and a log line is the sole trace of it.
void ModerateRiddle::PayWhenSaved(int amount) {
    engine::GameObject* info = engine::Find(bl_SaveInfo::SaveInfoName);
    bl_SaveInfo* save = info ? info->GetComponent<bl_SaveInfo>() : nullptr;
    if (!save) {
        engine::LogWarning("Please Login Before open this scene");
        return;
    }
    save->SaveScoreChangeWhenFree(amount, bl_SaveInfo::OweCoins(amount));
}

void ModerateRiddle::DeleteRiddle() {
    if (QuestionID == 0 || DecisionInFlight()) return;
    StartRoutine(DeleteRiddleProcess(), "DeleteRiddleProcess");
}

// Posts just the id, as edits do not matter for a removal. It counts towards the achievement like
// an approval but pays nothing.
engine::Routine ModerateRiddle::DeleteRiddleProcess() {
    RemoveInFlight = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{RemoveInFlight};

    engine::web::Fields fields{{"riddleid", std::to_string(QuestionID)}};
    const auto reply = co_await engine::web::Post(DeletePHP_Url, std::move(fields));
    // No doubt about the score is raised here, unlike in the approval, because a removal moves no
    // coins.
    if (reply.isError) {
        engine::LogError("the riddle could not be removed: " + reply.error);
        ShowMessage("Не удаётся удалить загадку!\nВозможно вы не в сети!\nПовторите попытку позже!",
                    "Can not remove the riddle! Maybe you are not online! Please try again later.");
        co_return;
    }
    // Only the server's confirmation counts: anything else leaves the riddle for another try.
    if (reply.text != "Done") {
        engine::LogWarning("the riddle was not removed: " + reply.text);
        ShowMessage("Не удаётся удалить загадку!\nПовторите попытку позже!",
                    "Can not remove the riddle! Please try again later.");
        co_return;
    }
    QuestionID = 0;
    for (const auto& input : {QuestionInput, AnswerInput, TipInput, CostInput}) Put(input, "");
    CountForDefender();
    Notice("Загадка успешно заблокирована!", "The riddle has been successfully blocked!");
    ShowModerationPanel();
    SetUsable(NewModerButton, true);
    if (DataHelper::Otladka)
        if (Buttons* hub = HubOf(gameObject())) hub->CloseError();
}

// ---------------------------------------------------------------- leaving

void ModerateRiddle::ClosePanels() {
    // Plays out whichever controls are up: the riddle's panel with its two buttons, or the fetch
    // button, which has already faded while a riddle is shown.
    if (QuestionShowed) {
        QuestionShowed = false;
        Buttons::PlayClip(TypePanel(), "ModerateLowerEnd");
        Buttons::PlayClip(AgreeButton, "ModerateUpperEnd");
        Buttons::PlayClip(DeclineButton, "ModerateUpperEnd");
    } else {
        Buttons::PlayClip(NewModerButton, "FadeObject");
    }
    Buttons::PlayClip(BackButton, "BackNewRiddleEnd");
}

void ModerateRiddle::SceneClosing() {
    // Plays the closing clips only if PreviosScene names this screen.
    if (DataHelper::PreviosScene == "Z_ModerateRiddle") ClosePanels();
}

namespace {
// The constant exists for its initializer, which registers the reset at program start. Without the
// reset, a shown flag or a sent count from before would carry over. A new static of this class
// belongs in this list.
const bool kStaticsReset = game::AddStaticsReset([] {
    ModerateRiddle::QuestionShowed = false;
    ModerateRiddle::DefenderCountSent = 0;
});
}  // namespace
