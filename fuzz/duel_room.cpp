// The duel room's replies: the decline poll of a friend duel and its technical close, the
// switch to a bot when nobody comes, and the close of the duel played to its end.
// The room hosts its match on the relay: one relay on loopback serves the whole run.
#include <array>
#include <memory>

#include "engine/ui/Ui.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/duel/duel_support.h"
#include "tests/support/NetFixture.h"

namespace {

// A CREATE reply with five letter riddles (15 fields each), the room and the stake.
std::string Created() {
    const char* const answers[] = {"КОТ", "ДОМ", "ЛЕС", "СОК", "МЯЧ"};
    std::string out = "ACCESS GRANTED|5";
    for (int k = 0; k < 5; ++k)
        out += "|" + std::to_string(201 + k) + "|ЗАГАДКА|Загадка|" + answers[k] + "||||0|10|ОБЫЧНАЯ|подсказка||||";
    return out + "|room-77|50";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const auto relay = std::make_unique<vtest::RelayProcess>();
    const std::string input = fuzz::Text(data, size);
    // Up to four lines: the decline poll's, the technical close's, the bot switch's and the close's replies.
    std::array<std::string, 4> replies = {"WAIT", "OK", "STARTED", "OK"};
    for (size_t at = 0, k = 0; k < replies.size(); ++k) {
        const size_t cut = input.find('\n', at);
        replies[k] = input.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
        if (cut == std::string::npos) break;
        at = cut + 1;
    }
    struct RoomScreen : dueltest::DuelTest {
        bool InScene(const char* name, double seconds) {
            return vtest::RunUntil(*this, [name] { return engine::ActiveSceneName() == name; }, seconds, {});
        }
        void Host(int port, int friendId) {
            config().Set("relay", "port", std::to_string(port));
            config().Set("relay", "timeout", "1");
            DataHelper::RiddleLanguage = "ANY";
            DataHelper::RiddleGameType = "ЛЮБАЯ";
            DataHelper::RiddleTopic = "ЛЮБАЯ";
            DataHelper::FriendID = friendId;
            MultiplayerSession::PVPGameType = 2;
            server().Reply("/pvp_find.php", "NOTHING");
            server().Reply("/pvp_create.php", Created());
            server().Reply("/pvp_delete.php", "OK");
            DataHelper::CurrentScene = "Lobby";
            LoadScene("Lobby");
        }
        void Run(int port, const std::array<std::string, 4>& r) {
            // A friend duel: the poll, and the close when the friend declined.
            SetUp();
            server().Reply("/pvp_decline_check.php", r[0]);
            server().Reply("/pvp_tech_close.php", r[1]);
            MultiplayerSession::SecAwait = 300;
            Host(port, 31);
            if (InScene("PVPRiddle", 2)) {
                Advance(3.5);
                if (Room() && Shown(Room()->Friend_Wait_Cancel)) engine::ui::Click(Room()->Friend_Wait_Cancel.get());
                InScene("Main", 3);
            }
            TearDown();

            // A queue duel nobody joins: the bot switch, then the duel against the bot to its end.
            SetUp();
            server().Reply("/pvp_update_bot.php", r[2]);
            server().Reply("/pvp_close.php", r[3]);
            MultiplayerSession::SecAwait = 1;
            Host(port, 0);
            if (InScene("PVPRiddle", 2) && InScene("PVPAFTERGAME", 3) && InScene("PVPRiddle", 2)) {
                for (int k = 1; k <= 3; ++k) {
                    if (!RiddleOpen(k, 9)) break;
                    Solve();
                }
                AdvanceUntil([] { return engine::ActiveSceneName() == "PVPAFTERGAME"; }, 3);
                Advance(1);
            }
            TearDown();
        }
    };
    fuzz::Play<RoomScreen>([&](auto& t) { t.Run(relay->port(), replies); });
    return 0;
}
