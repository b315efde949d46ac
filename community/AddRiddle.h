#pragma once
// The administrators' riddle tool of the scene "Z_AddRiddle": a letter riddle goes
// straight into the server's bank, with a cost drawn between two bounds.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class AddRiddle : public engine::Component {
public:
    template <class T>
    using Ref = engine::Ref<T>;

    // ---- scene data
    std::string addRiddlePHP_Url;
    Ref<engine::InputField> QuestionInput, AnswerInput, TipInput, CostMin, CostMax, Lvl;
    Ref<engine::Dropdown> TopicDropDown, LanguageDropDown;
    ENGINE_REQUIRED(QuestionInput, AnswerInput, TipInput, CostMin, CostMax, Lvl, TopicDropDown, LanguageDropDown)

    // ---- the riddle being sent
    std::string Question, Answer, TIP, Topic, TypeOfRiddle, Language;
    int iCostMin = 0, iCostMax = 0;

    bool CoroutineStarted = false;  // a request is under way

    void Start() override;
    void Update() override;  // the answer loses its spaces and is upper-cased

    void PutRiddleInQueue();
    engine::Routine PutingRiddleProcess();

private:
    void ShowMessage(const std::string& rus, const std::string& eng);
};
