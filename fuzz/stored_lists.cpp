// The offline riddle lists kept in the player's store, as a damaged store may hold them.
#include <stdexcept>

#include "core/DataHelper.h"
#include "fuzz/support/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    try {
        const auto list = DataHelper::LoadObjectFromStr(fuzz::Text(data, size));
        const auto again = DataHelper::LoadObjectFromStr(DataHelper::SaveObjectToStr(list));
        if (again.size() != list.size()) __builtin_trap();  // what is kept reads back whole
    } catch (const std::runtime_error&) {
    }
    return 0;
}
