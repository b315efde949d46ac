// The duel lobby's queue replies: FIND (records of 46 fields, or of 49 for duels to leave)
// and CREATE (five riddles of 15 fields, then the room in field 77 and the stake in 78).
// The lobby lists the relay's matches first: one relay on loopback serves the whole run.
#include <chrono>
#include <memory>

#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/duel/duel_support.h"
#include "tests/support/NetFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const auto relay = std::make_unique<vtest::RelayProcess>();
    const std::string input = fuzz::Text(data, size);
    // The first line feed, if any, splits the input into FIND's and CREATE's replies.
    const size_t cut = input.find('\n');
    const std::string find = input.substr(0, cut);
    const std::string create = cut == std::string::npos ? "NOT FOUND" : input.substr(cut + 1);
    struct Lobby : dueltest::DuelTest {
        void Run(int port, const std::string& f, const std::string& c) {
            SetUp();
            config().Set("relay", "port", std::to_string(port));
            config().Set("relay", "timeout", "1");
            MultiplayerSession::SecAwait = 300;
            MultiplayerSession::PVPGameType = 2;
            DataHelper::RiddleLanguage = "ANY";
            DataHelper::RiddleGameType = "ЛЮБАЯ";
            DataHelper::RiddleTopic = "ЛЮБАЯ";
            server().Reply("/pvp_find.php", f);
            server().Reply("/pvp_create.php", c);
            // A duel to leave is left once; the search after it finds nothing.
            server().On("/pvp_delete.php", [this](const engine::web::Request&) {
                server().Reply("/pvp_find.php", "NOTHING");
                return vtest::FakeReply::Text("OK");
            });
            DataHelper::CurrentScene = "Lobby";
            LoadScene("Lobby");
            // Until the lobby left, or sent nothing more for a while (a reply it drops keeps it waiting).
            size_t sent = 0;
            auto quietSince = std::chrono::steady_clock::now();
            vtest::RunUntil(*this, [&] {
                if (engine::ActiveSceneName() != "Lobby") return true;
                const auto now = std::chrono::steady_clock::now();
                if (server().requests().size() != sent) {
                    sent = server().requests().size();
                    quietSince = now;
                }
                return now - quietSince > std::chrono::milliseconds(300);
            }, 2, {});
            Advance(0.5);
            TearDown();
        }
    };
    fuzz::Play<Lobby>([&](auto& t) { t.Run(relay->port(), find, create); });
    return 0;
}
