#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Wired.h"

using namespace engine;

namespace {

struct Door : Component {
    Ref<GameObject> panel;
    Ref<Text> title;
    Ref<GameObject> extra;  // optional: not in the list
    ENGINE_REQUIRED(panel, title)
    int awakeSeen = -1;  // how many wiring errors were logged when Awake ran
    LogCapture* log = nullptr;
    void Awake() override {
        if (log) awakeSeen = log->Count(LogLevel::Error);
    }
};

class WiringTest : public ::testing::Test {
protected:
    LogCapture log;
    Engine eng;
};

// The helpers act on what is wired and pass over what is not.
TEST_F(WiringTest, HelpersActOnWiredReferencesAndPassOverUnsetOnes) {
    auto* root = eng.CreateObject("Root");
    auto* panel = eng.CreateObject("Panel", root, false);
    auto* label = eng.CreateObject("Label", panel);
    auto* text = label->AddComponent<Text>();
    auto* deep = eng.CreateObject("Deep", root);
    auto* hidden = eng.CreateObject("Hidden", deep, false);
    auto* hiddenText = hidden->AddComponent<Text>();
    auto* input = eng.CreateObject("Input", root)->AddComponent<InputField>();
    auto* anim = panel->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Make("Open", 1));

    SwitchOn(Ref<GameObject>(panel), true);
    EXPECT_TRUE(panel->activeSelf());
    SwitchOn(Ref<Text>(text), false);
    EXPECT_FALSE(label->activeSelf());
    SwitchOn(label, true);
    EXPECT_TRUE(label->activeSelf());

    Caption(Ref<Text>(text), "Hello");
    EXPECT_EQ(text->text, "Hello");
    Caption(Ref<GameObject>(deep), "Below");  // the first text below it, inactive too
    EXPECT_EQ(hiddenText->text, "Below");
    Placeholder(Ref<InputField>(input), "Name");
    EXPECT_EQ(input->placeholder, "Name");
    input->SetText("abc");
    EXPECT_EQ(TextOf(Ref<InputField>(input)), "abc");

    PlayClip(Ref<GameObject>(panel), "Open");
    EXPECT_TRUE(anim->IsPlaying("Open"));
    PlayClip(deep, "Open");  // no clips: nothing

    // Unset: nothing happens, nothing is logged.
    Ref<GameObject> none;
    Ref<Text> noText;
    SwitchOn(none, true);
    SwitchOn(noText, true);
    Caption(none, "x");
    Caption(noText, "x");
    Placeholder(Ref<InputField>(), "x");
    EXPECT_EQ(TextOf(Ref<InputField>()), "");
    EXPECT_EQ(TextOf(Ref<Dropdown>()), "");
    PlayClip(none, "Open");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A required reference left unset by the build is logged once, naming the component,
// its object and the field, before the component wakes; a set one and an optional one
// are not; a later build does not look at it again.
TEST_F(WiringTest, UnsetRequiredReferenceIsLoggedOnceWhenTheBuildEnds) {
    Scenes::Register("WiringDoors", [this] {
        auto* hall = NewObject("Hall");
        auto* panel = NewObject("Panel", hall);
        auto* wired = NewObject("Wired", hall)->AddComponent<Door>();
        wired->panel = panel;
        wired->title = panel->AddComponent<Text>();
        auto* half = NewObject("Half", hall, false)->AddComponent<Door>();  // inactive: checked too
        half->panel = panel;
        half->log = &log;
    });
    eng.LoadSceneNow("WiringDoors");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsError("Door on \"Hall/Half\": required reference title is not set"));
    EXPECT_FALSE(log.Contains("panel is not set"));
    EXPECT_FALSE(log.Contains("extra"));

    auto* half = eng.Find("Hall")->FindChild("Half");
    half->SetActive(true);  // wakes after the check: the error was there already
    EXPECT_EQ(half->GetComponent<Door>()->awakeSeen, 1);

    // Building something else under it later does not check the old component again.
    eng.BeginBuild();
    NewObject("More", half);
    half->AddComponent<Text>();
    eng.EndBuild();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // Made outside a build: no builder to blame, no check.
    NewObject("Loose")->AddComponent<Door>();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A template's build is checked when its instantiation ends.
TEST_F(WiringTest, TemplateBuildIsCheckedToo) {
    Templates::Register("WiringRow", [](GameObject* parent) {
        auto* row = NewObject("Row", parent);
        row->AddComponent<Door>()->panel = row;
        return row;
    });
    auto* list = eng.CreateObject("List");
    eng.Instantiate("WiringRow", list);
    EXPECT_TRUE(log.ContainsError("Door on \"List/WiringRow(Clone)\": required reference title is not set"));
}

}  // namespace
