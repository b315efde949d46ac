// Start-up of the game as a new player meets it, timed as whole processes: the headless
// game from its start to the interactive login scene, beside a bare start of the same
// program that exits before the engine runs (--version). The two run in turn, so the
// ratio holds while the machine's speed drifts.
//
//   start_bench [RUNS] [VARDELO_BINARY]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs the command with its output thrown away; its wall time in milliseconds, or -1.
double TimedRun(const std::vector<std::string>& args, int* status) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    waitpid(pid, status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string binary = argc > 2 ? argv[2] : VARDELO_BINARY;

    const fs::path dir = fs::temp_directory_path() / ("vardelo-start-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "profile");
    const fs::path script = dir / "login.txt";
    // The login scene has come and nothing is pending: the player can use it.
    std::ofstream(script) << "scene LoginMain 10\nquit\n";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("VARDELO_RESOURCES", VARDELO_RESOURCES_DIR, 0);

    const std::vector<std::string> game{binary, "--headless", "--config", VARDELO_SOURCE_DIR "/vardelo.ini",
                                        "--profile", (dir / "profile").string(), "--script", script.string()};
    const std::vector<std::string> bare{binary, "--version"};

    std::vector<double> a, b, ratio;
    int failures = 0;
    for (int i = -2; i < runs; ++i) {  // two warm-up pairs
        int sa = 0, sb = 0;
        const double ta = TimedRun(game, &sa);
        const double tb = TimedRun(bare, &sb);
        if (ta < 0 || tb <= 0 || !WIFEXITED(sa) || WEXITSTATUS(sa) != 0) {
            ++failures;
            continue;
        }
        if (i < 0) continue;
        a.push_back(ta);
        b.push_back(tb);
        ratio.push_back(ta / tb);
    }
    fs::remove_all(dir);
    if (a.empty()) {
        std::printf("start_bench: the game did not reach the login scene (%d failed runs of %s)\n", failures,
                    binary.c_str());
        return 1;
    }
    const double ma = Median(a), mb = Median(b), mr = Median(ratio);
    std::printf("start_bench: %zu runs of each, in turn (%s)\n", a.size(), binary.c_str());
    std::printf("  headless start to the login scene: median %.1f ms (min %.1f, max %.1f)   goal <= 50 ms\n", ma,
                *std::min_element(a.begin(), a.end()), *std::max_element(a.begin(), a.end()));
    std::printf("  reference, bare start (--version): median %.1f ms (min %.1f, max %.1f)\n", mb,
                *std::min_element(b.begin(), b.end()), *std::max_element(b.begin(), b.end()));
    std::printf("  ratio, pair by pair: median %.2f   goal <= 3\n", mr);
    if (failures) std::printf("  %d runs failed and were not counted\n", failures);
    return 0;
}
