/*
 * Sends ready-made texts with one picture through the share sheet and rewards some of the
 * completed shares. Each public share method sets ShareCause before it calls Share(), and
 * OnShareCompleted() reads that cause when the sheet reports back. The sheet's listeners live from
 * OnEnable() to OnDisable(), and the canvas group found in Start() is locked while the sheet
 * prepares its files.
 */
#include "community/NativeShareSC.h"

#include "core/AchievementData.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "play/GameControl.h"

namespace {
std::string Subject() { return DataHelper::LR("Загадай свои загадки!", "Make your riddles!"); }
}  // namespace

void NativeShareSC::Start() {
    if (engine::GameObject* canvas = engine::Find("Canvas")) {
        // The group is added when the canvas has none, because the lock works through its
        // interactable flag.
        auto* group = canvas->GetComponent<engine::CanvasGroup>();
        if (!group) group = canvas->AddComponent<engine::CanvasGroup>();
        eventSystem = group;
    }
    gameURL = engine::Application::Config().Get("links", "store_page", "");
}

void NativeShareSC::OnEnable() {
    // A second registration would overwrite the three ids, and the first listeners could no longer
    // be removed.
    if (registered_) return;
    downLoadingId_ = engine::ShareSheet::OnDownLoading().AddListener([this](float p) { OnDownLoading(p); });
    downLoadedId_ = engine::ShareSheet::OnDownLoadCompleted().AddListener([this] { OnDownLoadCompleted(); });
    completedId_ =
        engine::ShareSheet::OnShareCompleted().AddListener([this](engine::SharingResult r) { OnShareCompleted(r); });
    registered_ = true;
}

void NativeShareSC::OnDisable() {
    // Switched off while the sheet prepares: the screen must not stay locked.
    if (auto* group = eventSystem.get()) group->interactable = true;
    if (!registered_) return;
    // Cleared before the check of the sheet, so the next OnEnable() registers again even when the
    // removals are skipped.
    registered_ = false;
    if (!engine::ShareSheet::Ready()) return;
    engine::ShareSheet::OnDownLoading().RemoveListener(downLoadingId_);
    engine::ShareSheet::OnDownLoadCompleted().RemoveListener(downLoadedId_);
    engine::ShareSheet::OnShareCompleted().RemoveListener(completedId_);
}

std::string NativeShareSC::InviteText() const {
    return DataHelper::LR("Привет! Давай вместе разгадывать интересные загадки!\n\n",
                          "Hello! Let's solve interesting riddles together!\n\n") +
           gameURL;
}

void NativeShareSC::Share(const std::string& message) {
    engine::ShareSheet::ShareTextureToApp(m_texture, Subject(), message, "");
}

void NativeShareSC::ShareInvite() {
    ShareCause = "Invite";
    Share(InviteText());
}

void NativeShareSC::ShareTexture() {
    // The same text as ShareInvite(), but the empty cause means that no invitation points are
    // posted.
    ShareCause = "";
    Share(InviteText());
}

void NativeShareSC::ShareRiddle() {
    ShareCause = "";
    if (DataHelper::RiddleText.empty()) return;
    Share(DataHelper::LR("Привет! Отгадаешь загадку?\n\n", "Hi! Guess the Riddle?\n\n") + DataHelper::RiddleText);
}

void NativeShareSC::HelpShareRiddle() {
    // Without a riddle the method leaves before it touches ShareCause; ShareRiddle() clears the
    // cause first.
    if (DataHelper::RiddleText.empty()) return;
    ShareCause = "Help";
    Share(DataHelper::LR("Привет! Помоги отгадать загадку!\n\n", "Hi! Help me guess the riddle!\n\n") +
          DataHelper::RiddleText);
}

void NativeShareSC::OnShareCompleted(engine::SharingResult result) {
    if (!AchievementData::Achieve_Opinion)
        AchievementData::CheckAndUpdateExternalProgress("Opinion", AchievementData::AchieveProgress_Opinion + 1);
    engine::Log(std::string("OnShareCompleted Callback: ") + engine::SharingResultName(result));
    // Unknown counts as a success here; other results end without a reward.
    if (result != engine::SharingResult::Unknown && result != engine::SharingResult::Success) return;
    if (ShareCause != "Help" && ShareCause != "Invite") return;
    engine::GameObject* canvas = engine::Find("Canvas");
    if (!canvas) return;
    if (ShareCause == "Help") {
        if (auto* game = canvas->GetComponent<GameControl>()) game->HelpSent();
    } else {
        DataHelper::PostInfo("InvitePurchasedPoints", 3, false);
    }
}

void NativeShareSC::OnDownLoading(float) {
    // The progress value is not used: a repeated call just sets the same lock again.
    if (auto* group = eventSystem.get()) group->interactable = false;
}

void NativeShareSC::OnDownLoadCompleted() {
    if (auto* group = eventSystem.get()) group->interactable = true;
}
