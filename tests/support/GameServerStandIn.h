#pragma once
// A stand-in of the game server on loopback HTTP, for tests that run the game itself as
// a separate process. Each path answers through a handler given the posted form
// fields; every request is recorded. It serves on a thread of its own until it goes.
//
//   vtest::GameServerStandIn server;
//   server.On("/login.php", [](const vtest::StandInRequest& r) { return "Login Done|..."; });
//   ... the game's [server] base = server.base() ...
//   EXPECT_EQ(server.Count("/pvp_close.php"), 1);
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace vtest {

struct StandInRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;  // in the order posted
    std::string Field(const std::string& name) const;          // "" when absent
};

class GameServerStandIn {
public:
    using Handler = std::function<std::string(const StandInRequest&)>;

    GameServerStandIn();
    ~GameServerStandIn();
    GameServerStandIn(const GameServerStandIn&) = delete;
    GameServerStandIn& operator=(const GameServerStandIn&) = delete;

    // "http://127.0.0.1:PORT"; empty when it could not listen.
    const std::string& base() const { return base_; }

    // A path without a handler answers 404 (a transport error for the game).
    void On(const std::string& path, Handler handler);
    void Reply(const std::string& path, std::string text);

    std::vector<StandInRequest> requests() const;
    int Count(const std::string& path) const;
    std::optional<StandInRequest> Last(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string base_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<StandInRequest> requests_;
};

}  // namespace vtest
