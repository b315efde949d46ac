/*
 * Measures, cuts, searches, compares and rewrites UTF-8 text. Character positions are turned into
 * byte offsets by walking with NextChar from the start, so reaching an index costs time in
 * proportion to it, and an ill-formed piece counts as one character. Case mapping, regular
 * expressions and collation go through UTF-16 ICU strings, while splitting, joining and replacing
 * work on plain bytes. The one thing kept between calls is the collator cache in Compare, which is
 * separate for each thread.
 */
#include "engine/text/Text.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

#include "engine/runtime/Log.h"
#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

using detail::NextChar;

icu::UnicodeString ToIcu(std::string_view s) {
    // Game texts are far below 2 GB; a longer view is cut rather than wrapped.
    const auto len = static_cast<int32_t>(std::min<std::size_t>(s.size(), INT32_MAX));
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), len));
}

std::string FromIcu(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Byte offset of character `index` (clamped to the end of the text).
std::size_t OffsetOf(std::string_view s, int64_t index) {
    std::size_t pos = 0;
    for (int64_t i = 0; i < index && pos < s.size(); ++i) pos += NextChar(s, pos).len;
    return pos;
}

}  // namespace

int Length(std::string_view s) {
    int n = 0;
    for (std::size_t pos = 0; pos < s.size(); pos += NextChar(s, pos).len) ++n;
    return n;
}

std::string CharAt(std::string_view s, int i) {
    if (i < 0) return {};
    const std::size_t pos = OffsetOf(s, i);
    if (pos >= s.size()) return {};
    return std::string(s.substr(pos, NextChar(s, pos).len));
}

std::string Substring(std::string_view s, int start, int count) {
    int64_t from = start;
    // The sum is made in 64 bits so that a large start plus a large count cannot overflow. The end
    // is fixed before a negative start is clipped, so the part before the text uses up count:
    // start -2 with count 5 gives characters 0 to 2.
    int64_t to = count < 0 ? INT64_MAX : int64_t{start} + count;
    if (from < 0) from = 0;
    if (to <= from) return {};
    const std::size_t b = OffsetOf(s, from);
    std::size_t e = b;
    // Goes on from the start offset instead of walking the text from the beginning a second time.
    for (int64_t i = from; i < to && e < s.size(); ++i) e += NextChar(s, e).len;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> Chars(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t len = NextChar(s, pos).len;
        out.emplace_back(s.substr(pos, len));
        pos += len;
    }
    return out;
}

int IndexOf(std::string_view s, std::string_view what, int from) {
    if (from < 0) from = 0;
    // Walks character starts, so a match never begins inside a character.
    std::size_t pos = 0;
    int index = 0;
    while (index < from && pos < s.size()) {
        pos += NextChar(s, pos).len;
        ++index;
    }
    // The text ended before `from` was reached. A `from` equal to the length still passes, and
    // there an empty `what` matches.
    if (index < from) return -1;
    for (;; ++index) {
        // Tested before the end check, so that an empty `what` is also found at the very end of
        // the text.
        if (s.substr(pos).starts_with(what)) return index;
        if (pos >= s.size()) return -1;
        pos += NextChar(s, pos).len;
    }
}

bool Contains(std::string_view s, std::string_view what) { return IndexOf(s, what) >= 0; }

std::string ToUpper(std::string_view s) {
    icu::UnicodeString u = ToIcu(s);
    // The root locale keeps language-specific rules, such as the Turkish dotted i, out of the
    // mapping. The result can be longer than the input: "ß" becomes "SS".
    u.toUpper(icu::Locale::getRoot());
    return FromIcu(u);
}

std::string ToLower(std::string_view s) {
    icu::UnicodeString u = ToIcu(s);
    u.toLower(icu::Locale::getRoot());
    return FromIcu(u);
}

std::string RegexReplace(std::string_view s, std::string_view pattern, std::string_view replacement) {
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to this string instead of copying it, so it must be a named variable that
    // outlives the matcher.
    const icu::UnicodeString input = ToIcu(s);
    icu::RegexMatcher matcher(ToIcu(pattern), input, 0, status);
    if (U_FAILURE(status)) {
        LogWarning("bad regular expression \"" + std::string(pattern) + "\": " + u_errorName(status));
        return std::string(s);
    }
    const icu::UnicodeString result = matcher.replaceAll(ToIcu(replacement), status);
    // A well-formed pattern can still fail here, for example when the replacement names a group
    // that the pattern lacks. The text then comes back unchanged, as it does for a bad pattern.
    if (U_FAILURE(status)) {
        LogWarning("bad regex replacement \"" + std::string(replacement) + "\": " + u_errorName(status));
        return std::string(s);
    }
    return FromIcu(result);
}

bool RegexMatch(std::string_view s, std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString input = ToIcu(s);
    icu::RegexMatcher matcher(ToIcu(pattern), input, 0, status);
    if (U_FAILURE(status)) {
        LogWarning("bad regular expression \"" + std::string(pattern) + "\": " + u_errorName(status));
        return false;
    }
    const bool whole = matcher.matches(status);
    return U_SUCCESS(status) && whole;
}

int Compare(std::string_view a, std::string_view b, const char* locale) {
    // Making a collator is slow; each thread keeps one per locale.
    thread_local std::map<std::string, std::unique_ptr<icu::Collator>> collators;
    const std::string name = locale ? locale : "";
    auto it = collators.find(name);
    if (it == collators.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale(name.c_str()), status));
        if (U_FAILURE(status)) {
            LogWarning("no collation for locale \"" + name + "\": " + u_errorName(status));
            // The failure is cached as a null pointer, so the warning comes once per thread and
            // locale, and later calls go straight to the code point order below.
            c.reset();
        }
        it = collators.emplace(name, std::move(c)).first;
    }
    const icu::UnicodeString ua = ToIcu(a), ub = ToIcu(b);
    if (it->second) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = it->second->compare(ua, ub, status);
        if (U_SUCCESS(status)) return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
    }
    // Reached when there is no collator or its comparison failed. Code point order differs from
    // plain UTF-16 order for characters above U+FFFF, which would otherwise sort before some lower
    // ones.
    const int8_t r = ua.compareCodePointOrder(ub);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

std::string Trim(std::string_view s) {
    // begin == s.size() stands for "no visible character yet". A text of white space alone leaves
    // begin at the size and end at 0, which gives the empty result below.
    std::size_t begin = s.size(), end = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const auto step = NextChar(s, pos);
        // An ill-formed piece has cp -1 and counts as visible, so trimming keeps its bytes.
        if (step.cp < 0 || !u_isUWhiteSpace(step.cp)) {
            if (begin == s.size()) begin = pos;
            end = pos + step.len;
        }
        pos += step.len;
    }
    if (begin >= end) return {};
    return std::string(s.substr(begin, end - begin));
}

std::vector<std::string> Split(std::string_view s, std::string_view sep) {
    std::vector<std::string> out;
    if (sep.empty()) {  // nothing to split on: the whole text is the one piece
        out.emplace_back(s);
        return out;
    }
    // n separators give n + 1 pieces: "a||b" split on "|" gives "a", "" and "b", and an empty text
    // gives one empty piece.
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(sep, pos);
        if (hit == std::string_view::npos) {
            out.emplace_back(s.substr(pos));
            return out;
        }
        out.emplace_back(s.substr(pos, hit - pos));
        pos = hit + sep.size();
    }
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

std::optional<std::string> ReplaceAllWithin(std::string_view s, std::string_view from, std::string_view to,
                                            std::size_t maxBytes) {
    if (from.empty()) return s.size() <= maxBytes ? std::optional<std::string>(std::string(s)) : std::nullopt;
    std::size_t size = s.size();
    // Steps over matches just as ReplaceAll does, so a completed scan leaves `size` at the length
    // of its result. For "a,b" with "," replaced by "; " it goes from 3 to 4.
    for (std::size_t pos = s.find(from); pos != std::string_view::npos; pos = s.find(from, pos + from.size())) {
        size = size - from.size() + to.size();
        if (size > maxBytes) return std::nullopt;
    }
    if (size > maxBytes) return std::nullopt;
    return ReplaceAll(s, from, to);
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position without moving `pos` on, and the loop would
    // not end.
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) break;
        out += s.substr(pos, hit - pos);
        out += to;
        // Continues after the match in the source, so inserted text is not searched again: "aaa"
        // with "aa" replaced by "b" gives "ba".
        pos = hit + from.size();
    }
    out += s.substr(pos);
    return out;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        const auto step = NextChar(s, pos);
        if (step.cp < 0) return false;
        pos += step.len;
    }
    return true;
}

}  // namespace engine::text
