// The reviews of the player's riddles: a counted reply made into rows.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/community/riddle_support.h"

// Sets the reviews reply first, then opens the riddle list screen and presses the button for the
// reviews, leaving two frames for the rows to be made from the reply.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct Reviews : riddletest::RiddleTest {
        void Run(const std::string& reply) {
            server().Reply("/get_reposts.php", reply);
            Open("ListOfRiddles");
            Advance(0.5);
            Press("RepostListButton");
            Frame();
            Frame();
        }
    };
    fuzz::Play<Reviews>([&](auto& t) { t.Run(input); });
    return 0;
}
