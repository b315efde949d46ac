// docs/server.md lists every request path the game sends: the paths the scene data
// joins to the server's address, as the sources hold them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
}

std::set<std::string> Matches(const std::string& text, const std::regex& re) {
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1].str());
    return out;
}

TEST(ServerDoc, ListsEveryRequestPathTheScenesSendAndNoOther) {
    const fs::path root = VARDELO_SOURCE_DIR;
    // A request path is a ".php" path given to the scene data as text (scenes/ and the
    // subsystems' own path constants).
    const std::regex inCode(R"re("(/[A-Za-z0-9_/.-]+\.php)")re");
    std::set<std::string> sent;
    for (const char* dir : {"scenes", "core", "accounts", "play", "community", "duel", "tutorials"})
        for (const auto& e : fs::directory_iterator(root / dir)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            for (const auto& p : Matches(Read(e.path()), inCode)) sent.insert(p);
        }
    ASSERT_GT(sent.size(), 60u) << "the scan found too few paths";

    const std::set<std::string> documented = Matches(Read(root / "docs" / "server.md"), std::regex(R"(`(/[^`\s]+\.php)`)"));
    for (const auto& p : sent) EXPECT_TRUE(documented.count(p)) << p << " is sent but docs/server.md does not list it";
    for (const auto& p : documented) EXPECT_TRUE(sent.count(p)) << p << " is listed in docs/server.md but no scene sends it";
}

}  // namespace
