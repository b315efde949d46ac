#pragma once
// The score-event feed of the main menu: downloaded once when the menu starts, turned
// into rows each time its panel opens; a row with a review or a ban reason opens the
// single-entry panel with the text and the review's stars.
#include <string>
#include <vector>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class DynamicInfo;

class GetDynamics : public engine::Component, public IHubScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // ---- scene data
    std::string PHP_GetDynamics;
    Obj DynamicsPanel;
    engine::Template DynamicPrefab{"DynamicPrefab"};
    Obj TableDynamic;
    engine::Color colorA{1, 1, 1, 1};           // main rows of events 0, 2, 4...
    engine::Color colorD{0.92f, 0.95f, 1, 1};   // main rows of events 1, 3, 5...
    engine::Color colorR{1, 0.97f, 0.85f, 1};   // advertising and hint rows
    engine::Ref<engine::Text> EmptyText;        // shown when the feed has no events
    Obj SingleRepostPanel;
    engine::Ref<engine::Text> RepostText;
    Obj RatingStar1, RatingStar2, RatingStar3, RatingStar4, RatingStar5;
    Obj SwitchButton;  // optional

    // ---- state
    std::string dynamycsResult;  // the reply as it came
    bool dynamicsLoaded = false;
    bool dynamicsLoading = false;  // rows are being built
    std::vector<engine::Ref<DynamicInfo>> Top;
    bool DynamicsPanelSwitchedON = false;
    bool SingleRepostPanelSwitchedON = false;
    engine::Ref<DynamicInfo> curMessage, prevMessage;
    ENGINE_REQUIRED(DynamicsPanel, TableDynamic, EmptyText, SingleRepostPanel, RepostText, RatingStar1, RatingStar2,
                    RatingStar3, RatingStar4, RatingStar5)
    PanelFade FadeCommonPanelStop;  // the feed and the single event go off after their closing clips
    PanelFade FadeSinglePanelStop;

    // The download, at the main menu's start (and again by the feed button after a failure).
    void GetAllRepostsButton();
    void ShowDynamicPanel();
    void FillDynamics();
    void ShowSingleRepost();
    void CloseDynamicPanel();

    // ---- IHubScreen: the back key closes the feed; the main menu's block closes it by its
    // clips; the search settings close it when they open.
    int HubOrder() const override { return kFeed; }
    bool CloseOpenPanels() override;
    void BlockClosing() override;
    void SearchSettingsShown(bool open) override {
        if (open) CloseDynamicPanel();
    }
    // A tap on a row.
    void RowPressed(DynamicInfo& row);

private:
    engine::Routine GetAllDyanmics();
    void CloseCommon();
    void CloseSingle(double delay);

    bool downloading_ = false;     // the download awaits its reply
    bool downloadFailed_ = false;  // the last download did not get through
    bool openWhenLoaded_ = false;  // the feed button asked for it: the panel opens when it comes
};
