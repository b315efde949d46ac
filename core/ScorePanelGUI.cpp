/*
 * Opens and closes the radio panel, with RadioPanelOn making a second close do nothing and
 * PanelFade hiding the panel a second after its closing clip starts.
 */
#include "core/ScorePanelGUI.h"

#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/bl_SaveInfo.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Wired.h"

void ScorePanelGUI::Start() {
    if (engine::GameObject* canvas = engine::Find("Canvas")) curButtonScript = canvas->GetComponent<Buttons>();
    engine::Caption(Radiostations_TEXT, DataHelper::LR("Радиостанции", "Radio stations"));
}

void ScorePanelGUI::OpenRadioPanel() {
    if (curButtonScript) curButtonScript->CloseScore(1);
    // Drops a switch-off pending from a close within the last second, which would otherwise hide
    // the panel just opened.
    FadeRadioPanelStop.Opened();
    engine::SwitchOn(RadioPanel, true);
    if (engine::GameObject* info = engine::Find(bl_SaveInfo::SaveInfoName))
        if (auto* save = info->GetComponent<bl_SaveInfo>()) save->ShowRadioStations();
    Buttons::PlayClip(RadioPanel.get(), "RadioPanelStart");
    RadioPanelOn = true;
}

void ScorePanelGUI::CloseRadioPanel() {
    if (!RadioPanelOn) return;
    RadioPanelOn = false;
    Buttons::PlayClip(RadioPanel.get(), "RadioPanelEnd");
    FadeRadioPanelStop.SwitchOffLater(*this, {RadioPanel}, 1);
}
