// The list of banned players the login checks against.
#include "accounts/bl_BanDetect.h"
#include "fuzz/support/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    (void)bl_BanDetect::ParseBanList(fuzz::Text(data, size));
    return 0;
}
