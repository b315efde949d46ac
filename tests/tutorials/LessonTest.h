#pragma once
// Lesson controllers on their screens: a fresh install with the tutorials on, the
// lesson window as the player sees it, and small screens for the controllers whose
// real screens are not built here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameStatics.h"
#include "core/DataHelper.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "scenes/LessonWindow.h"
#include "scenes/Widgets.h"
#include "tests/support/Harness.h"
#include "tutorials/Learning.h"
#include "tutorials/LessonPlayer.h"

namespace lessontest {

using engine::GameObject;

// A screen with only "Canvas", a settings panel with the tutorials switch, one control
// the arrows point at, and the controller T with its window. `extra` adds components
// the controller reads (before the controller, as on the real screens).
template <class T>
void RegisterScreen(const std::string& name, std::function<void(GameObject* canvas)> extra = {}) {
    if (engine::Scenes::Has(name)) return;
    engine::Scenes::Register(name, [extra] {
        GameObject* canvas = scenes::Node(nullptr, "Canvas", 0, 0, scenes::kCanvasWidth, scenes::kCanvasHeight);
        if (extra) extra(canvas);
        GameObject* settings = scenes::Panel(canvas, "TestSettings", 0, 300, 500, 120);
        GameObject* target = scenes::MakeButton(canvas, "TargetButton", "?", 0, -200, 200, 60)->gameObject();
        auto* lessons = canvas->AddComponent<T>();
        scenes::LessonWindowOptions o;
        o.switchPanel = settings;
        // Every arrow of these screens points at the one control.
        for (const auto* l : {&lessons::kLevelUpLessons, &lessons::kListLessons, &lessons::kNewRiddleLessons,
                              &lessons::kModerationLessons, &lessons::kPartnersLessons, &lessons::kLeaderboardLessons,
                              &lessons::kAchievementsLessons})
            for (const lessons::LessonData& d : *l)
                if (d.arrow) o.arrows.push_back({d.arrow, target});
        o.arrows.push_back({"Learning_NewRiddle_Answer_Strelka_1", target});  // the word answer's
        scenes::BuildLessonWindow(canvas, lessons, o);
    });
}

class LessonTest : public vtest::GameTest {
protected:
    LessonTest() {
        ResetState();
        scenes::RegisterAll();
        DataHelper::CurLanguage = "Russian";
        Learning::RefreshTeachings();  // a fresh install: on, not paused, nothing done
    }
    ~LessonTest() override {
        // Every clip the lessons play is in the scene data.
        EXPECT_FALSE(log().Contains("no clip"));
        ResetState();
    }

    static void ResetState() { game::ResetStatics(); }

    template <class T>
    T* Open(const std::string& scene, const std::string& currentScene = {}) {
        DataHelper::CurrentScene = currentScene.empty() ? scene : currentScene;
        LoadScene(scene);
        Frame();  // the scene start
        return engine::FindObjectOfType<T>();
    }

    // What the player sees of the lesson window.
    static bool WindowUp(const LessonPlayer* p) {
        return Learning::LearningWindowShowed && p->Scroll && p->Scroll->activeSelf();
    }
    static std::string Text(const LessonPlayer* p) { return p->ScrollText ? p->ScrollText->text : ""; }
    static bool ArrowUp(const LessonPlayer* p) { return p->Strelka && p->Strelka->activeSelf(); }
    static std::string ArrowClip(const LessonPlayer* p) {
        auto* a = p->Strelka ? p->Strelka->GetComponent<engine::Animation>() : nullptr;
        return a ? a->currentClip() : "";
    }
    // The lesson shown now, or "" when no window is up.
    static std::string Shown(const LessonPlayer* p) { return WindowUp(p) ? p->curLearning : ""; }
    static bool Stored(const std::string& key) { return engine::Prefs::GetInt(key, 0) == 1; }
    static void Press(const LessonPlayer::Obj& obj) {
        ASSERT_TRUE(obj && obj->activeInHierarchy());
        engine::ui::Click(obj.get());
    }

    bool Played(const std::string& object, const std::string& clip) const {
        for (const auto& p : const_cast<LessonTest*>(this)->eng().animationLog())
            if (p.object == object && p.clip == clip) return true;
        return false;
    }

    // Goes through the lessons by the proceed button until none is shown; the keys in turn.
    std::vector<std::string> Walk(LessonPlayer* p, int limit = 30) {
        std::vector<std::string> keys;
        while (WindowUp(p) && limit-- > 0) {
            keys.push_back(p->curLearning);
            Press(p->ProceedButton);
            Advance(1.1);
        }
        return keys;
    }
};

}  // namespace lessontest
