// The shipped offline bank's XML, as a damaged install may hold it.
#include <vector>

#include "core/DataHelper.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/core/CoreTest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    fuzz::Play<vtest::CoreTest>([&](auto& t) {
        t.services().resources["SmallRiddle"] = input;
        std::vector<DataHelper::Riddle> list;
        if (DataHelper::LoadData(list, "Russian") && !list.empty()) (void)DataHelper::SaveObjectToStr(list);
    });
    return 0;
}
