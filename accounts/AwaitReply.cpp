#include "accounts/AwaitReply.h"

#include <climits>

#include "engine/runtime/Engine.h"

namespace accounts {

namespace txt = engine::text;

engine::Routine AwaitReply(engine::web::Pending pending, double seconds, engine::web::Reply& out) {
    const double deadline = engine::Time::realtimeSinceStartup() + seconds;
    co_await engine::Until(
        [pending, deadline] { return pending.isDone() || engine::Time::realtimeSinceStartup() >= deadline; });
    if (pending.isDone()) {
        out = pending.reply();
    } else {
        out = engine::web::Reply{};
        out.isError = true;
        out.error = "timed out";
    }
}

const std::string& ReadStr(const txt::ReplyFields& f, long long index) {
    if (index < 0 || index > INT_MAX)
        throw txt::ReplyError("reply field " + std::to_string(index) + " is missing (the reply has " +
                              std::to_string(f.size()) + " fields)");
    return f.Str(static_cast<int>(index));
}

int ReadInt(const txt::ReplyFields& f, long long index) {
    const std::string& s = ReadStr(f, index);
    if (auto v = txt::ParseInt(txt::Trim(s))) return *v;
    throw txt::ReplyError("reply field " + std::to_string(index) + " is not a whole number");
}

float ReadDecimal(const txt::ReplyFields& f, long long index) {
    const std::string& s = ReadStr(f, index);
    if (auto v = txt::ParseFloat(txt::Trim(s), true)) return *v;
    throw txt::ReplyError("reply field " + std::to_string(index) + " is not a number");
}

}  // namespace accounts
