// The settings file (vardelo.ini) as a player may have edited it.
#include "engine/services/Services.h"
#include "fuzz/support/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::Settings s = engine::Settings::FromText(fuzz::Text(data, size));
    for (const char* section : {"server", "speller", "radio", "window", ""})
        for (const char* key : {"base", "timeout", "volume", ""}) (void)s.Get(section, key);
    return 0;
}
