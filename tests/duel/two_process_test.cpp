// Two game processes duel through the relay, each with its own profile, against a loopback
// stand-in of the game server: from the main menu's duel button, through the lobby (one
// creates the duel and hosts it, the other finds it in the queue and joins), three quiz
// riddles answered by the host, to both results screens.
//
// With VARDELO_DUEL_SHOTS=<folder> set (and a display, e.g. under tests/app/under_xvfb.sh)
// both run in windows and leave screenshots of every duel screen there, in the language
// of VARDELO_DUEL_LANG ("ru" or "en", default "ru").
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/text/Text.h"
#include "tests/support/Processes.h"
#include "tests/support/NetFixture.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

std::string Join(const std::vector<std::string>& f) { return engine::text::Join(f, "|"); }

// The login reply of a player: the game's version, no perks, no stations, no achievements.
std::string LoginReply(const std::string& id, const std::string& name) {
    // The reply is positional: a field added or dropped here shifts all that follow, so blanks and
    // unused places are sent too.
    std::vector<std::string> f = {"Login Done", id, name, "1", "500", "3"};
    for (int i = 0; i < 10; ++i) f.push_back("1");
    f.push_back("0");            // level points
    f.push_back("203.0.113.7");  // ip
    // The second value is "4" for player 301, the same value that the queue reply of the two-game
    // test gives for the host.
    for (const char* v : {"1", id == "301" ? "4" : "11", "0", "0", "1", "0", "0", "1"}) f.push_back(v);
    f.push_back("0");  // perks
    f.push_back("3");  // settings
    // Settings come in groups of four: name, value and two blanks. The bot test replaces the text
    // "SecAwait|600", so that pair must stay adjacent and keep this value.
    for (const char* v : {"CurrentVersion", "73", "", "", "SecAwait", "600", "", "", "LevelCAP", "40", "", ""})
        f.push_back(v);
    f.push_back("0");  // stations
    f.push_back("0");  // unused
    f.push_back("0");  // achievements
    return Join(f);
}

// Five quizzes whose right answer is the second.
std::vector<std::string> Quizzes(int per) {
    // A quiz has eight fields: id, kind, question, four choices and the number of the right one.
    // With per equal to 15, seven more follow, as the create reply needs; another value gives the
    // short form used by the find reply. For k = 1 the question is "1 + 1?" and the second choice
    // is "2", so the scripts can press Answer2 for all five.
    std::vector<std::string> out;
    for (int k = 1; k <= 5; ++k) {
        std::vector<std::string> r = {std::to_string(700 + k), "ВИКТОРИНА", "Сколько будет " + std::to_string(k) + " + 1?",
                                      "Ноль", std::to_string(k + 1), "Сто", "Десять", "2"};
        if (per == 15)
            for (const char* extra : {"6", "МАТЕМАТИЧЕСКАЯ", "", "", "", "", ""}) r.push_back(extra);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// The game server on loopback, answering by path; routes may change while it runs.
class StandIn {
public:
    using Request = vtest::LoopbackGameServer::Request;
    using Handler = std::function<std::string(const Request&)>;
    // The request is logged and its handler copied under the lock, but the handler runs after the
    // lock is released. The find route calls Last, which takes the same mutex; calling it with the
    // lock held would deadlock. A path without a route is logged too and answered with an empty
    // string.
    StandIn()
        : server_([this](const std::string& path, const vtest::FormFields& fields) {
              Handler h;
              {
                  std::lock_guard<std::mutex> lock(mutex_);
                  seen_.push_back({path, fields});
                  auto it = routes_.find(path);
                  if (it != routes_.end()) h = it->second;
              }
              return h ? h({path, fields}) : std::string();
          }) {}
    std::string base() const { return server_.base(); }
    // A second route for the same path replaces the first, so a test can call Serve and then
    // override single answers.
    void On(const std::string& path, Handler h) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = std::move(h);
    }
    void Reply(const std::string& path, std::string text) {
        On(path, [text](const Request&) { return text; });
    }
    int Count(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& r : seen_) n += r.path == path;
        return n;
    }
    // Searches from the newest request backwards and returns a copy, which stays valid while the
    // server thread appends more. Nothing is returned if the path was not asked for, so callers
    // check before dereferencing.
    std::optional<Request> Last(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
            if (it->path == path) return *it;
        return std::nullopt;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<Request> seen_;
    vtest::LoopbackGameServer server_;  // last: it goes first, before the routes it reads
};

// The stand-in's answers for logging in, saving and the duel's status requests.
void Serve(StandIn& server, std::atomic<int>& nextId) {
    server.Reply("/Utils/GetIP.php", "203.0.113.7");
    server.Reply("/ban_list.php", "Emty");
    // Ids go out in the order the games register: 301 to the first, 302 to the second. The login
    // reply and the final checks take 301 for the host, so the host has to register first. The
    // counter is atomic because the server's handlers use it.
    server.On("/register_guest.php", [&nextId](const StandIn::Request&) { return "Done|" + std::to_string(nextId++); });
    server.On("/login.php", [](const StandIn::Request& r) {
        const std::string id = r.Field("loginID");
        return LoginReply(id, id == "301" ? "Хозяйка" : "Гость");
    });
    // A saved score is confirmed by echoing its value, while the other kinds get a fixed word,
    // with one of its own for "ip".
    server.On("/save_info.php", [](const StandIn::Request& r) {
        if (r.Field("valuetype") == "score") return r.Field("value");
        return std::string(r.Field("valuetype") == "ip" ? "successip" : "success");
    });
    server.Reply("/new_friend.php", "NOT FRIEND");
    server.Reply("/save_achieve_progress.php", "noted");
    server.Reply("/pvp_replicas.php", "DONE|0");
    server.Reply("/pvp_update.php", "STARTED");
    server.Reply("/pvp_close.php", "OK");
    server.Reply("/pvp_delete.php", "OK");
    server.Reply("/pvp_decline_check.php", "WAIT");
}

// Owns one child process. A pid of -1 means that no child is running under this object, so the
// destructor has nothing to stop.
struct Game {
    pid_t pid = -1;
    fs::path profile;
    // Returns the exit code of a game that ended by itself, -1 if it was killed for exceeding the
    // limit, and -2 if a signal ended it. A script that ran through to its quit is expected to
    // give 0.
    int Wait(double seconds) {
        const auto start = Steady::now();
        int status = 0;
        // With WNOHANG the call returns 0 at once while the child runs, so the loop can check the
        // clock every 20 ms instead of blocking.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::duration<double>(Steady::now() - start).count() > seconds) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The child has been reaped and the system may reuse its number, so the destructor must
        // not send a signal to it.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }
    // Reads the whole log for the failure messages and the final checks; a log that does not exist
    // gives an empty string.
    std::string Log() const {
        std::ifstream in(profile / "vardelo.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A failed ASSERT leaves the test body early, and this keeps the game from running on after
    // it.
    ~Game() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

class TwoProcessDuelTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // mkdtemp replaces the X's in place, which needs a writable array and not a string
        // literal.
        char tmpl[] = "/tmp/vardelo-duel-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure instead of throwing, so a leftover file
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Start(Game& g, const std::string& name, const std::string& config, const std::string& script, bool window,
               const std::string& lang) {
        g.profile = dir / name;
        fs::create_directories(g.profile);
        // The duel kind the search settings remember: a contest (the second option).
        engine::OpenSqliteStore((g.profile / "prefs.sqlite").string())
            ->Write("PVPDropDownAnswer", {engine::KeyValueStore::Kind::Int, "1"});
        const fs::path ini = dir / (name + ".ini"), run = dir / (name + ".script");
        std::ofstream(ini) << config;
        std::ofstream(run) << script;
        const std::string locale = lang == "en" ? "en_US.UTF-8" : "ru_RU.UTF-8";
        g.pid = fork();
        if (g.pid == 0) {
            setenv("LANG", locale.c_str(), 1);
            setenv("LC_ALL", locale.c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The game writes its log into the profile; the test reads it from there.
            if (int null = open("/dev/null", O_WRONLY); null >= 0) {
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            const std::string p = g.profile.string(), c = ini.string(), s = run.string();
            std::vector<const char*> args = {VARDELO_BINARY, "--profile", p.c_str(), "--config", c.c_str(),
                                             "--script", s.c_str()};
            if (!window) {
                // Headless, the games run their clocks four times as fast: the duel's waits
                // (the banner, the pauses between riddles) take a quarter of the time.
                args.push_back("--headless");
                args.push_back("--time-scale");
                args.push_back("4");
            }
            args.push_back(nullptr);
            execv(VARDELO_BINARY, const_cast<char* const*>(args.data()));
            _exit(127);
        }
        ASSERT_GT(g.pid, 0);
    }
};

TEST_F(TwoProcessDuelTest, TwoGamesDuelThroughTheRelayToTheirResults) {
    const char* shots = std::getenv("VARDELO_DUEL_SHOTS");
    const bool window = shots && *shots;
    const std::string lang = std::getenv("VARDELO_DUEL_LANG") ? std::getenv("VARDELO_DUEL_LANG") : "ru";
    // Gives a script line when screenshots are wanted and an empty string otherwise, so the same
    // script text serves both modes.
    auto shot = [&](const std::string& file) {
        return window ? "screenshot " + (fs::path(shots) / (lang + "-" + file + ".png")).string() + "\n" : std::string();
    };

    vtest::RelayProcess relay;
    ASSERT_NE(relay.port(), 0);
    StandIn server;

    std::atomic<int> nextId{301};
    Serve(server, nextId);
    // The reply is the verdict, the riddle count, 5 * 15 riddle fields, the room and a last
    // number: 79 fields in all. The room "duel-1" has to match the find reply, since both games
    // meet in it.
    std::vector<std::string> created = {"ACCESS GRANTED", "5"};
    for (const auto& s : Quizzes(15)) created.push_back(s);
    created.push_back("duel-1");
    created.push_back("30");
    server.Reply("/pvp_create.php", Join(created));
    // The first player finds nothing and creates the duel; the second finds it queued.
    server.On("/pvp_find.php", [&server](const StandIn::Request& r) {
        // Until a duel is created everyone gets "NOTHING", and its creator still does afterwards,
        // so the host cannot join its own duel. The id comes from the create request and not from
        // a constant.
        const auto made = server.Last("/pvp_create.php");
        if (!made || made->Field("playerid") == r.Field("playerid")) return std::string("NOTHING");
        std::vector<std::string> f = {"NEW GAME FINDED", "1", "duel-1", "2", made->Field("playerid"), "Хозяйка", "4", "30"};
        for (const auto& s : Quizzes(8)) f.push_back(s);
        return Join(f);
    });

    const std::string config = "[server]\nbase = " + server.base() +
                               "\n[keys]\nrequest_key = rk\n[relay]\nhost = 127.0.0.1\nport = " +
                               std::to_string(relay.port()) + "\ntimeout = 5\n";
    // The host's await on Answer2 also waits for the guest, since the riddle starts once both are
    // there. After the first answer it waits 0.6 + 3.2 = 3.8 seconds, the same as after the
    // second, so that the next riddle is up before the click. Three right answers end the duel
    // although five riddles were sent.
    const std::string host = "scene Main 40\nwait 1\n" + shot("main") + "click DuelButton\nscene Lobby 10\n" +
                             shot("lobby") + "scene PVPRiddle 40\nwait 0.6\n" + shot("waiting") +
                             "await Answer2 60\nwait 0.8\n" + shot("riddle") + "click ChatButton\nwait 1\n" +
                             shot("chat") + "click MyMessage7\nwait 0.5\n" + shot("bubble") +
                             "wait 0.8\nclick Answer2\nwait 0.6\n" + shot("scroll") + "wait 3.2\nclick Answer2\nwait 3.8\n" +
                             "click Answer2\nscene PVPAFTERGAME 20\nwait 2.5\n" + shot("win") + "quit\n";
    // The guest gives no answers. It opens the exit panel and declines, which must leave the duel
    // running, then waits for the host's wins to bring it to the results.
    const std::string guest = "scene Main 40\nwait 1\nclick DuelButton\nscene PVPRiddle 60\n"
                              "await Answer2 60\nwait 1\n" +
                              shot("guest-riddle") + "key escape\nwait 1\n" + shot("exit-panel") +
                              "click ExitNo\nscene PVPAFTERGAME 90\nwait 2.5\n" + shot("lose") + "quit\n";

    // Declared after the relay and the server, so on an early return the games are stopped before
    // the services they talk to.
    Game a, b;
    Start(a, "host", config, host, window, lang);
    // The second game starts once the first has created its duel.
    const auto start = Steady::now();
    // A guest that asked before the duel existed would get "NOTHING" and create one of its own.
    // The loop gives up after 40 seconds, and the assertion below then prints the host's log.
    while (server.Count("/pvp_create.php") == 0 &&
           std::chrono::duration<double>(Steady::now() - start).count() < 40)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(server.Count("/pvp_create.php"), 1) << a.Log();
    Start(b, "guest", config, guest, window, lang);

    EXPECT_EQ(a.Wait(90), 0) << a.Log();
    EXPECT_EQ(b.Wait(60), 0) << b.Log();

    // The host closed the room with its own win after three riddles; the guest sent no close.
    ASSERT_EQ(server.Count("/pvp_close.php"), 1);
    const auto close = *server.Last("/pvp_close.php");
    EXPECT_EQ(close.Field("playerid"), "301");
    EXPECT_EQ(close.Field("room"), "duel-1");
    EXPECT_EQ(close.Field("winnerid"), "301");
    EXPECT_EQ(close.Field("riddleplayed"), "3");
    // Start stored option 1 in the search settings, and the server is told kind 2.
    EXPECT_EQ(close.Field("gametype"), "2");
    EXPECT_EQ(server.Count("/pvp_update.php"), 2);  // both reported the start
    EXPECT_EQ(server.Count("/pvp_find_bot.php"), 0);
    EXPECT_NE(a.Log().find("ROOM CREATED !"), std::string::npos);
    EXPECT_NE(b.Log().find("Доступ разрешен. НОВАЯ ИГРА НАЙДЕНА!"), std::string::npos);
}

TEST_F(TwoProcessDuelTest, NobodyComesAndTheGamePlaysTheBotFromTheMenuToTheResultsAndBack) {
    const char* shots = std::getenv("VARDELO_DUEL_SHOTS");
    const bool window = shots && *shots;
    const std::string lang = std::getenv("VARDELO_DUEL_LANG") ? std::getenv("VARDELO_DUEL_LANG") : "ru";
    auto shot = [&](const std::string& file) {
        return window ? "screenshot " + (fs::path(shots) / (lang + "-" + file + ".png")).string() + "\n" : std::string();
    };
    vtest::RelayProcess relay;
    ASSERT_NE(relay.port(), 0);
    StandIn server;
    std::atomic<int> nextId{301};
    Serve(server, nextId);
    // A short wait for an opponent, and letter riddles.
    server.On("/login.php", [](const StandIn::Request& r) {
        // Replaces the login route set by Serve, so it must come after that call. The wait for an
        // opponent drops from 600 to 2, which brings the bot in within the script's time.
        std::string reply = LoginReply(r.Field("loginID"), "Хозяйка");
        return engine::text::ReplaceAll(reply, "SecAwait|600", "SecAwait|2");
    });
    // Letter riddles fill the same 15 places as the quizzes. The answer stands where the first
    // choice would be, the other three choices are blank, and the number of the right choice is 0.
    // The question holds a backslash and an n as two characters, not a line break.
    std::vector<std::string> created = {"ACCESS GRANTED", "5"};
    const char* answers[] = {"КОТ", "ДОМ", "ЛЕС", "СОК", "МЯЧ"};
    for (int k = 0; k < 5; ++k)
        for (const std::string& v : {std::to_string(800 + k), std::string("ЗАГАДКА"),
                                     std::string("Кто мурлычет\\nна печи?"), std::string(answers[k]), std::string(),
                                     std::string(), std::string(), std::string("0"), std::string("8"),
                                     std::string("ОБЫЧНАЯ"), std::string(), std::string(), std::string(),
                                     std::string(), std::string()})
            created.push_back(v);
    created.push_back("duel-2");
    created.push_back("40");
    server.Reply("/pvp_create.php", Join(created));
    server.Reply("/pvp_find.php", "NOTHING");
    server.Reply("/pvp_update_bot.php", "OK");
    server.Reply("/pvp_find_bot.php", "BOT FINDED|900|Бот Вася|7");

    const std::string config = "[server]\nbase = " + server.base() + "\n[relay]\nhost = 127.0.0.1\nport = " +
                               std::to_string(relay.port()) + "\ntimeout = 5\n";
    // The first PVPRiddle is the wait for an opponent. When it runs out, the game passes through
    // PVPAFTERGAME and returns to PVPRiddle against the bot, so the script expects that scene
    // twice. ExitYes then gives the duel up, and NewGameButton must lead back to the lobby.
    const std::string script = "scene Main 40\nwait 1\nclick DuelButton\nscene PVPRiddle 40\n"
                               "scene PVPAFTERGAME 20\nscene PVPRiddle 20\nwait 3\n" +
                               shot("bot-banner") + "wait 6.5\n" + shot("bot-board") +
                               "key escape\nwait 1\nclick ExitYes\nscene PVPAFTERGAME 20\nwait 2.5\n" +
                               shot("bot-left") + "click NewGameButton\nscene Lobby 10\nquit\n";
    Game g;
    Start(g, "solo", config, script, window, lang);
    EXPECT_EQ(g.Wait(90), 0) << g.Log();
    EXPECT_EQ(server.Count("/pvp_update_bot.php"), 1);
    ASSERT_EQ(server.Count("/pvp_find_bot.php"), 1);
    // One close is expected although the game went through PVPAFTERGAME twice: the passage to the
    // bot must not close the room. The bot duel keeps the room "duel-2" that was created for a
    // human opponent, and the winner's id 900 is the one from the bot reply.
    ASSERT_EQ(server.Count("/pvp_close.php"), 1);
    const auto close = *server.Last("/pvp_close.php");
    EXPECT_EQ(close.Field("room"), "duel-2");
    EXPECT_EQ(close.Field("gametype"), "2");
    EXPECT_EQ(close.Field("winnerid"), "900");  // the player gave up to the bot
    EXPECT_NE(g.Log().find("ВОШЛИ В ПВП. НАЧИНАЕМ БОТ ИГРУ..."), std::string::npos);
}

}  // namespace
