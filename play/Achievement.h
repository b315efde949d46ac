#pragma once
// One card of the achievements screen: its name, its button and picture, and the
// condition, reward and caption texts that show while the card is open.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class Achievement : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;

    Obj nameAchieve;   // the name text
    Obj button;        // the card's button
    Obj image;         // the card's picture
    Obj howToAchieve;  // the condition text
    Obj whatGives;     // the reward text
    Obj latin;         // a caption of the card
    ENGINE_REQUIRED(nameAchieve, button, image, howToAchieve, whatGives, latin)

    // Opens the card: its texts switch on and grow.
    void StartAnim();
    // Closes the card: its texts shrink away (they stay switched on).
    void StopAnim();
};
