#pragma once
// Duels against the real relay on loopback: the replies of the duel queue as the server
// writes them, and a fixture with the relay, the queue's usual answers and frames run
// until something holds.
#include "tests/duel/duel_support.h"

#include "engine/net/Network.h"
#include "tests/support/NetFixture.h"

namespace dueltest {

namespace wire = engine::net::wire;

// The five riddles of a queue reply, `per` fields each ("" past the riddle's own fields),
// with the ids firstId .. firstId + 4.
inline std::vector<std::string> RiddleFields(int per, int firstId = 201) {
    const std::vector<std::string> answers = {"КОТ", "ДОМ", "ЛЕС", "СОК", "МЯЧ"};
    std::vector<std::string> out;
    for (int k = 0; k < 5; ++k) {
        std::vector<std::string> r = {std::to_string(firstId + k), kLetter,
                                      "Загадка\\nномер " + std::to_string(k + 1), answers[k], "", "", "", "0"};
        if (per == 15) {
            for (const char* extra : {"10", "ОБЫЧНАЯ", "под\\ска\\зка", "", "", "", ""}) r.push_back(extra);
        }
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

inline std::string Join(const std::vector<std::string>& f) { return engine::text::Join(f, "|"); }

// A CREATE reply for `room` with the total stake as the server writes it.
inline std::string Created(const std::string& room, const std::string& stake) {
    std::vector<std::string> f = {"ACCESS GRANTED", "5"};
    for (const auto& s : RiddleFields(15)) f.push_back(s);
    f.push_back(room);
    f.push_back(stake);
    return Join(f);
}

// A queued duel of another player, as FIND lists it (46 fields).
inline std::vector<std::string> Queued(const std::string& room, int type = 2, int firstRiddleId = 201) {
    std::vector<std::string> f = {room, std::to_string(type), "55", "Хозяин", "9", "40"};
    for (const auto& s : RiddleFields(8, firstRiddleId)) f.push_back(s);
    return f;
}

// A FIND reply of queued duels of other players.
inline std::string Found(const std::vector<std::vector<std::string>>& records) {
    std::vector<std::string> f = {"NEW GAME FINDED", std::to_string(records.size())};
    for (const auto& r : records) f.insert(f.end(), r.begin(), r.end());
    return Join(f);
}

class NetDuelTest : public DuelTest {
protected:
    std::unique_ptr<vtest::RelayProcess> relay;

    void SetUp() override {
        DuelTest::SetUp();
        relay = std::make_unique<vtest::RelayProcess>();
        ASSERT_NE(relay->port(), 0);
        config().Set("relay", "port", std::to_string(relay->port()));
        config().Set("relay", "timeout", "3");
        MultiplayerSession::SecAwait = 300;  // no bot unless a test wants one
        MultiplayerSession::PVPGameType = 2;
        DataHelper::RiddleLanguage = "ANY";
        DataHelper::RiddleGameType = "ЛЮБАЯ";
        DataHelper::RiddleTopic = "ЛЮБАЯ";
        server().Reply("/pvp_find.php", "NOTHING");
        server().Reply("/pvp_create.php", Created("room-77", "50,5"));
        server().Reply("/pvp_delete.php", "OK");
    }
    void TearDown() override {
        relay.reset();
        DuelTest::TearDown();
    }

    bool Run(const std::function<bool()>& pred, std::initializer_list<vtest::RemotePeer*> peers = {},
             double seconds = 8) {
        return vtest::RunUntil(*this, pred, seconds, peers);
    }
    bool InScene(const std::string& name, std::initializer_list<vtest::RemotePeer*> peers = {}, double seconds = 8) {
        return Run([name] { return engine::ActiveSceneName() == name; }, peers, seconds);
    }
    void EnterLobby() {
        DataHelper::CurrentScene = "Lobby";
        LoadScene("Lobby");
    }
    static HostJoinGame* Lobby() { return Canvas() ? Canvas()->GetComponent<HostJoinGame>() : nullptr; }
};

}  // namespace dueltest
