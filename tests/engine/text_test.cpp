/*
 * Pins down the text helpers of engine::text and the XML parser wrapper with tables of inputs and
 * exact results. Positions and lengths count characters, not bytes, and ill-formed UTF-8 gives a
 * defined result instead of an error. Number parsing answers nullopt for text it does not accept,
 * bad regular expressions and XML log a warning, and ReplyFields throws ReplyError for a field
 * that is absent or of the wrong form. The tests share no state, and a log capture is opened just
 * where warnings are counted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/text/Text.h"
#include "engine/text/Xml.h"

namespace t = engine::text;

TEST(Text, CountsAndCutsCyrillicByCharacters) {
    const std::string s = "Ёлка ёжик";
    EXPECT_EQ(t::Length(s), 9);
    EXPECT_EQ(t::Length(""), 0);
    // Six bytes, two characters: the emoji takes four bytes and "ё" two. Counting UTF-16 units
    // would give 3.
    EXPECT_EQ(t::Length("😀ё"), 2);

    // Index 9 is one past the last character. It and -1 give an empty string rather than an error.
    struct {
        int i;
        const char* want;
    } at[] = {{0, "Ё"}, {4, " "}, {5, "ё"}, {8, "к"}, {9, ""}, {-1, ""}};
    for (const auto& c : at) EXPECT_EQ(t::CharAt(s, c.i), c.want) << c.i;

    // A count of -1 means up to the end. The range is clipped to the text, not shifted: start -2
    // with count 3 covers -2, -1 and 0, so just "Ё" is left, and start 7 with count 10 gives the
    // last two characters.
    struct {
        int start, count;
        const char* want;
    } sub[] = {{5, -1, "ёжик"}, {1, 3, "лка"}, {0, 1, "Ё"}, {7, 10, "ик"}, {-2, 3, "Ё"},
               {20, 2, ""},     {3, 0, ""},    {9, -1, ""}};
    for (const auto& c : sub) EXPECT_EQ(t::Substring(s, c.start, c.count), c.want) << c.start << "," << c.count;

    EXPECT_EQ(t::Chars("ёЖ😀"), (std::vector<std::string>{"ё", "Ж", "😀"}));

    // The search starts at `from` itself, so "к" from 8 is found at 8. An empty text is found at
    // `from` as long as that is not past the end: 9 works, 10 gives -1. "Е" does not match "Ё".
    struct {
        const char* what;
        int from, want;
    } idx[] = {{"ёж", 0, 5}, {"к", 0, 2}, {"к", 3, 8}, {"к", 8, 8}, {"к", 9, -1}, {"", 9, 9}, {"", 10, -1}, {"Е", 0, -1}};
    for (const auto& c : idx) EXPECT_EQ(t::IndexOf(s, c.what, c.from), c.want) << c.what << " from " << c.from;
    // A byte that only occurs inside a character is not a match ("ё" is D1 91).
    EXPECT_EQ(t::IndexOf("ё", "\x91"), -1);
    EXPECT_TRUE(t::Contains(s, "ка ё"));
    // Neither case nor "ё" is folded: the text has "Ёлка", which differs from "елка" in its first
    // letter.
    EXPECT_FALSE(t::Contains(s, "елка"));
}

// "ё" and "Ё" lie outside the unbroken а-я and А-Я ranges in Unicode, so a mapping that only
// shifts those ranges would leave them unchanged.
TEST(Text, CaseMapsCyrillic) {
    EXPECT_EQ(t::ToUpper("ёлка, Ёжик и ящерица; abc"), "ЁЛКА, ЁЖИК И ЯЩЕРИЦА; ABC");
    EXPECT_EQ(t::ToLower("ЁЛКА, Ёжик И ЯЩЕРИЦА; ABC"), "ёлка, ёжик и ящерица; abc");
    EXPECT_EQ(t::ToUpper(""), "");
}

TEST(Text, IllFormedUtf8CountsOneCharacterPerBadPiece) {
    // A bad piece is the longest run that could still have begun a character. F0 9F 98 is such a
    // start and counts once; after E0 the byte 80 is not allowed, so E0 and 80 count separately.
    struct {
        std::string s;
        int length;
    } cases[] = {
        {"a\xFF" "b", 3},      // stray byte
        {"\xD1", 1},           // cut-off two-byte character
        {"\xF0\x9F\x98", 1},   // cut-off four-byte character
        {"\xE0\x80", 2},       // overlong start, then a lone continuation byte
        {"\xED\xA0\x80", 3},   // surrogate
        {"\xC0\xAF" "ё", 3},   // overlong "/"
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(t::IsValidUtf8(c.s));
        EXPECT_EQ(t::Length(c.s), c.length);
        // Case mapping reads each bad piece as U+FFFD: the count stays the same.
        EXPECT_EQ(t::Length(t::ToUpper(c.s)), c.length);
        EXPECT_TRUE(t::IsValidUtf8(t::ToLower(c.s)));
        EXPECT_EQ(t::Chars(c.s).size(), static_cast<size_t>(c.length));
    }
    // Cutting hands back the raw bad byte, while case mapping, two lines down, writes the
    // replacement character instead. The literals are split because "\xFFb" would read the b as
    // one more hex digit.
    EXPECT_EQ(t::CharAt("a\xFF" "b", 1), "\xFF");
    EXPECT_EQ(t::Substring("a\xFF" "b", 2), "b");
    EXPECT_EQ(t::ToUpper("a\xFF" "b"), "A\xEF\xBF\xBD" "B");
    EXPECT_TRUE(t::IsValidUtf8("ёж 😀"));
}

TEST(Text, RegexOnCyrillic) {
    // "ё" and "Ё" are listed beside the ranges because а-я and А-Я do not contain them; without
    // that they would be deleted.
    EXPECT_EQ(t::RegexReplace("Привет, Ёжик! ёлка-42?", "[^а-яА-ЯёЁa-zA-Z0-9]", ""), "ПриветЁжикёлка42");
    EXPECT_EQ(t::RegexReplace("ёж-уж", "(\\p{L}+)-(\\p{L}+)", "$2-$1"), "уж-ёж");
    EXPECT_TRUE(t::RegexMatch("Ёжик", "[А-ЯЁ][а-яё]+"));
    EXPECT_FALSE(t::RegexMatch("Ёжик1", "[А-ЯЁ][а-яё]+"));  // the whole text must match
    EXPECT_TRUE(t::RegexMatch("ёж", ".."));                  // "." is one character

    engine::LogCapture log;
    // A pattern that does not compile leaves the text as it was, or counts as no match. Each of
    // the two calls logs one warning and nothing is thrown.
    EXPECT_EQ(t::RegexReplace("ёж", "[", ""), "ёж");
    EXPECT_FALSE(t::RegexMatch("ёж", "("));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(Text, CompareCollates) {
    // By code point "ё" (U+0451) comes after "я" (U+044F); in Russian it is after "е".
    EXPECT_EQ(t::Compare("ёж", "яблоко", "ru"), -1);
    EXPECT_EQ(t::Compare("ёж", "дом", "ru"), 1);
    EXPECT_EQ(t::Compare("Ёж", "Ёж"), 0);
    // By byte value "B" (66) comes before "a" (97) and the result would be 1; collation looks at
    // the letter before its case.
    EXPECT_EQ(t::Compare("apple", "Banana", "en"), -1);
    EXPECT_EQ(t::Compare("b", "a", "en"), 1);
}

TEST(Text, TrimSplitJoinReplace) {
    // White space here includes the no-break space U+00A0 and the ideographic space U+3000. Spaces
    // inside the text stay.
    struct {
        const char* in;
        const char* want;
    } trims[] = {{"  ёж \t\r\n", "ёж"}, {"\u00A0ё ж\u3000", "ё ж"}, {" \t ", ""}, {"", ""}, {"ёж", "ёж"}};
    for (const auto& c : trims) EXPECT_EQ(t::Trim(c.in), c.want) << c.in;

    using V = std::vector<std::string>;
    // The number of pieces is the number of separators plus one, so an empty text gives one empty
    // piece and "|" gives two. Pieces are not trimmed, and an empty separator returns the text
    // whole.
    struct {
        const char* in;
        const char* sep;
        V want;
    } splits[] = {{"a||b", "|", {"a", "", "b"}}, {"", "|", {""}},           {"|", "|", {"", ""}},
                  {" ё | ж ", "|", {" ё ", " ж "}}, {"a--b-c", "--", {"a", "b-c"}}, {"abc", "", {"abc"}}};
    for (const auto& c : splits) {
        EXPECT_EQ(t::Split(c.in, c.sep), c.want) << c.in;
        // Since no piece is dropped or trimmed, joining with the same separator gives the input
        // back.
        if (*c.sep) {
            EXPECT_EQ(t::Join(c.want, c.sep), c.in);
        }
    }
    EXPECT_EQ(t::Join({}, "|"), "");
    EXPECT_EQ(t::ReplaceAll("ёжёж", "ё", "е"), "ежеж");
    // Matches are taken from the left and do not overlap: the first two letters become "b" and the
    // third is left over. On the next line an empty search text changes nothing.
    EXPECT_EQ(t::ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(t::ReplaceAll("ёж", "", "x"), "ёж");
}

TEST(Numbers, RoundHalfEven) {
    // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.5000001 is no
    // longer a half and gives 3. Values beyond the int range stop at its ends and NaN gives 0; a
    // plain cast would be undefined for those.
    struct {
        double v;
        int want;
    } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},         {3.5, 4},         {-0.5, 0},        {-1.5, -2},
                 {-2.5, -2}, {-3.5, -4}, {2.4999999, 2},   {2.5000001, 3},   {-2.5000001, -3}, {7.0, 7},
                 {-0.4, 0},  {1e10, INT_MAX}, {-1e10, INT_MIN}, {2147483647.4, INT_MAX}, {-2147483648.5, INT_MIN},
                 {NAN, 0},   {INFINITY, INT_MAX}, {-INFINITY, INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(t::RoundHalfEven(c.v), c.want) << c.v;

    // 1235.5 is exact as a float, so it is a true half and goes to the even 1236. The next float
    // above 2.5 must already give 3.
    struct {
        float v;
        int want;
    } floats[] = {{2.5f, 2}, {-2.5f, -2}, {-3.5f, -4}, {1235.5f, 1236}, {std::nextafter(2.5f, 3.0f), 3},
                  {3e9f, INT_MAX}};
    for (const auto& c : floats) EXPECT_EQ(t::RoundHalfEven(c.v), c.want) << c.v;
}

TEST(Numbers, StrictParsing) {
    // The whole text must be a decimal number with at most one sign. Leading zeros do not mean
    // octal, and a value one past either limit is refused rather than clamped, unlike in rounding.
    struct {
        const char* in;
        std::optional<int> want;
    } ints[] = {{"0", 0},           {"-12", -12},        {"+7", 7},          {"007", 7},
                {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", {}}, {"-2147483649", {}},
                {"", {}},           {"-", {}},           {"+", {}},          {" 1", {}},
                {"1 ", {}},         {"1.0", {}},         {"0x10", {}},       {"1e3", {}},
                {"--1", {}},        {"+-1", {}},         {"１", {}},         {"12a", {}}};
    for (const auto& c : ints) EXPECT_EQ(t::ParseInt(c.in), c.want) << '"' << c.in << '"';
    EXPECT_EQ(t::ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(t::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(t::ParseInt64("9223372036854775808"), std::nullopt);

    // With `comma` set a comma is accepted beside the dot, but still just one mark in total:
    // "1,2.3" fails. Digits may be absent on one side of the mark, not on both. Exponents, inf,
    // nan and hex, which strtod would take, are refused.
    struct {
        const char* in;
        bool comma;
        std::optional<double> want;
    } decs[] = {{"1.5", false, 1.5},  {"-0.25", false, -0.25}, {"+3", false, 3.0},  {".5", false, 0.5},
                {"5.", false, 5.0},   {"1,5", true, 1.5},      {"1.5", true, 1.5},  {"1,5", false, {}},
                {"1.2.3", false, {}}, {"1,2.3", true, {}},     {"", false, {}},     {".", false, {}},
                {"-", false, {}},     {"1e5", false, {}},      {" 1", false, {}},   {"1 ", false, {}},
                {"inf", false, {}},   {"nan", false, {}},      {"0x1p3", false, {}}, {"-,5", true, -0.5}};
    for (const auto& c : decs) EXPECT_EQ(t::ParseDecimal(c.in, c.comma), c.want) << '"' << c.in << '"';

    EXPECT_EQ(t::ParseFloat("0.1"), 0.1f);  // straight to float, not through double
    EXPECT_EQ(t::ParseFloat("1" + std::string(40, '0')), std::nullopt);
    EXPECT_EQ(t::ParseFloat("0." + std::string(60, '0') + "1"), 0.0f);
}

TEST(Numbers, FormatFloatIsShortestAndReadsBack) {
    // 1e-7 is written out in full, since the strict parser above takes no exponent.
    struct {
        float v;
        const char* want;
    } cases[] = {{2.0f, "2"}, {0.5f, "0.5"}, {-1.25f, "-1.25"}, {0.1f, "0.1"}, {100.0f, "100"}, {1e-7f, "0.0000001"}};
    for (const auto& c : cases) EXPECT_EQ(t::FormatFloat(c.v), c.want);
    // Includes a value with no short decimal form, one near the largest float and one below the
    // normal range, where digits are most easily lost.
    for (float v : {0.1f, 1.0f / 3.0f, 1e20f, 3.4e38f, -1e-40f, 123456.789f})
        EXPECT_EQ(t::ParseFloat(t::FormatFloat(v)), v) << t::FormatFloat(v);
}

TEST(Reply, FieldsSplitExactlyAndChecked) {
    EXPECT_EQ(t::ReplyFields("a||b").size(), 3);
    EXPECT_EQ(t::ReplyFields("").size(), 1);
    EXPECT_EQ(t::ReplyFields("").Str(0), "");

    // Seven bars make eight fields, the last one empty. The comma in "1,5" does not separate; it
    // belongs to field 4.
    const t::ReplyFields r("ok| 5|12|x|1,5|TRUE|0|");
    EXPECT_EQ(r.size(), 8);
    EXPECT_EQ(r.Str(0), "ok");
    EXPECT_EQ(r.Int(2), 12);
    // A number between white space reads (a reply ending in a line feed); the text stays exact.
    EXPECT_EQ(r.Int(1), 5);
    EXPECT_EQ(r.Str(1), " 5");
    EXPECT_EQ(t::ReplyFields("Done|7\n").Int(1), 7);
    EXPECT_FLOAT_EQ(t::ReplyFields("\t2.5\r\n").Float(0), 2.5f);
    EXPECT_EQ(t::ReplyFields("Done\n").Str(0), "Done\n");
    // Float takes a comma as the decimal mark unless its second argument is false; the table below
    // checks that refusal on the same field.
    EXPECT_FLOAT_EQ(r.Float(4), 1.5f);
    EXPECT_TRUE(r.Bool(5));
    EXPECT_FALSE(r.Bool(6));
    EXPECT_EQ(r.Str(7), "");
    // Index 7 exists although it is empty; 8 is past the end. Has answers for a bad index where
    // the reading calls throw.
    EXPECT_FALSE(r.Has(8));
    EXPECT_FALSE(r.Has(-1));

    struct {
        std::function<void()> read;
        const char* fragment;  // the message names the field and what it held
    } bad[] = {
        {[&] { r.Int(3); }, "\"x\""},    {[&] { r.Int(7); }, "7"},
        {[&] { r.Str(8); }, "8"},         {[&] { r.Int(-1); }, "-1"},      {[&] { r.Float(4, false); }, "1,5"},
        {[&] { r.Float(3); }, "\"x\""},   {[&] { r.Bool(0); }, "\"ok\""},  {[&] { r.Bool(2); }, "12"},
        {[&] { r.Bool(20); }, "20"},
    };
    for (const auto& c : bad) {
        // Caught by hand because the message is checked as well as the type. An exception of
        // another type is not caught here and fails the test.
        try {
            c.read();
            ADD_FAILURE() << "no throw for " << c.fragment;
        } catch (const t::ReplyError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    struct {
        const char* text;
        bool want;
    } bools[] = {{"1", true}, {"0", false}, {"true", true}, {"False", false}, {"tRuE", true}, {" 1\n", true}};
    for (const auto& c : bools) EXPECT_EQ(t::ReplyFields(c.text).Bool(0), c.want) << c.text;
    // Blank fields and other numbers do not count as false: anything but 1, 0, true or false, in
    // any letter case and with white space around it, throws.
    for (const char* text : {"", "yes", " ", "2", "truee", "1 1"}) EXPECT_THROW(t::ReplyFields(text).Bool(0), t::ReplyError);
}

TEST(Codec, Md5MatchesRfc1321) {
    struct {
        const char* in;
        const char* md5;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t::Md5Hex(c.in), c.md5) << c.in;
        EXPECT_EQ(t::Md5AsciiUpper(c.in), t::ToUpper(c.md5)) << c.in;
    }
    // Each non-ASCII character (not each byte) stands as one "?".
    EXPECT_EQ(t::Md5AsciiUpper("ёжик"), t::ToUpper(t::Md5Hex("????")));
    // The emoji is four bytes in UTF-8 but one character, so it adds one question mark. On the
    // next line a stray byte also adds one.
    EXPECT_EQ(t::Md5AsciiUpper("Ёж1😀a"), t::ToUpper(t::Md5Hex("??1?a")));
    EXPECT_EQ(t::Md5AsciiUpper("a\xFF" "b"), t::ToUpper(t::Md5Hex("a?b")));
}

// The length 3 in the last case is needed: without it the string would end at its first zero byte.
TEST(Codec, Base64) {
    struct {
        std::string raw, coded;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xFF\0", 3), "AP8A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(t::Base64Encode(c.raw), c.coded);
        EXPECT_EQ(t::Base64Decode(c.coded), c.raw) << c.coded;
    }
    // Large enough to cross internal buffer limits. The i / 256 term shifts the pattern from one
    // block of 256 to the next, so blocks lost or swapped would not go unnoticed.
    std::string big(200001, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 256);
    EXPECT_EQ(t::Base64Decode(t::Base64Encode(big)), big);
    EXPECT_EQ(t::Base64Decode(t::Base64Encode("ёжик")), "ёжик");

    // Decoding is strict: absent or extra padding, white space, anything after the padding and the
    // URL variant's "-" and "_" are refused.
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zm9v YmFy", "Zm9v\n", "Zg==Zg==", "=Zm9", "Zm9*", "Zg=a",
                            "Zm-_", "ёёёё"})
        EXPECT_EQ(t::Base64Decode(bad), std::nullopt) << bad;
}

TEST(Codec, UrlEncode) {
    // A space becomes %20, not the "+" of form encoding; a real plus sign is escaped below.
    EXPECT_EQ(t::UrlEncode("a b"), "a%20b");
    EXPECT_EQ(t::UrlEncode("AZaz09-_.~"), "AZaz09-_.~");
    // Escaping works on UTF-8 bytes, so a two-byte letter gives two escapes.
    EXPECT_EQ(t::UrlEncode("ё"), "%D1%91");
    EXPECT_EQ(t::UrlEncode("&=+/?%"), "%26%3D%2B%2F%3F%25");
}

TEST(Xml, ParsesOrWarns) {
    // Reused for the bad texts below, so it still holds the good tree when the first of them is
    // parsed; a failed Parse has to clear it.
    engine::xml::Document doc;
    ASSERT_TRUE(engine::xml::Parse(doc, "<bank><riddle id=\"3\">ёжик</riddle></bank>"));
    EXPECT_EQ(doc.child("bank").child("riddle").attribute("id").as_int(), 3);
    EXPECT_STREQ(doc.child("bank").child("riddle").text().get(), "ёжик");

    for (const char* bad : {"<bank><riddle></bank>", "", "not xml <"}) {
        engine::LogCapture log;
        EXPECT_FALSE(engine::xml::Parse(doc, bad)) << bad;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << bad;
        EXPECT_FALSE(doc.first_child()) << bad;  // nothing half-read is left behind
    }
}
