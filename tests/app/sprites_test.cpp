// The shipped sprites that scenes ask for by name: the achievements' badges are drawn
// pictures (a missing one shows as a plain white box).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/AchievementData.h"
#include "engine/ui/Ui.h"
#include "scenes/AchieveNotice.h"
#include "scenes/AchievementsPanel.h"
#include "scenes/Widgets.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

struct Rgba {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

bool Load(const fs::path& file, Rgba* out) {
    int n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &out->w, &out->h, &n, 4);
    if (!data) return false;
    out->px.assign(data, data + static_cast<size_t>(out->w) * out->h * 4);
    stbi_image_free(data);
    return true;
}

class Sprites : public vtest::GameTest {};

TEST_F(Sprites, EveryAchievementCardAndNoticeShowsADrawnBadgeOfItsOwn) {
    // The sprite names the achievements screen's cards and the completion notice ask for.
    engine::GameObject* canvas = scenes::Node(nullptr, "Canvas", 0, 0, 540, 960);
    scenes::BuildAchievementsPanel(canvas, true, 0, 0);
    scenes::BuildAchieveNotice(canvas, 300);
    std::map<std::string, int> asked;
    for (auto* image : canvas->GetComponentsInChildren<engine::Image>(true))
        if (image->sprite.rfind("achieve_", 0) == 0) ++asked[image->sprite];
    const auto& ids = AchievementData::AchieveIDs();
    ASSERT_EQ(ids.size(), 35u);
    for (const auto& id : ids) EXPECT_EQ(asked["achieve_" + id], 2) << id << ": a card and a notice";

    const fs::path dir = fs::path(VARDELO_RESOURCES_DIR) / "sprites";
    std::map<std::vector<unsigned char>, std::string> seen;
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        Rgba png;
        ASSERT_TRUE(Load(dir / ("achieve_" + id + ".png"), &png)) << "no picture";
        ASSERT_EQ(png.w, 96);
        ASSERT_EQ(png.h, 96);
        // A round badge: opaque in the middle, clear in the corners; a light sign on a coloured
        // ground inside it, large enough to read at the card's 48 px.
        EXPECT_EQ(png.At(0, 0)[3], 0);
        EXPECT_EQ(png.At(95, 95)[3], 0);
        int light = 0, ground = 0;
        for (int y = 16; y < 80; ++y)
            for (int x = 16; x < 80; ++x) {
                const unsigned char* p = png.At(x, y);
                EXPECT_EQ(p[3], 255) << x << "," << y;
                if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++light;
                else ++ground;
            }
        EXPECT_GT(light, 64 * 64 / 10) << "the sign is too small to read";
        EXPECT_GT(ground, 64 * 64 / 4) << "the sign covers the badge";
        const auto [it, fresh] = seen.emplace(png.px, id);
        EXPECT_TRUE(fresh) << "the same picture as " << it->second;
    }
}

}  // namespace
