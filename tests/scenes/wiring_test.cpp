// Every scene, built in each language, wires what its components require.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Component.h"
#include "scenes/GameScenes.h"
#include "tests/support/Harness.h"

namespace {

// GoogleTest calls this while it expands the parameter lists, before a fixture exists, so the
// registry is filled here rather than in a test's set-up.
std::vector<std::string> SceneNames() {
    scenes::RegisterAll();
    return engine::Scenes::Names();
}
std::vector<std::string> TemplateNames() {
    scenes::RegisterAll();
    return engine::Templates::Names();
}

// rfind with start 0 can match at index 0 alone, which makes this a prefix test: "wiring: x"
// passes, "bad wiring: x" does not.
bool IsWiringError(const engine::LogEntry& e) {
    return e.level == engine::LogLevel::Error && e.text.rfind("wiring: ", 0) == 0;
}

// Builds the scene in the language and fails on every wiring error logged.
void ExpectWired(vtest::Harness& h, const std::string& scene, const std::string& language) {
    // The language is set before the load, so the components are built under it; clearing the log
    // keeps earlier entries from being blamed on this scene.
    DataHelper::CurLanguage = language;
    h.log().Clear();
    h.LoadScene(scene);
    for (const auto& e : h.log().entries())
        if (IsWiringError(e)) ADD_FAILURE() << scene << " in " << language << ": " << e.text;
}

class EveryScene : public vtest::GameTest,
                   public ::testing::WithParamInterface<std::tuple<std::string, std::string>> {};

TEST_P(EveryScene, SetsEveryRequiredReference) {
    const auto& [scene, language] = GetParam();
    ExpectWired(*this, scene, language);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene,
                         ::testing::Combine(::testing::ValuesIn(SceneNames()),
                                            ::testing::Values("Russian", "English")),
                         [](const auto& info) {
                             // ("Main", "English") becomes Main_English. The scene name goes in
                             // unchanged, so it has to consist of characters GoogleTest allows in
                             // a test name: letters, digits and underscores.
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

// The templates that screens make their rows and panels from, built on their own
// (on the scene that uses the most of them, the main menu).
class EveryTemplate : public vtest::GameTest,
                      public ::testing::WithParamInterface<std::tuple<std::string, std::string>> {};

TEST_P(EveryTemplate, SetsEveryRequiredReference) {
    const auto& [name, language] = GetParam();
    DataHelper::CurLanguage = language;
    LoadScene("Main");
    // Cleared after the scene is up, so wiring errors of Main itself are not counted against the
    // template.
    log().Clear();
    ASSERT_NE(eng().Instantiate(name, eng().Find("Canvas")), nullptr);
    for (const auto& e : log().entries())
        if (IsWiringError(e)) ADD_FAILURE() << name << " in " << language << ": " << e.text;
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryTemplate,
                         ::testing::Combine(::testing::ValuesIn(TemplateNames()),
                                            ::testing::Values("Russian", "English")),
                         [](const auto& info) {
                             std::string n = std::get<0>(info.param) + "_" + std::get<1>(info.param);
                             // Template names may hold characters GoogleTest refuses: "Shop/Row"
                             // in English becomes Shop_Row_English. Names that differ in
                             // punctuation alone would collide. The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The check itself fails on a scene that leaves a required reference unset.
struct Gate : engine::Component {
    engine::Ref<engine::GameObject> door;
    ENGINE_REQUIRED(door)
};

class WiringCheck : public vtest::GameTest {};

TEST_F(WiringCheck, FailsOnASceneThatLeavesARequiredReferenceUnset) {
    // Registered while the test runs, after the parameter lists were made, so the probe does not
    // turn into an EveryScene case. The builder leaves door unset on purpose.
    engine::Scenes::Register("WiringProbe", [] { engine::NewObject("Yard")->AddComponent<Gate>(); });
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter fake(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Until the block ends, failures on this thread go into the array instead of failing this
        // test; the assertions below stand outside it so that theirs count.
        ExpectWired(*this, "WiringProbe", "English");
    }
    ASSERT_EQ(failures.size(), 1);
    // The expected text holds the qualified type name, so renaming Gate or moving it out of the
    // anonymous namespace breaks this match.
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message())
                  .find("WiringProbe in English: wiring: (anonymous namespace)::Gate on \"Yard\": required reference "
                        "door is not set"),
              std::string::npos)
        << failures.GetTestPartResult(0).message();
}

}  // namespace
