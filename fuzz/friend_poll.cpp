// The friends panel's duel invitation poll: which friends wait for a duel, with their
// last visits and unseen comments, asked every few seconds while the panel is open.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/community/friends_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    // Each line is one poll's reply, in turn (the last one stays).
    std::vector<std::string> polls;
    for (size_t at = 0;;) {
        const size_t cut = input.find('\n', at);
        polls.push_back(input.substr(at, cut == std::string::npos ? std::string::npos : cut - at));
        if (cut == std::string::npos || polls.size() == 4) break;
        at = cut + 1;
    }
    struct Poll : friendstest::FriendsTest {
        void Run(const std::vector<std::string>& replies) {
            server().Reply(friendstest::kPoll, replies[0]);
            server().Reply(friendstest::kFriends,
                           friendstest::ListReply({friendstest::Row{1, 1, 7, "Вера"}, friendstest::Row{2, 1, 9, "Boris"},
                                                   friendstest::Row{3, 0, 11, "Олег"}}));
            OpenMain();
            if (!engine::ui::Click("FriendsButton")) return;
            Advance(1.2);
            for (size_t k = 1; k < replies.size(); ++k) {
                server().Reply(friendstest::kPoll, replies[k]);
                Advance(5);
            }
        }
    };
    fuzz::Play<Poll>([&](auto& t) { t.Run(polls); });
    return 0;
}
