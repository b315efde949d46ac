#pragma once
// The avatar choice on the avatar panel: one button per avatar asks the server for
// the change; the new avatar is taken only when the server confirms it.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class Buttons;

class AvatarHandle : public engine::Component {
public:
    // The player's avatar number (0 shows avatar 1); the login reply sets it.
    static int CurrentAvatar;

    std::string UpdateAvatar_URL;               // the avatar change (scene data)
    engine::Ref<engine::GameObject> MyAvatar;   // shows the player's own avatar (carries AvatarShow)
    engine::Ref<Buttons> ButtonsScript;         // the scene's hub, found when the component wakes
    ENGINE_REQUIRED(MyAvatar)
    bool CoroutineStarted = false;              // a change is in flight

    void Awake() override;

    // The panel's button of avatar numAvatar (1 to 24); ignored while a change is in flight.
    void NewAvatarClicked(int numAvatar);

private:
    static engine::Routine UpdateAvatar(engine::Ref<AvatarHandle> self, int numAvatar);
};
