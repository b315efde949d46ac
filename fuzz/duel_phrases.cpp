// The duel phrase catalogue: "DONE", a count and records of five fields, read when the
// duel record starts, then looked up for every speaker and kind.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/duel/duel_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct Catalogue : dueltest::DuelTest {
        void Run(const std::string& reply) {
            SetUp();
            server().Reply("/pvp_replicas.php", reply);
            MultiplayerSession* rec = MakeRecord();
            for (const int p1 : {-1, 0, 1, 2, 3, 4, 30})
                for (int p2 = -1; p2 <= 9; ++p2)
                    for (int type = 0; type <= 6; ++type) (void)rec->RR(p1, p2, type);
            DataHelper::CurLanguage = "English";
            for (int type = 1; type <= 5; ++type) (void)rec->RR(1, 1, type);
            TearDown();
        }
    };
    fuzz::Play<Catalogue>([&](auto& t) { t.Run(input); });
    return 0;
}
