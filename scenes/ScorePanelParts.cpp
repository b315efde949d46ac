// The coin counter and the level bar of a score panel.
#include "scenes/ScorePanelParts.h"

#include "core/ProgressBar.h"
#include "core/ScoreUpdate.h"
#include "scenes/Widgets.h"

namespace scenes {

using namespace engine;

namespace {

// The child of that name, or a new label there.
GameObject* TextChild(GameObject* parent, const std::string& name, float x, float y, float w, float h, int size) {
    if (GameObject* found = parent->FindChild(name)) {
        if (!found->GetComponentInChildren<Text>(true)) found->AddComponent<Text>()->fontSize = size;
        return found;
    }
    return Label(parent, name, "", x, y, w, h, size)->gameObject();
}

}  // namespace

ScorePanelParts BuildScorePanelParts(GameObject* scorePanel, GameObject* levelBar, float speedOfScoreUpdate) {
    ScorePanelParts parts;
    if (!scorePanel) return parts;
    const Vector2 panel = scorePanel->transform.size;

    // Coins on the right of the panel (a coin, then the count reading from it), the
    // unspent level points left of them.
    const bool madeScore = !scorePanel->FindChild("ScoreText");
    Picture(scorePanel, "ScoreCoin", "coin", panel.x / 2 - 142, 0, 32, 32);
    parts.scoreText = TextChild(scorePanel, "ScoreText", panel.x / 2 - 65, 0, 110, 40, 26);
    if (madeScore)
        if (auto* t = parts.scoreText->GetComponent<Text>()) t->alignment = TextAnchor::MiddleLeft;
    Button* unspent = MakeButton(scorePanel, "UnSpentButton", "0", panel.x / 2 - 200, 0, 56, 44, {}, "unspent");
    parts.unSpentButton = unspent;

    auto* score = scorePanel->AddComponent<ScoreUpdate>();
    score->pScore = parts.scoreText;
    score->unSpentButton = unspent->gameObject();
    score->unSpentPointTEXT = unspent->gameObject()->FindChild("Text")->GetComponent<Text>();
    score->SpeedOfScoreUpdate = speedOfScoreUpdate;
    parts.score = score;

    if (!levelBar) levelBar = Node(scorePanel, "LevelProgressBar", 0, -panel.y / 2 - 40, 300, 60);
    const Vector2 bar = levelBar->transform.size;
    const float trackWidth = bar.x - 20;

    GameObject* track = levelBar->FindChild("LevelTrack");
    if (!track) track = Panel(levelBar, "LevelTrack", 0, -bar.y / 4, trackWidth, 10, Color{0.8f, 0.8f, 0.85f, 1}, "bar");
    parts.nameText = TextChild(levelBar, "PlayerNameText", -bar.x / 4, bar.y / 4, bar.x / 2 - 10, 24, 18);
    parts.levelText = TextChild(levelBar, "PlayerLevelText", bar.x / 4, bar.y / 4, bar.x / 2 - 10, 24, 18);

    GameObject* marker = Panel(track, "LevelMarker", -trackWidth / 2, 0, 16, 22, Color{1, 0.75f, 0.1f, 1}, "marker");
    auto* progress = marker->AddComponent<ProgressBar>();
    // The ends of the track, in the screen's space (where the marker sits at 0 % and 100 %).
    const Vector3 trackCentre = track->transform.position();
    progress->posXMin = trackCentre.x - trackWidth / 2;
    progress->posXMax = trackCentre.x + trackWidth / 2;
    progress->curPlayer_TEXT = parts.nameText;
    progress->curLevelOfPlayer_TEXT = parts.levelText;
    parts.bar = progress;
    return parts;
}

}  // namespace scenes
