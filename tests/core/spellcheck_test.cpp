/*
 * Checks DataHelper::SpellCheck, which sends a text to the speller in the query of a blocking
 * request and applies the XML reply to it entry by entry. The fixture sets the service address,
 * each test prepares the fake reply first, and the corrected text is simply the return value. Any
 * failure to reach the service gives one fixed text instead, while an unreadable reply gives the
 * input back unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/core/CoreTest.h"

namespace {

using vtest::CoreTest;

constexpr const char* kSpeller = "/services/spellservice/checkText";
const std::string kNoConnection = "!!! Нет подключения !!!";

// With no entries this is still a well-formed document, the reply for a text without errors.
std::string Reply(const std::string& entries) {
    return R"(<?xml version="1.0" encoding="utf-8"?><ArrayOfSpellError>)" + entries + "</ArrayOfSpellError>";
}

class SpellCheckTest : public CoreTest {
protected:
    // The base ends in "/" and kSpeller begins with one, yet the URL expected below has a single
    // slash between them.
    SpellCheckTest() { config().Set("speller", "base", "http://speller.test/"); }
};

// Entries replace plain substrings, not whole words, and letter case counts. "кот" therefore also
// changes "котик", while "превет" stays when "Превет" is corrected. The "pos" attribute plays no
// part: both places are changed although the entry names position 0. In the removal case the word
// includes its space, so one space remains between the neighbours.
TEST_F(SpellCheckTest, SuggestionsAreAppliedInOrder) {
    struct Case {
        const char* name;
        std::string input;
        std::string reply;
        std::string expected;
    };
    const Case cases[] = {
        {"several errors, every occurrence",
         "Превет мир, кароче превет Превет",
         Reply(R"(<SpellError code="1" pos="0"><word>Превет</word><s>Привет</s></SpellError>)"
               R"(<SpellError code="1" pos="11"><word>кароче</word><s>короче</s></SpellError>)"),
         "Привет мир, короче превет Привет"},
        {"the second entry for a word finds only what the first left",
         "кот котик",
         Reply(R"(<SpellError><word>кот</word><s>кит</s></SpellError>)"
               R"(<SpellError><word>кот</word><s>кут</s></SpellError>)"),
         "кит китик"},
        {"the last suggestion of an entry wins",
         "малако",
         Reply(R"(<SpellError code="1"><word>малако</word><s>молоко</s><s>малька</s></SpellError>)"),
         "малька"},
        {"an error without a suggestion removes the word",
         "очень оч хорошо",
         Reply(R"(<SpellError code="3"><word>оч </word></SpellError>)"),
         "очень хорошо"},
        {"an entry without a word changes nothing",
         "текст",
         Reply(R"(<SpellError code="2"><s>другой</s></SpellError>)"),
         "текст"},
        {"an empty word changes nothing", "текст", Reply("<SpellError><word></word><s>x</s></SpellError>"), "текст"},
        {"no errors", "всё верно", Reply(""), "всё верно"},
        {"a reply that is not XML leaves the text", "текст", "<ArrayOfSpellError><SpellError><word>", "текст"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().Reply(kSpeller, c.reply);
        EXPECT_EQ(DataHelper::SpellCheck(c.input), c.expected);
    }
    // The log gathers over the whole loop, and code 3 appears in just one of the replies.
    EXPECT_TRUE(log().Contains("spell check code: 3"));
}

TEST_F(SpellCheckTest, TheTextIsEncodedSoItCannotChangeTheQuery) {
    server().Reply(kSpeller, Reply(""));
    EXPECT_EQ(DataHelper::SpellCheck("a+b & c=d #ё?"), "a+b & c=d #ё?");
    ASSERT_EQ(server().requests().size(), 1u);
    const auto& request = server().requests().back();
    // A space becomes "+", so a real "+" has to be sent as %2B. "ё" is sent as its two UTF-8
    // bytes, D1 and 91.
    EXPECT_EQ(request.url, "http://speller.test/services/spellservice/checkText?text=a%2Bb+%26+c%3Dd+%23%D1%91%3F");
    EXPECT_DOUBLE_EQ(request.timeoutSeconds, 5.0);

    // The timeout is read for each call, so a changed setting replaces the default of 5 seconds at
    // the next check.
    config().Set("speller", "timeout", "2.5");
    DataHelper::SpellCheck("x");
    EXPECT_DOUBLE_EQ(server().requests().back().timeoutSeconds, 2.5);
}

TEST_F(SpellCheckTest, NoServiceGivesTheNoConnectionText) {
    server().Fail(kSpeller);
    EXPECT_EQ(DataHelper::SpellCheck("текст"), kNoConnection);

    server().Never(kSpeller);  // the blocking call times out
    EXPECT_EQ(DataHelper::SpellCheck("текст"), kNoConnection);

    // A body did arrive here, but status 503 must rule it out before it is read as a reply.
    server().On(kSpeller, vtest::FakeReply::Text("Service Unavailable").WithStatus(503));
    EXPECT_EQ(DataHelper::SpellCheck("текст"), kNoConnection);

    config().Set("speller", "base", "");
    // The earlier requests are removed, so the empty list shows that an empty address sends
    // nothing.
    server().ClearRequests();
    EXPECT_EQ(DataHelper::SpellCheck("текст"), kNoConnection);
    EXPECT_TRUE(server().requests().empty());
}

// Entries whose suggestion holds their own word would double the text each time.
TEST_F(SpellCheckTest, TheCheckedTextStaysWithinAFewTimesItsLength) {
    std::string entries;
    for (int i = 0; i < 40; ++i) entries += "<SpellError><word>кот</word><s>кот кот</s></SpellError>";
    server().Reply(kSpeller, Reply(entries));
    const std::string typed = "кот";
    const std::string checked = DataHelper::SpellCheck(typed);
    // "кот" is 6 bytes in UTF-8, so the limit is 4 * 6 + 64 = 88. Doubling gives 13, 27 and 55
    // bytes, and a fourth round would reach 111. Without a limit, 40 entries would double the text
    // 40 times.
    EXPECT_LE(checked.size(), 4 * typed.size() + 64);
    EXPECT_GT(checked.size(), typed.size()) << "entries within the bound still apply";
    EXPECT_TRUE(log().Contains("skipped"));

    // A long text keeps the fixed cap: 64 KB.
    std::string longText;
    while (longText.size() < 40000) longText += "кот ";
    // The text is 5715 copies of 7 bytes, 40005 in all. Each replacement adds 16 bytes, giving
    // 131445: under four times the length, but over 64 KB. The entry is skipped whole, not applied
    // in part.
    server().Reply(kSpeller, Reply("<SpellError><word>кот</word><s>котокотокот</s></SpellError>"));
    EXPECT_EQ(DataHelper::SpellCheck(longText), longText);
}

}  // namespace
