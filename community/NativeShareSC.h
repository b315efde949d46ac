#pragma once
// Sharing through the share sheet: the invitation to the game, the current riddle
// as a teaser, and a request to friends for help with the current riddle.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/services/Share.h"
#include "engine/ui/Ui.h"

class NativeShareSC : public engine::Component {
public:
    std::string ShareCause;  // "Invite", "Help" or empty
    std::string m_texture;   // the picture attached to every share (scene data)
    std::string gameURL;     // the game's store page, appended to the invitation
    // The scene's input: the "Canvas" group, locked while the sheet prepares files.
    engine::Ref<engine::CanvasGroup> eventSystem;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShareInvite();
    void ShareTexture();
    void ShareRiddle();
    void HelpShareRiddle();

    void OnShareCompleted(engine::SharingResult result);
    void OnDownLoading(float progress);
    void OnDownLoadCompleted();

private:
    void Share(const std::string& message);
    std::string InviteText() const;
    int downLoadingId_ = 0, downLoadedId_ = 0, completedId_ = 0;
    bool registered_ = false;
};
