// The partners section as a player meets it: the pictures and the offers, the cards of
// both tabs, sorting and filtering with the stored choice, opening, rating and the book
// link, and the replies that go wrong.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "community/GiftInfo.h"
#include "community/PartnerGiftsManager.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "tests/community/partners_support.h"
#include "tutorials/Learning.h"

#include "scenes/PlayerInfo.h"
#include "tests/support/ServerTotal.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;
// The tests script replies on the fake server, load the Partners scene, move its clock forward and
// then compare the cards, the records, the requests sent and the stored preferences. Open carries
// a test from a list of rows to a settled screen, and Filter drives the settings panel from closed
// to closed. Replies have to be in place before the scene loads, because the section asks for
// pictures and offers as it starts. DataHelper and Prefs are shared state that outlives a scene
// load, so a second Open in one test sees what the first visit stored.
constexpr const char* kPictures = "/partner_pictures.php";
constexpr const char* kOffers = "/partner_offers.php";
constexpr const char* kBuy = "/partner_gift_buy.php";
constexpr const char* kRating = "/partner_rating.php";
constexpr const char* kClick = "/partner_click.php";

// One row of the offer list: 21 fields.
struct Row {
    // The defaults make an unopened coupon: type 0 puts it on the market tab and spent 0 leaves
    // its code unpaid. Tests set type to "1" for a book. Numbers are kept as text so that a test
    // can send an unreadable one such as "x60".
    std::string id = "1", reg = "2026-01-01", expires = "2026-12-31", expiresUnix = "1798675200", name = "Offer",
                description = "A fine offer", group = "ЕДА", gamePrice = "25", price = "0", promoPrice = "10",
                code = "CODE-1", rating = "5", picture = "http://pics.test/a.png", link = "books/a.pdf",
                vendorRu = "Магазин", vendorEn = "Shop", spent = "0", clicks = "0", rated = "0", type = "0",
                level = "0";
    std::string Text() const {
        // The reply has no field names, only positions, so this order is the format itself. Moving
        // one entry shifts the meaning of those after it. Nothing is escaped, so a value must not
        // contain the | separator.
        const std::string f[] = {id,     reg,     expires, expiresUnix, name,     description, group,
                                 gamePrice, price, promoPrice, code,    rating,   picture,     link,
                                 vendorRu, vendorEn, spent, clicks,     rated,    type,        level};
        std::string out;
        // The separator is left out while the result is still empty, so the id, which comes first,
        // must not be blank or the next field would join it without a separator.
        for (const auto& s : f) out += (out.empty() ? "" : "|") + s;
        return out;
    }
};

std::string OffersReply(const std::vector<Row>& rows) {
    // The reply is the status, the number of groups, that many names, the number of rows, then the
    // rows. The two groups here are fixed whatever the rows hold; the drop-down tests use rows in
    // other groups and expect the options to come from those rows.
    std::string out = "ACCESS GRANTED|2|ЕДА|КНИГИ|" + std::to_string(rows.size());
    for (const auto& r : rows) out += "|" + r.Text();
    return out;
}

// The price is the full game price, before the start discount set in the fixture. A price of 25 is
// therefore asked on the button as 22. The other fields keep the defaults of Row.
Row Coupon(const std::string& id, const std::string& name, const std::string& price) {
    Row r;
    r.id = id;
    r.name = name;
    r.gamePrice = price;
    return r;
}

class PartnersTest : public partnerstest::PartnersScreen {
protected:
    // The second address is one the base fixture makes fail, so by default a section opens with
    // one picture loaded and one missing. Tests that need another pack replace this reply before
    // they open the scene.
    PartnersTest() { server().Reply(kPictures, "ACCESS GRANTED|2|http://pics.test/a.png|http://pics.test/b.png"); }

    // The offers reply is set first, since loading the scene starts the requests. The wait allows
    // 15 seconds for slow pictures to be given up, and the extra second lets the panel and its
    // cards settle. A failed ASSERT here leaves only this helper, not the calling test.
    void Open(const std::vector<Row>& rows) {
        server().Reply(kOffers, OffersReply(rows));
        OpenScene();
        ASSERT_TRUE(AdvanceUntil([&] { return Section().PartnersPanelOn; }, 15));
        Advance(1);
    }
    // Used directly by tests that set a raw offers reply or expect the section never to open, as
    // they cannot go through Open. The scene names are set before the load, as if the player had
    // come from the menu.
    void OpenScene() {
        DataHelper::PreviosScene = "Main";
        DataHelper::CurrentScene = "Partners";
        LoadScene("Partners");
        Frame();
    }
    // Looks the component up at each call, so the reference is right even after the scene is
    // loaded again. It is dereferenced without a check and is valid only while the Partners scene
    // is up.
    PartnerGiftsManager& Section() { return *engine::Find("Canvas")->GetComponent<PartnerGiftsManager>(); }
    Buttons& Hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    // Text left in a message panel that is switched off counts as no message, so an empty string
    // means that nothing is being shown to the player.
    std::string Message() { return Hub().ErrorDescrSwitchedON ? Hub().ErrorMessageText->text : std::string(); }
    void Press(const std::string& name) { ASSERT_TRUE(engine::ui::Click(name)) << name; }
    // The cards on screen, in their order.
    Names Cards() {
        // Entries without a card are skipped, so the result holds just the names in display order
        // and can be compared with a plain list.
        Names out;
        for (const auto& c : Section().Cards)
            if (c) out.push_back(c->GoodName);
        return out;
    }
    // Gives the first card of that name, or null. Filter rebuilds the cards, so a pointer taken
    // before it must not be used after it; ask again.
    GiftInfo* Card(const std::string& name) {
        for (const auto& c : Section().Cards)
            if (c && c->GoodName == name) return c.get();
        return nullptr;
    }
    // A missing card, child or text component gives a marker string in place of a crash, so a
    // failed comparison says what was absent. The child may be a path with slashes.
    static std::string TextIn(GiftInfo* card, const std::string& child) {
        engine::GameObject* o = card ? card->gameObject()->FindChild(child) : nullptr;
        if (!o) return "<no " + child + ">";
        auto* t = o->GetComponent<engine::Text>();
        return t ? t->text : "<no text>";
    }
    // Asks for visibility through the whole hierarchy: a child that is on under a parent that is
    // off counts as hidden. A child that does not exist also gives false, so a false result does
    // not prove that it is there.
    static bool ShownIn(GiftInfo* card, const std::string& child) {
        engine::GameObject* o = card ? card->gameObject()->FindChild(child) : nullptr;
        return o && o->activeInHierarchy();
    }
    Names Options(const std::string& drop) {
        const PartnerGiftsManager& s = Section();
        // Any name other than the first two gives the groups list, so a mistyped name reads the
        // groups instead of failing.
        engine::Dropdown* d = drop == "SortDropDown"      ? s.SortDropDown.get()
                              : drop == "VendorsDropDown" ? s.VendorsDropDown.get()
                                                          : s.GroupsDropDown.get();
        Names out;
        for (const auto& o : d->options) out.push_back(o.text);
        return out;
    }
    // The filter panel: opened by the gear, changed, closed by the gear (which filters).
    void Filter(int sort, bool flip, const std::string& from, const std::string& to) {
        // The gear is a toggle, so the panel must be closed when this is called; otherwise the
        // first press would close it and the second would leave it open.
        Press("BigSettingsGear");
        Advance(0.5);
        ASSERT_TRUE(engine::ui::SelectOption("SortDropDown", sort));
        // The flip is relative to the current direction, which carries over from one call to the
        // next. A caller has to keep track of it: two flips bring the first order back.
        if (flip) Press("SortDirection");
        engine::Find("FromCost")->GetComponent<engine::InputField>()->SetText(from);
        engine::Find("ToCost")->GetComponent<engine::InputField>()->SetText(to);
        Press("BigSettingsGear");
        // Closing the panel takes about a second, and the cards are rebuilt with the new choice,
        // so the wait runs a little past that before they are read.
        Advance(1.2);
    }
};

TEST_F(PartnersTest, RowsOfOneOfferMakeOneRecordFromTheLastRowWithEveryGroup) {
    // The three rows share id 7 and start as copies, so that any difference in the merged record
    // comes from the changes below. The spaces around the name and the description have to be
    // trimmed.
    Row a = Coupon("7", "  First  ", "25"), b = a, c = a;
    a.group = "ЕДА";
    b.group = "КИНО";
    c.group = "СПОРТ";
    c.name = "  Третья  ";
    c.description = "  Описание  ";
    c.promoPrice = "15";
    c.expires = "01.02.2027";
    Row other = Coupon("8", "Другая", "40");
    other.picture = "http://pics.test/b.png";
    Open({a, b, c, other});

    // The picture request carries no fields. The offers request names the player and the language,
    // both taken from the fixture.
    EXPECT_EQ(server().Last(kPictures).fields, Fields{});
    EXPECT_EQ(server().Last(kOffers).fields, (Fields{{"playerid", "42"}, {"language", "Russian"}}));
    // Four rows make two records, as the rows are joined by id.
    ASSERT_EQ(Section().GiftInfoElement.size(), 2u);
    GiftInfo* first = Section().RecordById(7);
    ASSERT_NE(first, nullptr);
    // The groups add up in row order, while the single values, such as the name, the group and the
    // discount, are those of the last row.
    EXPECT_EQ(first->GiftGroups, (Names{"ЕДА", "КИНО", "СПОРТ"}));
    EXPECT_EQ(first->GoodGroup, "СПОРТ");
    EXPECT_EQ(first->GoodName, "Третья");
    EXPECT_EQ(first->Discount, 15);

    GiftInfo* card = Card("Третья");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextIn(card, "o_Description/t_GoodDescription"), "Описание");
    EXPECT_EQ(TextIn(card, "o_Profit/o_Profit1/t_Profit"), "Скидка 15%");
    // The fixture's StartCostDecrease of 10 takes a tenth off 25, which gives 22.5. The partner's
    // own 15 percent is only shown on the card and does not lower the price in coins.
    EXPECT_EQ(TextIn(card, "o_BuyButton/o_GamePrice/t_GamePrice"), "22");  // 22.5 to the even 22
    EXPECT_EQ(TextIn(card, "o_Expires/t_ExpirationDate"), "До 01.02.2027");
    EXPECT_FALSE(ShownIn(card, "o_Author"));
    // The picture that came is drawn; the one that failed leaves the placeholder.
    ASSERT_TRUE(card->i_image->picture);
    EXPECT_EQ(card->i_image->picture->bytes, "\x89PNG-a");
    GiftInfo* missing = Card("Другая");
    ASSERT_NE(missing, nullptr);
    // A failed download must leave no picture object at all, with the sprite still naming the
    // placeholder.
    EXPECT_FALSE(missing->i_image->picture);
    EXPECT_EQ(missing->i_image->sprite, "picture_missing");
}

TEST_F(PartnersTest, EachSortKeyInEitherDirection) {
    // Market: MoneySpent, Rating, Discount, GamePrice, expiry.
    Row x = Coupon("1", "X", "30"), y = Coupon("2", "Y", "10"), z = Coupon("3", "Z", "20");
    // The values are spread so that a wrong key is noticed: spent and discount put Y first, the
    // other three keys put X first.
    x.spent = "0", y.spent = "9", z.spent = "3";
    x.rating = "7", y.rating = "1", z.rating = "4";
    // These have to be compared as numbers. As text, 5 would come above 20 and X would move ahead
    // of Z in the discount order.
    x.promoPrice = "5", y.promoPrice = "50", z.promoPrice = "20";
    // The first expiry, 3000000000, is above 2147483647, the largest signed 32-bit value, so it
    // must be read into a wider type to sort last in time.
    x.expiresUnix = "3000000000", y.expiresUnix = "100", z.expiresUnix = "2000";
    struct Case {
        int sort;
        Names descending;
    };
    const Case market[] = {{0, {"Y", "Z", "X"}}, {1, {"X", "Z", "Y"}}, {2, {"Y", "Z", "X"}},
                           {3, {"X", "Z", "Y"}}, {4, {"X", "Z", "Y"}}};
    Open({x, y, z});
    EXPECT_EQ(Options("SortDropDown"),
              (Names{"МОИ КУПОНЫ", "РЕЙТИНГ", "СКИДКА", "СТОИМОСТЬ", "ДАТА ЗАВЕРШЕНИЯ"}));
    for (const Case& c : market) {
        SCOPED_TRACE("market sort " + std::to_string(c.sort));
        Filter(c.sort, false, "0", "0");
        EXPECT_EQ(Cards(), c.descending);
        // Each case runs three filters: descending, flipped to ascending, flipped back. Without
        // the third the next case would begin in ascending order and its first check would fail.
        Filter(c.sort, true, "0", "0");  // ascending
        EXPECT_EQ(Cards(), (Names{c.descending[2], c.descending[1], c.descending[0]}));
        Filter(c.sort, true, "0", "0");  // and back
    }
    // The choice is stored when the panel closes.
    EXPECT_EQ(engine::Prefs::GetInt("SavedSortType", -1), 4);
    // Each case flips twice, so the direction ends as it began, descending, which is stored as 1.
    // The stored sort is the last one of the loop, 4.
    EXPECT_EQ(engine::Prefs::GetInt("SavedSortDirection", -1), 1);
    EXPECT_EQ(engine::Prefs::GetString("SavedFromCost", "?"), "0");
}

TEST_F(PartnersTest, TheLibrarySortsAuthorsInTheLanguagesOrderAndLevelsByLevel) {
    // Has to be set before Open. The section then starts on the library tab, with book names for
    // the sort options in place of the coupon ones.
    DataHelper::UseLibrary = true;
    auto book = [](const char* id, const char* name, const char* author, const char* level) {
        Row r = Coupon(id, name, "10");
        r.type = "1";
        // Both vendor fields get the author, so the result does not depend on which language's
        // field the section reads.
        r.vendorRu = author;
        r.vendorEn = author;
        r.level = level;
        return r;
    };
    // In byte order Ё would come before Е; in Russian it comes between Е and Ж.
    Open({book("1", "Ж-книга", "Жуков", "3"), book("2", "Е-книга", "Егоров", "1"), book("3", "Ё-книга", "Ёлкин", "2"),
          Coupon("4", "Купон", "10")});
    EXPECT_EQ(Options("SortDropDown"), (Names{"МОИ КНИГИ", "РЕЙТИНГ", "АВТОР", "СТОИМОСТЬ", "УРОВЕНЬ"}));
    // The first flip turns the starting descending order into ascending, and the second one below
    // turns it back. By level that gives 3, 2, 1.
    Filter(2, true, "0", "0");
    EXPECT_EQ(Cards(), (Names{"Е-книга", "Ё-книга", "Ж-книга"}));
    Filter(4, true, "0", "0");  // descending again
    EXPECT_EQ(Cards(), (Names{"Ж-книга", "Ё-книга", "Е-книга"}));
    // The market tab has the coupon alone.
    Press("o_Market");
    // The coupon was in the same reply as the books but not among the cards above, so the tabs
    // divide one download by type.
    Advance(0.5);
    EXPECT_EQ(Cards(), (Names{"Купон"}));
}

TEST_F(PartnersTest, TheCostFilterTakesBoundsAsShownAndCountsBadOnesAsNone) {
    // The fixture stores "0" for both bounds. Only with the keys gone do the defaults of a first
    // visit come into play.
    engine::Prefs::DeleteKey("SavedFromCost");
    engine::Prefs::DeleteKey("SavedToCost");
    Open({Coupon("1", "A", "50"), Coupon("2", "B", "100"), Coupon("3", "C", "150")});
    // The defaults of a first start: 50 to 1000.
    EXPECT_EQ(Section().FromCost->text(), "50");
    EXPECT_EQ(Section().ToCost->text(), "1000");
    struct Case {
        const char* from;
        const char* to;
        Names shown;
    };
    // With prices of 50, 100 and 150, both bounds are inclusive: B at 100 passes in 100 to 150 and
    // in 0 to 100. A zero, blank or unreadable bound sets no limit. In the last case the 60 is
    // read despite its spaces, since A at 50 drops out.
    const Case cases[] = {
        {"100", "150", {"C", "B"}}, {"0", "100", {"B", "A"}},      {"100", "0", {"C", "B"}},
        {"", "100", {"B", "A"}},    {"abc", "", {"C", "B", "A"}}, {" 60 ", "1e9", {"C", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        Filter(3, false, c.from, c.to);
        EXPECT_EQ(Cards(), c.shown);
        // An unreadable bound is passed over in silence; only bounds in the wrong order, as tried
        // below, bring up a message.
        EXPECT_EQ(Message(), "");
    }
    Filter(3, false, "150", "50");
    EXPECT_EQ(Cards(), Names{});
    EXPECT_EQ(Message(), "Нижняя граница стоимости больше верхней!");

    // A bad bound stored at the last visit: the next visit shows the offers all the same.
    engine::Prefs::SetString("SavedFromCost", "x");
    engine::Prefs::SetString("SavedToCost", "");
    server().ClearRequests();
    Open({Coupon("1", "A", "50"), Coupon("2", "B", "100")});
    // The field shows the stored text as it was, even though it is no number, while a blank stored
    // bound falls back to the default. The order B, A comes from the price sort stored by the
    // filters above.
    EXPECT_EQ(Section().FromCost->text(), "x");
    EXPECT_EQ(Section().ToCost->text(), "1000");
    EXPECT_EQ(Cards(), (Names{"B", "A"}));
}

TEST_F(PartnersTest, TheDropDownsCascade) {
    Row a = Coupon("1", "A", "50"), b = Coupon("2", "B", "60"), c = Coupon("3", "C", "70");
    a.vendorRu = "Альфа", a.group = "ЕДА";
    b.vendorRu = "Бета", b.group = "КИНО";
    c.vendorRu = "Альфа", c.group = "СПОРТ";
    Row book = Coupon("4", "D", "80");
    book.type = "1", book.vendorRu = "Альфа", book.group = "КНИГИ";
    Open({a, b, c, book});
    // Two coupons share a vendor, who is listed once, and the book's group is missing from the
    // groups, since only the offers of the open tab supply options.
    EXPECT_EQ(Options("VendorsDropDown"), (Names{"ВСЕ", "Альфа", "Бета"}));
    EXPECT_EQ(Options("GroupsDropDown"), (Names{"ВСЕ", "ЕДА", "КИНО", "СПОРТ"}));
    Press("BigSettingsGear");
    Advance(0.5);
    ASSERT_TRUE(engine::ui::SelectOption("VendorsDropDown", 1));
    EXPECT_EQ(Options("GroupsDropDown"), (Names{"ВСЕ", "ЕДА", "СПОРТ"}));
    // The index counts in the narrowed list, where 2 is СПОРТ; in the full list it would have been
    // КИНО. Choosing a group narrows the vendors in turn, so the cascade works both ways.
    ASSERT_TRUE(engine::ui::SelectOption("GroupsDropDown", 2));
    EXPECT_EQ(Options("VendorsDropDown"), (Names{"ВСЕ", "Альфа"}));
    engine::Find("FromCost")->GetComponent<engine::InputField>()->SetText("0");
    Press("BigSettingsGear");
    Advance(1.2);
    // C is the only coupon with both the chosen vendor and the chosen group. A has the vendor but
    // another group.
    EXPECT_EQ(Cards(), (Names{"C"}));
}

TEST_F(PartnersTest, PicturesThatFailOrNeverComeDoNotStallTheSection) {
    struct Case {
        const char* name;
        std::string pack;
        bool never;
    };
    const Case cases[] = {
        {"one never comes", "ACCESS GRANTED|2|http://pics.test/a.png|http://pics.test/slow.png", true},
        {"no pictures", "ACCESS GRANTED|0", false},
        {"a negative count", "ACCESS GRANTED|-3", false},
        {"an unreadable count", "ACCESS GRANTED|many", false},
        {"fewer addresses than announced", "ACCESS GRANTED|3|http://pics.test/a.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the log so that the count below belongs to this case alone: one request for
        // offers, whatever became of the pictures.
        server().ClearRequests();
        server().Reply(kPictures, c.pack);
        server().Never("http://pics.test/slow.png");
        // Open waits at most 15 seconds, so a picture that never comes must be given up within
        // that time for this to pass.
        Open({Coupon("1", "A", "50")});
        EXPECT_EQ(server().Count(kOffers), 1);
        EXPECT_EQ(Cards(), (Names{"A"}));
    }
}

TEST_F(PartnersTest, APackOrOfferFailureGoesBackToTheMenu) {
    struct Case {
        const char* name;
        bool packFails;
        const char* pack;
    };
    // The last case needs a good pack, even with no pictures in it, because the offers are asked
    // for only after the pack has been accepted.
    const Case cases[] = {{"pack transport error", true, ""},
                          {"pack refused", false, "NO"},
                          {"offers transport error", false, "ACCESS GRANTED|0"}};
    server().Reply("/get_boosters.php", "Boosters Done|0");  // the menu's own start goes well
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.packFails)
            server().Fail(kPictures);
        else
            server().Reply(kPictures, c.pack);
        // The offers fail in every case, but a bad pack already ends the visit before they matter.
        server().Fail(kOffers);
        OpenScene();
        EXPECT_TRUE(AdvanceUntil([&] { return eng().sceneName() == "Main"; }, 5));
        // The menu says why, and its partners button tries again.
        Advance(0.1);
        EXPECT_EQ(Message(), "Не удаётся получить данные о партнёрах!\nВозможно вы не в сети!");
    }
}

TEST_F(PartnersTest, MalformedOfferListsShowWhatWasReadAndStillOpen) {
    // Serves as the source of the cut reply. Its last ten characters are the five trailing fields
    // of "|0" each, so cutting them leaves the second row with 16 of its 21 fields.
    const std::string two = OffersReply({Coupon("1", "A", "50"), Coupon("2", "B", "60")});
    Row bad = Coupon("2", "B", "x60");
    struct Case {
        const char* name;
        std::string reply;
        Names shown;
    };
    // A row that is cut or unreadable is dropped whole, and the rows before it stay. The group
    // count decides where the rows begin, so if it is unreadable, negative or beyond the end of
    // the reply no row can be found. The values near the largest int would overflow if an offset
    // were simply added to them.
    const Case cases[] = {
        {"refused", "NO OFFERS", {}},
        {"empty", "", {}},
        {"cut inside the second row", two.substr(0, two.size() - 10), {"A"}},
        {"a price that is not a number", OffersReply({Coupon("1", "A", "50"), bad}), {"A"}},
        {"more rows announced than sent", "ACCESS GRANTED|0|5|" + Coupon("1", "A", "50").Text(), {"A"}},
        {"group count not a number", "ACCESS GRANTED|x|0", {}},
        {"group count at the largest int", "ACCESS GRANTED|2147483647|0", {}},
        {"group count just under it", "ACCESS GRANTED|2147483645|0", {}},
        {"negative group count", "ACCESS GRANTED|-2147483647|1|" + Coupon("1", "A", "50").Text(), {}},
        {"more groups than the reply holds", "ACCESS GRANTED|40|ЕДА|1|" + Coupon("1", "A", "50").Text(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().Reply(kOffers, c.reply);
        OpenScene();
        // Even a refused or empty list opens the panel, with no cards. Only a transport error
        // sends the player back to the menu.
        ASSERT_TRUE(AdvanceUntil([&] { return Section().PartnersPanelOn; }, 15));
        Advance(1);
        EXPECT_EQ(Cards(), c.shown);
    }
}

TEST_F(PartnersTest, OpeningACouponPaysOnceAndRevealsTheCode) {
    Row coupon = Coupon("5", "Пицца", "25");
    coupon.code = "PIZZA-25";
    Open({coupon, Coupon("6", "Дорогой", "1000")});
    GiftInfo* card = Card("Пицца");
    ASSERT_NE(card, nullptr);
    // The one-second delay keeps the first payment under way when the second tap arrives. With an
    // immediate reply the second tap would find the offer already opened.
    server().On(kBuy, vtest::FakeReply::Text("SUCCESS|478").After(1));
    engine::GameObject* buy = card->gameObject()->FindChild("o_BuyButton");
    ASSERT_TRUE(engine::ui::Click(buy));
    ASSERT_TRUE(engine::ui::Click(buy));  // a second tap while the first is under way
    Advance(0.5);
    ASSERT_EQ(server().Count(kBuy), 1);
    // The price sent is the rounded one on the button, 22, and not the full 25.
    EXPECT_EQ(server().Last(kBuy).fields, (Fields{{"playerid", "42"}, {"partnerid", "5"}, {"price", "22"}}));
    Advance(2);
    // The new score is the total from the reply, here 500 less 22.
    EXPECT_EQ(DataHelper::Score, 478);
    EXPECT_EQ(Section().RecordById(5)->MoneySpent, 25);  // the base price, not the coins paid
    EXPECT_TRUE(ShownIn(card, "o_BuyButton/o_PromoCode"));
    EXPECT_EQ(TextIn(card, "o_BuyButton/o_PromoCode/t_PromoCode"), "PIZZA-25");

    // Too few coins: a message and nothing sent.
    ASSERT_TRUE(engine::ui::Click(Card("Дорогой")->gameObject()->FindChild("o_BuyButton")));
    Frame();
    EXPECT_EQ(server().Count(kBuy), 1);
    EXPECT_EQ(Message(), "У вас недостаточно монет для открытия промокода!");
    Advance(3.5);

    // The opened offer's button now follows its link, percent-encoded into the book address.
    card->PartnerLink = "books/a b&c.pdf";
    ASSERT_TRUE(engine::ui::Click(buy));
    Frame();
    EXPECT_EQ(server().Last(kClick).fields, (Fields{{"playerid", "42"}, {"partnerid", "5"}}));
    ASSERT_EQ(services().openedUrls.size(), 1u);
    EXPECT_EQ(services().openedUrls[0], "https://books.test/open?filePath=books%2Fa%20b%26c.pdf");
}

TEST_F(PartnersTest, AnOpeningWhoseReplyIsLostIsNotUndoneByTheNextSave) {
    // Holds the server's own total apart from DataHelper::Score, so the two can drift apart as
    // they do when a reply is lost.
    vtest::ServerTotal bank(server(), 500);
    {
        engine::BuildScope scope;
        // The score save needs the PlayerInfo object, which must survive the scene load that
        // follows. The inner block ends the build scope before that load.
        engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }
    Row coupon = Coupon("5", "A", "25");
    coupon.code = "CODE-5";
    Open({coupon});
    // The server takes the 22 coins, but its answer is lost.
    server().On(kBuy, [&](const engine::web::Request&) {
        bank.total -= 22;
        return vtest::FakeReply::Error();
    });
    ASSERT_TRUE(engine::ui::Click(Card("A")->o_BuyButton.get()));
    Advance(1);
    // Without a reply the game cannot know that it has paid, so it changes neither the record nor
    // the score. For now it shows 500 while the server holds 478.
    EXPECT_EQ(Section().RecordById(5)->MoneySpent, 0);
    EXPECT_EQ(DataHelper::Score, 500);
    // Tried again: the server says it is opened already, and so it is.
    server().Reply(kBuy, "ALREADY");
    ASSERT_TRUE(engine::ui::Click(Card("A")->o_BuyButton.get()));
    Advance(1);
    EXPECT_EQ(Section().RecordById(5)->MoneySpent, 25);
    EXPECT_TRUE(ShownIn(Card("A"), "o_BuyButton/o_PromoCode"));
    EXPECT_EQ(TextIn(Card("A"), "o_BuyButton/o_PromoCode/t_PromoCode"), "CODE-5");
    // The next score save starts from the server's total.
    DataHelper::UpdateScore(10);
    Advance(1);
    EXPECT_EQ(server().Count("/top_user.php"), 1);
    EXPECT_EQ(vtest::FakeServer::Field(server().Last("/save_info.php"), "prevvalue"), "478");
    EXPECT_EQ(bank.total, 488);
    EXPECT_EQ(DataHelper::Score, 488);
}

TEST_F(PartnersTest, ABookLinkOpensOnlyAWebAddress) {
    config().Set("partners", "book_url", "file:///etc/passwd");
    Row opened = Coupon("5", "Opened", "25");
    // A nonzero spent marks the offer as opened from the start, so the button follows the link at
    // once and does not buy.
    opened.spent = "25";
    Open({opened});
    ASSERT_TRUE(engine::ui::Click(Card("Opened")->gameObject()->FindChild("o_BuyButton")));
    Frame();
    // The click is still reported to the server; only the opening of the address is held back, as
    // its scheme is not a web one.
    EXPECT_EQ(server().Count(kClick), 1);
    EXPECT_TRUE(services().openedUrls.empty());
}

TEST_F(PartnersTest, PriceAndLevelOfBooks) {
    DataHelper::UseLibrary = true;
    DataHelper::LevelOfPlayer = 11;
    DataHelper::Score = 32;
    auto book = [](const char* id, const char* name, const char* level, const char* price, const char* promo) {
        Row r = Coupon(id, name, "35");
        r.type = "1";
        r.level = level;
        r.price = price;
        r.promoPrice = promo;
        return r;
    };
    // The discount is measured against the promo price: 500 less 400 is 100, a quarter of 400, so
    // 25 and not 20. A promo price of 0 gives 0, which also avoids dividing by it. At level 11 the
    // first book is locked and the second is just allowed.
    Open({book("1", "Нужен 12", "12", "500", "400"), book("2", "Нужен 11", "11", "500", "0")});
    GiftInfo* locked = Card("Нужен 12");
    GiftInfo* open = Card("Нужен 11");
    ASSERT_TRUE(locked && open);
    EXPECT_EQ(locked->Discount, 25);
    EXPECT_EQ(open->Discount, 0);
    // A book has no code to reveal, so this fixed word takes the place of the one in the row.
    EXPECT_EQ(locked->PromoCode, "Ссылка");
    EXPECT_TRUE(ShownIn(locked, "o_BuyButton/o_LevelRestrict"));
    EXPECT_EQ(TextIn(locked, "o_BuyButton/o_LevelRestrict/t_LevelRestrict"), "12 Уровень");
    EXPECT_FALSE(locked->o_BuyButton->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(ShownIn(open, "o_BuyButton/o_GamePrice"));
    EXPECT_EQ(TextIn(open, "o_BuyButton/o_GamePrice/t_GamePrice"), "32");  // 31.5 to the even 32
    EXPECT_TRUE(open->o_BuyButton->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(ShownIn(open, "o_Author"));
    EXPECT_FALSE(ShownIn(open, "o_Expires"));
    // Coins equal to the price open the book.
    server().Reply(kBuy, "SUCCESS|0");
    ASSERT_TRUE(engine::ui::Click(open->o_BuyButton.get()));
    Advance(1);
    EXPECT_EQ(server().Count(kBuy), 1);
    EXPECT_EQ(DataHelper::Score, 0);
}

TEST_F(PartnersTest, RatingOnceUntilTheCardsAreRebuilt) {
    Open({Coupon("5", "A", "25")});
    GiftInfo* card = Card("A");
    // The delay leaves the first rating unanswered when the second tap comes, and that tap must
    // send nothing.
    server().On(kRating, vtest::FakeReply::Text("SUCCESS").After(1));
    ASSERT_TRUE(engine::ui::Click(card->RatingPlus.get()));
    ASSERT_TRUE(engine::ui::Click(card->RatingPlus.get()));
    Advance(1.5);
    ASSERT_EQ(server().Count(kRating), 1);
    EXPECT_EQ(server().Last(kRating).fields, (Fields{{"playerid", "42"}, {"partnerid", "5"}, {"changevalue", "1"}}));
    EXPECT_EQ(TextIn(card, "t_Rating"), "6");
    EXPECT_FALSE(card->RatingPlus->GetComponent<engine::Button>()->interactable);
    // The new rating goes into the record as well as onto the card. The cards are rebuilt from the
    // records, so without this the 6 would be lost at the next filter.
    EXPECT_EQ(Section().RecordById(5)->Rating, 6);
    // A rebuilt card keeps the rating and may be rated again.
    Filter(0, false, "0", "0");
    // The old pointer belongs to a card that the filter has replaced, so it is looked up again.
    card = Card("A");
    EXPECT_EQ(TextIn(card, "t_Rating"), "6");
    EXPECT_TRUE(card->RatingMinus->GetComponent<engine::Button>()->interactable);
    // Other replies and failures change nothing.
    server().Reply(kRating, "ERROR");
    ASSERT_TRUE(engine::ui::Click(card->RatingMinus.get()));
    server().Fail(kRating);
    Advance(0.5);
    ASSERT_TRUE(engine::ui::Click(card->RatingMinus.get()));
    Advance(0.5);
    EXPECT_EQ(TextIn(card, "t_Rating"), "6");
}

TEST_F(PartnersTest, MalformedOpeningRepliesKeepTheSectionGoing) {
    struct Case {
        const char* name;
        vtest::FakeReply reply;
        int spent;
        int score;
    };
    // Once the reply says SUCCESS the offer counts as opened at its base price of 25, even if the
    // total is missing or unreadable. The score then stays as it was, since there is no figure to
    // take over.
    const Case cases[] = {
        {"transport error", vtest::FakeReply::Error(), 0, 500},
        {"refused", vtest::FakeReply::Text("NOT ENOUGH"), 0, 500},
        {"no total", vtest::FakeReply::Text("SUCCESS"), 25, 500},
        {"total not a number", vtest::FakeReply::Text("SUCCESS|lots"), 25, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case leaves the score at 400 after its second try, so it is set back to 500
        // for each.
        DataHelper::Score = 500;
        Open({Coupon("5", "A", "25")});
        server().On(kBuy, c.reply);
        ASSERT_TRUE(engine::ui::Click(Card("A")->o_BuyButton.get()));
        Advance(1);
        EXPECT_EQ(Section().RecordById(5)->MoneySpent, c.spent);
        EXPECT_EQ(DataHelper::Score, c.score);
        // The button works again.
        server().Reply(kBuy, "SUCCESS|400");
        // Only an offer still unopened can be bought again. After a SUCCESS the same button
        // follows the link, so a second payment cannot be tried there.
        if (c.spent == 0) {
            ASSERT_TRUE(engine::ui::Click(Card("A")->o_BuyButton.get()));
            Advance(1);
            EXPECT_EQ(DataHelper::Score, 400);
        }
    }
}

TEST_F(PartnersTest, LongDescriptionsScroll) {
    Row exact = Coupon("1", "Exact", "10"), longer = Coupon("2", "Longer", "20");
    std::string two;
    for (int i = 0; i < 100; ++i) two += "ёж";  // 200 characters, 400 bytes
    // Exactly 200 characters still fit the plain text, and 201 need the scroll. The limit is in
    // characters: counted in bytes, the first text would be 400 long and would scroll too.
    exact.description = two;
    longer.description = two + "!";
    Open({exact, longer});
    EXPECT_TRUE(ShownIn(Card("Exact"), "o_Description"));
    EXPECT_FALSE(ShownIn(Card("Exact"), "o_DescriptionScroll"));
    EXPECT_TRUE(ShownIn(Card("Longer"), "o_DescriptionScroll"));
    EXPECT_FALSE(ShownIn(Card("Longer"), "o_Description"));
}

TEST_F(PartnersTest, TheNoticeThePanelsAndTheBackKey) {
    DataHelper::UseLibrary = true;
    Row book = Coupon("1", "A", "10");
    book.type = "1";
    Open({book});
    Press("o_ForCopyRighters");
    Advance(1.2);
    EXPECT_TRUE(Section().CopyrightScroll_ON);
    // The address in the notice comes from the configuration, where the fixture has set it.
    EXPECT_NE(Section().t_CopyRight->text.find("Наш E-mail: rights@game.test"), std::string::npos);
    // A swipe down closes the notice.
    ASSERT_TRUE(engine::ui::DragBy(engine::Find("CopyRightInfo"), {0, -50}));
    Advance(1.2);
    EXPECT_FALSE(Section().CopyrightScroll_ON);
    EXPECT_EQ(engine::Find("CopyRightInfo"), nullptr);

    // The filter panel: the lesson flag follows it; the back key closes it without filtering.
    Press("BigSettingsGear");
    Advance(0.5);
    EXPECT_TRUE(Learning::SettingsPanelOn);
    // This bound would hide the only book, priced at 10, if it were applied. The card still being
    // there below proves that the back key closes the panel without filtering.
    engine::Find("FromCost")->GetComponent<engine::InputField>()->SetText("1000");
    eng().QueueKey(engine::Key::Escape);
    Advance(1.2);
    EXPECT_FALSE(Section().SettingsPanelOn);
    EXPECT_FALSE(Learning::SettingsPanelOn);
    EXPECT_EQ(Cards(), (Names{"A"}));
    EXPECT_EQ(eng().sceneName(), "Partners");
    // The next back press leaves; the offers panel closes on the way.
    eng().QueueKey(engine::Key::Escape);
    Advance(0.2);
    EXPECT_FALSE(Section().PartnersPanelCanShowAgain);
    EXPECT_TRUE(AdvanceUntil([&] { return eng().sceneName() == "Main"; }, 5));
}

}  // namespace

namespace {

TEST_F(PartnersTest, TheFilterPanelReopenedBeforeItsSwitchOffStaysOn) {
    Open({Coupon("1", "A", "10")});
    Press("BigSettingsGear");
    Advance(0.5);
    Press("BigSettingsGear");
    Advance(0.5);
    // The panel was closed half a second ago and its switch-off is still pending. The wait that
    // follows runs past that moment, so a switch-off not called off by the reopening would show up
    // as a hidden panel.
    Press("BigSettingsGear");
    Advance(1.5);
    EXPECT_TRUE(Section().SettingsPanelOn);
    EXPECT_TRUE(Section().SettingsPanel->activeSelf());
    // A close that nothing interrupts must still switch the panel off, so the reopening has not
    // disabled it for good.
    Press("BigSettingsGear");
    Advance(1.5);
    EXPECT_FALSE(Section().SettingsPanel->activeSelf());
}

}  // namespace

namespace {

TEST_F(PartnersTest, TheNoticeReopenedBeforeItsSwitchOffStaysOn) {
    DataHelper::UseLibrary = true;
    Row book = Coupon("1", "A", "10");
    book.type = "1";
    Open({book});
    // Opened, closed by the back key half a second later, opened again before the close's second is out.
    Press("o_ForCopyRighters");
    Advance(0.5);
    eng().QueueKey(engine::Key::Escape);
    Advance(0.7);
    // Comes 0.7 seconds after the close, while its switch-off is still due. The 1.5 seconds that
    // follow take the clock past it.
    Press("o_ForCopyRighters");
    Advance(1.5);
    EXPECT_TRUE(Section().CopyrightScroll_ON);
    EXPECT_NE(engine::Find("CopyRightInfo"), nullptr) << "the notice is shown";
    // Closed for good, it goes.
    Advance(1);
    // The same button closes the notice when it is open, so no back key is needed here.
    Press("o_ForCopyRighters");
    Advance(1.2);
    EXPECT_FALSE(Section().CopyrightScroll_ON);
    EXPECT_EQ(engine::Find("CopyRightInfo"), nullptr);
}

}  // namespace
