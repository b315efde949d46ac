#pragma once
// Captions of the riddle-writing screen, in the interface language: the fixed texts of
// both steps, the three riddle types of the type control and the three help texts.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class NewRiddleLocalization : public engine::Component {
public:
    template <class T>
    using Ref = engine::Ref<T>;

    // ---- scene data
    Ref<engine::Text> ToTextBUTTON, ConfirmBUTTON;
    Ref<engine::Text> Type_TEXT, Tematika_TEXT, Difficult_TEXT;
    Ref<engine::Text> RIDDLETEXT_TEXT, TIP_TEXT, ANSWER_TEXT;
    Ref<engine::Text> RIDDLETEXT2_TEXT, TIP2_TEXT, ANSWER2_TEXT;
    // The placeholders are those of the inputs.
    Ref<engine::InputField> RIDDLETEXTplaceholder_TEXT, TIPplaceholder_TEXT, ANSWERplaceholder_TEXT;
    Ref<engine::InputField> RIDDLETEXT2placeholder_TEXT, TIP2placeholder_TEXT;
    Ref<engine::InputField> ANSWER1placeholder_TEXT, ANSWER2placeholder_TEXT, ANSWER3placeholder_TEXT,
        ANSWER4placeholder_TEXT;
    Ref<engine::Dropdown> TypeDropDown;
    Ref<engine::Text> Help1_TEXT, Help2_TEXT, Help3_TEXT;
    ENGINE_REQUIRED(ToTextBUTTON, ConfirmBUTTON, Type_TEXT, Tematika_TEXT, Difficult_TEXT, RIDDLETEXT_TEXT, TIP_TEXT,
                    ANSWER_TEXT, RIDDLETEXT2_TEXT, TIP2_TEXT, ANSWER2_TEXT, RIDDLETEXTplaceholder_TEXT,
                    TIPplaceholder_TEXT, ANSWERplaceholder_TEXT, RIDDLETEXT2placeholder_TEXT, TIP2placeholder_TEXT,
                    TypeDropDown, Help1_TEXT, Help2_TEXT, Help3_TEXT)

    void UpdateLocalization();
};
