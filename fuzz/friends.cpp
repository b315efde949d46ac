// The friends panel: the friends list (both tabs), and the comment thread of each row.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/community/friends_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    // The first line feed, if any, splits the input into the list's and the threads' replies.
    const size_t cut = input.find('\n');
    const std::string list = input.substr(0, cut);
    const std::string thread = cut == std::string::npos ? "ACCESS GRANTED|0" : input.substr(cut + 1);
    struct Panel : friendstest::FriendsTest {
        void Run(const std::string& l, const std::string& t) {
            server().Reply(friendstest::kFriends, l);
            server().Reply(friendstest::kComments, t);
            OpenMain();
            if (!engine::ui::Click("FriendsButton")) return;
            Advance(1.2);
            // Every row's thread, opened and closed in turn (at most a few).
            std::vector<engine::GameObject*> rows;
            for (const auto& r : Ctl().FriendListGO)
                if (r && r->gameObject()->activeInHierarchy()) rows.push_back(r->gameObject());
            int opened = 0;
            for (engine::GameObject* row : rows) {
                if (opened == 3) break;
                engine::GameObject* b = row->FindChild("CommentsButton");
                if (!b || !b->activeInHierarchy() || !engine::ui::Click(b)) continue;
                ++opened;
                Advance(1);
                engine::ui::Click("CloseCommentsButton");
                Advance(1);
            }
        }
    };
    fuzz::Play<Panel>([&](auto& t) { t.Run(list, thread); });
    return 0;
}
