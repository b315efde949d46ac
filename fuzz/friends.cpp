// The friends panel: the counted friends list, and a thread of comments opened
// from its first row. The first line feed, if any, splits the input in two replies.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/community/friends_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    const size_t cut = input.find('\n');
    const std::string list = input.substr(0, cut);
    const std::string thread = cut == std::string::npos ? "ACCESS GRANTED|0" : input.substr(cut + 1);
    struct Friends : friendstest::FriendsTest {
        void Run(const std::string& l, const std::string& t) {
            server().Reply(friendstest::kComments, t);
            OpenFriends(l);
            // The row's name is the server's: tap the first comments button there is.
            if (engine::GameObject* button = engine::Find("CommentsButton")) {
                engine::ui::Click(button);
                Advance(1.2);
            }
        }
    };
    fuzz::Play<Friends>([&](auto& f) { f.Run(list, thread); });
    return 0;
}
