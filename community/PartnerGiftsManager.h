#pragma once
// The partners section. For now only what the screen hub reads and calls.
#include "engine/scene/Component.h"

class PartnerGiftsManager : public engine::Component {
public:
    bool PartnersPanelOn = false;
    bool SettingsPanelOn = false;
    bool CopyrightScroll_ON = false;

    void SettingsClick(int) {}
    void CloseCopyrightPanel() {}
    void PartnersClose() {}
};
