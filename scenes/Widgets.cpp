/*
 * Builds the objects and animation clips that screens are assembled from. The widget builders go
 * through Node, which creates and places the object, then add their components and return the one
 * a caller is likely to adjust further. Captions and scroll content are child objects made the
 * same way. The clip builders touch no object: they return values, which Clips attaches to one.
 */
#include "scenes/Widgets.h"

namespace scenes {

using namespace engine;

// Only Node and Panel pass `active` on; the other builders rely on its default of true, so a
// widget of theirs that must start hidden has to be switched off by the caller.
GameObject* Node(GameObject* parent, const std::string& name, float x, float y, float w, float h, bool active) {
    auto* o = NewObject(name, parent, active);
    o->transform.localPosition = {x, y, 0};
    o->transform.size = {w, h};
    return o;
}

GameObject* Panel(GameObject* parent, const std::string& name, float x, float y, float w, float h, Color color,
                  const std::string& sprite, bool active) {
    auto* o = Node(parent, name, x, y, w, h, active);
    auto* img = o->AddComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    return o;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, float x, float y, float w, float h,
            int fontSize, Color color) {
    auto* t = Node(parent, name, x, y, w, h)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, float x, float y, float w,
               float h) {
    auto* img = Node(parent, name, x, y, w, h)->AddComponent<Image>();
    img->sprite = sprite;
    return img;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, float x, float y, float w,
                   float h, std::function<void()> onClick, const std::string& sprite) {
    auto* o = Node(parent, name, x, y, w, h);
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    auto* b = o->AddComponent<Button>();
    // An empty action is not registered, so a button made without one can have its listener added
    // later.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    // The caption is 8 narrower and 4 shorter than the button: a 56 x 44 button gets a 48 x 40
    // label. BuildScorePanelParts finds this child by the name "Text", so renaming it breaks that
    // lookup.
    Label(o, "Text", caption, 0, 0, w - 8, h - 4, 22);
    return b;
}

Toggle* MakeToggle(GameObject* parent, const std::string& name, const std::string& caption, float x, float y, float w,
                   float h, bool on) {
    auto* o = Node(parent, name, x, y, w, h);
    auto* t = o->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(on);
    Label(o, "Label", caption, 0, 0, w, h, 20);
    return t;
}

InputField* MakeInput(GameObject* parent, const std::string& name, const std::string& placeholder, float x, float y,
                      float w, float h, int characterLimit) {
    auto* o = Node(parent, name, x, y, w, h);
    o->AddComponent<Image>()->sprite = "input";
    auto* f = o->AddComponent<InputField>();
    f->placeholder = placeholder;
    f->characterLimit = characterLimit;
    return f;
}

Dropdown* MakeDropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options, float x,
                       float y, float w, float h) {
    auto* o = Node(parent, name, x, y, w, h);
    o->AddComponent<Image>()->sprite = "input";
    auto* d = o->AddComponent<Dropdown>();
    d->AddOptions(options);
    d->RefreshShownValue();
    return d;
}

ScrollRect* MakeScroll(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                       GameObject** content) {
    auto* o = Node(parent, name, x, y, w, h);
    auto* s = o->AddComponent<ScrollRect>();
    s->horizontal = false;
    // The content starts centred and exactly as large as the view, whatever will be put in it.
    auto* c = Node(o, "Content", 0, 0, w, h);
    s->content = c;
    // A caller that passes null can still reach the content through the returned component's
    // `content`.
    if (content) *content = c;
    return s;
}

AnimationClip SlideClip(const std::string& name, Vector3 from, Vector3 to, double length) {
    return AnimationClip::Slide(name, length, from, to);
}

AnimationClip FadeClip(const std::string& name, float fromA, float toA, double length) {
    return AnimationClip::Fade(name, length, fromA, toA);
}

AnimationClip SlideFadeIn(const std::string& name, Vector3 from, double length, bool switchOn) {
    AnimationClip c = AnimationClip::Make(name, length);
    if (switchOn) c.AddActive(0, true);
    // The slide ends at the default vector, the object's own place, so `from` is an offset: {0,
    // -100, 0} starts 100 pixels below it. Position and alpha span the same time, so both finish
    // together.
    c.AddPosition(0, static_cast<float>(length), from, {});
    c.AddAlpha(0, static_cast<float>(length), 0, 1);
    return c;
}

AnimationClip SlideFadeOut(const std::string& name, Vector3 to, double length, bool switchOff) {
    AnimationClip c = AnimationClip::Make(name, length);
    c.AddPosition(0, static_cast<float>(length), {}, to);
    c.AddAlpha(0, static_cast<float>(length), 1, 0);
    // Keyed at `length` rather than 0, since switching off at the start would hide the object
    // before its fade could be seen.
    if (switchOff) c.AddActive(static_cast<float>(length), false);
    return c;
}

Animation* Clips(GameObject* obj, const std::vector<AnimationClip>& clips) {
    // Reuses an existing Animation, so clips from several calls gather on one component.
    auto* a = obj->GetComponent<Animation>();
    if (!a) a = obj->AddComponent<Animation>();
    for (auto& c : clips) a->AddClip(c);
    return a;
}

}  // namespace scenes
