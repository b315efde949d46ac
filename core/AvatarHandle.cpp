#include "core/AvatarHandle.h"

#include <string>
#include <utility>

#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/web/Web.h"

int AvatarHandle::CurrentAvatar = 0;

void AvatarHandle::Awake() {
    ButtonsScript = gameObject()->GetComponentInParent<Buttons>();
    if (!ButtonsScript)
        if (engine::GameObject* canvas = engine::Find("Canvas")) ButtonsScript = canvas->GetComponent<Buttons>();
}

void AvatarHandle::NewAvatarClicked(int numAvatar) {
    if (CoroutineStarted) return;
    // The request runs on the hub, which stays active: the panel may be closed (and
    // switched off) before the reply comes, and the busy flag must still clear.
    engine::Component* owner = ButtonsScript ? static_cast<engine::Component*>(ButtonsScript.get()) : this;
    owner->StartRoutine(UpdateAvatar(this, numAvatar), "UpdateAvatar");
}

engine::Routine AvatarHandle::UpdateAvatar(engine::Ref<AvatarHandle> self, int numAvatar) {
    self->CoroutineStarted = true;
    const std::string url = self->UpdateAvatar_URL;
    // The change carries no request hash: the server takes the player id as it is.
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                  {"avatarid", std::to_string(numAvatar)}};
    const auto reply = co_await engine::web::Post(url, std::move(fields));
    if (!self) co_return;
    self->CoroutineStarted = false;
    Buttons* hub = self->ButtonsScript.get();
    if (reply.isError) {
        if (hub)
            hub->ShowError(DataHelper::LR("Возникла ошибка при изменении статуса! \n Возможно вы не в сети!",
                                                    "An error occurred when changing status!\n Maybe you're not online!"),
                                     false);
        engine::LogError("avatar change: " + reply.error);
    } else if (reply.text == "OK") {
        CurrentAvatar = numAvatar;
        if (self->MyAvatar)
            if (auto* show = self->MyAvatar->GetComponent<AvatarShow>()) show->ShowMyAvatar();
    }
    if (hub) hub->AvatarClose();
}

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    AvatarHandle::CurrentAvatar = 0;
});
}  // namespace
