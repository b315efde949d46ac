// Moderation: the fetched riddle (19 fields) shown in its versions, then approved or removed.
#include "community/ModerateRiddle.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/community/moderation_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    // The first line feed, if any, splits the input into the fetch's and the verdict's replies.
    const size_t cut = input.find('\n');
    const std::string fetch = input.substr(0, cut);
    const std::string verdict = cut == std::string::npos ? "Done" : input.substr(cut + 1);
    const bool approve = size % 2 == 0;
    struct Moderation : moderationtest::ModerationScreen {
        void Run(const std::string& f, const std::string& v, bool yes) {
            server().Reply("/get_moderate_riddle.php", f);
            server().Reply("/moderate_riddle.php", v);
            server().Reply("/delete_moderate_riddle.php", v);
            DataHelper::CurrentScene = "Z_ModerateRiddle";
            LoadScene("Z_ModerateRiddle");
            Frame();
            Frame();
            if (!engine::ui::Click("NewModerButton")) return;
            Advance(0.5);
            engine::ui::Click(yes ? "AgreeButton" : "DeclineButton");
            Advance(1);
        }
    };
    fuzz::Play<Moderation>([&](auto& t) { t.Run(fetch, verdict, approve); });
    return 0;
}
