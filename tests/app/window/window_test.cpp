// The game in a real window (run under Xvfb): the player's clicks, typing and keys
// go in as window events and reach the game; the checks read the game's state.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/Frontend.h"
#include "community/GetTop.h"
#include "community/PartnerGiftsManager.h"
#include "core/DataHelper.h"
#include "engine/anim/Animation.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "play/GameControl.h"
#include "play/LetterVariant.h"
#include "scenes/GameScenes.h"
#include "tests/community/friends_support.h"
#include "tests/app/window/WindowFixture.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {


fs::path TempDir(const std::string& what) {
    fs::path dir = fs::temp_directory_path() / ("vardelo-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class Window : public InWindow<vtest::GameTest> {
protected:
    // Frames of the engine's fixed step, each drawn (or only laid out).
    void Frames(int n, bool draw = true) {
        for (int i = 0; i < n; ++i) fe.Frame(eng().frameStep(), draw);
    }
    bool FramesUntil(const std::function<bool()>& pred, double seconds, bool draw = false) {
        for (double t = 0; t < seconds; t += eng().frameStep()) {
            if (pred()) return true;
            fe.Frame(eng().frameStep(), draw);
        }
        return pred();
    }
    // A press and release at the object's centre, as drawn; the frame after handles it.
    bool Click(const std::string& name) {
        GameObject* o = eng().Find(name);
        if (!o || !fe.PushClick(o)) return false;
        Frames(1);
        return true;
    }
    bool Click(GameObject* o) {
        if (!o || !fe.PushClick(o)) return false;
        Frames(1);
        return true;
    }
    const app::Placed* Drawn(const std::string& name) {
        GameObject* o = eng().Find(name);
        return o ? fe.layout().Find(o) : nullptr;
    }
};

// ---------------------------------------------------------------- every kind of control

struct Counters {
    int go = 0, locked = 0, escapes = 0, rowClicks = 0;
    std::vector<int> tiles;
    std::vector<std::string> endEdits;
};
Counters* counters = nullptr;

class EscapeWatcher : public Component {
public:
    void Update() override {
        if (Input::GetKeyDown(Key::Escape)) counters->escapes++;
    }
};

GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* o = NewObject(name, parent);
    o->transform.localPosition = {x, y, 0};
    o->transform.size = {w, h};
    return o;
}

GameObject* ButtonBox(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                      std::function<void()> fn) {
    GameObject* o = Box(name, parent, x, y, w, h);
    o->AddComponent<Image>()->sprite = "button";
    o->AddComponent<Button>()->onClick.AddListener(std::move(fn));
    auto* t = Box("Text", o, 0, 0, w, h)->AddComponent<Text>();
    t->text = name;
    t->fontSize = 22;
    return o;
}

void BuildControls() {
    GameObject* canvas = Box("Canvas", nullptr, 0, 0, 540, 960);
    canvas->AddComponent<EscapeWatcher>();
    auto* title = Box("Title", canvas, 0, 440, 520, 60)->AddComponent<Text>();
    title->text = "<b>Привет</b> — «<color=#cc2200>мир</color>»…";
    title->fontSize = 30;
    ButtonBox("Go", canvas, -130, 360, 220, 70, [] { counters->go++; });
    auto* locked = ButtonBox("Locked", canvas, 130, 360, 220, 70, [] { counters->locked++; });
    locked->GetComponent<Button>()->interactable = false;

    GameObject* name = Box("Name", canvas, -130, 270, 240, 60);
    name->AddComponent<Image>()->sprite = "input";
    auto* nf = name->AddComponent<InputField>();
    nf->characterLimit = 5;
    nf->placeholder = "Имя";
    nf->onEndEdit.AddListener([](const std::string& s) { counters->endEdits.push_back(s); });
    GameObject* pass = Box("Pass", canvas, 130, 270, 240, 60);
    pass->AddComponent<Image>()->sprite = "input";
    pass->AddComponent<InputField>()->contentType = InputField::ContentType::Password;

    GameObject* lang = Box("Lang", canvas, -130, 180, 240, 60);
    lang->AddComponent<Image>()->sprite = "input";
    auto* dd = lang->AddComponent<Dropdown>();
    dd->AddOptions({"Русский", "English", "Українська"});
    GameObject* sound = Box("Sound", canvas, 130, 180, 240, 60);
    sound->AddComponent<Toggle>();
    auto* st = Box("Label", sound, 20, 0, 200, 60)->AddComponent<Text>();
    st->text = "Звук";

    // A list of twelve rows in a 300 px view.
    GameObject* list = Box("List", canvas, 0, -40, 500, 300);
    list->AddComponent<Image>()->color = {0.9f, 0.92f, 0.95f, 1};
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Box("Content", list, 0, 0, 500, 300);
    scroll->content = content;
    for (int i = 0; i < 12; ++i)
        ButtonBox("Row" + std::to_string(i), content, 0, 120 - 60.0f * i, 480, 56, [] { counters->rowClicks++; });

    // A board of six tiles laid out by a grid.
    GameObject* board = Box("Board", canvas, 0, -320, 420, 160);
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->cellSize = {60, 60};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 6; ++i) {
        GameObject* tile = ButtonBox("Tile" + std::to_string(i), board, 0, 0, 10, 10, [i] { counters->tiles.push_back(i); });
        tile->GetComponentInChildren<Text>()->text = text::Substring("АБВГДЕ", i, 1);
    }
    // An avatar and a shape with no picture file.
    Box("Avatar", canvas, -200, -440, 64, 64)->AddComponent<Image>()->sprite = "Avatar_3";
    auto* shape = Box("Shape", canvas, 200, -440, 64, 64)->AddComponent<Image>();
    shape->sprite = "no such sprite";
    shape->color = {0.2f, 0.6f, 0.3f, 1};
}

TEST_F(Window, DrawsAndDrivesEveryKindOfControl) {
    Counters c;
    counters = &c;
    Scenes::Register("WindowControls", BuildControls);
    LoadScene("WindowControls");
    Frames(2);

    // Buttons: a live one counts, a greyed one does not.
    ASSERT_TRUE(Click("Go"));
    ASSERT_TRUE(Click("Locked"));
    EXPECT_EQ(c.go, 1);
    EXPECT_EQ(c.locked, 0);

    // The grid's cells are where the tiles are hit.
    ASSERT_TRUE(Click("Tile4"));
    ASSERT_TRUE(Click("Tile0"));
    EXPECT_EQ(c.tiles, (std::vector<int>{4, 0}));

    // Typing goes to the focused field, cut to its limit in characters.
    auto* name = eng().Find("Name")->GetComponent<InputField>();
    ASSERT_TRUE(Click("Name"));
    EXPECT_TRUE(name->isFocused());
    fe.PushText("Алексей");
    Frames(1);
    EXPECT_EQ(name->text(), "Алекс");
    fe.PushKey(SDLK_BACKSPACE);
    Frames(1);
    EXPECT_EQ(name->text(), "Алек");
    fe.PushKey(SDLK_RETURN);
    Frames(1);
    EXPECT_FALSE(name->isFocused());
    EXPECT_EQ(c.endEdits, (std::vector<std::string>{"Алек"}));

    // A password field; a press elsewhere ends its edit.
    auto* pass = eng().Find("Pass")->GetComponent<InputField>();
    ASSERT_TRUE(Click("Pass"));
    fe.PushText("секрет");
    Frames(1);
    EXPECT_EQ(pass->text(), "секрет");
    EXPECT_EQ(app::ShownText(*pass), "******");
    ASSERT_TRUE(Click("Go"));
    EXPECT_FALSE(pass->isFocused());
    EXPECT_EQ(c.go, 2);

    // The drop-down opens on a click; a row of its list picks the option.
    auto* lang = eng().Find("Lang")->GetComponent<Dropdown>();
    ASSERT_TRUE(Click("Lang"));
    Frames(1);
    ASSERT_TRUE(lang->expanded());
    const app::Placed* lp = Drawn("Lang");
    ASSERT_NE(lp, nullptr);
    auto list = app::DropdownList(lp->rect, 3, fe.interaction().listFirst);
    fe.PushPointer(list.rect.cx(), list.rect.y0 + list.rowH * 2.5f, true);
    fe.PushPointer(list.rect.cx(), list.rect.y0 + list.rowH * 2.5f, false);
    Frames(2);
    EXPECT_EQ(lang->value(), 2);
    EXPECT_EQ(lang->caption, "Українська");
    EXPECT_FALSE(lang->expanded());
    // Opened again, a press outside closes it and reaches nothing else.
    ASSERT_TRUE(Click("Lang"));
    Frames(1);
    ASSERT_TRUE(lang->expanded());
    ASSERT_TRUE(Click("Go"));
    EXPECT_FALSE(lang->expanded());
    EXPECT_EQ(lang->value(), 2);
    EXPECT_EQ(c.go, 2);

    ASSERT_TRUE(Click("Sound"));
    EXPECT_TRUE(eng().Find("Sound")->GetComponent<Toggle>()->isOn());

    // The list scrolls with the wheel and with a drag; a drag is no click.
    auto* scroll = eng().Find("List")->GetComponent<ScrollRect>();
    const app::Placed* view = Drawn("List");
    ASSERT_NE(view, nullptr);
    float vx = view->rect.cx(), vy = view->rect.cy();
    fe.PushWheel(vx, vy, -1);
    Frames(1);
    float afterWheel = scroll->verticalNormalizedPosition();
    EXPECT_LT(afterWheel, 1.0f);
    fe.PushPointer(vx, vy + 60, true);
    Frames(1);
    fe.PushMove(vx, vy + 20);
    fe.PushMove(vx, vy - 60);
    fe.PushPointer(vx, vy - 60, false);
    Frames(2);
    EXPECT_LT(scroll->verticalNormalizedPosition(), afterWheel);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(c.rowClicks, 0);
    view = Drawn("List");
    ASSERT_NE(view, nullptr);
    EXPECT_LT(Drawn("List/Content/Row0")->rect.y0, view->rect.y0) << "the first row went up out of the view";

    // Escape is the back key.
    fe.PushKey(SDLK_ESCAPE);
    Frames(2);
    EXPECT_EQ(c.escapes, 1);

    // The picture of the screen.
    fs::path shot = TempDir("controls") / "controls.png";
    ASSERT_TRUE(fe.Screenshot(shot.string()));
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info(shot.string().c_str(), &w, &h, &n));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);

    // A wider window shows the canvas scaled to fit, and the pointer still finds its objects.
    fe.Resize(900, 700);
    Frames(2);
    EXPECT_FLOAT_EQ(fe.view().s, 700.0f / 960.0f);
    EXPECT_GT(fe.view().ox, 0);
    ASSERT_TRUE(Click("Go"));
    EXPECT_EQ(c.go, 3);

    // Closing the window ends the frames.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(fe.Frame(eng().frameStep()));
    EXPECT_TRUE(fe.closed());
    counters = nullptr;
}

// ---------------------------------------------------------------- texts and shapes on screen

// A screenshot's pixels, RGB.
struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const { return px.data() + (static_cast<size_t>(y) * w + x) * 3; }
    // Pixels in the rectangle darker than `level` (all three channels).
    int Dark(int x0, int y0, int x1, int y1, int level) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y)[0] < level && at(x, y)[1] < level && at(x, y)[2] < level) ++n;
        return n;
    }
};

Shot Take(app::Frontend& fe, const std::string& what) {
    Shot s;
    fs::path file = TempDir(what) / (what + ".png");
    if (!fe.Screenshot(file.string())) return s;
    // VARDELO_SCREENSHOT_DIR keeps the pictures for a look.
    if (const char* keep = std::getenv("VARDELO_SCREENSHOT_DIR"))
        fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
    int n = 0;
    if (unsigned char* data = stbi_load(file.string().c_str(), &s.w, &s.h, &n, 3)) {
        s.px.assign(data, data + static_cast<size_t>(s.w) * s.h * 3);
        stbi_image_free(data);
    }
    return s;
}

TEST_F(Window, TextsShowTheirGlyphsAndShapesTheirColours) {
    // Big black letters on the canvas, and a plain shape drawn with the atlas's white pixel.
    Scenes::Register("WindowTexts", [] {
        GameObject* canvas = Box("Canvas", nullptr, 0, 0, 540, 960);
        auto* word = Box("Word", canvas, 0, 200, 500, 200)->AddComponent<Text>();
        word->text = "ШЖ«»";
        word->fontSize = 120;
        auto* shape = Box("Shape", canvas, 0, -200, 100, 100)->AddComponent<Image>();
        shape->color = {0.9f, 0.5f, 0.1f, 1};
    });
    LoadScene("WindowTexts");
    Frames(2);
    Shot s = Take(fe, "texts");
    ASSERT_EQ(s.w, 540);
    ASSERT_EQ(s.h, 960);
    // The word's box: 20..520 x 180..380 on the screen. Its glyphs are strokes with the
    // canvas between them: neither nothing nor filled boxes.
    int x0 = s.w, y0 = s.h, x1 = 0, y1 = 0;
    for (int y = 180; y < 380; ++y)
        for (int x = 20; x < 520; ++x)
            if (s.Dark(x, y, x + 1, y + 1, 60)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
    ASSERT_GT(x1 - x0, 150) << "the letters are missing";
    ASSERT_GT(y1 - y0, 60) << "the letters are missing";
    const int ink = s.Dark(x0, y0, x1, y1, 60), area = (x1 - x0) * (y1 - y0);
    EXPECT_GT(ink, area / 10) << "the letters are missing";
    EXPECT_LT(ink, area / 2) << "the letters are drawn as boxes";
    // The shape's centre, at (270, 680), in its own colour.
    const unsigned char* c = s.at(270, 680);
    EXPECT_NEAR(c[0], 230, 2);
    EXPECT_NEAR(c[1], 128, 2);
    EXPECT_NEAR(c[2], 26, 2);
    // Between the word and the shape: the canvas's own colour, untouched.
    const unsigned char* bg = s.at(270, 500);
    EXPECT_NEAR(bg[0], 236, 2);
    EXPECT_NEAR(bg[1], 241, 2);
    EXPECT_NEAR(bg[2], 247, 2);
}

TEST_F(Window, AGlyphNotBakedYetIsBakedBeforeItsTextIsShown) {
    // Characters no text of the game uses (a Latin-1 letter, an old Cyrillic one, symbols),
    // and a Greek letter, which no text shows (its fallback stands in for it).
    const unsigned thorn = 0x00FE, yat = 0x0462, infinity = 0x221E, smile = 0x263A, lambda = 0x03BB;
    for (unsigned c : {thorn, yat, infinity, smile}) EXPECT_FALSE(fe.renderer().HasGlyph(c)) << c;
    const int bakes = fe.renderer().fontBakes();
    Scenes::Register("WindowGlyphs", [] {
        GameObject* canvas = Box("Canvas", nullptr, 0, 0, 540, 960);
        auto* symbols = Box("Symbols", canvas, 0, 300, 500, 200)->AddComponent<Text>();
        symbols->text = "∞☺þѢ λ";
        symbols->fontSize = 100;
        auto* fallback = Box("Fallback", canvas, 0, -100, 500, 200)->AddComponent<Text>();
        fallback->text = "???";
        fallback->fontSize = 100;
    });
    LoadScene("WindowGlyphs");
    Frames(1);
    EXPECT_EQ(fe.renderer().fontBakes(), bakes + 1);
    // The frame shown already had the new glyph: its draw data holds its corner in the atlas.
    const ImFontGlyph* glyph = ImGui::GetIO().FontDefault->FindGlyphNoFallback(static_cast<ImWchar>(infinity));
    ASSERT_NE(glyph, nullptr);
    bool drawn = false;
    const ImDrawData* frame = ImGui::GetDrawData();
    for (int i = 0; frame && i < frame->CmdListsCount; ++i)
        for (const ImDrawVert& v : frame->CmdLists[i]->VtxBuffer) drawn = drawn || (v.uv.x == glyph->U0 && v.uv.y == glyph->V0);
    EXPECT_TRUE(drawn) << "the frame was shown with the fallback";
    for (unsigned c : {thorn, yat, infinity, smile}) EXPECT_TRUE(fe.renderer().HasGlyph(c)) << c;
    EXPECT_FALSE(fe.renderer().HasGlyph(lambda));
    EXPECT_TRUE(fe.renderer().HasGlyph('?'));
    // Drawn: the three symbols are not three fallbacks.
    Shot s = Take(fe, "glyphs");
    ASSERT_EQ(s.w, 540);
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 20; x < 520; ++x) differ += s.Dark(x, 80 + y, x + 1, 81 + y, 80) != s.Dark(x, 480 + y, x + 1, 481 + y, 80);
    EXPECT_GT(differ, 2000) << "the symbols look like the fallback";
    EXPECT_GT(s.Dark(20, 80, 520, 280, 80), 2000) << "the symbols are missing";
    // Nothing more is wanted (the Greek letter is not tried again).
    Frames(3);
    EXPECT_EQ(fe.renderer().fontBakes(), bakes + 1);
}

// `n` characters of words, as a long text from the server is.
std::string LongText(size_t n) {
    std::string out;
    size_t length = 0;
    for (int i = 0; length < n; ++i) {
        out += i % 3 ? "загадка " : "riddle ";
        length += i % 3 ? 8 : 7;
    }
    return text::Substring(out, 0, static_cast<int>(n));
}

// A text of 40,000 characters drawn small takes more vertices than one block of 16-bit
// indices holds (65,536): the frame draws, every line of it shows, and what is drawn
// after it in the same view has the same pixels as on its own.
TEST_F(Window, ATextOfTensOfThousandsOfCharactersIsDrawnWhole) {
    Scenes::Register("WindowLongText", [] {
        GameObject* canvas = Box("Canvas", nullptr, 0, 0, 540, 960);
        // On the screen: 10..530 x 10..750, and the word 20..520 x 770..930.
        auto* filler = Box("Filler", canvas, 0, 100, 520, 740)->AddComponent<Text>();
        filler->text = LongText(40000);
        filler->fontSize = 3;
        filler->alignment = TextAnchor::UpperLeft;
        auto* word = Box("Word", canvas, 0, -370, 500, 160)->AddComponent<Text>();
        word->text = "ШЖ«»";
        word->fontSize = 120;
    });
    LoadScene("WindowLongText");
    Frames(2);
    const ImDrawData* frame = ImGui::GetDrawData();
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->TotalVtxCount, 65536) << "the text is too short to need a second block of vertices";
    const Shot both = Take(fe, "long-text");
    ASSERT_EQ(both.w, 540);
    ASSERT_EQ(both.h, 960);
    // Ink in every band of the text's lines, the last ones drawn after the first block.
    const app::Placed* p = Drawn("Filler");
    ASSERT_NE(p, nullptr);
    // About 107 lines of 3.6 px; the first block of vertices ends near the 60th.
    const int top = static_cast<int>(p->rect.y0);
    for (int y = top + 2; y < top + 370; y += 40)
        EXPECT_GT(both.Dark(10, y, 530, y + 20, 200), 500) << "no text at " << y;

    // The word drawn after the text, then on its own: the same pixels.
    Find("Filler")->SetActive(false);
    Frames(2);
    const Shot alone = Take(fe, "long-text-word");
    ASSERT_EQ(alone.px.size(), both.px.size());
    int differ = 0;
    for (int y = 760; y < 940; ++y)
        for (int x = 0; x < 540; ++x) differ += std::memcmp(both.at(x, y), alone.at(x, y), 3) != 0;
    EXPECT_EQ(differ, 0) << "the word is drawn differently after the long text";
    EXPECT_GT(alone.Dark(20, 770, 520, 930, 60), 2000) << "the word is missing";
}

// ---------------------------------------------------------------- long lists

// The lists of the game's screens at their row cap (1,000 rows), built by the screens from
// the fake server's replies: each draws, and its rows outside the scroll view cost no
// vertices, so the frame has about as many as with a view just filled.
class LongLists : public Window {
protected:
    static constexpr int kFew = 40, kCap = 1000;

    LongLists() {
        AchievementData::SetDefaults();
        AchievementData::SetAchieveConditions();
        scenes::RegisterAll();
        config().Set("server", "base", "http://game.test");
        config().Set("partners", "book_url", "https://books.test/open");
        DataHelper::CurLanguage = "Russian";
        DataHelper::PlayerID = 42;
        DataHelper::PlayerName = "Анна";
        DataHelper::SecretKey = "s3cr3t";
        DataHelper::MusicOn = "no";
        DataHelper::NeedToCheckExit = false;
        DataHelper::TournamentAllowed = true;
        DataHelper::Score = 500;
        DataHelper::LevelOfPlayer = 5;
        DataHelper::PartnersProgramm = 1;
        DataHelper::UseLibrary = false;
        Prefs::SetString("SavedFromCost", "0");
        Prefs::SetString("SavedToCost", "0");
        server().Reply(friendstest::kPoll, "NOTHING");
        server().Reply(friendstest::kWithdraw, "OK");
        server().Reply("/top_user.php", "NONE");
        server().Reply("/get_boosters.php", "Boosters Done|0");
        server().Reply("/partner_pictures.php", "ACCESS GRANTED|0");
        BuildScope scope;
        DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }

    void Open(const std::string& scene) {
        DataHelper::PreviosScene = DataHelper::CurrentScene.empty() ? "Main" : DataHelper::CurrentScene;
        DataHelper::CurrentScene = scene;
        LoadScene(scene);
        Frame();
    }
    // The list's first row once the screen shows `rows` of them; null when it does not.
    GameObject* Friends(int rows) {
        std::vector<friendstest::Row> list;
        for (int i = 0; i < rows; ++i) {
            friendstest::Row r;
            r.id = i + 1;
            r.friendId = 100 + i;
            r.name = (i % 2 ? "Вера " : "Vera ") + std::to_string(i + 1);
            r.avatar = i % 8;
            r.unseen = i % 3;
            list.push_back(r);
        }
        server().Reply(friendstest::kFriends, friendstest::ListReply(list));
        Open("Main");
        if (!ui::Click("FriendsButton")) return nullptr;
        Advance(1.2);
        auto* ctl = Find("Canvas")->GetComponent<FriendsController>();
        int shown = 0;
        for (const auto& r : ctl->FriendListGO) shown += r && r->gameObject()->activeSelf();
        return shown == rows ? ctl->FriendListGO.front()->gameObject() : nullptr;
    }
    GameObject* Leaderboard(int rows) {
        std::string reply = std::to_string(rows);
        for (int i = 0; i < rows; ++i)
            reply += "|Игрок " + std::to_string(i) + "|" + std::to_string(100 + i) + "|" + std::to_string(i % 9) + "|" +
                     std::to_string(i % 4) + "|" + std::to_string(10000 - i) + "|" + std::to_string(i % 3) + "|" +
                     std::to_string(i % 2);
        server().Reply("/top.php", reply);
        Open("LeaderBoard");
        Advance(1);
        GameObject* table = Find("Canvas")->GetComponent<GetTop>()->TableRanking.get();
        return table && static_cast<int>(table->children().size()) == rows ? table->children().front() : nullptr;
    }
    GameObject* Feed(int rows) {
        std::string reply = std::to_string(rows);
        for (int i = 0; i < rows; ++i)
            reply += "|" + std::string(i % 2 ? "Вера" : "Boris") + "|" + std::to_string(7 + i) + "|" +
                     std::to_string(i % 5 ? 20 : -15) + "|0|0|0|" + std::to_string(i % 6) + "|" +
                     (i % 3 ? "Хорошая загадка!" : "") + "|" + (i % 5 ? "" : "Спам") + "|" + std::to_string(i % 3);
        server().Reply(friendstest::kFeed, reply);
        Open("Main");
        Advance(0.1);
        if (!ui::Click("DynamicsButton")) return nullptr;
        Advance(0.5);
        auto& feed = *Find("Canvas")->GetComponent<GetDynamics>();
        return static_cast<int>(feed.Top.size()) == rows && feed.Top.front() ? feed.Top.front()->gameObject() : nullptr;
    }
    // Offer i shows the picture `picture + i` when `picture` is given (the pictures are served beforehand).
    GameObject* Partners(int offers, const std::string& name = "Предложение ",
                         const std::string& description = "Скидка на всё, что есть в магазине",
                         const std::string& picture = "http://pics.test/none.png") {
        std::string reply = "ACCESS GRANTED|2|ЕДА|КНИГИ|" + std::to_string(offers);
        for (int i = 0; i < offers; ++i) {
            const std::string id = std::to_string(i + 1);
            reply += "|" + id + "|2026-01-01|2026-12-31|1798675200|" + name + id + "|" + description + "|" +
                     (i % 2 ? "ЕДА" : "КНИГИ") + "|" +
                     std::to_string(10 + i % 50) + "|0|" + std::to_string(i % 30) + "|CODE-" + id + "|" +
                     std::to_string(i % 6) + "|" + (picture.find(".png") == std::string::npos ? picture + id : picture) +
                     "|books/a.pdf|Магазин|Shop|0|0|0|0|0";
        }
        server().Reply("/partner_offers.php", reply);
        Open("Partners");
        auto* section = Find("Canvas")->GetComponent<PartnerGiftsManager>();
        if (!AdvanceUntil([&] { return section->PartnersPanelOn; }, 15)) return nullptr;
        Advance(1);
        return static_cast<int>(section->Cards.size()) == offers ? section->Cards.front()->gameObject() : nullptr;
    }

    // The scroll view a row stands in.
    static ScrollRect* ViewOf(GameObject* row) {
        for (GameObject* o = row ? row->parent() : nullptr; o; o = o->parent())
            if (auto* s = o->GetComponent<ScrollRect>(); s && s->content.get() == row->parent()) return s;
        return nullptr;
    }
    // The frame drawn with the view at a scroll position (1: the top, 0: the bottom); its vertices.
    int DrawnAt(ScrollRect* view, float position) {
        view->SetVerticalNormalizedPosition(position);
        Frames(2);
        const ImDrawData* frame = ImGui::GetDrawData();
        return frame ? frame->TotalVtxCount : 0;
    }

    // The list with few rows, then at its cap: at the top, the middle and the bottom no more
    // vertices than the few rows take anywhere (and a tenth), and the rows in view at the
    // top drawn the same.
    void Check(const std::string& what, const std::function<GameObject*(int)>& build) {
        GameObject* first = build(kFew);
        ASSERT_NE(first, nullptr) << what << ": the screen did not show " << kFew << " rows";
        ScrollRect* view = ViewOf(first);
        ASSERT_NE(view, nullptr);
        ASSERT_GT(app::ScrollRange(*view).y, 0) << what << ": " << kFew << " rows do not fill the view";
        int few = 0;
        for (float at : {0.0f, 0.5f, 1.0f}) few = std::max(few, DrawnAt(view, at));
        const Shot fewShot = Take(fe, what + "-few");

        first = build(kCap);
        ASSERT_NE(first, nullptr) << what << ": the screen did not show " << kCap << " rows";
        view = ViewOf(first);
        ASSERT_NE(view, nullptr);
        const int top = DrawnAt(view, 1);
        EXPECT_LE(top, few + few / 10) << what << ": rows outside the view cost vertices";
        const Shot capShot = Take(fe, what + "-cap");
        for (float at : {0.5f, 0.0f}) {
            EXPECT_LE(DrawnAt(view, at), few + few / 10) << what << " at " << at;
            Take(fe, what + (at > 0 ? "-middle" : "-bottom"));
        }

        // The rows in view at the top: the same pixels, but for the scroll bar's strip.
        const app::Placed* p = fe.layout().Find(view->gameObject());
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(fewShot.w, capShot.w);
        ASSERT_EQ(fewShot.px.size(), capShot.px.size());
        int differ = 0;
        for (int y = static_cast<int>(p->rect.y0) + 1; y < static_cast<int>(p->rect.y1) - 1; ++y)
            for (int x = static_cast<int>(p->rect.x0) + 1; x < static_cast<int>(p->rect.x1) - 10; ++x)
                differ += std::memcmp(fewShot.at(x, y), capShot.at(x, y), 3) != 0;
        EXPECT_EQ(differ, 0) << what << ": the rows in view are drawn differently";
    }
};

TEST_F(LongLists, TheFriendsListDrawsAtItsRowCap) { Check("friends", [this](int n) { return Friends(n); }); }
TEST_F(LongLists, TheLeaderboardDrawsAtItsRowCap) { Check("leaderboard", [this](int n) { return Leaderboard(n); }); }
TEST_F(LongLists, TheFeedDrawsAtItsRowCap) { Check("feed", [this](int n) { return Feed(n); }); }
TEST_F(LongLists, ThePartnersSectionDrawsAtItsRowCap) { Check("partners", [this](int n) { return Partners(n); }); }

// An offer's texts come from the server and are drawn with their mark-up: a size from
// there is bounded, so a card cannot fill the screen with one letter.
TEST_F(LongLists, AnOffersMarkUpSizeIsBounded) {
    ASSERT_NE(Partners(1, "<size=3000>Ж</size>", "<size=900>Ш</size><size=2147483647>Щ</size>"), nullptr);
    Frames(2);
    const Shot s = Take(fe, "offer-markup");
    const app::Placed* view = Drawn("TableGiftInfo");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(s.w, 540);
    const app::Rect& r = view->clip;
    // The card as drawn with plain texts has about 3,000 dark pixels; a letter of the largest
    // bounded size about 1,500.
    EXPECT_LT(s.Dark(static_cast<int>(r.x0), static_cast<int>(r.y0), static_cast<int>(r.x1), static_cast<int>(r.y1), 90),
              12000);
}

// Offers whose descriptions are 40,000 characters drawn small by their mark-up: the
// section draws them, and each card in view shows its text to the last line of its view.
TEST_F(LongLists, OffersWithLongSmallTextsDraw) {
    ASSERT_NE(Partners(3, "Предложение ", "<size=2>" + LongText(40000) + "</size>"), nullptr);
    Frames(2);
    const ImDrawData* frame = ImGui::GetDrawData();
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(frame->TotalVtxCount, 65536);
    const Shot s = Take(fe, "offer-long-text");
    ASSERT_EQ(s.w, 540);
    auto* section = Find("Canvas")->GetComponent<PartnerGiftsManager>();
    int shown = 0;
    for (const auto& card : section->Cards) {
        const app::Placed* p = fe.layout().Find(card->o_DescriptionScroll.get());
        if (!p || p->rect.Intersect(p->clip).h() < p->rect.h()) continue;
        ++shown;
        const int x0 = static_cast<int>(p->rect.x0), x1 = static_cast<int>(p->rect.x1);
        const int y1 = static_cast<int>(p->rect.y1);
        EXPECT_GT(s.Dark(x0, y1 - 12, x1, y1 - 2, 220), 300) << "the text stops short in card " << shown;
    }
    EXPECT_GE(shown, 2);
}

// The process's resident memory, in bytes.
size_t Resident() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

void AppendBytes(void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); }

// Each of 30 offers has its own picture of 4096 x 4096 (a small PNG): scrolled through,
// every card shows its picture, each kept at the size it is drawn, all of them within the
// stated bound (they took 51 MB each).
TEST_F(LongLists, DownloadedPicturesAreKeptAtTheSizeTheyAreShown) {
    constexpr int kOffers = 30, kSide = 4096;
    std::vector<unsigned char> pixels(static_cast<size_t>(kSide) * kSide * 3);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            unsigned char* px = pixels.data() + (static_cast<size_t>(y) * kSide + x) * 3;
            const bool dark = (x / 512 + y / 512) % 2 == 0;  // a chequer board of eight squares a side
            px[0] = dark ? 30 : 240, px[1] = dark ? 60 : 200, px[2] = dark ? 160 : 40;
        }
    std::string png;
    stbi_write_png_to_func(AppendBytes, &png, kSide, kSide, 3, pixels.data(), kSide * 3);
    pixels = {};
    std::string list = "ACCESS GRANTED|" + std::to_string(kOffers);
    for (int i = 1; i <= kOffers; ++i) {
        const std::string address = "http://pics.test/big" + std::to_string(i);
        server().Reply(address, png);
        list += "|" + address;
    }
    server().Reply("/partner_pictures.php", list);
    GameObject* first = Partners(kOffers, "Предложение ", "Скидка", "http://pics.test/big");
    ASSERT_NE(first, nullptr);
    ScrollRect* view = ViewOf(first);
    ASSERT_NE(view, nullptr);
    auto* section = Find("Canvas")->GetComponent<PartnerGiftsManager>();
    ASSERT_TRUE(section->Cards.front()->i_image->picture);

    const size_t before = Resident();
    size_t most = 0;
    int shown = 0;
    for (int step = 0; step <= 60; ++step) {
        view->SetVerticalNormalizedPosition(1 - step / 60.0f);
        Frames(1);
        most = std::max(most, fe.renderer().textures().pictureBytes());
        for (const auto& card : section->Cards) {
            const app::Placed* p = fe.layout().Find(card->i_image->gameObject());
            if (!p || p->rect.Intersect(p->clip).empty()) continue;
            auto tex = fe.renderer().textures().Picture(card->i_image->picture, p->rect.w(), p->rect.h());
            ASSERT_TRUE(tex) << "a card in view shows no picture";
            // At the size it is shown: 140 x 140 on the canvas, one window pixel a canvas pixel.
            EXPECT_LE(tex->width, 141);
            EXPECT_LE(tex->height, 141);
            ++shown;
        }
    }
    EXPECT_GT(shown, kOffers);
    EXPECT_LE(most, app::kPictureBytesBound);
#ifndef __SANITIZE_ADDRESS__  // the address checker keeps freed memory back for a while
    EXPECT_LT(Resident(), before + (100u << 20)) << "the pictures took " << (Resident() - before) / (1 << 20) << " MB";
#else
    (void)before;
#endif
    // The card in view as drawn: the picture's chequer board.
    view->SetVerticalNormalizedPosition(1);
    Frames(2);
    const Shot s = Take(fe, "offer-picture");
    const app::Placed* p = fe.layout().Find(section->Cards.front()->i_image->gameObject());
    ASSERT_NE(p, nullptr);
    const unsigned char* dark = s.at(static_cast<int>(p->rect.x0 + p->rect.w() / 16), static_cast<int>(p->rect.y0 + p->rect.h() / 16));
    const unsigned char* light = s.at(static_cast<int>(p->rect.x0 + p->rect.w() * 3 / 16), static_cast<int>(p->rect.y0 + p->rect.h() / 16));
    EXPECT_NEAR(dark[2], 160, 8);
    EXPECT_NEAR(light[0], 240, 8);
}

// ---------------------------------------------------------------- the game's own scenes

TEST_F(Window, BootSceneRunsAndTheScreenshotIsSaved) {
    DataHelper::SetDefaults();
    scenes::RegisterAll();
    LoadScene(scenes::kBootScene);
    ASSERT_TRUE(FramesUntil([&] { return eng().sceneName() == "LoginMain"; }, 10)) << eng().sceneName();
    // The click the hub plays has its sound file.
    GameObject* click = eng().Find("ClickAudio");
    ASSERT_NE(click, nullptr);
    ASSERT_NE(click->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(fs::exists(fs::path(VARDELO_RESOURCES_DIR) / "sounds" / (click->GetComponent<AudioSource>()->clip + ".wav")));
    Frames(60);
    EXPECT_FALSE(fe.closed());
    fs::path shot = TempDir("boot") / "login.png";
    ASSERT_TRUE(fe.Screenshot(shot.string()));
    EXPECT_GT(fs::file_size(shot), 0u);
}

TEST_F(Window, OfflineRiddlePlayedToAWinByClickingTiles) {
    DataHelper::SetDefaults();
    scenes::RegisterAll();
    LoadScene(scenes::kBootScene);
    auto onScreen = [&](const char* name) {
        GameObject* o = eng().Find(name);
        const app::Placed* p = o ? fe.layout().Find(o) : nullptr;
        return p && ui::Reachable(o) && p->rect.Intersect({0, 0, app::kCanvasW, app::kCanvasH}).w() > 10;
    };
    // Pressed once it stands still on the screen, as a player would.
    auto press = [&](const char* name) {
        EXPECT_TRUE(FramesUntil([&] { return onScreen(name); }, 20)) << name << " never showed";
        Frames(40, false);  // the entry clips end
        return Click(name);
    };

    // The login scene: the offline game.
    ASSERT_TRUE(FramesUntil([&] { return eng().sceneName() == "LoginMain"; }, 20)) << eng().sceneName();
    ASSERT_TRUE(press("OfflineLoginButton"));
    ASSERT_TRUE(FramesUntil([&] { return eng().sceneName() == "MainOffline"; }, 20)) << eng().sceneName();
    EXPECT_EQ(DataHelper::CurrentScene, "MainOffline");
    const int scoreBefore = DataHelper::Score;

    // The offline menu: a new riddle from the shipped bank.
    ASSERT_TRUE(press("BigButton"));
    ASSERT_TRUE(FramesUntil([&] { return eng().sceneName() == "PlayRiddleOffline"; }, 20)) << eng().sceneName();
    GameControl* game = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        game = eng().FindObjectOfType<GameControl>();
        return game && game->GameStarted && !game->GameFinished && !eng().FindObjectsOfType<LetterVariant>().empty();
    }, 20));
    const std::string answer = game->SLOVO;
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(DataHelper::RiddleGameType, "ЗАГАДКА");
    Frames(60, false);  // the tiles rise

    // Each letter of the answer: a click on a tile that bears it.
    const fs::path shots = TempDir("offline");
    const fs::path board = shots / "offline-board.png";
    int placed = 0;
    for (const auto& ch : text::Chars(answer)) {
        LetterVariant* tile = nullptr;
        for (auto* t : eng().FindObjectsOfType<LetterVariant>())
            if (text::ToUpper(text::CharAt(t->letter, 0)) == text::ToUpper(ch) && fe.layout().Find(t->gameObject())) {
                tile = t;
                break;
            }
        ASSERT_NE(tile, nullptr) << "no tile for " << ch << " of " << answer;
        if (placed + 1 == text::Length(answer)) {
            // The board with every letter but the last in place.
            Frames(2);
            ASSERT_TRUE(fe.Screenshot(board.string()));
        }
        ASSERT_TRUE(Click(tile->gameObject())) << ch;
        Frames(3, false);
        ++placed;
        if (placed < text::Length(answer)) {
            EXPECT_FALSE(game->GameFinished) << "finished after " << placed << " letters of " << answer;
            EXPECT_EQ(text::Length(DataHelper::CurSlovoAnswered), placed);
        }
    }
    ASSERT_TRUE(FramesUntil([&] { return game->GameFinished; }, 10));
    EXPECT_TRUE(game->Win);
    EXPECT_FALSE(game->lose);
    EXPECT_TRUE(text::ToUpper(DataHelper::CurSlovoAnswered) == text::ToUpper(answer)) << DataHelper::CurSlovoAnswered;
    ASSERT_TRUE(FramesUntil([&] { return DataHelper::Score > scoreBefore; }, 15)) << "the win paid nothing";

    // The results over the board.
    Frames(90, false);
    Frames(2);
    const fs::path win = shots / "offline-win.png";
    ASSERT_TRUE(fe.Screenshot(win.string()));
    for (const auto& shot : {board, win}) {
        int w = 0, h = 0, n = 0;
        EXPECT_TRUE(stbi_info(shot.string().c_str(), &w, &h, &n)) << shot;
        EXPECT_EQ(w, 540);
    }

    // Back to the offline menu.
    ASSERT_TRUE(press("BackButton"));
    ASSERT_TRUE(FramesUntil([&] { return eng().sceneName() == "MainOffline"; }, 20)) << eng().sceneName();
    EXPECT_GT(DataHelper::Score, scoreBefore);
    // VARDELO_SCREENSHOT_DIR keeps the pictures for a look.
    if (const char* keep = std::getenv("VARDELO_SCREENSHOT_DIR"))
        for (const auto& shot : {board, win})
            fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
}

TEST_F(Window, EscapeOnTheLoginSceneQuitsCleanly) {
    fe.Close();  // the game runs as its own program here
    fs::path dir = TempDir("escape");
    std::ofstream(dir / "vardelo.ini") << "[server]\nbase =\n";
    // A first start shows a lesson over the login page: the first press closes it, the second quits.
    std::ofstream(dir / "escape.txt") << "scene LoginMain 60\n"
                                         "wait 2\n"
                                         "key escape\n"
                                         "wait 2\n"
                                         "key escape\n"
                                         "wait 30\n"
                                         "fail the back key on the login scene did not quit\n";
    std::string cmd = std::string("\"") + VARDELO_BINARY + "\" --config \"" + (dir / "vardelo.ini").string() +
                      "\" --profile \"" + (dir / "profile").string() + "\" --script \"" + (dir / "escape.txt").string() +
                      "\" --window-height 960 > \"" + (dir / "out.txt").string() + "\" 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream out(dir / "out.txt");
    std::stringstream text;
    text << out.rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << text.str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.str();
    EXPECT_NE(text.str().find("Vardelo ended"), std::string::npos) << text.str();
    // The log went to the data folder too.
    std::ifstream log(dir / "profile" / "vardelo.log");
    std::stringstream logText;
    logText << log.rdbuf();
    EXPECT_NE(logText.str().find("Vardelo ended"), std::string::npos);
}

}  // namespace
