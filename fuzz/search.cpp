// The riddle search: the main menu's Play button, the search reply, and the play
// screen that a hit opens.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/play/search_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct Search : searchtest::MenuTest {
        void Run(const std::string& reply) {
            server().Reply("/find_riddle.php", reply);
            Open("Main");
            Play();
            Advance(3);  // a hit opens the play screen and builds its board
        }
    };
    fuzz::Play<Search>([&](auto& t) { t.Run(input); });
    return 0;
}
