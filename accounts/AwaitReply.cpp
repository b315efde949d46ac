/*
 * Polls a request until it answers or a real-time deadline passes, and reads numbered fields of a
 * text reply with errors that name the field. Both number readers go through ReadStr, so a missing
 * field fails before any parsing.
 */
#include "accounts/AwaitReply.h"

#include <climits>

#include "engine/runtime/Engine.h"

namespace accounts {

namespace txt = engine::text;

engine::Routine AwaitReply(const engine::web::Pending& request, double seconds, engine::web::Reply& out) {
    // The waiting lambda holds this copy by value, so the poll does not depend on the caller's
    // object.
    const engine::web::Pending pending = request;
    const double deadline = engine::Time::realtimeSinceStartup() + seconds;
    // Named, not a temporary of the co_await expression (g++ 12 mishandles those).
    engine::Until answered(
        [pending, deadline] { return pending.isDone() || engine::Time::realtimeSinceStartup() >= deadline; });
    co_await answered;
    // Asked once more after the wait, so an answer that lands together with the deadline still
    // counts.
    if (pending.isDone()) {
        out = pending.reply();
    } else {
        out = engine::web::Reply{};
        out.isError = true;
        out.error = "timed out";
    }
}

const std::string& ReadStr(const txt::ReplyFields& f, long long index) {
    // Tested as long long, before the cast: an index of 3000000000 does not fit an int.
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
