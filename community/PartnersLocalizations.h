#pragma once
// Captions of the partners section's filter and sort panel.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class PartnersLocalizations : public engine::Component {
public:
    engine::Ref<engine::Text> Sort_TEXT, Tematika_TEXT, Cost_TEXT, From_TEXT, To_TEXT, Vendor_TEXT;
    ENGINE_REQUIRED(Sort_TEXT, Tematika_TEXT, Cost_TEXT, From_TEXT, To_TEXT, Vendor_TEXT)

    void Start() override;
};
