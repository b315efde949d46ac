// The achievement notice: a small panel that drops in over the screen.
#include "scenes/AchieveNotice.h"

#include "core/AchievementData.h"
#include "play/AchieveShow.h"
#include "scenes/Widgets.h"

namespace scenes {

using namespace engine;

// Hangs the notice component on the canvas and its visuals on an inactive panel, then gives the
// component the panel, the text object and one hidden picture per achievement id. Calling it again
// on the same canvas returns the first component and ignores the new y.
AchieveShow* BuildAchieveNotice(GameObject* canvas, float y) {
    if (!canvas) return nullptr;
    if (auto* existing = canvas->GetComponent<AchieveShow>()) return existing;  // one notice per screen
    GameObject* panel = Panel(canvas, "AchievePanel", 0, y, 460, 130, Color{1, 0.97f, 0.86f, 0.97f}, "panel", false);
    Clips(panel, {SlideClip("AchievePanelStart", {0, 260, 0}, {0, 0, 0}, 0.5),
                  SlideClip("AchievePanelEnd", {0, 0, 0}, {0, 260, 0}, 0.5),
                  FadeClip("AchievePanelStartLow", 0, 1, 0.5), FadeClip("AchievePanelEndLow", 1, 0, 0.5)});
    Text* text = Label(panel, "AchieveText", "", 50, 0, 330, 110, 22);
    text->alignment = TextAnchor::MiddleLeft;

    auto* show = canvas->AddComponent<AchieveShow>();
    show->Achieve_Panel = panel;
    show->Achieve_TEXT = text->gameObject();
    // ImageOf must give a slot for each id in the table, because the picture is written through
    // its result untested.
    for (const std::string& id : AchievementData::AchieveIDs()) {
        Image* picture = Picture(panel, id + "_image", "achieve_" + id, -170, 0, 96, 96);
        picture->gameObject()->SetActive(false);
        *show->ImageOf(id) = picture->gameObject();
    }
    return show;
}

}  // namespace scenes
