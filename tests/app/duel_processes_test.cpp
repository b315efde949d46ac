// One duel end to end: two `vardelo --headless` processes, each with its own settings
// and profile, meet through the real relay, against the game server stood in for by a
// loopback HTTP server. The first creates the duel and hosts it; the second finds it in
// the queue, joins the relay match, and after both players' data went across, gives up.
// The host sees its opponent leave and closes the room with its own win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/text/Text.h"
#include "tests/accounts/AccountsTest.h"
#include "tests/support/NetFixture.h"
#include "tests/support/Processes.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kRoom = "e2e-room-1";
constexpr int kHostId = 501;
constexpr int kGuestId = 502;

std::string Join(const std::vector<std::string>& f) { return engine::text::Join(f, "|"); }

// Five riddles as CREATE sends them: 15 fields each.
std::string CreateReply() {
    std::vector<std::string> f = {"ACCESS GRANTED", "5"};
    for (int k = 0; k < 5; k++) {
        std::vector<std::string> r = {std::to_string(900 + k), "Загадка", "Вопрос " + std::to_string(k + 1),
                                      "КОТ", "ПЁС", "ДОМ", "ЛЕС", "1", "10", "", "", "", "", "", ""};
        f.insert(f.end(), r.begin(), r.end());
    }
    f.push_back(kRoom);  // field 77
    f.push_back("20");   // field 78, the stake
    return Join(f);
}

// The host's queued duel as FIND gives it to the guest: 46 fields.
std::string FindReply() {
    std::vector<std::string> f = {"NEW GAME FINDED", "1", kRoom, "2", std::to_string(kHostId), "Host", "3", "20"};
    for (int k = 0; k < 5; k++) {
        std::vector<std::string> r = {std::to_string(900 + k), "Загадка", "Вопрос " + std::to_string(k + 1),
                                      "КОТ", "ПЁС", "ДОМ", "ЛЕС", "1"};
        f.insert(f.end(), r.begin(), r.end());
    }
    return Join(f);
}

std::string LoginFor(int id) {
    vtest::LoginReply r = vtest::FullReply();
    r.id = id;
    r.name = id == kHostId ? "Host" : "Guest";
    r.guest = 0;
    r.settings.push_back({"SecAwait", "300", "", ""});  // no bot while the test runs
    r.settings.push_back({"SecAwaitRand", "0", "", ""});
    return r.Text();
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
}

class DuelProcessesTest : public ::testing::Test {
protected:
    DuelProcessesTest() {
        dir = fs::temp_directory_path() / ("vardelo-duel-e2e-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DuelProcessesTest() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(DuelProcessesTest, TwoGamesPlayADuelThroughTheRelay) {
    vtest::RelayProcess relay;
    ASSERT_GT(relay.port(), 0);

    int guestIds = 0;  // the stand-in's state, used on its thread only
    vtest::LoopbackGameServer server([&](const std::string& path, const vtest::FormFields& fields) -> std::string {
        auto field = [&](const char* name) {
            for (const auto& [k, v] : fields)
                if (k == name) return v;
            return std::string();
        };
        if (path == "/Utils/GetIP.php") return "203.0.113.7";
        if (path == "/ban_list.php") return "Emty";
        if (path == "/save_info.php") return "successip";
        if (path == "/register_guest.php") return "Done|" + std::to_string(guestIds++ == 0 ? kHostId : kGuestId);
        if (path == "/login.php") return LoginFor(field("loginID") == std::to_string(kGuestId) ? kGuestId : kHostId);
        if (path == "/pvp_find.php") return field("playerid") == std::to_string(kGuestId) ? FindReply() : "NONE";
        if (path == "/pvp_create.php") return CreateReply();
        if (path == "/pvp_update.php") return "OK";
        if (path == "/pvp_delete.php") return "OK";
        return "";
    });
    ASSERT_GT(server.port(), 0);

    auto ini = [&](const std::string& name) {
        fs::path file = dir / (name + ".ini");
        Write(file, "[server]\nbase = " + server.base() +
                        "\n[keys]\nrequest_key = rk-e2e\nregistration_key = reg-e2e\nrecovery_value = rec-e2e\n"
                        "[relay]\nhost = 127.0.0.1\nport = " +
                        std::to_string(relay.port()) + "\ntimeout = 5\n");
        return file.string();
    };
    auto script = [&](const std::string& name, const std::string& text) {
        fs::path file = dir / (name + ".script");
        Write(file, text);
        return file.string();
    };

    // The host: into the lobby, create and host the duel, and stay until the results.
    // Both games run their clocks four times as fast: the duel's own waits take a quarter of the time.
    constexpr double kScale = 4;
    vtest::GameProcess host(VARDELO_BINARY, {ini("host"), (dir / "host").string(),
                                             script("host",
                                                    "scene Main 60\n"
                                                    "wait 1\n"
                                                    "click DuelButton\n"
                                                    "scene PVPRiddle 60\n"
                                                    "scene PVPAFTERGAME 120\n"
                                                    "wait 1\n"
                                                    "quit\n"),
                                             0, kScale});

    // The guest comes once the host's match is open on the relay.
    {
        vtest::RemotePeer probe(relay.port());
        ASSERT_TRUE(probe.WaitFor(
            [&] {
                for (const auto& m : probe.List())
                    if (m.name == kRoom) return true;
                return false;
            },
            90))
            << "the host's match never opened\n" << host.Log();
    }
    vtest::GameProcess guest(VARDELO_BINARY, {ini("guest"), (dir / "guest").string(),
                                              script("guest",
                                                     "scene Main 60\n"
                                                     "wait 1\n"
                                                     "click DuelButton\n"
                                                     "scene PVPRiddle 60\n"
                                                     "wait 4\n"
                                                     "click ExitButton\n"
                                                     "wait 1.5\n"
                                                     "click ExitYes\n"
                                                     "scene PVPAFTERGAME 60\n"
                                                     "wait 1\n"
                                                     "quit\n"),
                                              0, kScale});

    int guestCode = -1, hostCode = -1;
    ASSERT_TRUE(guest.Wait(180, &guestCode)) << guest.Log();
    ASSERT_TRUE(host.Wait(180, &hostCode)) << host.Log();
    EXPECT_EQ(guestCode, 0) << guest.Log();
    EXPECT_EQ(hostCode, 0) << host.Log();

    // Both reported the start; the host ran both players' data commands.
    std::vector<std::string> starts, closes;
    for (const auto& r : server.requests()) {
        if (r.path == "/pvp_update.php") starts.push_back(r.Field("playerid"));
        if (r.path == "/pvp_close.php")
            closes.push_back(r.Field("playerid") + " " + r.Field("winnerid") + " " + r.Field("player1receive") + " " +
                             r.Field("player2receive"));
    }
    EXPECT_EQ(starts.size(), 2u);
    const std::string hostLog = host.Log();
    EXPECT_NE(hostLog.find("playerName = Host"), std::string::npos) << hostLog;
    EXPECT_NE(hostLog.find("playerName = Guest"), std::string::npos) << hostLog;
    // The guest surrendered (the host wins, both settled); the host then saw it leave
    // and closed with its own win, settling only itself.
    EXPECT_EQ(closes, (std::vector<std::string>{"502 501 1 1", "501 501 1 0"})) << hostLog << guest.Log();
}

}  // namespace
