#pragma once
// The login scene's status line: a spinning image with a short text.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class bl_LoadingEffect : public engine::Component {
public:
    float m_Speed = 500;  // degrees per second
    engine::Ref<engine::Text> StateText;
    static bool Loading;                // the spinner turns and fades in while set
    engine::Ref<engine::Image> mImage;  // the image of the own object, taken at start
    ENGINE_REQUIRED(StateText)

    void Awake() override;
    void Update() override;

    // Sets the text and the spinner; with hide > 0 both clear after hide seconds
    // (a later timed text replaces an earlier pending hide).
    void ChangeText(const std::string& t, bool loading, float hide);

private:
    engine::Routine HideAfter(float hide);
};
