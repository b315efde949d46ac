// Rounding, strict number parsing and formatting, server reply fields.
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/text/Text.h"

namespace engine::text {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

template <typename T>
std::optional<T> ParseWhole(std::string_view s) {
    std::string_view digits = s;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!IsDigit(c)) return std::nullopt;
    // from_chars takes "-" but not "+": hand it the text without a plus.
    if (s[0] == '+') s.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Checks the shape and gives the text with "." as the separator and no plus sign,
// ready for from_chars.
std::optional<std::string> NormaliseDecimal(std::string_view s, bool allowComma) {
    std::string out;
    std::size_t i = 0;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        if (s[0] == '-') out += '-';
        i = 1;
    }
    bool separator = false, digit = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            digit = true;
            out += c;
        } else if ((c == '.' || (allowComma && c == ',')) && !separator) {
            separator = true;
            out += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return out;
}

// True when the digits of a normalised decimal are all zero before the separator,
// i.e. an out-of-range result is an underflow, not an overflow.
bool IsBelowOne(const std::string& n) {
    for (char c : n) {
        if (c == '.') return true;
        if (IsDigit(c) && c != '0') return false;
    }
    return true;
}

template <typename T>
std::optional<T> ParseReal(std::string_view s, bool allowComma) {
    const auto n = NormaliseDecimal(s, allowComma);
    if (!n) return std::nullopt;
    T value{};
    const char* first = n->data();
    const char* last = first + n->size();
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range && IsBelowOne(*n))
        return (*n)[0] == '-' ? -T(0) : T(0);  // too small to hold: zero
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::string Quote(std::string_view text) {
    // Enough of the text to recognise it; a log line never carries a whole page.
    constexpr int kMax = 80;
    if (Length(text) <= kMax) return "\"" + std::string(text) + "\"";
    return "\"" + Substring(text, 0, kMax) + "\"...";
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

int RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    double r = std::floor(v);
    const double frac = v - r;  // exact for every double
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

// A float widens to double exactly, so the half is judged on the float itself.
int RoundHalfEven(float v) { return RoundHalfEven(static_cast<double>(v)); }

std::optional<int> ParseInt(std::string_view s) { return ParseWhole<int>(s); }
std::optional<int64_t> ParseInt64(std::string_view s) { return ParseWhole<int64_t>(s); }

std::optional<double> ParseDecimal(std::string_view s, bool allowComma) {
    return ParseReal<double>(s, allowComma);
}

std::optional<float> ParseFloat(std::string_view s, bool allowComma) {
    return ParseReal<float>(s, allowComma);
}

std::string FormatFloat(float v) {
    // Fixed notation keeps the text readable by ParseFloat (which takes no exponent).
    char buf[128];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

ReplyFields::ReplyFields(std::string_view reply, std::string_view sep) : fields_(Split(reply, sep)) {}

const std::string& ReplyFields::Str(int i) const {
    if (!Has(i))
        throw ReplyError("reply field " + std::to_string(i) + " is missing (the reply has " +
                         std::to_string(size()) + " fields)");
    return fields_[static_cast<std::size_t>(i)];
}

// Numbers in a reply may stand between white space (a reply ending in a line
// feed); texts are compared as they came.
int ReplyFields::Int(int i) const {
    const std::string& s = Str(i);
    const auto v = ParseInt(Trim(s));
    if (!v) throw ReplyError("reply field " + std::to_string(i) + " is not a whole number: " + Quote(s));
    return *v;
}

float ReplyFields::Float(int i, bool allowComma) const {
    const std::string& s = Str(i);
    const auto v = ParseFloat(Trim(s), allowComma);
    if (!v) throw ReplyError("reply field " + std::to_string(i) + " is not a number: " + Quote(s));
    return *v;
}

bool ReplyFields::Bool(int i) const {
    const std::string s = Trim(Str(i));
    if (s == "1" || EqualsIgnoreAsciiCase(s, "true")) return true;
    if (s == "0" || EqualsIgnoreAsciiCase(s, "false")) return false;
    throw ReplyError("reply field " + std::to_string(i) + " is not a yes/no value: " + Quote(s));
}

}  // namespace engine::text
