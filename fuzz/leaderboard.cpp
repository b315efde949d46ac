// The leaderboard: the top list and the own row, both counted replies.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/community/riddle_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    // The first line feed, if any, splits the input into the two replies.
    const size_t cut = input.find('\n');
    const std::string top = input.substr(0, cut);
    const std::string own = cut == std::string::npos ? "NONE" : input.substr(cut + 1);
    struct Board : riddletest::RiddleTest {
        void Run(const std::string& t, const std::string& o) {
            server().Reply("/top.php", t);
            server().Reply("/top_user.php", o);
            Open("LeaderBoard");
            Advance(1);
        }
    };
    fuzz::Play<Board>([&](auto& t) { t.Run(top, own); });
    return 0;
}
