// The main menu's competition progress panel: three blocks of leaders and own places.
#include "engine/ui/Ui.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/duel/mainmenu_support.h"

// Opens the main menu with the input as the progress reply and presses the panel's button twice; a
// first press that fails ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct Panel : menutest::MainMenuTest {
        void Run(const std::string& r) {
            server().Reply(menutest::kProgress, r);
            Open("Main");
            if (!engine::ui::Click("TournamentProgressButton")) return;
            Advance(0.5);
            // The same button again, so the path of a second press runs too.
            engine::ui::Click("TournamentProgressButton");
            Advance(1.3);
        }
    };
    fuzz::Play<Panel>([&](auto& t) { t.Run(input); });
    return 0;
}
