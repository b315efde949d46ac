// The window's fonts: every character of the game's own texts is baked from the start,
// in each face.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Renderer.h"

namespace fs = std::filesystem;

namespace {

// The non-ASCII characters of the sources and shipped files below the repository, with a
// file that uses each.
std::map<unsigned, std::string> CharactersOfTheGame() {
    std::map<unsigned, std::string> found;
    const fs::path root = VARDELO_SOURCE_DIR;
    // The tests folder is not in this list, so characters used only in test code are not demanded
    // of the fonts. A listed folder that does not exist makes the iterator throw, which fails the
    // test instead of quietly shrinking the set.
    for (const char* dir : {"accounts", "app", "community", "core", "duel", "engine", "play", "scenes", "tutorials",
                            "resources"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".xml" && ext != ".txt")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (const char *p = s.data(), *end = p + s.size(); p < end;) {
                // A byte below 0x80 is a whole ASCII character and is stepped over here; the
                // printable ones are checked by a loop of their own in the test.
                if (static_cast<unsigned char>(*p) < 0x80) {
                    ++p;
                    continue;
                }
                unsigned c = 0;
                // The decoder returns the number of bytes it used, so p lands on the start of the
                // next character: "Я" takes two bytes, "…" three.
                p += ImTextCharFromUtf8(&c, p, end);
                // emplace keeps the first file seen for a character and ignores later ones, which
                // is enough to name a place in the failure message.
                found.emplace(c, fs::relative(entry.path(), root).string());
            }
        }
    }
    return found;
}

class Fonts : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        files_ = app::FontFiles::Read(std::string(VARDELO_RESOURCES_DIR) + "/fonts.txt");
        for (const std::string& f : {files_.regular, files_.bold, files_.italic})
            if (!fs::is_regular_file(f)) GTEST_SKIP() << "no font file " << f << " (fonts-dejavu-core)";
        ASSERT_TRUE(renderer_.LoadFonts(files_));
        unsigned char* px = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels has ImGui build the atlas in memory if that is not done yet, so
        // HasGlyph can be answered without a window or a graphics device.
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&px, &w, &h);
        ASSERT_NE(px, nullptr);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    app::FontFiles files_;
    app::Renderer renderer_{"."};
};

TEST_F(Fonts, EveryCharacterOfTheGamesTextsIsBakedFromTheStart) {
    const auto chars = CharactersOfTheGame();
    // Guards against a scan that found next to nothing and would pass with no work done: 33
    // letters in two cases already make 66.
    ASSERT_GT(chars.size(), 60u) << "the Russian alphabet at least";
    std::string missing;
    for (const auto& [c, file] : chars)
        if (!renderer_.HasGlyph(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", c);
            missing += std::string(" ") + code + " (" + file + ")";
        }
    EXPECT_TRUE(missing.empty()) << "not baked at start (add them to kGameSymbols in app/Renderer.cpp):" << missing;
    // 0x20 to 0x7E are the printable ASCII characters; 0x7F is a control code and is left out.
    for (unsigned c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(renderer_.HasGlyph(c)) << c;
}

}  // namespace
