// The login reply: the player's record, perks, settings, radio stations,
// achievements, and the scene it leads to.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "core/bl_SaveInfo.h"
#include "scenes/PlayerInfo.h"
#include "tests/accounts/AccountsTest.h"

// Runs one whole login with the input as the server's reply, starting from cleared state and a
// stored account, then gives the scene it leads to two seconds to run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct Login : vtest::AccountsTest {
        void Run(const std::string& reply) {
            ResetState();
            engine::Prefs::DeleteAll();
            StoredAccount(12);
            server().Reply("/login.php", reply);
            // The object is kept across scene loads, so it is built only when none with that name
            // exists yet.
            if (!engine::Find(bl_SaveInfo::SaveInfoName)) {
                engine::GameObject* info = nullptr;
                {
                    engine::BuildScope scope;
                    info = scenes::BuildPlayerInfo();
                }
                engine::DontDestroyOnLoad(info);
            }
            OpenLogin();
            Advance(2);
        }
    };
    fuzz::Play<Login>([&](auto& t) { t.Run(input); });
    return 0;
}
