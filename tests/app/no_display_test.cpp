// The game started where there is no display: it says so and ends, rather than run on
// with a window nobody can see.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(NoDisplay, TheGameSaysThereIsNoDisplayAndEnds) {
    const fs::path dir = fs::temp_directory_path() / ("vardelo-nodisplay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "vardelo.ini") << "[server]\nbase =\n";
    // timeout: the fault was a run that never ended.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 \"" +
                            std::string(VARDELO_BINARY) + "\" --config \"" + (dir / "vardelo.ini").string() +
                            "\" --profile \"" + (dir / "profile").string() + "\" > \"" + (dir / "out.txt").string() +
                            "\" 2>&1";
    const int status = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream(dir / "out.txt").rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << out.str();
    EXPECT_EQ(WEXITSTATUS(status), 2) << "exit code 2 (no window), not a run that had to be stopped\n" << out.str();
    EXPECT_NE(out.str().find("no display"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("--headless"), std::string::npos) << out.str();
    fs::remove_all(dir);
}

}  // namespace
