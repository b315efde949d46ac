#pragma once
// Screen widgets. They hold state only; the front end draws them and feeds the
// player's pointer and keys back through the engine::ui entry points, which the
// tests use as well.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

// ---------------------------------------------------------------- colour

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static const Color White;
    static const Color Black;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Gray;
    static const Color Clear;

    // "#RRGGBB" or "#RRGGBBAA" (the "#" may be left out); nullopt when malformed.
    static std::optional<Color> ParseHex(std::string_view hex);
    // As ParseHex, giving `fallback` when malformed.
    static Color FromHex(std::string_view hex, Color fallback = Color{1, 1, 1, 1});
    // A colour written as the text mark-up allows: "#RRGGBB[AA]" or a name ("red", "white", ...).
    static std::optional<Color> ParseMarkup(std::string_view value);
    // "#RRGGBBAA", upper case.
    std::string ToHex() const;
    // The same colour with another alpha.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Red{1, 0, 0, 1};
inline constexpr Color Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1};
inline constexpr Color Color::Yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

// ---------------------------------------------------------------- events

// A list of handlers. Handlers may add or remove handlers while it is invoked:
// the call goes over the list as it was when Invoke began.
template <class... A>
class Event {
public:
    using Listener = std::function<void(A...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        int id = ++lastId_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(A... args) const {
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

// ---------------------------------------------------------------- pointer events

struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 delta;          // movement since the last event
    Vector2 pressPosition;  // where it went down
    int button = 0;         // 0 = primary
};

// Mixed into components (class X : public Component, public IPointerClickHandler).
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

// ---------------------------------------------------------------- text and pictures

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text on the screen. With richText, `text` may hold <color=#rrggbb[aa]>, <color=name>,
// <b>, <i> and <size=n> mark-up (each closed by its </...>).
class Text : public Component {
public:
    std::string text;
    Color color = Color::Black;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool bestFit = false;  // shrink to fit the rectangle, between these sizes
    int minFontSize = 10;
    int maxFontSize = 40;
};

// One stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 14;
    bool operator==(const TextRun&) const = default;
};

// A picture as downloaded: `bytes` is the encoded file; the front end decodes it
// into width/height/rgba when it first draws it.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string bytes;
};

class Image : public Component {
public:
    std::string sprite;  // name in the sprite atlas; empty = plain colour
    Color color = Color::White;
    float fillAmount = 1;  // 0..1, the part drawn
    std::shared_ptr<Picture> picture;  // drawn instead of the sprite when set
    bool raycastTarget = true;
    bool preserveAspect = false;
};

// ---------------------------------------------------------------- groups

// Fades and locks a whole branch of the screen.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: the pointer goes through the branch
};

// ---------------------------------------------------------------- controls

class Selectable : public Component {
public:
    bool interactable = true;
    // interactable, enabled, active in the hierarchy and not locked by a CanvasGroup above.
    bool IsInteractable() const;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

class Toggle;

// Of the toggles in a group at most one is on; with allowSwitchOff false the one
// that is on cannot be switched off by itself.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Toggles of this group that are active and enabled, in creation order.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the group's other toggles off.
    void NotifyToggleOn(Toggle* on, bool sendCallback = true);
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(PointerEventData& e) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn_ = false;
};

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLine };

    int characterLimit = 0;  // in characters; 0 = no limit
    std::string placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text, cut to characterLimit; fires onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    // What the field would hold if the player typed `typed`: characters its content
    // type refuses are dropped (line breaks too on a single line), then cut to the limit.
    std::string Filter(std::string_view typed) const;
    // The limit applied alone.
    std::string Clip(std::string_view text) const;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing: loses focus and, when it had it, fires onEndEdit.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;

private:
    bool Accepts(const std::string& sofar, const std::string& ch) const;
    std::string text_;
    bool focused_ = false;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string sprite;
    };

    std::vector<OptionData> options;
    // What the closed drop-down shows. RefreshShownValue and changes of value set it,
    // and game code may set it apart from the value.
    std::string caption;
    std::string captionSprite;
    Event<int> onValueChanged;

    void AddOptions(const std::vector<std::string>& texts);
    void AddOptionData(const std::vector<OptionData>& more);
    // Removes every option; the value goes back to 0 and the caption empties.
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to the options; fires onValueChanged when it changes. Shows the new option.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    // Sets the caption from the current option (empty when there are none).
    void RefreshShownValue();

    // The open list.
    bool expanded() const { return expanded_; }
    void Show() { expanded_ = true; }
    void Hide() { expanded_ = false; }

    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
    bool expanded_ = false;
};

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to [minValue, maxValue] (rounded when wholeNumbers); fires onValueChanged when it changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

private:
    void Set(float v, bool notify);
    float value_ = 0;
};

// A scrolling view over `content`. Positions are 0..1: x 0 = left, y 1 = top.
// Dragging anywhere in the view (the drag bubbles up to it) scrolls the content.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<GameObject> content;
    bool horizontal = true;
    bool vertical = true;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return pos_; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return pos_.x; }
    float verticalNormalizedPosition() const { return pos_.y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, pos_.y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({pos_.x, y}); }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    Vector2 pos_{0, 1};
    bool dragging_ = false;
};

// Lays the object's children out in a grid of equal cells.
class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Padding padding;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Centre of each cell relative to the centre of an area of `areaSize` (x right,
    // y up), filling rows left to right, top to bottom.
    std::vector<Vector2> CellPositions(int childCount, Vector2 areaSize) const;
    // Columns and rows used for `childCount` children in `areaSize`.
    std::pair<int, int> GridSize(int childCount, Vector2 areaSize) const;
};

// ---------------------------------------------------------------- entry points

namespace ui {

// The text with the mark-up tags taken out.
std::string StripMarkup(std::string_view text);
// The text cut into runs of one style; tags that are not well formed stay as text.
std::vector<TextRun> ParseMarkup(std::string_view text, Color baseColor = Color::Black, int baseSize = 14);

// Whether the pointer can reach the object: it is active in the hierarchy and no
// CanvasGroup above it lets the pointer through.
bool Reachable(const GameObject* obj);
// The product of the alphas of the CanvasGroups from the object up.
float GroupAlpha(const GameObject* obj);
// Whether every CanvasGroup from the object up allows interaction.
bool GroupsInteractable(const GameObject* obj);

// Pointer events at an object. Each goes to the handlers of its kind on the object,
// or, when it has none, on the nearest parent that has one. Only reachable objects
// get events. Each returns whether a handler took the event (a control that is not
// interactable does not take it).
bool PointerDown(GameObject* obj, PointerEventData e = {});
bool PointerUp(GameObject* obj, PointerEventData e = {});
bool PointerClick(GameObject* obj, PointerEventData e = {});
bool BeginDrag(GameObject* obj, PointerEventData e = {});
bool Drag(GameObject* obj, PointerEventData e = {});
bool EndDrag(GameObject* obj, PointerEventData e = {});
bool PointerEnter(GameObject* obj, PointerEventData e = {});
bool PointerExit(GameObject* obj, PointerEventData e = {});

// A press as the player makes it: down, up and click at the object.
bool Click(GameObject* obj);
// A drag from the object by `delta`: begin, drag, end.
bool DragBy(GameObject* obj, Vector2 delta);
// Types into the input field on the object (interactable and not read-only): focuses
// it, replaces its text with `text` as the field accepts it, fires onValueChanged,
// then ends the edit (onEndEdit). Returns whether the field took the text.
bool Type(GameObject* inputFieldObj, const std::string& text);
// As Type, but the field keeps the focus and onEndEdit does not fire.
bool TypeKeepFocus(GameObject* inputFieldObj, const std::string& text);
// Ends editing of a focused field (the player pressed Enter or clicked away).
bool EndEdit(GameObject* inputFieldObj);
// Picks option `index` of the drop-down on the object, as the player does from the open list.
bool SelectOption(GameObject* dropdownObj, int index);
// Sets the toggle on the object as the player does (it must be interactable).
bool SetToggle(GameObject* toggleObj, bool on);

// The same by object name or path, through Find (active objects only).
bool Click(const std::string& objectName);
bool Type(const std::string& objectName, const std::string& text);
bool TypeKeepFocus(const std::string& objectName, const std::string& text);
bool EndEdit(const std::string& objectName);
bool SelectOption(const std::string& objectName, int index);
bool SetToggle(const std::string& objectName, bool on);

}  // namespace ui
}  // namespace engine
