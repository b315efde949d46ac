#pragma once
// A game server that keeps the player's coins as the real one does for a score save: it
// takes the total a save sends, and tells its total on the leaderboard's own-row request.
// A test's other handlers move `total` the way the server's own requests do.
//
//   vtest::ServerTotal bank(server(), 500);
//   server().On("/partner_gift_buy.php", [&](auto&) { bank.total -= 22; return vtest::FakeReply::Error(); });
#include <string>

#include "tests/support/FakeServer.h"

namespace vtest {

class ServerTotal {
public:
    ServerTotal(FakeServer& server, int start) : total(start) {
        server.On("/save_info.php", [this](const engine::web::Request& r) {
            if (FakeServer::Field(r, "valuetype").value_or("") != "score") return FakeReply::Text("success");
            total = std::stoi(FakeServer::Field(r, "value").value_or("0"));
            return FakeReply::Text(std::to_string(total));
        });
        server.On("/top_user.php",
                  [this](const engine::web::Request&) { return FakeReply::Text("DONE|3|4|" + std::to_string(total) + "|0|0"); });
    }
    ServerTotal(const ServerTotal&) = delete;
    ServerTotal& operator=(const ServerTotal&) = delete;

    int total;
};

}  // namespace vtest
