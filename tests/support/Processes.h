#pragma once
// Whole-program tests: the game server as a real HTTP server on loopback, and game
// processes (`vardelo --headless`) with their own settings, profiles and scripts.
//
//   vtest::LoopbackGameServer server([](const std::string& path, const vtest::FormFields& f) {
//       if (path == "/Login.php") return std::string("...");
//       return std::string("OK");
//   });
//   vtest::GameProcess a(VARDELO_BINARY, {.config = ini, .profile = dirA, .script = scriptA});
//   int code = -1;
//   ASSERT_TRUE(a.Wait(60, &code));
//
// The server's handler runs on the server's thread, one request at a time; what it
// shares with the test goes through the server (requests()) or its own lock.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace vtest {

using FormFields = std::vector<std::pair<std::string, std::string>>;

class LoopbackGameServer {
public:
    using Handler = std::function<std::string(const std::string& path, const FormFields& fields)>;
    struct Request {
        std::string path;
        FormFields fields;
        std::string Field(const std::string& name) const;
    };

    explicit LoopbackGameServer(Handler handler);
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Request> requests() const;  // in the order they came
    int Count(const std::string& path) const;

private:
    Handler handler_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<std::thread> thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

class GameProcess {
public:
    struct Options {
        std::string config;   // --config FILE
        std::string profile;  // --profile DIR
        std::string script;   // --script FILE (empty: none)
        double headlessSeconds = 0;
        double timeScale = 1;  // --time-scale: game seconds per real second
    };
    GameProcess(const std::string& binary, const Options& options);
    ~GameProcess();  // stops it when it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits at most `seconds` of real time; true with the exit code when it ended.
    bool Wait(double seconds, int* exitCode);
    void Kill();
    // The game's log in its profile (vardelo.log).
    std::string Log() const;

private:
    pid_t pid_ = -1;
    std::string profile_;
};

}  // namespace vtest
