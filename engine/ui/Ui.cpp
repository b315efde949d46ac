/*
 * Turns pointer, typing and selection requests into changes of control state and the events that
 * report them. The entry points in ui take an object or its name. Pointer events go through
 * Deliver to the nearest object up the parent chain that has a fitting handler, while typing,
 * options and toggles address the control on the object itself. Controls store a new value before
 * they invoke onValueChanged, so a listener reads the new state, and an unchanged value raises no
 * event. Guarded logs what handlers throw, so one failing listener does not stop the caller.
 * Colour parsing, text mark-up and grid layout are plain calculations beside this.
 */
#include "engine/ui/Ui.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"

namespace engine {

// ---------------------------------------------------------------- colour

namespace {

// Gives 0 to 15, or -1 for any other character, which ParseHex takes as malformed input.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Changes ASCII letters only; the bytes of multi-byte characters pass through untouched.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Runs a handler; an exception it throws is logged and goes no further, as in Update.
template <class F>
void Guarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        LogError(std::string(what) + ": " + ex.what());
    } catch (...) {
        LogError(std::string(what) + ": unknown exception");
    }
}

}  // namespace

std::optional<Color> Color::ParseHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour: "ff8000" becomes 1, 128/255, 0 and
    // alpha 1. Eight digits overwrite it.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

Color Color::FromHex(std::string_view hex, Color fallback) { return ParseHex(hex).value_or(fallback); }

std::optional<Color> Color::ParseMarkup(std::string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Here the "#" is required for hex digits. A bare "ff0000" is looked up as a colour name and
    // gives nullopt.
    if (!value.empty() && value.front() == '#') return ParseHex(value);
    static const std::pair<const char*, const char*> names[] = {
        {"aqua", "00ffff"},      {"black", "000000"},   {"blue", "0000ff"},    {"brown", "a52a2a"},
        {"cyan", "00ffff"},      {"darkblue", "0000a0"}, {"fuchsia", "ff00ff"}, {"green", "008000"},
        {"grey", "808080"},      {"gray", "808080"},    {"lightblue", "add8e6"}, {"lime", "00ff00"},
        {"magenta", "ff00ff"},   {"maroon", "800000"},  {"navy", "000080"},    {"olive", "808000"},
        {"orange", "ffa500"},    {"purple", "800080"},  {"red", "ff0000"},     {"silver", "c0c0c0"},
        {"teal", "008080"},      {"white", "ffffff"},   {"yellow", "ffff00"},
    };
    std::string lower = Lower(value);
    for (auto& [name, hex] : names)
        if (lower == name) return ParseHex(hex);
    return std::nullopt;
}

std::string Color::ToHex() const {
    // Rounding to the nearest byte undoes the division by 255 in ParseHex: 128/255 comes back as
    // 80 hex. Out-of-range channels are clamped first.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Room for "#", eight digits and the closing NUL.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

// ---------------------------------------------------------------- mark-up

namespace ui {
namespace {

enum class TagKind { Bold, Italic, ColorTag, Size };

// One recognised tag. The colour has meaning only for an opening ColorTag and the size only for an
// opening Size; elsewhere they hold defaults.
struct Tag {
    TagKind kind;
    bool closing;
    Color color;
    int size = 0;
};

// Reads a tag that starts at s[0] == '<'; sets `len` to its length.
std::optional<Tag> ReadTag(std::string_view s, size_t& len) {
    size_t end = s.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = s.substr(1, end - 1);
    // Set before the tag is judged, so the caller may use it only when a tag is returned.
    len = end + 1;
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::string name;
    std::string_view value;
    if (size_t eq = body.find('='); eq != std::string_view::npos) {
        name = Lower(body.substr(0, eq));
        value = body.substr(eq + 1);
    } else {
        name = Lower(body);
    }
    bool hasValue = body.find('=') != std::string_view::npos;
    // A value on a tag that takes none, as in "<b=1>", makes it unrecognised, and ParseMarkup then
    // shows it as plain text.
    if (name == "b" && !hasValue) return Tag{TagKind::Bold, closing, {}, 0};
    if (name == "i" && !hasValue) return Tag{TagKind::Italic, closing, {}, 0};
    if (name == "color") {
        // A closing tag must not carry a value: "</color>" is accepted, "</color=red>" is not.
        if (closing) return hasValue ? std::nullopt : std::optional<Tag>(Tag{TagKind::ColorTag, true, {}, 0});
        auto c = Color::ParseMarkup(value);
        if (!c) return std::nullopt;
        return Tag{TagKind::ColorTag, false, *c, 0};
    }
    if (name == "size") {
        if (closing) return hasValue ? std::nullopt : std::optional<Tag>(Tag{TagKind::Size, true, {}, 0});
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        auto n = text::ParseInt(value);
        // Zero is allowed. Negative, fractional and non-numeric sizes leave the tag in the text.
        if (!n || *n < 0) return std::nullopt;
        return Tag{TagKind::Size, false, {}, *n};
    }
    return std::nullopt;
}

}  // namespace

// Cuts the text into runs of one style: "a<b>b</b>c" gives "a", a bold "b" and "c". Colours and
// sizes are stacks, so a closing tag returns to the enclosing value, while bold and italic are
// depth counters. The four are tracked apart, so tags may overlap without proper nesting, and a
// tag left open lasts to the end.
std::vector<TextRun> ParseMarkup(std::string_view s, Color baseColor, int baseSize) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
    TextRun cur{"", baseColor, false, false, baseSize};
    auto style = [&] {
        cur.color = colors.empty() ? baseColor : colors.back();
        cur.size = sizes.empty() ? baseSize : sizes.back();
        cur.bold = bold > 0;
        cur.italic = italic > 0;
    };
    auto flush = [&] {
        // Tags next to each other leave no text between them, and such empty runs are dropped.
        if (!cur.text.empty()) runs.push_back(cur);
        cur.text.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t len = 0;
            if (auto tag = ReadTag(s.substr(i), len)) {
                // Must come before the style changes, because the text gathered so far belongs to
                // the old style.
                flush();
                switch (tag->kind) {
                    // A closing tag without an opening one is swallowed. The floor of 0 keeps it
                    // from cancelling a later "<b>".
                    case TagKind::Bold: bold = tag->closing ? std::max(0, bold - 1) : bold + 1; break;
                    case TagKind::Italic: italic = tag->closing ? std::max(0, italic - 1) : italic + 1; break;
                    case TagKind::ColorTag:
                        if (!tag->closing) colors.push_back(tag->color);
                        else if (!colors.empty()) colors.pop_back();
                        break;
                    case TagKind::Size:
                        if (!tag->closing) sizes.push_back(tag->size);
                        else if (!sizes.empty()) sizes.pop_back();
                        break;
                }
                style();
                i += len;
                continue;
            }
        }
        // A "<" that begins no known tag is kept and reading resumes at the next byte, so "<<b>"
        // gives a literal "<" and then a bold tag. Copying byte by byte is harmless to UTF-8,
        // whose multi-byte characters contain no "<" byte.
        cur.text += s[i];
        ++i;
    }
    flush();
    return runs;
}

std::string StripMarkup(std::string_view s) {
    std::string out;
    // Recognised tags disappear; something like "<x>" stays, as it would on screen.
    for (auto& run : ParseMarkup(s)) out += run.text;
    return out;
}

// ---------------------------------------------------------------- groups

bool Reachable(const GameObject* obj) {
    // A null or inactive object cannot be reached. After that, one enabled CanvasGroup with
    // blocksRaycasts off, on the object or any ancestor, is enough to hide it from the pointer.
    if (!obj || !obj->activeInHierarchy()) return false;
    for (const GameObject* o = obj; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

float GroupAlpha(const GameObject* obj) {
    // Alphas multiply up the chain: a group at 0.5 inside another at 0.5 gives 0.25. Disabled
    // groups are skipped.
    float a = 1;
    for (const GameObject* o = obj; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

bool GroupsInteractable(const GameObject* obj) {
    // One enabled group that is not interactable blocks everything beneath it; an interactable
    // group nearer the object does not lift that.
    for (const GameObject* o = obj; o; o = o->parent())
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace ui

// ---------------------------------------------------------------- controls

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && ui::GroupsInteractable(gameObject());
}

void Button::OnPointerClick(PointerEventData& e) {
    // Deliver calls the handler even when the control is not interactable, so this check is what
    // keeps a disabled button from firing.
    if (e.button != 0 || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- toggles

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    auto* eng = Engine::CurrentOrNull();
    if (!eng) return out;
    // The group keeps no member list. Membership is the toggle's own `group` link, so each call
    // searches all objects of the engine, and toggles that are inactive or disabled are left out.
    for (auto* o : eng->AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (auto* t : o->GetComponents<Toggle>())
            if (t->group.get() == this && t->isActiveAndEnabled()) out.push_back(t);
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (auto* t : Toggles())
        if (t->isOn_) {
            // Written directly instead of through Set, so allowSwitchOff does not hold the last
            // toggle on here.
            t->isOn_ = false;
            if (sendCallback) t->onValueChanged.Invoke(false);
        }
}

// Switches off the other members after `on` has been set. Set calls this before its own event, so
// listeners hear the old toggle go off before the new one comes on.
void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    for (auto* t : Toggles())
        if (t != on && t->isOn_) {
            t->isOn_ = false;
            if (sendCallback) t->onValueChanged.Invoke(false);
        }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group.get();
    // Group rules apply only while both the group and this toggle are active; otherwise the toggle
    // changes freely.
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (!on && grouped && !g->allowSwitchOff) {
        bool otherOn = false;
        for (auto* t : g->Toggles()) otherOn = otherOn || (t != this && t->isOn_);
        // The refusal is silent: isOn_ stays true and no event is sent.
        if (!otherOn) return;  // the last one on stays on
    }
    // Stored before the group is told, so that listeners of the other toggles already see this one
    // on.
    isOn_ = on;
    if (on && grouped) g->NotifyToggleOn(this, notify);
    // Passes the stored state rather than `on`, since a listener run by NotifyToggleOn may have
    // changed it meanwhile.
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// ---- input fields

namespace {
bool IsAsciiDigit(const std::string& ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

// Gives a negative value for ill-formed UTF-8, which the Alphanumeric check turns down.
UChar32 CodePoint(const std::string& ch) {
    int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(ch.data()), i, static_cast<int32_t>(ch.size()), c);
    return c;
}
}  // namespace

// Judges one character against the text accepted before it. `sofar` is what allows a minus only in
// first place and a decimal point only once.
bool InputField::Accepts(const std::string& sofar, const std::string& ch) const {
    if (ch.empty() || ch == std::string(1, '\0')) return false;
    if (lineType == LineType::SingleLine && (ch == "\n" || ch == "\r")) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            return IsAsciiDigit(ch) || (ch == "-" && sofar.empty());
        case ContentType::DecimalNumber:
            // This checks characters, not the finished number: "-" or "." alone gets through, so
            // whoever reads the text must still parse it.
            return IsAsciiDigit(ch) || (ch == "-" && sofar.empty()) ||
                   (ch == "." && sofar.find('.') == std::string::npos);
        case ContentType::Pin:
            return IsAsciiDigit(ch);
        case ContentType::Alphanumeric: {
            UChar32 c = CodePoint(ch);
            // Letters and digits of any script pass, not just ASCII ones.
            return c >= 0 && u_isalnum(c);
        }
        default:
            return true;
    }
}

std::string InputField::Filter(std::string_view typed) const {
    std::string out;
    int count = 0;
    for (const auto& ch : text::Chars(typed)) {
        // Accepted characters alone count towards the limit, and a limit of 0 or less means none.
        // An IntegerNumber field limited to 3 turns "1a2-34" into "123".
        if (characterLimit > 0 && count >= characterLimit) break;
        if (!Accepts(out, ch)) continue;
        out += ch;
        ++count;
    }
    return out;
}

// Applies the length limit but not the content type, so text set from code may hold characters
// that typing would refuse.
std::string InputField::Clip(std::string_view s) const {
    if (characterLimit > 0 && text::Length(s) > characterLimit) return text::Substring(s, 0, characterLimit);
    return std::string(s);
}

void InputField::SetText(const std::string& s) {
    std::string clipped = Clip(s);
    if (clipped == text_) return;
    text_ = std::move(clipped);
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& s) { text_ = Clip(s); }

void InputField::ActivateInputField() { focused_ = true; }

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at once and onEndEdit
    // comes once per focus.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    ActivateInputField();
}

// ---- drop-downs

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    // The caption is a copy of the selected option, so it must be renewed after the list changes:
    // the first option added to an empty list with value_ 0 appears at once. No onValueChanged is
    // sent.
    RefreshShownValue();
}

void Dropdown::AddOptionData(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the selection without an event; listeners are not told that the old choice is gone.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (value_ >= 0 && value_ < static_cast<int>(options.size())) {
        caption = options[value_].text;
        captionSprite = options[value_].sprite;
    } else {
        caption.clear();
        captionSprite.clear();
    }
}

void Dropdown::Set(int v, bool notify) {
    // With no options the upper bound below would be -1, less than the lower one, which std::clamp
    // does not allow.
    if (options.empty()) return;
    // Out-of-range values go to the nearest option: with three options, 7 selects index 2.
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    expanded_ = !expanded_;
}

// ---- sliders

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 down to 0, a value of 2.5
    // gives 0.75.
    if (maxValue == minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::Set(float v, bool notify) {
    // The bounds are sorted because std::clamp needs the lower one first, and minValue may be the
    // larger.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and, being unequal even to itself, would raise an event on
    // every call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(value_);
}

// ---- scroll views

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    // NaN becomes 0, since it would otherwise survive the clamp and make `next` differ from any
    // stored position.
    auto fix = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    Vector2 next{fix(p.x), fix(p.y)};
    if (next == pos_) return;
    pos_ = next;
    onValueChanged.Invoke(pos_);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled()) return;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    // Without a begin that was accepted, movement is ignored, so a drag started with another
    // button does not scroll.
    if (!dragging_ || !isActiveAndEnabled()) return;
    GameObject* c = content.get();
    if (!c) return;
    Vector2 view = transform().size;
    Vector2 size = c->transform.size;
    Vector2 p = pos_;
    // Dragging the content left shows more of its right side; dragging it up shows more of its bottom.
    if (horizontal && size.x > view.x) p.x -= e.delta.x / (size.x - view.x);
    // Movement is measured against the hidden length, and the size test keeps that divisor
    // positive. With content 300 high in a view of 100, a delta of 50 lowers p.y by 50 / 200 =
    // 0.25. SetNormalizedPosition then stops it at the ends.
    if (vertical && size.y > view.y) p.y -= e.delta.y / (size.y - view.y);
    SetNormalizedPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

// ---- grids

std::pair<int, int> GridLayoutGroup::GridSize(int childCount, Vector2 area) const {
    if (childCount <= 0) return {0, 0};
    int cols = 1, rows = 1;
    // A constraint count below 1 is read as 1, which also keeps it usable as a divisor.
    int k = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cols = k;
            break;
        case Constraint::FixedRowCount:
            // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            cols = (childCount + k - 1) / k;
            break;
        case Constraint::Flexible: {
            // A row of n cells has n - 1 gaps, so one spacing is added to the width before
            // dividing by the step: width 320, cell 100 and spacing 10 give 330 / 110 = 3 columns.
            // The small extra term keeps float rounding from losing an exact fit.
            float step = cellSize.x + spacing.x;
            float width = area.x - padding.left - padding.right;
            if (step <= 0)
                cols = childCount;
            else
                cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)));
            break;
        }
    }
    cols = std::clamp(cols, 1, childCount);
    // Rows follow from the final column count, so FixedRowCount may end with fewer than asked: 4
    // children with a count of 3 give 2 columns and 2 rows.
    rows = (childCount + cols - 1) / cols;
    return {cols, rows};
}

// Returns cell centres relative to the centre of the area, with y pointing up, filled row by row
// from the top left. The whole block is aligned as one, so a short last row starts at the left
// like the others.
std::vector<Vector2> GridLayoutGroup::CellPositions(int childCount, Vector2 area) const {
    std::vector<Vector2> out;
    auto [cols, rows] = GridSize(childCount, area);
    if (cols == 0) return out;
    float needW = cols * cellSize.x + (cols - 1) * spacing.x;
    float needH = rows * cellSize.y + (rows - 1) * spacing.y;
    float alignX = 0, alignY = 0;  // 0 = left/top, 0.5 = centre, 1 = right/bottom
    switch (childAlignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: alignX = 0.5f; break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: alignX = 1; break;
        default: break;
    }
    // The same anchor is read twice, first for the horizontal share and here for the vertical one;
    // anchors not listed stay at the top.
    switch (childAlignment) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: alignY = 0.5f; break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: alignY = 1; break;
        default: break;
    }
    // The alignment takes its share of the free width. When the grid is wider than the area this
    // is negative, so a centred grid spills over equally on both sides.
    float startX = padding.left + (area.x - padding.left - padding.right - needW) * alignX;
    float startY = padding.top + (area.y - padding.top - padding.bottom - needH) * alignY;
    out.reserve(childCount);
    for (int i = 0; i < childCount; ++i) {
        int cx = i % cols, cy = i / cols;
        float left = startX + cx * (cellSize.x + spacing.x);
        float top = startY + cy * (cellSize.y + spacing.y);
        // Changes from a top-left corner with y down to a centre with y up. In an area of 320 by
        // 200, the first 100 by 100 cell at left 0 and top 0 lands at (-110, 50).
        out.push_back({-area.x / 2 + left + cellSize.x / 2, area.y / 2 - top - cellSize.y / 2});
    }
    return out;
}

// ---------------------------------------------------------------- entry points

namespace ui {
namespace {

// Delivers an event to the handlers of kind H on the object or its nearest parent that has one.
template <class H>
bool Deliver(GameObject* obj, PointerEventData& e, void (H::*fn)(PointerEventData&), const char* what) {
    // Checking the starting object is enough for the climb below, because Reachable has already
    // looked at its ancestors.
    if (!Reachable(obj)) return false;
    for (GameObject* o = obj; o; o = o->parent()) {
        const std::vector<std::shared_ptr<Component>> comps(o->components().begin(), o->components().end());  // kept alive for the calls
        bool found = false, took = false;
        for (auto& c : comps) {
            // Asked just before each call, since an earlier handler in this loop may have disabled
            // the component.
            if (!c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<H*>(c.get());
            if (!h) continue;
            // Finding a handler ends the climb even if it refuses the event, so a click on a
            // disabled button does not fall through to its parent.
            found = true;
            auto* sel = dynamic_cast<Selectable*>(c.get());
            // Read before the call, because the handler may change its own interactable state.
            bool takes = !sel || sel->IsInteractable();
            Guarded(what, [&] { (h->*fn)(e); });
            took = took || takes;
        }
        // True only if at least one handler was interactable or was no Selectable at all.
        if (found) return took;
    }
    return false;
}

PointerEventData At(GameObject* obj) {
    Vector3 p = obj->transform.position();
    PointerEventData e;
    e.position = {p.x, p.y};
    e.pressPosition = e.position;
    return e;
}

GameObject* Named(const std::string& name, const char* what) {
    GameObject* o = Find(name);
    if (!o) LogWarning(std::string(what) + ": no active object \"" + name + "\"");
    return o;
}

bool TypeInto(GameObject* obj, const std::string& typed, bool endEdit) {
    if (!Reachable(obj)) return false;
    auto* f = obj->GetComponent<InputField>();
    if (!f) {
        LogWarning("Type: \"" + obj->name + "\" has no input field");
        return false;
    }
    if (!f->IsInteractable() || f->readOnly) return false;
    // Focus comes first, because DeactivateInputField sends onEndEdit only for a focused field.
    f->ActivateInputField();
    // Replaces the whole text instead of adding to it. Filter applies the typing rules here, since
    // SetText enforces only the length.
    Guarded("InputField.onValueChanged", [&] { f->SetText(f->Filter(typed)); });
    // Guarded apart from the text change, so the edit still ends when an onValueChanged listener
    // throws.
    if (endEdit) Guarded("InputField.onEndEdit", [&] { f->DeactivateInputField(); });
    return true;
}

}  // namespace

// Like its siblings below, takes the event by value, so handlers alter a copy and the caller's
// data stays as it was.
bool PointerDown(GameObject* obj, PointerEventData e) {
    return Deliver(obj, e, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
}
bool PointerUp(GameObject* obj, PointerEventData e) {
    return Deliver(obj, e, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
}
bool PointerClick(GameObject* obj, PointerEventData e) {
    return Deliver(obj, e, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
}
bool BeginDrag(GameObject* obj, PointerEventData e) {
    return Deliver(obj, e, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
}
bool Drag(GameObject* obj, PointerEventData e) { return Deliver(obj, e, &IDragHandler::OnDrag, "OnDrag"); }
bool EndDrag(GameObject* obj, PointerEventData e) {
    return Deliver(obj, e, &IEndDragHandler::OnEndDrag, "OnEndDrag");
}
bool PointerEnter(GameObject* obj, PointerEventData e) {
    return Deliver(obj, e, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
}
bool PointerExit(GameObject* obj, PointerEventData e) {
    return Deliver(obj, e, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
}

bool Click(GameObject* obj) {
    if (!Reachable(obj)) return false;
    PointerEventData e = At(obj);
    PointerDown(obj, e);
    PointerUp(obj, e);
    // The result is that of the click alone. Reachability is checked again on the way, so an
    // object that its own press handler has hidden gets no click.
    return PointerClick(obj, e);
}

bool DragBy(GameObject* obj, Vector2 delta) {
    if (!Reachable(obj)) return false;
    PointerEventData e = At(obj);
    // The drag begins at the object's position with no movement yet; the whole delta then arrives
    // in a single Drag.
    bool took = BeginDrag(obj, e);
    e.delta = delta;
    e.position = {e.position.x + delta.x, e.position.y + delta.y};
    // The call stands before `took` so that short-circuiting cannot skip it; the same holds for
    // EndDrag below.
    took = Drag(obj, e) || took;
    e.delta = {};
    return EndDrag(obj, e) || took;
}

bool Type(GameObject* obj, const std::string& text) { return TypeInto(obj, text, true); }
bool TypeKeepFocus(GameObject* obj, const std::string& text) { return TypeInto(obj, text, false); }

bool EndEdit(GameObject* obj) {
    if (!obj) return false;
    auto* f = obj->GetComponent<InputField>();
    // Reachability is not asked for, so an edit can still be finished after the object was hidden.
    // A field without focus has nothing to end.
    if (!f || !f->isFocused()) return false;
    Guarded("InputField.onEndEdit", [&] { f->DeactivateInputField(); });
    return true;
}

bool SelectOption(GameObject* obj, int index) {
    if (!Reachable(obj)) return false;
    auto* d = obj->GetComponent<Dropdown>();
    if (!d) {
        LogWarning("SelectOption: \"" + obj->name + "\" has no drop-down");
        return false;
    }
    if (!d->IsInteractable()) return false;
    // Refuses a bad index with a warning, where Dropdown::Set would move it to the nearest option.
    if (index < 0 || index >= static_cast<int>(d->options.size())) {
        LogWarning("SelectOption: \"" + obj->name + "\" has no option " + std::to_string(index));
        return false;
    }
    // Comes before the value change, so onValueChanged listeners run after it.
    d->Hide();
    Guarded("Dropdown.onValueChanged", [&] { d->SetValue(index); });
    return true;
}

bool SetToggle(GameObject* obj, bool on) {
    if (!Reachable(obj)) return false;
    auto* t = obj->GetComponent<Toggle>();
    if (!t) {
        LogWarning("SetToggle: \"" + obj->name + "\" has no toggle");
        return false;
    }
    if (!t->IsInteractable()) return false;
    Guarded("Toggle.onValueChanged", [&] { t->SetIsOn(on); });
    // True means that the request reached an interactable toggle, not that its state changed.
    return true;
}

// The overloads by name look the object up first; a missing one is logged by Named and gives
// false.
bool Click(const std::string& name) {
    GameObject* o = Named(name, "Click");
    return o && Click(o);
}
bool Type(const std::string& name, const std::string& text) {
    GameObject* o = Named(name, "Type");
    return o && Type(o, text);
}
bool TypeKeepFocus(const std::string& name, const std::string& text) {
    GameObject* o = Named(name, "Type");
    return o && TypeKeepFocus(o, text);
}
bool EndEdit(const std::string& name) {
    GameObject* o = Named(name, "EndEdit");
    return o && EndEdit(o);
}
bool SelectOption(const std::string& name, int index) {
    GameObject* o = Named(name, "SelectOption");
    return o && SelectOption(o, index);
}
bool SetToggle(const std::string& name, bool on) {
    GameObject* o = Named(name, "SetToggle");
    return o && SetToggle(o, on);
}

}  // namespace ui
}  // namespace engine
