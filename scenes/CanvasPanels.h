#pragma once
// The hub's shared panels on "Canvas", one builder each, for BuildCanvas (scenes/Canvas.cpp),
// which calls those its options ask for, in this order. Each builds its objects under the
// hub's overlay and sets the hub's references to them (and the parts' results); what each
// option builds is told in scenes/Canvas.h.
#include "engine/runtime/Engine.h"
#include "engine/services/Services.h"
#include "scenes/Canvas.h"

namespace scenes::hub_panels {

void BuildScorePanel(const CanvasOptions& o, CanvasParts& parts, engine::GameObject* overlay, float top);
void BuildSettingsPanel(const CanvasOptions& o, CanvasParts& parts, engine::GameObject* overlay);
void BuildAvatarPanel(CanvasParts& parts, engine::GameObject* overlay, engine::Settings& config);
void BuildLogOutPanel(CanvasParts& parts, engine::GameObject* overlay);
void BuildHelpPanel(const CanvasOptions& o, CanvasParts& parts, engine::GameObject* overlay);
void BuildHelpButton(Buttons* hub, engine::GameObject* overlay, float rowY);
void BuildAnswerSettingsPanel(const CanvasOptions& o, CanvasParts& parts, engine::GameObject* overlay, float rowY);
void BuildCompetitionPanel(CanvasParts& parts, engine::GameObject* overlay);
void BuildBugPanel(CanvasParts& parts, engine::GameObject* overlay);
void BuildBackButton(const CanvasOptions& o, CanvasParts& parts, engine::GameObject* overlay, float rowY);
void BuildMusicSwitch(CanvasParts& parts, engine::GameObject* overlay, float rowY);
void BuildMessagePanel(Buttons* hub, engine::GameObject* overlay);
void BuildLoadingIndicator(Buttons* hub, engine::GameObject* overlay);

}  // namespace scenes::hub_panels
