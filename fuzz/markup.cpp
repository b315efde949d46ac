// The text mark-up of names and messages (<color=...>, <b>, <size=...>).
#include "engine/ui/Ui.h"
#include "fuzz/support/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    (void)engine::ui::ParseMarkup(input);
    (void)engine::ui::StripMarkup(input);
    (void)engine::Color::ParseMarkup(input);
    return 0;
}
