// The main menu's score-event feed: the download at the menu's start, its panel of rows,
// and each row's single-entry panel.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/community/friends_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct FeedPanel : friendstest::FriendsTest {
        void Run(const std::string& reply) {
            // The menu downloads the feed as it starts, so the reply has to be set before
            // OpenMain.
            server().Reply(friendstest::kFeed, reply);
            OpenMain();
            Advance(0.1);
            if (!engine::ui::Click("DynamicsButton")) return;
            Advance(0.5);
            if (!Feed().DynamicsPanelSwitchedON) return;
            int tapped = 0;
            // Opens at most four rows, counting only those on show: with rows 0, 2 and 3 active, k
            // passes over 1 and tapped ends at 3. Indexing reads the size and the row afresh after
            // each Advance, during which the game runs.
            for (size_t k = 0; k < Feed().Top.size() && tapped < 4; ++k) {
                const auto& row = Feed().Top[k];
                if (!row || !row->gameObject()->activeInHierarchy()) continue;
                ++tapped;
                engine::ui::Click(row->gameObject());
                Advance(0.5);
            }
            // The result is not checked, since only a last second of play follows.
            engine::ui::Click("CloseDynamicsButton");
            Advance(1);
        }
    };
    fuzz::Play<FeedPanel>([&](auto& t) { t.Run(input); });
    return 0;
}
