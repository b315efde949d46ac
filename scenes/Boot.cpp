// The boot scene: the start-up component and the three objects kept for the whole run.
#include "core/DefaultResources.h"
#include "core/RadioPlayer.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"

namespace scenes {

namespace {

void BuildBoot() {
    engine::GameObject* clickAudio = engine::NewObject("ClickAudio");
    // The click sound: resources/sounds/click.wav, played by the window's sound layer.
    clickAudio->AddComponent<engine::AudioSource>()->clip = "click";

    engine::GameObject* radioObject = engine::NewObject("RadioPlayer");
    auto* radio = radioObject->AddComponent<RadioPlayer>();
    radio->StationUrl = engine::Application::Config().Get("radio", "station");

    BuildPlayerInfo();

    engine::GameObject* boot = engine::NewObject("DefaultResources");
    auto* resources = boot->AddComponent<DefaultResources>();
    resources->curRadioPlayer = radio;
}

}  // namespace

void RegisterBoot() {
    engine::Scenes::Register(kBootScene, BuildBoot);
    // The login scene is built by the accounts; until then the boot lands on an empty one.
    if (!engine::Scenes::Has("LoginMain")) engine::Scenes::Register("LoginMain", [] {});
}

}  // namespace scenes
