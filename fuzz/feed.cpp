// The main menu's feed of score events: a counted reply read by the menu's start.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/community/friends_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct Feed : friendstest::FriendsTest {
        void Run(const std::string& reply) {
            server().Reply(friendstest::kFeed, reply);
            OpenMain();
            Advance(0.1);
            if (engine::Find("DynamicsButton")) {
                Press("DynamicsButton");
                Advance(0.5);
            }
        }
    };
    fuzz::Play<Feed>([&](auto& f) { f.Run(input); });
    return 0;
}
