// The complaints screen "BanRiddle": the help text, the reason drop-down and the
// confirm button; the back button returns to the main menu.
#include <string>

#include "community/BanRiddle.h"
#include "community/BanRiddlesListLocalization.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/SceneProfile.h"
#include "scenes/Swipes.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Ui.h"
#include "scenes/Canvas.h"
#include "scenes/GameScenes.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;

// Only the path part is kept here; the builder joins it to the configured server base through
// `ServerUrl`, so the host never appears in this scene.
constexpr const char* kBanRiddlePath = "/ban_riddle.php";

// Builds the canvas first, because everything below hangs under `parts.canvas` or is handed to
// `parts.hub`. The labels and the button start with empty captions; their pointers go to the
// localization component instead.
void BuildBanRiddle() {
    CanvasOptions options;
    options.scorePanel = true;
    options.backButton = true;
    CanvasParts parts = BuildCanvas(options);
    GameObject* canvas = parts.canvas;
    Buttons* hub = parts.hub;

    auto* ban = canvas->AddComponent<BanRiddle>();
    auto* captions = canvas->AddComponent<BanRiddlesListLocalization>();
    ban->BanRiddlePHP_Url = engine::Application::Config().ServerUrl(kBanRiddlePath);

    // The block: title and the reason.
    GameObject* block = Panel(canvas, "Ban_block_BanRiddle", 0, 250, 520, 230, Color{0.98f, 0.96f, 0.9f, 0.97f});
    // A swipe on the block calls the same `Close` as the back button, which falls back to it
    // because `backAction` is left unset.
    OnSwipe(block, hub, &Buttons::Close);
    HubClips(block, HubClipNames("BanBlock"));
    hub->BanBlock = block;
    captions->BanTITLE_TEXT = Label(block, "BanTITLE_TEXT", "", 0, 80, 480, 50, 30);
    captions->CAUSE_TEXT = Label(block, "CAUSE_TEXT", "", 0, 25, 480, 40, 22);

    // The drop-down draws its own caption, which is the reason sent.
    engine::Dropdown* reasons = MakeDropdown(block, "TypeDropDown", {}, 0, -45, 480, 64);
    HubClips(reasons->gameObject(), HubClipNames("DropDown"));
    hub->DropDown = reasons->gameObject();
    captions->TypeDropDown = reasons;
    // Both components hold the same drop-down, which starts with an empty option list. Replacing
    // it means updating both pointers and the hub's `DropDown`.
    ban->TopicDropDown = reasons;

    // Why complaints matter.
    GameObject* info = Panel(canvas, "Info", 0, -90, 520, 420, Color{1, 1, 1, 0.97f});
    HubClips(info, HubClipNames("Info"));
    hub->Info = info;
    Text* help = Label(info, "HELP_TEXT", "", 0, 0, 490, 400, 18);
    help->bestFit = true;
    captions->HELP_TEXT = help;

    // Spans x from -20 to 240, while the back button spans -260 to -120, so the two never overlap
    // sideways.
    engine::Button* confirm =
        MakeButton(canvas, "BanRiddleButton", "", 110, -400, 260, 70, [ban] { ban->BanThisRiddle(); });
    HubClips(confirm->gameObject(), HubClipNames("BanRiddleButton"));
    hub->BanRiddleButton = confirm->gameObject();
    // `MakeButton` returns the button, not its caption, so the caption is looked up among the
    // children. If several children had a `Text`, the last would win.
    for (GameObject* child : confirm->gameObject()->children())
        if (auto* t = child->GetComponent<Text>()) captions->CONFIRMBUTTON_TEXT = t;
}

}  // namespace

void RegisterBanRiddle() {
    engine::Scenes::Register("BanRiddle", BuildBanRiddle);
    // The profile is keyed by the scene name, so this string must stay identical to the one
    // registered above.
    RegisterSceneProfile("BanRiddle", {.openedBy = &Buttons::BanRiddle});
}

}  // namespace scenes
