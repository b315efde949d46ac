// Vardelo: starts the game from its first scene.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/store/SecretStore.h"
#include "engine/web/Web.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

std::string DefaultDataDir() {
    std::string home = EnvOr("HOME", ".");
    return EnvOr("XDG_DATA_HOME", home + "/.local/share") + "/vardelo";
}

std::string DefaultConfigFile() {
    std::string home = EnvOr("HOME", ".");
    std::string user = EnvOr("XDG_CONFIG_HOME", home + "/.config") + "/vardelo/vardelo.ini";
    if (fs::exists(user)) return user;
    return "vardelo.ini";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Vardelo, a word-riddle game"};
    std::string configFile;
    std::string profileDir;
    double headlessSeconds = 5;
    cli.add_option("--config", configFile, "settings file (default: ~/.config/vardelo/vardelo.ini, else ./vardelo.ini)");
    cli.add_option("--profile", profileDir, "data folder for the player's store (default: ~/.local/share/vardelo)");
    cli.add_option("--headless-seconds", headlessSeconds, "how long the headless start-up runs");
    cli.set_version_flag("--version", std::string("Vardelo ") + VARDELO_VERSION);
    CLI11_PARSE(cli, argc, argv);

    if (configFile.empty()) configFile = DefaultConfigFile();
    if (profileDir.empty()) profileDir = DefaultDataDir();
    std::error_code ec;
    fs::create_directories(profileDir, ec);

    // The log goes to stderr and to a file in the data folder.
    auto logFile = std::make_shared<std::ofstream>(profileDir + "/vardelo.log", std::ios::app);
    engine::SetLogSink([logFile](engine::LogLevel level, const std::string& text) {
        const char* tag = level == engine::LogLevel::Error ? "[error] " : level == engine::LogLevel::Warning ? "[warning] " : "";
        std::cerr << tag << text << '\n';
        if (*logFile) *logFile << tag << text << std::endl;
    });

    engine::Engine eng;
    auto settings = engine::Settings::Load(configFile);
    eng.SetServices(engine::NewDesktopServices(std::move(settings), profileDir, EnvOr("VARDELO_RESOURCES", VARDELO_RESOURCES_DIR)));
    eng.SetStore(engine::OpenSqliteStore(profileDir + "/prefs.sqlite"));
    eng.SetSecrets(engine::OpenProtectedStore(profileDir));
    eng.SetTransport(engine::web::NewCurlTransport());

    scenes::RegisterAll();
    eng.LoadSceneNow(scenes::kBootScene);

    std::cerr << "Vardelo: no window yet; running the start-up headless for " << headlessSeconds << " s\n";
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto end = last + std::chrono::duration<double>(headlessSeconds);
    while (!eng.quitRequested() && clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        auto now = clock::now();
        eng.RunFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    std::cerr << "Vardelo: headless start-up ended on scene \"" << eng.sceneName() << "\"\n";
    return 0;
}
