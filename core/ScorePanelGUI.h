#pragma once
// The radio panel of the score panel: the list of stations, opened by the score
// panel's radio button and closed by the hub.
#include "core/PanelFade.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class Buttons;

class ScorePanelGUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> RadioPanel;   // the panel (scene data, built inactive)
    engine::Ref<engine::Text> Radiostations_TEXT; // its caption
    bool RadioPanelOn = false;                    // the panel is open
    PanelFade FadeRadioPanelStop;                 // the panel goes off after its closing clip
    engine::Ref<Buttons> curButtonScript;         // the hub on "Canvas", found at start
    ENGINE_REQUIRED(RadioPanel, Radiostations_TEXT)

    void Start() override;

    void OpenRadioPanel();
    void CloseRadioPanel();
};
