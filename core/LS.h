#pragma once
// A language holder kept for the whole run. Nothing else reads it; the interface
// language itself is DataHelper::CurLanguage.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class LS : public engine::Component {
public:
    std::string SysLanguage;  // the system's own language name
    std::string CurLanguage;

    // The single instance; made on an object "LSManager" when there is none.
    static LS* Instance();

    void Awake() override;
    void ChangeLanguage(const std::string& NewLanguage);

private:
    static engine::Ref<LS> instance_;
};
