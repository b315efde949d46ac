// Text layout, masked fields, drop-down lists, scripts, pictures and sound names.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/Audio.h"
#include "app/Renderer.h"
#include "app/Script.h"
#include "app/TextLayout.h"
#include "app/Textures.h"
#include "engine/text/Text.h"
#include "tests/support/Harness.h"

namespace {

using namespace engine;
using app::LayoutText;
using app::TextBlock;

// Every character is half its size wide: easy widths to reason about.
float HalfWidth(const std::string& s, float size, bool) {
    // Measures in characters, not bytes, so a Cyrillic letter that takes two UTF-8 bytes is as
    // wide as a Latin one: "Загадка" at size 20 is 7 x 10 = 70 px. The flag is ignored, so every
    // style has the same width.
    return static_cast<float>(text::Length(s)) * size * 0.5f;
}

// Rebuilds the visible lines from the laid out pieces: a change of y opens a new line, and pieces
// at the same y are joined in order. This needs the pieces to come line by line, with exactly
// equal y within a line.
std::vector<std::string> Lines(const TextBlock& b) {
    std::vector<std::string> lines;
    // No line starts at a negative y in these layouts, so -1 makes the first piece open a line;
    // without that, back() would be called on an empty vector.
    float y = -1;
    for (const auto& p : b.pieces) {
        if (p.y != y) lines.emplace_back();
        y = p.y;
        lines.back() += p.text;
    }
    return lines;
}

TEST(TextLayout, WrapsAtSpacesBreaksLinesAndLongWords) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Size 20: each character is 10 px wide.
    const Case cases[] = {
        {"Загадка дня", 200, {"Загадка дня"}},
        {"Загадка дня", 80, {"Загадка", "дня"}},
        {"одна\nдве", 400, {"одна", "две"}},
        {"Абвгдежзик", 40, {"Абвг", "дежз", "ик"}},  // a word wider than the line is cut between letters
        {"а  б", 400, {"а  б"}},
        {"«Ответ» — верно…", 400, {"«Ответ» — верно…"}},
    };
    for (const auto& c : cases) {
        std::vector<TextRun> runs{{c.text, Color::Black, false, false, 20}};
        // The 500 px height is ample, so only the width decides the breaks. "Загадка дня" has 11
        // characters, 110 px: it fits in 200 but not in 80, where it breaks after the 70 px word
        // and the space at the break is dropped.
        TextBlock b = LayoutText(runs, c.width, 500, TextAnchor::UpperLeft, HalfWidth);
        EXPECT_EQ(Lines(b), c.lines) << c.text;
        // The block's own line count is checked apart from its pieces, since the two could
        // disagree.
        EXPECT_EQ(b.lines, static_cast<int>(c.lines.size())) << c.text;
    }
}

TEST(TextLayout, AlignsLinesAndTheBlock) {
    std::vector<TextRun> runs{{"ab", Color::Black, false, false, 20}};  // 20 px wide, 24 px tall
    struct Case {
        TextAnchor anchor;
        float x, y;
    };
    // The expected corners are the free space, 100 - 20 = 80 px across and 100 - 24 = 76 px down,
    // taken as none, half or all of it. Centred text therefore starts at (40, 38).
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},      {TextAnchor::MiddleCenter, 40, 38}, {TextAnchor::LowerRight, 80, 76},
        {TextAnchor::UpperRight, 80, 0},    {TextAnchor::MiddleLeft, 0, 38},
    };
    for (const auto& c : cases) {
        TextBlock b = LayoutText(runs, 100, 100, c.anchor, HalfWidth);
        ASSERT_EQ(b.pieces.size(), 1u);
        EXPECT_FLOAT_EQ(b.pieces[0].x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(b.pieces[0].y, c.y) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayout, KeepsTheColoursOfTheMarkUp) {
    auto runs = ui::ParseMarkup("Счёт: <color=#ff0000>10</color> монет", Color::Black, 20);
    TextBlock b = LayoutText(runs, 1000, 100, TextAnchor::UpperLeft, HalfWidth);
    ASSERT_EQ(b.pieces.size(), 3u);
    EXPECT_EQ(b.pieces[0].text, "Счёт: ");
    EXPECT_EQ(b.pieces[1].text, "10");
    EXPECT_EQ(b.pieces[1].color, Color::Red);
    // "Счёт: " is six characters with its trailing space, so the next run starts at 60 px.
    // Dropping the space at the end of a run would put the number at 50.
    EXPECT_FLOAT_EQ(b.pieces[1].x, 60);
    EXPECT_EQ(b.pieces[2].color, Color::Black);
}

TEST(TextLayout, MarkUpSizesAreBounded) {
    Text t;
    t.fontSize = 15;
    // The last size is the largest 32-bit signed integer, so the limit must also hold for a value
    // that any further arithmetic would overflow. The 40 passes unchanged, which shows that tags
    // are capped and not ignored.
    t.text = "a<size=3000>b</size><size=40>c</size><size=2147483647>d</size>";
    std::vector<int> sizes;
    for (const auto& run : app::RunsOf(t)) sizes.push_back(run.size);
    EXPECT_EQ(sizes, (std::vector<int>{15, app::kMaxMarkupSize, 40, app::kMaxMarkupSize}));
    // A text's own size is the scene's: it stays, and so do tags up to it.
    t.fontSize = 120;
    // The limit follows the text's own size when that is the larger: 500 comes down to 120, while
    // 100 stays.
    t.text = "a<size=100>b</size><size=500>c</size>";
    sizes.clear();
    for (const auto& run : app::RunsOf(t)) sizes.push_back(run.size);
    EXPECT_EQ(sizes, (std::vector<int>{120, 100, 120}));
    // Plain texts are shown as written, tags and all.
    t.richText = false;
    ASSERT_EQ(app::RunsOf(t).size(), 1u);
    EXPECT_EQ(app::RunsOf(t)[0].text, t.text);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits) {
    std::vector<TextRun> runs{{"Очень длинный заголовок", Color::Black, false, false, 30}};
    // 23 characters: at size s a line is 11.5 s wide. In 200 x 30 one line of size 17 fits (196 px, 20.4 tall).
    TextBlock b = LayoutText(runs, 200, 30, TextAnchor::MiddleCenter, HalfWidth, true, 30, 10, 40);
    ASSERT_FALSE(b.pieces.empty());
    EXPECT_LE(b.width, 200);
    EXPECT_LE(b.height, 30);
    // 17 is the largest size that fits: at 18 one line needs 207 px of the 200, and two lines
    // would be 43.2 px tall in a height of 30.
    EXPECT_FLOAT_EQ(b.pieces[0].size, 17);
    // Nothing fits: the smallest size is used.
    TextBlock tiny = LayoutText(runs, 20, 5, TextAnchor::MiddleCenter, HalfWidth, true, 30, 10, 40);
    // Even at size 10 a line is 12 px tall in a height of 5. The text overflows its box rather
    // than vanish.
    EXPECT_FLOAT_EQ(tiny.pieces[0].size, 10);
}

TEST(InputFieldLook, PasswordsShowOneStarPerCharacter) {
    vtest::Harness h;
    auto* f = NewObject("Pass")->AddComponent<InputField>();
    f->placeholder = "Пароль";
    bool placeholder = false;
    EXPECT_EQ(app::ShownText(*f, &placeholder), "Пароль");
    EXPECT_TRUE(placeholder);
    f->SetText("пароль1");
    // Only the content type changes here; the stored text stays, so going back to Standard below
    // shows it again. The seven characters give seven stars although they take 13 bytes.
    f->contentType = InputField::ContentType::Password;
    EXPECT_EQ(app::ShownText(*f, &placeholder), "*******");
    EXPECT_FALSE(placeholder);
    f->contentType = InputField::ContentType::Standard;
    EXPECT_EQ(app::ShownText(*f), "пароль1");
}

TEST(DropdownLook, ListOpensBelowOrAboveAndMapsRowsToOptions) {
    app::Rect control{100, 200, 400, 250};
    auto g = app::DropdownList(control, 3, 0);
    EXPECT_FLOAT_EQ(g.rect.y0, 250);
    EXPECT_EQ(g.count, 3);
    // One and a half row heights down is the middle of the second row, and options count from 0.
    // The next two points miss the list, one above it on the control itself and one to its left,
    // and give -1.
    EXPECT_EQ(g.OptionAt(150, 250 + g.rowH * 1.5f), 1);
    EXPECT_EQ(g.OptionAt(150, 240), -1);
    EXPECT_EQ(g.OptionAt(50, 260), -1);

    // The control ends at 930 on a canvas 960 high, which leaves 30 px under it.
    app::Rect low{100, 880, 400, 930};
    auto up = app::DropdownList(low, 3, 0);
    EXPECT_FLOAT_EQ(up.rect.y1, 880) << "no room below: the list opens above";
    EXPECT_EQ(up.OptionAt(150, up.rect.y0 + 1), 0);

    // Starting at option 95 would leave only five to show, so when more rows fit the first one
    // must move back until the last row is option 99.
    auto many = app::DropdownList(control, 100, 95);
    EXPECT_LT(many.count, 100);
    EXPECT_EQ(many.first + many.count, 100) << "a scrolled list stops at its last option";
}

TEST(ScriptFile, ReadsCommandsAndRefusesOthers) {
    app::Script ok;
    std::string error;
    EXPECT_TRUE(ok.Parse("# smoke\nscene LoginMain 10\nclick OfflineButton\ntype Name Иван Петров\nwait 0.5\nkey escape\n",
                         &error))
        << error;
    struct Bad {
        const char* text;
    };
    // Unknown commands, missing arguments, and times or indices that are negative or not numbers
    // must be refused at parse time, before any command of the script runs.
    for (const char* bad : {"jump Main", "wait soon", "wait -1", "click", "scene", "key", "await", "await X soon",
                            "select Drop", "select Drop one", "select Drop -1"}) {
        app::Script s;
        EXPECT_FALSE(s.Parse(bad, &error)) << bad;
    }
}

// Kept at file scope because the listener that sets it is made inside the scene's builder, out of
// reach of the test's locals.
std::string scriptTyped;

TEST(ScriptFile, RunsHeadlessAgainstTheEngine) {
    vtest::Harness h;
    Scenes::Register("ScriptScene", [] {
        auto* b = NewObject("Go")->AddComponent<Button>();
        b->onClick.AddListener([] { LoadScene("ScriptDone"); });
        auto* f = NewObject("Name")->AddComponent<InputField>();
        f->characterLimit = 4;
        f->onEndEdit.AddListener([](const std::string& s) { scriptTyped = s; });
        NewObject("Drop")->AddComponent<Dropdown>()->AddOptions({"a", "b", "c"});
    });
    Scenes::Register("ScriptDone", [] {});
    h.LoadScene("ScriptScene");
    app::Script s;
    // The field's limit of 4 cuts the typed name to "Алек", and "select" takes an index from 0, so
    // 2 is "c". The click loads the next scene, which the "scene" command then waits for.
    ASSERT_TRUE(s.Parse("type Name Александр\nselect Drop 2\nwait 0.1\nclick Go\nscene ScriptDone 2\nquit\n", nullptr));
    int chosen = -1;
    // The drop-down exists only once the scene is built, so its listener is added after the load
    // and before the script's first step.
    FindObjectOfType<Dropdown>()->onValueChanged.AddListener([&chosen](int v) { chosen = v; });
    // The frame count is bounded so that a stuck script fails the checks below instead of hanging
    // the test.
    for (int i = 0; i < 200 && !s.quit(); ++i) {
        h.Frame();
        s.Step(h.eng(), nullptr);
    }
    EXPECT_TRUE(s.quit());
    EXPECT_FALSE(s.failed());
    EXPECT_EQ(scriptTyped, "Алек");
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(h.eng().sceneName(), "ScriptDone");

    // A scene that never comes fails the script.
    app::Script late;
    ASSERT_TRUE(late.Parse("scene Nowhere 0.2\n", nullptr));
    for (int i = 0; i < 100 && !late.quit(); ++i) {
        h.Frame();
        late.Step(h.eng(), nullptr);
    }
    EXPECT_TRUE(late.failed());
    EXPECT_TRUE(h.log().ContainsError("Nowhere"));

    // "await" waits for an object to be there, and fails when it does not come.
    app::Script waiting;
    ASSERT_TRUE(waiting.Parse("await Later 2\nquit\n", nullptr));
    for (int i = 0; i < 5; ++i) {
        h.Frame();
        waiting.Step(h.eng(), nullptr);
    }
    EXPECT_FALSE(waiting.quit());
    NewObject("Later");
    h.Frame();
    waiting.Step(h.eng(), nullptr);
    EXPECT_TRUE(waiting.quit());
    EXPECT_FALSE(waiting.failed());
    app::Script never;
    ASSERT_TRUE(never.Parse("await Nothing 0.2\n", nullptr));
    for (int i = 0; i < 100 && !never.quit(); ++i) {
        h.Frame();
        never.Step(h.eng(), nullptr);
    }
    EXPECT_TRUE(never.failed());
}

TEST(Pictures, DownloadedBytesDecodeOrAreRefused) {
    // A 3 x 2 PNG made here.
    const unsigned char rgba[3 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                           9,   9, 9, 255, 9, 9,   9, 255, 9, 9, 9,   255};
    std::string png;
    // The callback appends, so output handed over in several parts still joins up. The stride is
    // 12 bytes: 3 pixels of 4 bytes.
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &png, 3, 2, 4, rgba, 12);
    Picture pic;
    pic.bytes = png;
    ASSERT_TRUE(app::DecodePicture(pic));
    EXPECT_EQ(pic.width, 3);
    EXPECT_EQ(pic.height, 2);
    ASSERT_EQ(pic.rgba.size(), 24u);
    EXPECT_EQ(pic.rgba[4 + 1], 255);  // the green pixel

    // The 20 byte cut keeps the PNG signature and ends inside the header chunk, just after the
    // width, so a check of the signature alone would accept it.
    for (std::string junk : {std::string(), std::string("<html>404</html>"), png.substr(0, 20)}) {
        Picture bad;
        bad.bytes = junk;
        EXPECT_FALSE(app::DecodePicture(bad)) << junk.size();
    }
}

TEST(Resources, SoundAndSpriteNamesStayInsideTheirFolders) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("vardelo-res-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "click.wav") << "x";
    std::ofstream(dir / "panel.png") << "x";
    // This file really exists one level up, so a plain join of folder and name would find
    // "../secret" as a sound. Without it that check would pass merely because the file was
    // missing.
    std::ofstream(dir.parent_path() / "secret.wav") << "x";
    app::Audio audio(dir.string());
    EXPECT_EQ(audio.FileFor("click"), (dir / "click.wav").string());
    EXPECT_EQ(audio.FileFor("Click"), (dir / "click.wav").string());
    app::Textures tex(dir.string());
    EXPECT_EQ(tex.FileFor("panel"), (dir / "panel.png").string());
    for (const char* name : {"", "../secret", "sub/click", "..", "missing"}) {
        EXPECT_EQ(audio.FileFor(name), "") << name;
        EXPECT_EQ(tex.FileFor(name), "") << name;
    }
    fs::remove_all(dir);
    // It lies outside the test's folder, so removing that folder does not remove it.
    fs::remove(dir.parent_path() / "secret.wav");
}

TEST(Resources, ShippedSoundsAndSpritesExist) {
    const std::string res = VARDELO_RESOURCES_DIR;
    app::Audio audio(res + "/sounds");
    // FileFor gives an empty string for a name with no file, so a non-empty answer means that the
    // resource was found.
    EXPECT_NE(audio.FileFor("click"), "");
    EXPECT_NE(audio.FileFor("music"), "");
    app::Textures tex(res + "/sprites");
    for (int i = 1; i <= 24; ++i) EXPECT_NE(tex.FileFor("Avatar_" + std::to_string(i)), "") << i;
    auto fonts = app::FontFiles::Read(res + "/fonts.txt");
    EXPECT_TRUE(std::filesystem::exists(fonts.regular)) << fonts.regular;
}

}  // namespace
