/*
 * Fills in and checks an administrator's riddle form, then posts the riddle to the server. While
 * the scene runs, the answer box is normalised in place. Sending has two halves: PutRiddleInQueue
 * validates the bounds and copies most of the form into members, and the routine it starts draws
 * the cost, posts and handles the reply. CoroutineStarted links the halves, so a second press
 * during a request does nothing.
 */
#include "community/AddRiddle.h"

#include <optional>

#include "community/AddRiddleLocalization.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"

namespace txt = engine::text;

namespace {

// Looks on the component's own object first and then on the object named "Canvas". The result is
// null when neither carries a hub, so callers must check it.
Buttons* HubOf(engine::GameObject* own) {
    if (auto* hub = own->GetComponent<Buttons>()) return hub;
    engine::GameObject* canvas = engine::Find("Canvas");
    return canvas ? canvas->GetComponent<Buttons>() : nullptr;
}

}  // namespace

void AddRiddle::Start() {
    if (CostMin) CostMin->SetTextWithoutNotify("50");
    if (CostMax) CostMax->SetTextWithoutNotify("150");
    if (Lvl) Lvl->SetTextWithoutNotify("1");
    if (auto* captions = gameObject()->GetComponent<AddRiddleLocalization>()) captions->UpdateLocalization();
    // The topics arrive as one comma-separated string. When it is empty, the dropdown keeps the
    // options it already has.
    const std::string topics = DataHelper::ReturnStringTopic();
    if (!topics.empty() && TopicDropDown) {
        TopicDropDown->ClearOptions();
        TopicDropDown->AddOptions(txt::Split(topics, ","));
        TopicDropDown->RefreshShownValue();
    }
    CoroutineStarted = false;
}

void AddRiddle::Update() {
    if (!AnswerInput) return;
    const std::string shown = AnswerInput->text();
    const std::string cleaned = txt::ToUpper(txt::ReplaceAll(shown, " ", ""));
    // Written back only when something changed, so a box that is already clean is not reset on
    // each update: "ab c" becomes "ABC" once and is then left alone.
    if (cleaned != shown) AnswerInput->SetTextWithoutNotify(cleaned);
}

// Without a hub the message is dropped silently.
void AddRiddle::ShowMessage(const std::string& rus, const std::string& eng) {
    if (Buttons* hub = HubOf(gameObject())) hub->ShowError(DataHelper::LR(rus, eng), false);
}

void AddRiddle::PutRiddleInQueue() {
    if (CoroutineStarted) return;
    // Bounds that are not whole numbers, or that stand the wrong way round, would draw
    // no cost at all: the administrator is told instead.
    const std::optional<int> from = txt::ParseInt(txt::Trim(engine::TextOf(CostMin)));
    const std::optional<int> to = txt::ParseInt(txt::Trim(engine::TextOf(CostMax)));
    if (!from || !to) {
        ShowMessage("Границы стоимости должны быть целыми числами!", "The cost bounds must be whole numbers!");
        return;
    }
    // Equal bounds pass: 50 and 150 go on, 70 and 70 always cost 70, and 150 and 50 stop here
    // before any member is changed.
    if (*from > *to) {
        ShowMessage("Нижняя граница стоимости больше верхней!", "The lower cost bound is above the upper one!");
        return;
    }
    Question = engine::TextOf(QuestionInput);
    Answer = txt::ToUpper(engine::TextOf(AnswerInput));
    TIP = engine::TextOf(TipInput);
    // The caption shown is mapped to its Russian topic before sending, while the language below
    // goes out exactly as its dropdown shows it.
    Topic = DataHelper::ReturnRussianTopic(TopicDropDown ? TopicDropDown->caption : std::string());
    TypeOfRiddle = "ЗАГАДКА";
    Language = LanguageDropDown ? LanguageDropDown->caption : std::string();
    iCostMin = *from;
    iCostMax = *to;
    StartRoutine(PutingRiddleProcess(), "PutingRiddleProcess");
}

engine::Routine AddRiddle::PutingRiddleProcess() {
    CoroutineStarted = true;
    // From the lower bound up to, not including, the upper one; equal bounds give the lower.
    const int cost = engine::Random::Range(iCostMin, iCostMax);
    // The level is read from its box here, as unparsed text, whereas the other form values come
    // from the members filled before the routine started.
    engine::web::Fields fields{{"question", Question},
                               {"answer", Answer},
                               {"topic", Topic},
                               {"tip", TIP},
                               {"level", engine::TextOf(Lvl)},
                               {"language", Language},
                               {"cost", std::to_string(cost)},
                               {"typeofriddle", TypeOfRiddle},
                               {"maxlosses", "998"},
                               {"maxwins", "998"}};
    const auto reply = co_await engine::web::Post(addRiddlePHP_Url, std::move(fields));
    // Cleared before the reply is examined, so that a failed request also leaves the form ready
    // for another try.
    CoroutineStarted = false;
    if (reply.isError) {
        engine::LogError("the riddle could not be added: " + reply.error);
        ShowMessage("Возникла ошибка при добавлении загадки!\nВозможно вы не в сети!",
                    "There was a mistake when adding a riddle!\nMaybe you are not online!");
        co_return;
    }
    engine::Log("add riddle: " + reply.text);
    // Only the exact reply "Done" empties the question. After any other reply the text stays for
    // another attempt, and the reply itself goes only to the log.
    if (reply.text == "Done" && QuestionInput) QuestionInput->SetText("");
}
