#pragma once
// Text helpers. Game text is UTF-8; everything here counts, cuts and maps
// characters (code points), never bytes.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// Number of characters.
int Length(std::string_view s);
// The character at index i (as UTF-8); empty when out of range.
std::string CharAt(std::string_view s, int i);
// Characters [start, start+count); clipped to the text. count < 0 means to the end.
std::string Substring(std::string_view s, int start, int count = -1);
// Characters one by one.
std::vector<std::string> Chars(std::string_view s);
// Index (in characters) of the first occurrence of `what` at or after `from`, or -1.
int IndexOf(std::string_view s, std::string_view what, int from = 0);
bool Contains(std::string_view s, std::string_view what);
// Case mapping on ICU ("ё" <-> "Ё" included).
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
// Replaces every match of an ICU regular expression; $1 in the replacement names a group.
std::string RegexReplace(std::string_view s, std::string_view pattern, std::string_view replacement);
bool RegexMatch(std::string_view s, std::string_view pattern);  // the whole text matches
// Collation order of the texts (-1, 0, 1), by the given locale ("ru", "en").
int Compare(std::string_view a, std::string_view b, const char* locale = "ru");
// Removes white space at both ends.
std::string Trim(std::string_view s);
// Splits at every occurrence of `sep`, keeping empty pieces, never trimming.
std::vector<std::string> Split(std::string_view s, std::string_view sep);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
// ReplaceAll, unless the result would be longer than `maxBytes`: then nullopt,
// found before any of it is built.
std::optional<std::string> ReplaceAllWithin(std::string_view s, std::string_view from, std::string_view to,
                                            std::size_t maxBytes);
bool IsValidUtf8(std::string_view s);

// Nearest whole number, an exact half going to the even neighbour (2.5 -> 2, -2.5 -> -2, 3.5 -> 4).
int RoundHalfEven(double v);
int RoundHalfEven(float v);

// Strict whole number: optional sign then digits, nothing else, fits in 32 bits.
std::optional<int> ParseInt(std::string_view s);
std::optional<int64_t> ParseInt64(std::string_view s);
// Decimal with "." (and "," as well when allowComma): optional sign, digits, one separator.
// Never depends on the C locale.
std::optional<double> ParseDecimal(std::string_view s, bool allowComma = false);
std::optional<float> ParseFloat(std::string_view s, bool allowComma = false);
// Shortest text that reads back as the same float, with "." ("2", "0.5", "-1.25").
std::string FormatFloat(float v);

// Thrown by ReplyFields when a reply is shorter than read or holds a non-number.
class ReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A server reply split on "|" without trimming. Accessors check every read.
// Number fields (Int, Float, Bool) take white space around the number; Str is exact.
class ReplyFields {
public:
    explicit ReplyFields(std::string_view reply, std::string_view sep = "|");
    int size() const { return static_cast<int>(fields_.size()); }
    bool Has(int i) const { return i >= 0 && i < size(); }
    const std::string& Str(int i) const;   // throws ReplyError when missing
    int Int(int i) const;                   // strict whole number, throws otherwise
    float Float(int i, bool allowComma = true) const;
    bool Bool(int i) const;                 // "1"/"0", "true"/"false" (any case)
    const std::vector<std::string>& all() const { return fields_; }

private:
    std::vector<std::string> fields_;
};

// MD5 of the text with each non-ASCII character taken as "?", as upper-case hex.
std::string Md5AsciiUpper(std::string_view s);
// MD5 of the bytes as they are, lower-case hex.
std::string Md5Hex(std::string_view bytes);
std::string Base64Encode(std::string_view bytes);
// nullopt on malformed input.
std::optional<std::string> Base64Decode(std::string_view text);
// Percent-encodes for a URL query (UTF-8 bytes; unreserved characters kept).
std::string UrlEncode(std::string_view s);

}  // namespace engine::text
