// Reply fields and the number readers every reply parser uses.
#include "engine/text/Counted.h"
#include "engine/text/Text.h"
#include "fuzz/support/Fuzz.h"

namespace txt = engine::text;

// Tries every reader on each of the first 64 fields, then the whole-text helpers on the full
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    const txt::ReplyFields f(input);
    for (int i = 0; i < f.size() && i < 64; ++i) {
        // Each reader has its own try, so a field that one refuses still reaches the others.
        try {
            (void)f.Int(i);
        } catch (const txt::ReplyError&) {
        }
        try {
            (void)f.Float(i);
        } catch (const txt::ReplyError&) {
        }
        try {
            (void)f.Bool(i);
        } catch (const txt::ReplyError&) {
        }
        (void)txt::ParseInt64(f.Str(i));
        (void)txt::ParseDecimal(f.Str(i), true);
        // ListRows gets only a count that ParseInt accepted.
        if (auto n = txt::ParseInt(txt::Trim(f.Str(i)))) (void)txt::ListRows(*n, "fuzz");
    }
    (void)txt::Trim(input);
    (void)txt::Length(input);
    (void)txt::ToUpper(input.substr(0, 256));
    (void)txt::Base64Decode(input);
    return 0;
}
