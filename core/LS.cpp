/*
 * Holds one language component that outlives scene loads, created on the first call of Instance()
 * or by an object already in a scene. Awake registers it, and a change of language is passed to
 * the hub on the canvas, if there is one.
 */
#include "core/LS.h"

#include "core/Buttons.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"

engine::Ref<LS> LS::instance_;

LS* LS::Instance() {
    if (!instance_) {
        engine::BuildScope scope;
        engine::NewObject("LSManager")->AddComponent<LS>();
    }
    // Nothing above assigns instance_: the new component's Awake does, so it must have run by the
    // end of the build scope.
    return instance_.get();
}

void LS::Awake() {
    instance_ = this;
    SysLanguage = engine::Application::SystemLanguage();
    CurLanguage = engine::Prefs::GetString("CurLanguage", "");
    if (CurLanguage.empty()) CurLanguage = SysLanguage;
    engine::DontDestroyOnLoad(gameObject());
}

void LS::ChangeLanguage(const std::string& NewLanguage) {
    if (CurLanguage == NewLanguage) return;
    CurLanguage = NewLanguage;
    engine::GameObject* canvas = engine::Find("Canvas");
    if (Buttons* hub = canvas ? canvas->GetComponent<Buttons>() : nullptr) hub->MainScene(true, false);
}
