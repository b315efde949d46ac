#pragma once
// Captions of the moderation screen. A caption that both riddle panels show lists
// each panel's text.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class ModerationLocalization : public engine::Component {
public:
    using Texts = std::vector<engine::Ref<engine::Text>>;
    using Inputs = std::vector<engine::Ref<engine::InputField>>;

    // ---- scene data
    Texts COMPLEXITY, CheckBUTTON, ConfirmBUTTON, Tematika_TEXT, Remove_TEXT, RIDDLETEXT_TEXT, TIP_TEXT, ANSWER_TEXT;
    Inputs RIDDLETEXTplaceholder_TEXT, TIPplaceholder_TEXT, ANSWERplaceholder_TEXT;

    void UpdateLocalization();
};
