#pragma once
// Waiting for a request with a time limit of our own, so that a reply that never
// comes cannot hold a screen for ever.
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/text/Text.h"
#include "engine/web/Web.h"

namespace accounts {

// Resumes when the request has answered or `seconds` of real time have passed;
// a request still unanswered then reads as the transport error "timed out".
// (The request is taken by reference: the caller keeps it in a named local while it awaits.)
engine::Routine AwaitReply(const engine::web::Pending& request, double seconds, engine::web::Reply& out);

// A whole number as the login reply writes it: digits with an optional sign,
// white space around allowed. Throws engine::text::ReplyError otherwise.
int ReadInt(const engine::text::ReplyFields& f, long long index);
// A decimal number with "." or "," as the separator, white space around allowed.
float ReadDecimal(const engine::text::ReplyFields& f, long long index);
// A text field; throws when missing.
const std::string& ReadStr(const engine::text::ReplyFields& f, long long index);

}  // namespace accounts
