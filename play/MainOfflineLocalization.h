#pragma once
// The captions of the offline main menu.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class MainOfflineLocalization : public engine::Component {
public:
    engine::Ref<engine::Text> NewRiddleBUTTON;
    engine::Ref<engine::Text> HELP_TEXT;

    void UpdateLocalization();
};
