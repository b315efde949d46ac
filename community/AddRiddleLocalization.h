#pragma once
// Captions of the administrators' riddle tool.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class AddRiddleLocalization : public engine::Component {
public:
    template <class T>
    using Ref = engine::Ref<T>;

    // ---- scene data
    Ref<engine::Text> TEMATIKA_TEXT, ConfirmBUTTON, RIDDLETEXT_TEXT, TIP_TEXT, ANSWER_TEXT;
    Ref<engine::Dropdown> FIRSTTEMATIKABUTTON;  // the topic control's shown caption
    Ref<engine::InputField> RIDDLETEXTplaceholder_TEXT, TIPplaceholder_TEXT, ANSWERplaceholder_TEXT;
    // The labels of the cost bounds; their texts are the scene's.
    Ref<engine::Text> TO_TEXT, FROM_TEXT;
    ENGINE_REQUIRED(TEMATIKA_TEXT, ConfirmBUTTON, RIDDLETEXT_TEXT, TIP_TEXT, ANSWER_TEXT, FIRSTTEMATIKABUTTON,
                    RIDDLETEXTplaceholder_TEXT, TIPplaceholder_TEXT, ANSWERplaceholder_TEXT, TO_TEXT, FROM_TEXT)

    void UpdateLocalization();
};
