// Vardelo: starts the game from its first scene, in a window (or headless for scripts).
#include <CLI/CLI.hpp>
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "app/Audio.h"
#include "app/Frontend.h"
#include "app/Script.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/store/Profile.h"
#include "engine/store/SecretStore.h"
#include "engine/web/Web.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset, so both cases give the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// With HOME=/home/ann and no XDG_DATA_HOME this gives /home/ann/.local/share/vardelo. Without HOME
// the path starts at "." and so depends on the working directory.
std::string DefaultDataDir() {
    std::string home = EnvOr("HOME", ".");
    return EnvOr("XDG_DATA_HOME", home + "/.local/share") + "/vardelo";
}

// The user's file wins whenever it exists. The fallback is a bare name looked up in the working
// directory, and it is returned without a check that it is there.
std::string DefaultConfigFile() {
    std::string home = EnvOr("HOME", ".");
    std::string user = EnvOr("XDG_CONFIG_HOME", home + "/.config") + "/vardelo/vardelo.ini";
    if (fs::exists(user)) return user;
    return "vardelo.ini";
}

// Exit codes.
constexpr int kOk = 0;
constexpr int kNoWindow = 2;
// Covers more than a failing command: a script that cannot be loaded and a final screenshot that
// cannot be saved end with this code too.
constexpr int kScriptFailed = 3;

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Vardelo, a word-riddle game.\n"
                 "Plays offline riddles out of the box; online play needs a game server: set [server] base\n"
                 "in the settings file (see vardelo.ini)."};
    std::string configFile;
    std::string profileDir;
    bool headless = false;
    double headlessSeconds = 0;
    std::string scriptFile;
    std::string screenshotFile;
    int windowHeight = 0;
    cli.add_option("--config", configFile,
                   "settings file (default: ~/.config/vardelo/vardelo.ini, else ./vardelo.ini)");
    cli.add_option("--profile", profileDir,
                   "data folder: the player's store, protected store, device id and log vardelo.log\n"
                   "(default: ~/.local/share/vardelo; a second folder lets two instances run side by side)");
    cli.add_flag("--headless", headless, "run without a window (for scripts)");
    cli.add_option("--headless-seconds", headlessSeconds, "headless: stop after this many seconds (0: when the game quits)");
    double timeScale = 1;
    cli.add_option("--time-scale", timeScale,
                   "headless: game seconds per real second, for scripted tests (default 1; the wall clock\n"
                   "and the network's time limits keep real time)")
        ->check(CLI::Range(0.1, 10.0));
    cli.add_option("--window-height", windowHeight, "window height in pixels (default: fits the screen)");
    cli.add_option("--script", scriptFile,
                   "drive the game from a script, one command a line:\n"
                   "  wait SECONDS | scene NAME [SECONDS] | await NAME [SECONDS] | click NAME\n"
                   "  type NAME TEXT | select NAME INDEX | key escape|enter | screenshot FILE\n"
                   "  quit | fail MESSAGE\n"
                   "a failing command ends the program with exit code 3");
    cli.add_option("--screenshot", screenshotFile, "save a PNG of the window when the program ends");
    cli.set_version_flag("--version", std::string("Vardelo ") + VARDELO_VERSION);
    CLI11_PARSE(cli, argc, argv);

    if (configFile.empty()) configFile = DefaultConfigFile();
    if (profileDir.empty()) profileDir = DefaultDataDir();
    // The data folder is the player's alone (0700, its files 0600).
    engine::PrepareProfileDir(profileDir);

    // The log goes to stderr and to a file in the data folder, kept to a few MB.
    engine::SetLogSink(engine::FileLogSink(profileDir + "/vardelo.log"));

    app::Script script;
    if (!scriptFile.empty()) {
        std::string error;
        if (!script.Load(scriptFile, &error)) {
            engine::LogError(error);
            return kScriptFailed;
        }
    }

    const std::string resources = EnvOr("VARDELO_RESOURCES", VARDELO_RESOURCES_DIR);
    int code = kOk;
    {
        // The sound device outlives the engine's objects, whose sources stop as they go.
        app::Audio audio((fs::path(resources) / "sounds").string());
        engine::Engine eng;
        auto settings = engine::Settings::Load(configFile);
        eng.SetServices(engine::NewDesktopServices(std::move(settings), profileDir, resources));
        eng.SetStore(engine::OpenSqliteStore(profileDir + "/prefs.sqlite"));
        eng.SetSecrets(engine::OpenProtectedStore(profileDir));
        eng.SetTransport(engine::web::NewCurlTransport());

        scenes::RegisterAll();

        using clock = std::chrono::steady_clock;
        if (headless) {
            eng.LoadSceneNow(scenes::kBootScene);
            auto last = clock::now();
            auto start = last;
            // About 60 frames a second; the first one runs at once.
            while (!eng.quitRequested() && !script.quit()) {
                auto now = clock::now();
                // A scaled frame never jumps more than a quarter of a game second.
                const double real = std::chrono::duration<double>(now - last).count();
                eng.RunFrame(timeScale == 1 ? real : std::min(0.25, real * timeScale));
                last = now;
                script.Step(eng, nullptr);
                if (headlessSeconds > 0 && std::chrono::duration<double>(now - start).count() >= headlessSeconds) break;
                if (eng.quitRequested() || script.quit()) break;
                auto spent = clock::now() - now;
                if (spent < std::chrono::milliseconds(16)) std::this_thread::sleep_for(std::chrono::milliseconds(16) - spent);
            }
            engine::Log("headless run ended on scene \"" + eng.sceneName() + "\"");
        } else {
            app::Frontend window(eng);
            app::WindowOptions options;
            options.resourcesDir = resources;
            options.height = windowHeight;
            if (!window.Open(options)) {
                engine::LogError("no window: run with --headless, or start it on a desktop");
                return kNoWindow;
            }
            audio.Open();
            eng.LoadSceneNow(scenes::kBootScene);
            auto last = clock::now();
            while (!eng.quitRequested() && !script.quit()) {
                auto now = clock::now();
                double dt = std::min(0.25, std::chrono::duration<double>(now - last).count());
                last = now;
                if (!window.Frame(dt)) break;
                audio.Update();
                script.Step(eng, &window);
                // Without vsync (a virtual display) keep to about the display rate.
                auto spent = clock::now() - now;
                if (spent < std::chrono::milliseconds(8)) std::this_thread::sleep_for(std::chrono::milliseconds(8) - spent);
            }
            if (!screenshotFile.empty() && !window.Screenshot(screenshotFile)) code = kScriptFailed;
            window.Close();
        }
        if (script.failed()) code = kScriptFailed;
        audio.Close();
    }
    SDL_Quit();
    engine::Log(code == kOk ? "Vardelo ended" : "Vardelo ended with errors");
    return code;
}
