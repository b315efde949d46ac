// The player's own riddles: a counted reply filling the list's slots.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/community/riddle_support.h"

// Opens the riddle list screen with the input as its reply. The reply is set before Open, so that
// it is already waiting when the screen asks for it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct List : riddletest::RiddleTest {
        void Run(const std::string& reply) {
            server().Reply(riddletest::kList, reply);
            Open("ListOfRiddles");
            Frame();
            Frame();
            Advance(0.5);
        }
    };
    fuzz::Play<List>([&](auto& t) { t.Run(input); });
    return 0;
}
