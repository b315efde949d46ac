// The competition results shown at the main menu's start: a counted list of records.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/duel/mainmenu_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct Results : menutest::MainMenuTest {
        void Run(const std::string& r) {
            server().Reply(menutest::kResults, r);
            Open("Main");
            Advance(1);
            // Whatever the scroll shows, the player swipes it away and comes back.
            if (Hub().ErrorDescrSwitchedON) Hub().CloseError();
            Advance(1.5);
            Open("Main");
            Advance(1);
        }
    };
    fuzz::Play<Results>([&](auto& t) { t.Run(input); });
    return 0;
}
