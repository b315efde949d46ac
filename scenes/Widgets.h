#pragma once
// Small builders for scene data. Screens are laid out on a 540 x 960 canvas;
// positions are pixels from the centre of the parent, y pointing up, and
// `size` is the rectangle an object takes.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"

namespace scenes {

inline constexpr float kCanvasWidth = 540;
inline constexpr float kCanvasHeight = 960;

// A plain object with a rectangle.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h,
                         bool active = true);
// A panel: a rectangle with a background image (sprite may be empty: plain colour).
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h,
                          engine::Color color = {1, 1, 1, 0.95f}, const std::string& sprite = "panel",
                          bool active = true);
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float x, float y,
                    float w, float h, int fontSize = 22, engine::Color color = engine::Color::Black);
engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite, float x,
                       float y, float w, float h);
// A button with its caption in a child "Text".
//
// Lifetimes of the actions that builders give buttons, inputs and swipes: an action may
// keep a raw pointer to a component of the scene's own objects ("Canvas" and the screens
// on it, the scene's manager objects) or of the row or block it is built in. Such a
// target lives exactly as long as the button: both go with the scene (or the row), in
// the same end-of-frame destroy, and a destroyed button takes no press. An action whose
// target may go first (a component of an object that is destroyed or replaced while the
// button stays, or any target from a button on an object kept across loads) holds an
// engine::Ref and checks it, as scenes::OnSwipe does.
engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& caption, float x,
                           float y, float w, float h, std::function<void()> onClick = {},
                           const std::string& sprite = "button");
engine::Toggle* MakeToggle(engine::GameObject* parent, const std::string& name, const std::string& caption, float x,
                           float y, float w, float h, bool on = false);
engine::InputField* MakeInput(engine::GameObject* parent, const std::string& name, const std::string& placeholder,
                              float x, float y, float w, float h, int characterLimit = 0);
engine::Dropdown* MakeDropdown(engine::GameObject* parent, const std::string& name,
                               const std::vector<std::string>& options, float x, float y, float w, float h);
// A vertical scroll view with its content object "Content" (returned through `content`).
engine::ScrollRect* MakeScroll(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h,
                               engine::GameObject** content = nullptr);

// Clips for panels: slide in from below / out downwards, fade, pop.
engine::AnimationClip SlideClip(const std::string& name, engine::Vector3 from, engine::Vector3 to,
                                double length = 0.4);
engine::AnimationClip FadeClip(const std::string& name, float fromA, float toA, double length = 0.4);
// Slides in from `from` to the object's place while fading in; `switchOn` switches the object on first.
engine::AnimationClip SlideFadeIn(const std::string& name, engine::Vector3 from, double length = 0.4,
                                  bool switchOn = false);
// Slides out to `to` while fading out; `switchOff` switches the object off at the end.
engine::AnimationClip SlideFadeOut(const std::string& name, engine::Vector3 to, double length = 0.4,
                                   bool switchOff = false);
// The Animation component of an object (added when missing) with these clips.
engine::Animation* Clips(engine::GameObject* obj, const std::vector<engine::AnimationClip>& clips);

}  // namespace scenes
