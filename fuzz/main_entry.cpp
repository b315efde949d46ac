// The main menu's entry checks: the unfinished duel session and the results that came in
// while the player was away (the competition results stay at "NONE" here).
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/duel/mainmenu_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    // The first line feed, if any, splits the input into the session check's and the results' replies.
    const size_t cut = input.find('\n');
    const std::string exitReply = input.substr(0, cut);
    const std::string winLose = cut == std::string::npos ? "NONE" : input.substr(cut + 1);
    struct Entry : menutest::MainMenuTest {
        void Run(const std::string& e, const std::string& w) {
            server().Reply(menutest::kCheckExit, e);
            server().Reply(menutest::kWinLose, w);
            DataHelper::NeedToCheckExit = true;
            engine::Prefs::SetInt("SessionWinned", 0);
            Open("Main");
            Advance(0.5);
            if (Hub().ErrorDescrSwitchedON) Hub().CloseError();
            Advance(6);
        }
    };
    fuzz::Play<Entry>([&](auto& t) { t.Run(exitReply, winLose); });
    return 0;
}
