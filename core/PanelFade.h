#pragma once
// A panel's switch-off a while after its closing clip, unless it was opened again
// meanwhile: every panel that fades out and then goes off uses this one guard.
//
//   PanelFade FadeAvatarStop;                              // a member of the panel's owner
//   FadeAvatarStop.Opened(); SetActive(AvatarPanel, true); // on opening
//   FadeAvatarStop.SwitchOffLater(*this, {AvatarPanel}, 1.2);  // on closing, after the clip
//
// Only a close after the last opening switches the panel off: a panel opened again and
// closed again within the delay goes off a full delay after its last close. From its close
// on, a panel takes no clicks: the pointer goes through it to what lies under it while it
// fades and until it goes off (or is opened again).
#include <initializer_list>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class PanelFade {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // The panel is shown (again): a switch-off still pending is dropped, and the panel
    // takes clicks again.
    void Opened();
    // Switches `objects` off after `delay` seconds unless Opened() is called meanwhile.
    // The wait is a timed call of `owner`, which holds this guard as a member: the call
    // dies with the owner, so the guard it reads is always there.
    void SwitchOffLater(engine::Component& owner, std::vector<Obj> objects, double delay);
    // The same without a guard, for the parts that go off even when shown again
    // meanwhile (the expanded score panel's parts).
    static void SwitchOffAlways(engine::Component& owner, std::vector<Obj> objects, double delay);

private:
    int shown_ = 0;
    std::vector<Obj> closing_;  // closed since the last opening: they let the pointer through
};
