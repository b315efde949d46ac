#pragma once
// Captions of the complaints screen and its list of reasons.
#include <string>
#include <vector>

#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class BanRiddlesListLocalization : public engine::Component, public IHubScreen {
public:
    template <class T>
    using Ref = engine::Ref<T>;

    // ---- scene data
    Ref<engine::Text> BanTITLE_TEXT, CAUSE_TEXT, CONFIRMBUTTON_TEXT, FIRST_TEXT, HELP_TEXT;
    Ref<engine::Dropdown> TypeDropDown;  // gets the reasons of the interface language
    ENGINE_REQUIRED(BanTITLE_TEXT, CAUSE_TEXT, CONFIRMBUTTON_TEXT, HELP_TEXT, TypeDropDown)

    void UpdateLocalization();
    // The hub sets the captions at the scene's start.
    void Relabel() override { UpdateLocalization(); }

    // The reasons in the interface language ("Russian" or "English"; any other: one empty).
    static std::vector<std::string> Reasons();
};
