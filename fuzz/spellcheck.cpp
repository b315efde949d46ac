// The speller's XML reply applied to a typed text.
#include "core/DataHelper.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/core/CoreTest.h"

// Corrects one fixed text with the input as the speller's reply and traps if the result grows too
// long.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    fuzz::Play<vtest::CoreTest>([&](auto& t) {
        t.config().Set("speller", "base", "http://speller.test/");
        t.server().Reply("/services/spellservice/checkText", input);
        const std::string typed = "Превет мир, кароче превет кот";
        const std::string checked = DataHelper::SpellCheck(typed);
        // Sizes are in bytes: the typed text has 53 in UTF-8, so the limit is 65536 + 212 + 64 =
        // 65812.
        if (checked.size() > 64 * 1024 + 4 * typed.size() + 64) __builtin_trap();  // the bound holds
    });
    return 0;
}
