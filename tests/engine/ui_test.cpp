/*
 * Drives the UI components the way a player would, through the ui:: calls for typing, clicking and
 * dragging, and checks both their state and the events they send. Most tests build a small object
 * tree in the fixture's engine; a call then starts at one object and climbs its parents until a
 * handler takes it. The ui:: calls answer true when something took the action and false when it
 * was refused or nobody was there. Event listeners, markup, colours and grid layout are tested on
 * their own, without an engine.
 */
#include "engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

using namespace engine;

namespace {

// Gives each test a fresh engine. Objects are used through raw pointers that the tests do not
// delete.
class UiTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is there first and goes last, and also catches what the
    // engine logs while starting and shutting down.
    LogCapture log;
    Engine eng;

    // Without a parent the object stands at the top of the tree. An inactive one can be reached by
    // its pointer but not by its name.
    GameObject* Obj(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        return eng.CreateObject(name, parent, active);
    }
    // A button whose presses are counted in `clicks`.
    Button* CountingButton(GameObject* obj, int& clicks) {
        // The listener keeps a reference to `clicks`, so the counter has to live as long as the
        // button can be pressed.
        auto* b = obj->AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

// ---------------------------------------------------------------- input fields

TEST_F(UiTest, TypingFollowsContentTypeLineTypeAndCharacterLimit) {
    using CT = InputField::ContentType;
    using LT = InputField::LineType;
    // A limit of 0 means no limit.
    struct Case {
        CT type;
        LT line;
        int limit;
        std::string typed;
        std::string expected;
    };
    // Characters are filtered one by one, and what is dropped does not end the input. In "-12-3a4"
    // the leading minus stays while the second minus and the letter go, giving "-1234"; in
    // "-1.5.2x" the first dot stays and the second goes. A single-line field drops line breaks, a
    // Pin drops even a leading minus, and a Password is stored as typed.
    const std::vector<Case> cases = {
        {CT::Standard, LT::SingleLine, 3, "привет", "при"},
        {CT::Standard, LT::SingleLine, 0, "Ёлка ёж", "Ёлка ёж"},
        {CT::Standard, LT::SingleLine, 4, "ab\ncd\re", "abcd"},
        {CT::Standard, LT::MultiLine, 0, "ab\ncd", "ab\ncd"},
        {CT::Password, LT::SingleLine, 5, "пароль123", "парол"},
        {CT::IntegerNumber, LT::SingleLine, 0, "-12-3a4", "-1234"},
        {CT::IntegerNumber, LT::SingleLine, 0, "1-2", "12"},
        {CT::IntegerNumber, LT::SingleLine, 3, "a1b2c3d4", "123"},  // the limit counts kept characters
        {CT::IntegerNumber, LT::SingleLine, 0, "٣4", "4"},            // other scripts' digits are not numbers here
        {CT::DecimalNumber, LT::SingleLine, 0, "-1.5.2x", "-1.52"},
        {CT::DecimalNumber, LT::SingleLine, 0, "3,5", "35"},
        {CT::Pin, LT::SingleLine, 0, "-12 34", "1234"},
        {CT::Alphanumeric, LT::SingleLine, 0, "Ёж-1 !z", "Ёж1z"},
        {CT::Alphanumeric, LT::SingleLine, 2, "да нет", "да"},
        {CT::EmailAddress, LT::SingleLine, 0, "a.b@c.d", "a.b@c.d"},
        {CT::Name, LT::SingleLine, 0, "Анна-Мария", "Анна-Мария"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* obj = Obj("Field");
        auto* f = obj->AddComponent<InputField>();
        f->contentType = c.type;
        f->lineType = c.line;
        f->characterLimit = c.limit;
        // True means that the field accepted the input, even where some or most of the characters
        // were filtered out.
        EXPECT_TRUE(ui::Type(obj, c.typed));
        EXPECT_EQ(f->text(), c.expected);
        // Each case has its own field. A frame is run after Destroy before the next case creates
        // another object named "Field".
        eng.Destroy(obj);
        eng.RunFrame(0.02);
    }
}

TEST_F(UiTest, TypeFiresValueChangedThenEndEditAndEndsFocus) {
    auto* obj = Obj("Name");
    auto* f = obj->AddComponent<InputField>();
    f->characterLimit = 3;
    std::vector<std::string> events;
    f->onValueChanged.AddListener([&](const std::string& s) { events.push_back("changed " + s); });
    // Records whether the field is still focused when the event arrives. The expected "end при"
    // has no such mark, so focus must be dropped before onEndEdit is sent.
    f->onEndEdit.AddListener([&](const std::string& s) {
        events.push_back("end " + s + (f->isFocused() ? " focused" : ""));
    });

    // Type takes an object's name or a pointer to it. The six letters are cut to three and
    // reported as one change, not one per letter.
    EXPECT_TRUE(ui::Type("Name", "привет"));
    EXPECT_EQ(events, (std::vector<std::string>{"changed при", "end при"}));
    EXPECT_FALSE(f->isFocused());

    // The same text again: no change to report, but the edit still ends.
    events.clear();
    // "приём" is cut to "при", which the field already holds. The comparison is made after
    // clipping, so no change is reported.
    EXPECT_TRUE(ui::Type(obj, "приём"));
    EXPECT_EQ(events, (std::vector<std::string>{"end при"}));

    // Keeping the focus: no end of edit until the player leaves the field.
    events.clear();
    // Typing replaces the old text; it does not add to it.
    EXPECT_TRUE(ui::TypeKeepFocus(obj, "да"));
    EXPECT_TRUE(f->isFocused());
    EXPECT_EQ(events, (std::vector<std::string>{"changed да"}));
    EXPECT_TRUE(ui::EndEdit(obj));
    EXPECT_EQ(events.back(), "end да");
    EXPECT_FALSE(ui::EndEdit(obj));  // not focused any more
}

TEST_F(UiTest, SetTextClipsInCharactersAndNotifiesOnlyOnChange) {
    auto* f = Obj("Field")->AddComponent<InputField>();
    f->characterLimit = 4;
    int changes = 0;
    f->onValueChanged.AddListener([&](const std::string&) { ++changes; });
    // Six characters cut to four. Counted in bytes, a limit of 4 would leave two letters.
    f->SetText("щёголь");
    EXPECT_EQ(f->text(), "щёго");
    EXPECT_EQ(changes, 1);
    f->SetText("щёго");
    EXPECT_EQ(changes, 1);
    // Changes the text without a call to the listener, so the count stays at 1.
    f->SetTextWithoutNotify("ab");
    EXPECT_EQ(f->text(), "ab");
    EXPECT_EQ(changes, 1);
    // Game code may set what the player could not type: only the limit applies.
    f->contentType = InputField::ContentType::IntegerNumber;
    f->SetText("x1");
    EXPECT_EQ(f->text(), "x1");
}

// Three ways to lock a field: its own readOnly, its own interactable, and a CanvasGroup on a
// parent. "Plain" has no field at all, and the last name belongs to no object.
TEST_F(UiTest, TypeIsRefusedByReadOnlyLockedOrMissingFields) {
    auto* ro = Obj("ReadOnly")->AddComponent<InputField>();
    ro->readOnly = true;
    auto* off = Obj("Off")->AddComponent<InputField>();
    off->interactable = false;
    auto* panel = Obj("Locked");
    panel->AddComponent<CanvasGroup>()->interactable = false;
    auto* locked = Obj("InLocked", panel)->AddComponent<InputField>();
    Obj("Plain");

    for (auto* f : {ro, off, locked}) {
        SCOPED_TRACE(f->name());
        // Game code can still set the text of a locked field; the locks apply to the player's
        // typing.
        f->SetTextWithoutNotify("old");
        EXPECT_FALSE(ui::Type(f->gameObject(), "new"));
        EXPECT_EQ(f->text(), "old");
        EXPECT_FALSE(f->isFocused());
    }
    EXPECT_FALSE(ui::Type("Plain", "x"));
    EXPECT_FALSE(ui::Type("NoSuchObject", "x"));
    // An unknown name is logged with the name in it, so a misspelt one can be traced.
    EXPECT_TRUE(log.Contains("NoSuchObject"));
}

// ---------------------------------------------------------------- pointer events

TEST_F(UiTest, ClickBubblesToTheNearestParentWithAHandler) {
    // The tree is Panel, Button, Label, Icon, from the outside in, with click handlers on the
    // first two. A click on the icon passes the label, which shows text but takes no clicks, and
    // ends at the button.
    int outer = 0, inner = 0;
    auto* panel = Obj("Panel");
    CountingButton(panel, outer);
    auto* button = Obj("Button", panel);
    CountingButton(button, inner);
    auto* label = Obj("Label", button);
    label->AddComponent<Text>()->text = "Go";
    auto* icon = Obj("Icon", label);
    icon->AddComponent<Image>();

    EXPECT_TRUE(ui::Click(icon));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0);  // the nearest handler takes it; it goes no further

    EXPECT_TRUE(ui::Click("Panel"));
    EXPECT_EQ(outer, 1);

    // A disabled handler is not there: the press goes on up.
    button->GetComponent<Button>()->SetEnabled(false);
    EXPECT_TRUE(ui::Click(icon));
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 2);
}

TEST_F(UiTest, LockedButtonsTakeNoPress) {
    int clicks = 0;
    auto* plain = Obj("Plain");
    CountingButton(plain, clicks)->interactable = false;

    // A lock on a panel holds for the objects below it, although the button's own interactable is
    // still true.
    auto* lockedPanel = Obj("LockedPanel");
    lockedPanel->AddComponent<CanvasGroup>()->interactable = false;
    CountingButton(Obj("InLocked", lockedPanel), clicks);

    // With blocksRaycasts off the pointer passes through the whole panel, so the button inside is
    // never hit, although nothing marks it as locked.
    auto* glassPanel = Obj("GlassPanel");
    glassPanel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    CountingButton(Obj("InGlass", glassPanel), clicks);

    // A non-interactable button still stands in the way of its parents.
    int parentClicks = 0;
    auto* holder = Obj("Holder");
    CountingButton(holder, parentClicks);
    CountingButton(Obj("Greyed", holder), clicks)->interactable = false;

    for (const char* name : {"Plain", "InLocked", "InGlass", "Greyed"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ui::Click(name));
    }
    EXPECT_EQ(clicks, 0);
    // "Greyed" swallowed the press instead of passing it on. That differs from a disabled
    // component, which is skipped so that the parent gets the click.
    EXPECT_EQ(parentClicks, 0);

    // The flag is read at the time of the press, so unlocking takes effect at once.
    plain->GetComponent<Button>()->interactable = true;
    EXPECT_TRUE(ui::Click(plain));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, InactiveObjectsGetNoEvents) {
    int clicks = 0;
    // Just the panel is inactive. The objects below it keep their own active flag, yet count as
    // inactive as long as a parent is.
    auto* panel = Obj("Panel", nullptr, false);
    auto* button = Obj("Button", panel);
    CountingButton(button, clicks);
    auto* f = Obj("Field", panel)->AddComponent<InputField>();
    auto* t = Obj("Toggle", panel)->AddComponent<Toggle>();

    EXPECT_FALSE(ui::Click(button));
    // The single event is refused as well as the whole press that Click makes up.
    EXPECT_FALSE(ui::PointerClick(button));
    EXPECT_FALSE(ui::Click("Button"));  // not found either: Find sees active objects only
    EXPECT_FALSE(ui::Type(f->gameObject(), "x"));
    EXPECT_FALSE(ui::SetToggle(t->gameObject(), true));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(f->text(), "");
    EXPECT_FALSE(t->isOn());

    // Turning the panel on is enough to bring back the button below it.
    panel->SetActive(true);
    EXPECT_TRUE(ui::Click("Button"));
    EXPECT_EQ(clicks, 1);

    // A handler that hides its own object on pointer down gets no click.
    struct HideOnDown : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { gameObject()->SetActive(false); }
    };
    button->AddComponent<HideOnDown>();
    // Click sends down first, then up and click. By then the object is inactive, so the button's
    // count stays at 1 and the press reports false.
    EXPECT_FALSE(ui::Click(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, EachKindOfEventFindsItsOwnHandler) {
    struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IDragHandler,
                      IEndDragHandler {
        std::vector<std::string> seen;
        void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
        void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
        void OnBeginDrag(PointerEventData&) override { seen.push_back("begin"); }
        // The delta goes into the recorded text, so the list below also proves that the distance
        // arrived unchanged.
        void OnDrag(PointerEventData& e) override { seen.push_back("drag " + std::to_string(int(e.delta.y))); }
        void OnEndDrag(PointerEventData&) override { seen.push_back("end"); }
    };
    int clicks = 0;
    auto* root = Obj("Root");
    auto* rec = root->AddComponent<Recorder>();
    auto* button = Obj("Button", root);
    CountingButton(button, clicks);

    // The button takes the click; down and up have no handler on it, so they reach the root.
    EXPECT_TRUE(ui::Click(button));
    // The drag has no handler on the button either and reaches the root. It adds begin, drag and
    // end but no second down or up.
    EXPECT_TRUE(ui::DragBy(button, {0, 7}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"down", "up", "begin", "drag 7", "end"}));
    // False because neither the button nor the root handles the enter event.
    EXPECT_FALSE(ui::PointerEnter(button));  // nobody listens
}

TEST_F(UiTest, ThrowingHandlerIsLoggedAndTheGameGoesOn) {
    auto* obj = Obj("Bad");
    auto* b = obj->AddComponent<Button>();
    int later = 0;
    b->onClick.AddListener([] { throw std::runtime_error("broken reply"); });
    // Still true: the press was delivered, and the exception was caught on the way back and
    // written to the log as an error.
    EXPECT_TRUE(ui::Click(obj));
    EXPECT_TRUE(log.ContainsError("broken reply"));

    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { ++later; });
    // The same button works again, so the earlier exception left nothing stuck in the event or the
    // pointer state.
    EXPECT_TRUE(ui::Click(obj));
    EXPECT_EQ(later, 1);
}

TEST(UiEvent, ListenersChangedDuringInvokeTakeEffectNextTime) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the listener because the lambda needs its own id, which is known only once
    // AddListener has returned. The reference sees the value assigned then.
    int self = 0;
    self = ev.AddListener([&](int v) {
        calls.push_back("a" + std::to_string(v));
        ev.RemoveListener(self);
        ev.AddListener([&](int w) { calls.push_back("b" + std::to_string(w)); });
    });
    ev.AddListener([&](int v) { calls.push_back("c" + std::to_string(v)); });
    ev.Invoke(1);
    // The first listener removed itself and added "b" during this call. "c" must still get its
    // turn, and "b" must wait for the next Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
    calls.clear();
    ev.Invoke(2);
    // Listeners run in the order they were added, and "b" came after "c".
    EXPECT_EQ(calls, (std::vector<std::string>{"c2", "b2"}));
    EXPECT_EQ(ev.listenerCount(), 2);
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(ev.listenerCount(), 0);
}

// ---------------------------------------------------------------- toggles and drop-downs

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    auto* g = Obj("Group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> ts;
    std::vector<std::string> events;
    for (const char* name : {"Ru", "En", "Uk"}) {
        auto* t = Obj(name, g->gameObject())->AddComponent<Toggle>();
        // Membership is this pointer. The test sets it by hand and does not rely on the toggle
        // being a child of the group's object.
        t->group = g;
        // `name` is copied because the loop variable is gone when the listener runs; `events`
        // outlives the toggles' use and is taken by reference.
        t->onValueChanged.AddListener([&events, name](bool on) { events.push_back(std::string(name) + (on ? "+" : "-")); });
        ts.push_back(t);
    }
    // Sets the starting state without an event, so the list is still empty before the first click.
    ts[0]->SetIsOnWithoutNotify(true);

    EXPECT_TRUE(ui::Click("En"));
    // The toggle that was on goes off before the new one reports that it is on. A listener that
    // reacts to "+" can count on this order.
    EXPECT_EQ(events, (std::vector<std::string>{"Ru-", "En+"}));
    EXPECT_FALSE(ts[0]->isOn());
    EXPECT_TRUE(ts[1]->isOn());

    // The one that is on cannot be switched off by itself.
    events.clear();
    // The click counts as taken although it changed nothing.
    EXPECT_TRUE(ui::Click("En"));
    EXPECT_TRUE(ts[1]->isOn());
    EXPECT_TRUE(events.empty());

    g->allowSwitchOff = true;
    // With allowSwitchOff the group may be left with no toggle on.
    EXPECT_TRUE(ui::SetToggle(ts[1]->gameObject(), false));
    EXPECT_FALSE(g->AnyTogglesOn());
    EXPECT_EQ(events, (std::vector<std::string>{"En-"}));

    // An inactive member is out of the group: it keeps its state.
    ts[2]->SetIsOnWithoutNotify(true);
    ts[2]->gameObject()->SetActive(false);
    // Switching one on turns off the other active members. "Uk" is inactive and on, so two toggles
    // of the group are now on at once, but ActiveToggles lists just "Ru".
    ts[0]->SetIsOn(true);
    EXPECT_TRUE(ts[2]->isOn());
    EXPECT_EQ(g->ActiveToggles(), (std::vector<Toggle*>{ts[0]}));
}

TEST_F(UiTest, DropdownCaptionCanStandApartFromValue) {
    auto* obj = Obj("Lang");
    auto* d = obj->AddComponent<Dropdown>();
    std::vector<int> changes;
    d->onValueChanged.AddListener([&](int v) { changes.push_back(v); });

    // Adding the first options shows option 0 in the caption but is not a change of value, so no
    // event is sent.
    d->AddOptions({"Русский", "English", "Українська"});
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(d->caption, "Русский");

    d->caption = "Выберите язык";
    d->SetValueWithoutNotify(0);  // no change: the caption stays as set
    EXPECT_EQ(d->caption, "Выберите язык");
    EXPECT_TRUE(changes.empty());

    // A real change of value replaces the hand-set caption with the text of the option chosen.
    EXPECT_TRUE(ui::SelectOption(obj, 2));
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(d->caption, "Українська");
    EXPECT_EQ(changes, (std::vector<int>{2}));

    // 99 is clamped to 2, the current value, and stays silent. -5 is clamped to 0, which is a
    // change, so the list grows by just one entry.
    d->SetValue(99);  // clamped to the last: no change
    d->SetValue(-5);
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));

    d->caption = "?";
    // Rebuilds the caption from the current option, which is how a hand-set caption is undone.
    d->RefreshShownValue();
    EXPECT_EQ(d->caption, "Русский");

    // A player's choice outside the list is refused, not clamped as in SetValue.
    EXPECT_FALSE(ui::SelectOption(obj, 3));
    EXPECT_FALSE(ui::SelectOption(obj, -1));
    EXPECT_EQ(d->value(), 0);

    d->ClearOptions();
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(d->caption, "");
    // With no options the value stays 0, so the list of changes keeps its two entries.
    d->SetValue(1);  // nothing to choose from
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(changes.size(), 2u);

    // An option may carry a sprite as well as a text, and the first one added to an empty list is
    // shown at once.
    d->AddOptionData({{"Флаг", "flag_ru"}});
    EXPECT_EQ(d->caption, "Флаг");
    EXPECT_EQ(d->captionSprite, "flag_ru");
    d->interactable = false;
    // Clicking opens the list, and a locked drop-down neither takes the click nor opens.
    EXPECT_FALSE(ui::Click(obj));
    EXPECT_FALSE(d->expanded());
    d->interactable = true;
    EXPECT_TRUE(ui::Click(obj));
    EXPECT_TRUE(d->expanded());
}

// ---------------------------------------------------------------- text, colour, layout

TEST(UiMarkup, StripMarkupRemovesStyleTagsOnly) {
    struct Case {
        std::string in, out;
    };
    // A tag is removed only if it is understood. An opening tag with a bad value stays while its
    // closing tag still goes, so "<color=#zz>x</color>" becomes "<color=#zz>x". Unknown tags such
    // as <u> and an unfinished "<b" stay as text.
    const std::vector<Case> cases = {
        {"<color=#ff0000>x</color>", "x"},
        {"<color=#FF000080>Привет</color>, мир", "Привет, мир"},
        {"<color=red>Ёж</color>", "Ёж"},
        {"<color=\"#00ff00\">a</color>", "a"},
        {"<b>a</b><i>b</i><size=20>c</size>", "abc"},
        {"<b><i>вложено</i></b>", "вложено"},
        {"a < b > c", "a < b > c"},
        {"<color=#zz>x</color>", "<color=#zz>x"},
        {"<size=big>x", "<size=big>x"},
        {"<u>x</u>", "<u>x</u>"},
        {"<b", "<b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::StripMarkup(c.in), c.out) << c.in;
}

TEST(UiMarkup, ParseMarkupGivesStyledRuns) {
    // A new run starts wherever the style changes. Tags nest: "д" is bold and keeps the red around
    // it, and after </color> the next run is black again with its own size of 30.
    auto runs = ui::ParseMarkup("ab<color=#ff0000>к<b>д</b></color><size=30>e</size>", Color::Black, 14);
    // Has to stop the test if it fails, because the lines below index four runs.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TextRun{"ab", Color::Black, false, false, 14}));
    EXPECT_EQ(runs[1], (TextRun{"к", Color::Red, false, false, 14}));
    EXPECT_EQ(runs[2], (TextRun{"д", Color::Red, true, false, 14}));
    EXPECT_EQ(runs[3], (TextRun{"e", Color::Black, false, false, 30}));
}

TEST(UiColor, FromHex) {
    EXPECT_EQ(Color::FromHex("#FF0000"), Color::Red);
    // The "#" may be left out, and a fourth pair of digits gives the alpha. Without that pair the
    // colour is opaque.
    EXPECT_EQ(Color::FromHex("00ff00ff"), Color::Green);
    EXPECT_EQ(Color::FromHex("#00000000"), Color::Clear);
    Color half = Color::FromHex("#FFFFFF80");
    // Hex 80 is 128 of 255, so slightly more than half.
    EXPECT_NEAR(half.a, 128 / 255.0f, 1e-6);
    // Six or eight digits are needed. Seven, ten, the short three-digit form and non-hex letters
    // give the fallback passed as the second argument.
    for (const char* bad : {"", "#", "#FFF", "#GG0000", "#FF00000", "#FF0000FF00"})
        EXPECT_EQ(Color::FromHex(bad, Color::Black), Color::Black) << bad;
    EXPECT_EQ(Color::FromHex("#12AbEf").ToHex(), "#12ABEFFF");
}

TEST(UiGrid, CellPositionsFillRowsFromTheTopLeft) {
    GridLayoutGroup g;
    g.cellSize = {100, 50};
    g.spacing = {10, 10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 2;
    // Two columns are 100 + 10 + 100 = 210 wide and two rows 110 high, so the grid fills the area
    // exactly. Positions are cell centres measured from the area's centre with y upwards: x is
    // -105 + 50 = -55, then 55; y is 55 - 25 = 30, then -30.
    auto p = g.CellPositions(3, {210, 110});
    EXPECT_EQ(p, (std::vector<Vector2>{{-55, 30}, {55, 30}, {-55, -30}}));

    // Flexible: as many columns as fit; a centred grid sits in the middle of a larger area.
    g.constraint = GridLayoutGroup::Constraint::Flexible;
    g.childAlignment = TextAnchor::MiddleCenter;
    // Three columns need 320 and four need 430, so 339 has room for three, and five cells then
    // take two rows.
    EXPECT_EQ(g.GridSize(5, {339, 400}), (std::pair<int, int>{3, 2}));
    // Three columns would fit, but there are two cells, so the 210 they take up is centred, not
    // the width of three.
    p = g.CellPositions(2, {400, 400});
    EXPECT_EQ(p, (std::vector<Vector2>{{-55, 0}, {55, 0}}));

    g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    g.constraintCount = 2;
    // With a fixed number of rows the area does not matter: five cells in two rows need three
    // columns.
    EXPECT_EQ(g.GridSize(5, {0, 0}), (std::pair<int, int>{3, 2}));
    EXPECT_TRUE(g.CellPositions(0, {100, 100}).empty());
    g.cellSize = {0, 0};
    g.spacing = {0, 0};
    g.constraint = GridLayoutGroup::Constraint::Flexible;
    // With no cell size and no spacing, any number of columns fits and the width cannot be divided
    // by the step. The cells all go into one row.
    EXPECT_EQ(g.GridSize(4, {100, 100}), (std::pair<int, int>{4, 1}));
}

// The view is 200 high and the content 300, so there are 100 to scroll. The position runs from 1
// at the top to 0 at the bottom, and a drag of 50 moves it to 0.5.
TEST_F(UiTest, DraggingAnItemScrollsTheViewAroundIt) {
    auto* view = Obj("View");
    view->transform.size = {200, 200};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = Obj("Content", view);
    content->transform.size = {200, 300};
    scroll->content = content;
    int clicks = 0;
    // The button takes clicks but not drags, so a drag that starts on it climbs to the ScrollRect.
    // The click count at the end shows that such a drag does not press the button.
    auto* item = Obj("Item", content);
    CountingButton(item, clicks);

    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_TRUE(ui::DragBy(item, {30, 50}));  // content pushed up by half of what it overflows
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    // The 30 sideways had no effect, since horizontal scrolling is off.
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    EXPECT_TRUE(ui::DragBy(item, {0, 500}));
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);  // clamped at the bottom
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(clicks, 0);

    // The setter clamps to the range 0 to 1 just as dragging does.
    scroll->SetVerticalNormalizedPosition(2);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
}

}  // namespace
