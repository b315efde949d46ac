/*
 * Runs the partners section, from loading its offers to showing them as filtered and sorted cards.
 * Start asks for the picture list; once the pictures have ended or their time is up, StartOffers
 * requests the offers, and OffersRoutine turns the reply into records, builds cards and opens the
 * panel. GiftInfoElement holds the loaded records and Cards the scene objects made from them,
 * which MakeFilter throws away and rebuilds. MakeFilter also sets the passed flag that
 * ModifyFilter reads to fill the drop-downs, so the two run in that order. curGiftType, 1 for the
 * library and 0 for the market, decides which records count and what the sort keys mean.
 */
#include "community/PartnerGiftsManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/ScoreUpdate.h"
#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/text/Counted.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "tutorials/Learning.h"
#include "tutorials/LearningPartners.h"

namespace txt = engine::text;

namespace {

using engine::GameObject;

// RecordOf reads the places 0 to 20 of a row, which makes 21. A field added to the row has to
// change both, or the rows after the first are read from the wrong place.
constexpr int kRowFields = 21;

// A drop-down that is not wired reads as 0, which means no filter for vendors and groups and the
// first key for sorting.
int Value(const engine::Ref<engine::Dropdown>& d) { return d ? d->value() : 0; }

// Replaces a drop-down's options, keeping its value, and shows that value again.
void SetOptions(const engine::Ref<engine::Dropdown>& d, const std::vector<std::string>& options) {
    // What is kept is the position, not the chosen name: with value 2, the entry third in the new
    // list becomes the chosen one. The vendor and group lists start with the "all" entry, so
    // position 0 keeps its meaning through a rebuild.
    if (!d) return;
    const int value = d->value();
    d->ClearOptions();
    d->AddOptions(options);
    d->SetValueWithoutNotify(value);
    d->RefreshShownValue();
}

// Skips empty names and names already listed, so the list keeps the order in which names are first
// met. The callers walk GiftInfoElement, so that order follows the current sorting.
void AddName(std::vector<std::string>& list, const std::string& name) {
    if (name.empty() || std::find(list.begin(), list.end(), name) != list.end()) return;
    list.push_back(name);
}

bool HasGroup(const GiftInfo& g, const std::string& group) {
    return std::find(g.GiftGroups.begin(), g.GiftGroups.end(), group) != g.GiftGroups.end();
}

// The record a run of rows with one offer id makes: the last row's fields and every row's group.
std::shared_ptr<GiftInfo> RecordOf(const txt::ReplyFields& f, int base, std::vector<std::string> groups) {
    // The two readers take places relative to the start of the row. A missing or malformed field
    // throws ReplyError, and since the caller stores the record only after this returns, a
    // half-read one never reaches the list.
    auto g = std::make_shared<GiftInfo>();
    auto s = [&](int i) -> const std::string& { return f.Str(base + i); };
    auto n = [&](int i) { return f.Int(base + i); };
    g->ID = n(0);
    g->RegDateTime = s(1);
    g->ExpirationDateTime = s(2);
    // The expiry is parsed as 64 bits, apart from the other numbers. It throws the same error type
    // as they do, so the caller needs one handler for both.
    const std::optional<int64_t> expiry = txt::ParseInt64(txt::Trim(s(3)));
    if (!expiry) throw txt::ReplyError("the expiry is not a whole number");
    g->ExpirationDateTimeUnix = *expiry;
    g->GoodName = txt::Trim(s(4));
    g->GoodDescription = txt::Trim(s(5));
    // This is the group of the run's last row alone. Filtering uses GiftGroups, which has the
    // groups of the whole run.
    g->GoodGroup = s(6);
    g->GiftGroups = std::move(groups);
    g->GamePrice = n(7);
    g->Price = n(8);
    g->PromoPrice = n(9);
    g->PromoCode = s(10);
    g->Rating = n(11);
    g->PictureLink = s(12);
    g->PartnerLink = s(13);
    // The language is settled when the record is made. Records already loaded keep their vendor
    // name after a language change until the offers are requested again.
    g->VendorName = DataHelper::LR(s(14), s(15));
    g->MoneySpent = n(16);
    g->ClicksMade = n(17);
    g->RatingChanged = n(18);
    g->TypeOfGift = n(19);
    g->LevelRestrict = n(20);
    // For type 1, the library, the code from the reply is replaced by a caption, since such an
    // offer is a link.
    if (g->TypeOfGift == 1) g->PromoCode = DataHelper::LR("Ссылка", "Link");
    g->Discount = GiftInfo::ComputeDiscount(g->TypeOfGift, g->Price, g->PromoPrice);
    return g;
}

}  // namespace

// ---------------------------------------------------------------- start

void PartnerGiftsManager::Start() {
    const auto LR = DataHelper::LR;
    // An empty stored text counts as missing. A player who clears the lower bound and closes the
    // settings therefore finds 50 in it at the next start.
    auto stored = [](const char* key, const char* fallback) {
        const std::string s = engine::Prefs::GetString(key, "");
        return s.empty() ? std::string(fallback) : s;
    };
    if (FromCost) FromCost->SetTextWithoutNotify(stored("SavedFromCost", "50"));
    if (ToCost) ToCost->SetTextWithoutNotify(stored("SavedToCost", "1000"));
    // 0 is both the default and the first option, so the control is touched only for another
    // stored key.
    const int sort = engine::Prefs::GetInt("SavedSortType", 0);
    if (sort != 0 && SortDropDown) {
        SortDropDown->SetValueWithoutNotify(sort);
        SortDropDown->RefreshShownValue();
    }

    // With the library in use there are two tabs and the library is the open one; otherwise a
    // single market heading takes their place.
    if (DataHelper::UseLibrary) {
        curGiftType = 1;
        engine::SwitchOn(o_Library, true);
        engine::SwitchOn(o_Market, true);
        engine::SwitchOn(o_ONLY_Market, false);
        engine::Caption(t_Library, LR("Библиотека", "Library"));
        engine::Caption(t_Market, LR("Рынок", "Market"));
        Buttons::PlayClip(o_Library, "LibraryStart");
    } else {
        curGiftType = 0;
        engine::SwitchOn(o_Library, false);
        engine::SwitchOn(o_Market, false);
        engine::SwitchOn(o_ONLY_Market, true);
        engine::Caption(t_ONLY_Market, LR("Рынок", "Market"));
    }
    engine::Caption(t_ForCopyRighter, LR("Для правообладателей", "For rights holders"));
    // 1 is descending, and ChangeSortDirection writes 2 for ascending. SortList tests for 1 alone,
    // so another stored number sorts ascending.
    SortDirection = engine::Prefs::GetInt("SavedSortDirection", 1);
    GetQuorvinPicts();
}

void PartnerGiftsManager::Update() {
    // A negative deadline means there is no wait to watch; StartOffers sets it to -1 when the wait
    // ends.
    if (sceneStarted || picturesDeadline_ < 0) return;
    // Every picture has ended, or the time is up for those still coming.
    const bool allIn = picturesCount != 0 && picturesCount == picturesUploaded;
    // With five pictures announced and four ended, the wait goes on until the deadline. A picture
    // that arrives later still lands in its pack and shows when MakeFilter next builds the cards.
    if (allIn || engine::Time::time() >= picturesDeadline_) StartOffers();
}

void PartnerGiftsManager::StartOffers() {
    // Both Update and PicturesRoutine can get here, and the flag lets just the first call send the
    // request.
    if (sceneStarted) return;
    sceneStarted = true;
    picturesDeadline_ = -1;
    GetPartnerGifts();
}

void PartnerGiftsManager::BackToMenu() {
    // The main menu says why the section closed; its partners button tries again.
    DataHelper::ShowErrorAtMain = DataHelper::LR("Не удаётся получить данные о партнёрах!\nВозможно вы не в сети!",
                                                 "Can't get the partners' offers!\n Maybe you are not online!");
    // The hub is looked for on this object first and then on "Canvas". If neither has it, the
    // message is set but nothing is closed.
    Buttons* hub = gameObject()->GetComponent<Buttons>();
    if (!hub)
        if (GameObject* canvas = engine::Find("Canvas")) hub = canvas->GetComponent<Buttons>();
    if (hub) hub->Close();
}

// ---------------------------------------------------------------- pictures

void PartnerGiftsManager::GetQuorvinPicts() { StartRoutine(PicturesRoutine(), "GetQuorvinPicts"); }

// The reply holds the status, then the count, then one address per picture from place 2 on. A
// failed request or another status leaves the section, while a missing or non-positive count goes
// straight to the offers.
engine::Routine PartnerGiftsManager::PicturesRoutine() {
    const auto reply = co_await engine::web::Post(PHP_GetPictures_Url, {});
    engine::Log("partner pictures: " + reply.text);
    if (reply.isError) {
        engine::LogError("the partner pictures could not be had: " + reply.error);
        BackToMenu();
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (f.Str(0) != "ACCESS GRANTED") {
        BackToMenu();
        co_return;
    }
    // No pictures (or no readable count): the offers come at once, without pictures.
    const std::optional<int> count = f.Has(1) ? txt::ParseInt(txt::Trim(f.Str(1))) : std::nullopt;
    if (!count || *count <= 0) {
        StartOffers();
        co_return;
    }
    picturesCount = txt::ListRows(*count, "partner pictures");
    // One deadline covers the whole batch, counted from the arrival of the list. It is set before
    // the loop because the early exit below relies on it: with 5 announced and 3 addresses,
    // picturesUploaded stops at 3, never equals 5, and only the deadline starts the offers.
    picturesDeadline_ = engine::Time::time() + PicturesTimeLimit;
    for (int i = 0; i < picturesCount; ++i) {
        if (!f.Has(2 + i)) {
            // Fewer addresses than announced: the time limit lets the offers come all the same.
            engine::LogWarning("partner pictures: fewer addresses than announced");
            co_return;
        }
        auto pack = std::make_shared<TexturesPack>();
        pack->_pictureLink = f.Str(2 + i);
        // The routine and TexturesPackList share one pack, so a picture stored by the routine is
        // seen through the list, and the pack lives as long as either holds it.
        GetImageByLink(pack);
        TexturesPackList.push_back(std::move(pack));
    }
}

void PartnerGiftsManager::GetImageByLink(std::shared_ptr<TexturesPack> _texturesPack) {
    StartRoutine(PictureRoutine(std::move(_texturesPack)));
}

void PartnerGiftsManager::UploadTextureSequence(std::shared_ptr<TexturesPack> _texturesPack) {
    GetImageByLink(std::move(_texturesPack));
}

engine::Routine PartnerGiftsManager::PictureRoutine(std::shared_ptr<TexturesPack> pack) {
    const auto reply = co_await engine::web::GetPicture(pack->_pictureLink);
    // An empty reply without an error leaves the pack without a picture and writes nothing to the
    // log.
    if (!reply.isError && !reply.text.empty()) {
        auto picture = std::make_shared<engine::Picture>();
        picture->bytes = reply.text;
        pack->_texture = std::move(picture);
    } else if (reply.isError) {
        engine::LogWarning("a partner picture could not be had: " + reply.error);
    }
    // Failures are counted too. Otherwise one bad address would hold the offers back for the full
    // time limit.
    ++picturesUploaded;
}

// ---------------------------------------------------------------- offers

void PartnerGiftsManager::GetPartnerGifts() { StartRoutine(OffersRoutine(), "GetPartnerGifts"); }

engine::Routine PartnerGiftsManager::OffersRoutine() {
    engine::web::Fields fields{{"playerid", std::to_string(DataHelper::PlayerID)},
                               {"language", DataHelper::CurLanguage}};
    const auto reply = co_await engine::web::Post(PHP_GetPartners_Url, std::move(fields));
    if (reply.isError) {
        engine::LogError("the partner offers could not be had: " + reply.error);
        BackToMenu();
        co_return;
    }
    // Cleared only after the request has succeeded, so a failed one leaves the earlier records in
    // place.
    GiftInfoElement.clear();
    const txt::ReplyFields f(reply.text);
    // A status other than this one does not close the section, unlike in PicturesRoutine: the list
    // stays empty and the panel opens without offers.
    if (f.Str(0) == "ACCESS GRANTED") {
        // A short reply or a non-number ends the reading there; the offers read before
        // it are shown all the same.
        try {
            // The group names sit between the count and the row count: a count that does not
            // fit the reply is malformed, before any place is counted from it.
            const int groups = f.Int(1);
            // Three places are taken by the status, the group count and the row count, so the
            // names can fill at most the rest. In a reply of 10 fields, 7 groups fit and 8 are
            // refused.
            if (groups < 0 || groups > f.size() - 3) throw txt::ReplyError("the group count does not fit the reply");
            const int rowsAt = groups + 3;
            const int rows = txt::ListRows(f.Int(groups + 2), "partner offers");
            std::vector<std::string> runGroups;
            for (int k = 0; k < rows; ++k) {
                // With 2 group names, places 2 and 3 hold them, 4 the row count, and the rows
                // start at 5 and 26.
                const int base = rowsAt + kRowFields * k;
                const int id = f.Int(base);
                runGroups.push_back(f.Str(base + 6));
                // The run ends at a row whose next row has another id, or at the last row.
                const bool last = k + 1 >= rows || !f.Has(base + kRowFields) || f.Int(base + kRowFields) != id;
                // Rows are merged only while neighbours share an id: 7, 7, 9 gives two records,
                // the first with both groups, but 7, 9, 7 gives three. Treating a missing next row
                // as the end of a run stores the current record before the next pass throws on the
                // short reply.
                if (!last) continue;
                GiftInfoElement.push_back(RecordOf(f, base, std::move(runGroups)));
                // The vector has just been moved from, so it is cleared to be surely empty for the
                // next run.
                runGroups.clear();
            }
        } catch (const txt::ReplyError& e) {
            engine::LogWarning(std::string("the partner offers came malformed: ") + e.what());
        }
    }
    curGiftType = DataHelper::UseLibrary ? 1 : 0;
    engine::SwitchOn(o_MarketScroll, !DataHelper::UseLibrary);
    engine::SwitchOn(o_LibraryScroll, DataHelper::UseLibrary);
    // MakeFilter marks the records of the open tab, and ModifyFilter then fills the lists from
    // those marks. The panel opens last, with its content in place.
    MakeFilter();
    ModifyFilter("ALL");
    PartnersOpen();
}

// The record stays owned by GiftInfoElement. Sorting moves the pointers and not the records, so
// the result outlives a sort but not the next loading of offers.
GiftInfo* PartnerGiftsManager::RecordById(int id) const {
    for (const auto& g : GiftInfoElement)
        if (g->ID == id) return g.get();
    return nullptr;
}

// The card found is good until the next MakeFilter, which destroys the cards.
GiftInfo* PartnerGiftsManager::CardById(int id) const {
    for (const auto& c : Cards)
        if (c && c->ID == id) return c.get();
    return nullptr;
}

// ---------------------------------------------------------------- sorting and filtering

void PartnerGiftsManager::SortList() {
    // A key outside 0 to 4 leaves the order as it is.
    const int key = Value(SortDropDown);
    if (key < 0 || key > 4) return;
    const bool library = curGiftType == 1;
    const bool descending = SortDirection == 1;
    // Names in the order of the interface language.
    const std::string loc = DataHelper::LR("ru", "en");
    // Gives an ascending result, and the direction is applied in the sort below. Keys 2 and 4 mean
    // author and level in the library but discount and expiry in the market, so these cases have
    // to match the order of the labels in ModifyFilter.
    auto compare = [&](const std::shared_ptr<GiftInfo>& a, const std::shared_ptr<GiftInfo>& b) -> int {
        // Compares instead of subtracting, so distant values cannot overflow and a 64-bit expiry
        // is not cut to an int.
        auto cmp = [](int64_t x, int64_t y) { return x < y ? -1 : x > y ? 1 : 0; };
        switch (key) {
            case 0: return cmp(a->MoneySpent, b->MoneySpent);
            case 1: return cmp(a->Rating, b->Rating);
            case 2: return library ? txt::Compare(a->VendorName, b->VendorName, loc.c_str()) : cmp(a->Discount, b->Discount);
            case 3: return cmp(a->GamePrice, b->GamePrice);
            default:
                return library ? cmp(a->LevelRestrict, b->LevelRestrict)
                               : cmp(a->ExpirationDateTimeUnix, b->ExpirationDateTimeUnix);
        }
    };
    // Stable, so ties keep their earlier order: after sorting by rating and then by cost, offers
    // of equal cost remain ordered by rating. Descending turns the test round and not the finished
    // list, which keeps ties in place there too. The test must stay strict, as the sort requires
    // false for equal items.
    std::stable_sort(GiftInfoElement.begin(), GiftInfoElement.end(), [&](const auto& a, const auto& b) {
        const int c = compare(a, b);
        return descending ? c > 0 : c < 0;
    });
}

int PartnerGiftsManager::ReadBound(const std::string& text) {
    // " 50 " gives 50, and "abc" or an empty text gives 0. A negative number is returned as it is,
    // but MakeFilter applies only bounds above 0.
    const std::optional<int> v = txt::ParseInt(txt::Trim(text));
    return v ? *v : 0;
}

void PartnerGiftsManager::MakeFilter() {
    // Sorting comes first because the cards are created in the order of the list.
    SortList();
    const std::string group = engine::TextOf(GroupsDropDown);
    const int groupValue = Value(GroupsDropDown);
    const std::string vendor = engine::TextOf(VendorsDropDown);
    const int vendorValue = Value(VendorsDropDown);
    // An empty or unreadable bound is no bound.
    const int from = ReadBound(engine::TextOf(FromCost));
    const int to = ReadBound(engine::TextOf(ToCost));
    // Without the library, type 0 is shown whatever curGiftType holds.
    const int tab = DataHelper::UseLibrary ? curGiftType : 0;

    for (const auto& card : Cards)
        if (card) engine::Destroy(card->gameObject());
    Cards.clear();

    for (const auto& g : GiftInfoElement) {
        if (g->TypeOfGift != tab) {
            g->passed = false;
            continue;
        }
        // Set before the cost, vendor and group tests, so it means "belongs to the open tab" and
        // not "is shown". With bounds 50 and 1000, an offer at 49 gets no card, yet its vendor
        // stays in the drop-down; offers at exactly 50 or 1000 are shown.
        g->passed = true;
        if (from > 0 && g->GamePrice < from) continue;
        if (to > 0 && g->GamePrice > to) continue;
        // Position 0 is the "all" entry, tested by number so that its caption can be in either
        // language.
        if (vendorValue != 0 && vendor != g->VendorName) continue;
        if (groupValue != 0 && !HasGroup(*g, group)) continue;

        GameObject* parent = g->TypeOfGift == 1 ? LibraryGiftInfo.get() : TableGiftInfo.get();
        GameObject* obj = engine::Instantiate(GiftInfoPrefab, parent);
        if (!obj) {
            engine::LogError("no offer card template \"" + GiftInfoPrefab.name + "\"");
            return;
        }
        obj->name = g->GoodName;
        auto* card = obj->GetComponent<GiftInfo>();
        if (!card) card = obj->AddComponent<GiftInfo>();
        card->CopyFrom(*g);
        // The first pack with the same address is used, and offers with equal addresses share its
        // picture. If the download failed or is still running, the card is built without one.
        for (const auto& pack : TexturesPackList)
            if (pack->_pictureLink == g->PictureLink) {
                card->texture = pack->_texture;
                if (card->texture) card->SetUpTexture();
                break;
            }
        card->CreateGiftInfo();
        Cards.emplace_back(card);
    }
    // No cost can meet both bounds, for example from 500 to 100, so the list comes out empty and
    // the message tells why.
    if (from > 0 && to > 0 && from > to)
        if (Buttons* hub = gameObject()->GetComponent<Buttons>())
            hub->MakeAndCloseMessage(3, "Нижняя граница стоимости больше верхней!",
                                     "The lower cost bound is above the upper one!");
}

void PartnerGiftsManager::ModifyFilter(const std::string& ChangeFilter) {
    // ChangeFilter names the drop-down the player has just changed, and the other one is narrowed
    // to fit it. "ALL" refills both without narrowing, and another value renews only the sort
    // labels and the caption.
    const auto LR = DataHelper::LR;
    const bool library = curGiftType == 1;
    // The position of a label is the key SortList switches on, so a label can be moved only
    // together with its case there.
    SetOptions(SortDropDown,
               txt::Split(library ? LR("МОИ КНИГИ,РЕЙТИНГ,АВТОР,СТОИМОСТЬ,УРОВЕНЬ", "MY BOOKS,RATING,AUTHOR,COST,LEVEL")
                                  : LR("МОИ КУПОНЫ,РЕЙТИНГ,СКИДКА,СТОИМОСТЬ,ДАТА ЗАВЕРШЕНИЯ",
                                       "MY COUPONS,RATING,DISCOUNT,COST,EXPIRATION DATE"),
                          ","));
    engine::Caption(t_PartnerAuthor, library ? LR("АВТОР", "AUTHOR") : LR("ПАРТНЁР", "PARTNER"));

    const std::string all = LR("ВСЕ", "ALL");
    auto vendorsOf = [&](bool anyGroup, const std::string& group) {
        std::vector<std::string> list{all};
        for (const auto& g : GiftInfoElement)
            if (g->passed && (anyGroup || HasGroup(*g, group))) AddName(list, g->VendorName);
        return list;
    };
    auto groupsOf = [&](bool anyVendor, const std::string& vendor) {
        std::vector<std::string> list{all};
        for (const auto& g : GiftInfoElement)
            if (g->passed && (anyVendor || g->VendorName == vendor))
                for (const auto& name : g->GiftGroups) AddName(list, name);
        return list;
    };
    // Choosing a vendor leaves the vendor list alone and offers the groups found in that vendor's
    // records; position 0 offers the groups of the whole tab.
    if (ChangeFilter == "Vendor") {
        SetOptions(GroupsDropDown, groupsOf(Value(VendorsDropDown) == 0, engine::TextOf(VendorsDropDown)));
    } else if (ChangeFilter == "Group") {
        SetOptions(VendorsDropDown, vendorsOf(Value(GroupsDropDown) == 0, engine::TextOf(GroupsDropDown)));
    } else if (ChangeFilter == "ALL") {
        SetOptions(VendorsDropDown, vendorsOf(true, {}));
        SetOptions(GroupsDropDown, groupsOf(true, {}));
    }
}

// ---------------------------------------------------------------- tabs and panels

void PartnerGiftsManager::SwitchGiftType(int newType) {
    // A click on the open tab ends here, so its clips do not play again and the cards are not
    // rebuilt.
    if (newType == curGiftType) return;
    curGiftType = newType;
    if (newType == 1) {
        engine::SwitchOn(o_MarketScroll, false);
        engine::SwitchOn(o_LibraryScroll, true);
        Buttons::PlayClip(o_Library, "LibraryStart");
        Buttons::PlayClip(o_Market, "LibraryEnd");
        if (DataHelper::UseLibrary) Buttons::PlayClip(o_ForCopyRighters, "CopyInfoStart");
    } else {
        engine::SwitchOn(o_MarketScroll, true);
        engine::SwitchOn(o_LibraryScroll, false);
        Buttons::PlayClip(o_Library, "LibraryEnd");
        Buttons::PlayClip(o_Market, "LibraryStart");
        if (DataHelper::UseLibrary) {
            Buttons::PlayClip(o_ForCopyRighters, "CopyInfoEnd");
            CloseCopyrightPanel();
        }
    }
    // Needs the new curGiftType, which picks the records, the parent of the cards and the sort
    // labels.
    MakeFilter();
    ModifyFilter("ALL");
}

// Opens or closes the settings by turns. The argument matters only on closing: false skips
// rebuilding the cards, as when the section itself is closing, while the settings are saved either
// way.
void PartnerGiftsManager::SettingsClick(bool makeFilterBool) {
    if (!ScorePanel) return;
    if (SettingsPanelOn) {
        Buttons::PlayClip(BigSettingsGear, "RotationBigEnd");
        Buttons::PlayClip(LittleSettingsGear, "RotationSmallEnd");
        Buttons::PlayClip(SettingsPanel, "PartnerSettingsEnd");
        FadeSettingsStop.SwitchOffLater(*this, {SettingsPanel}, 1);
        SettingsPanelOn = false;
        // The lessons have their own copy of the flag, which has to change together with this one.
        Learning::SettingsPanelOn = false;
        engine::Prefs::SetString("SavedFromCost", engine::TextOf(FromCost));
        engine::Prefs::SetString("SavedToCost", engine::TextOf(ToCost));
        engine::Prefs::SetInt("SavedSortType", Value(SortDropDown));
        engine::Prefs::SetInt("SavedSortDirection", SortDirection);
        if (makeFilterBool) MakeFilter();
    } else {
        // Comes before the panel is shown, so that a switch-off still pending from a recent
        // closing does not hide it.
        FadeSettingsStop.Opened();
        engine::SwitchOn(SettingsPanel, true);
        Buttons::PlayClip(BigSettingsGear, "RotationBigStart");
        Buttons::PlayClip(LittleSettingsGear, "RotationSmallStart");
        Buttons::PlayClip(SettingsPanel, "PartnerSettingsStart");
        SettingsPanelOn = true;
        Learning::SettingsPanelOn = true;
        // Turns the arrow to the current direction on each opening, since a stored direction may
        // differ from how the object starts out.
        Buttons::PlayClip(SortDirectionObject, SortDirection == 1 ? "RotateLevelEnd" : "RotateLevelStart");
    }
    if (auto* lessons = gameObject()->GetComponent<LearningPartners>()) lessons->NextLearning();
}

void PartnerGiftsManager::ChangeSortDirection() {
    // Changes the flag and the arrow only. The new order is saved when the settings close, and
    // reaches the cards with the next MakeFilter.
    const bool wasDescending = SortDirection == 1;
    SortDirection = wasDescending ? 2 : 1;
    Buttons::PlayClip(SortDirectionObject, wasDescending ? "RotateLevelStart" : "RotateLevelEnd");
}

void PartnerGiftsManager::PartnersOpen() {
    // Refuses to open during the second in which the closing clip runs. Otherwise the delayed
    // switch-off would hide a panel that had just been opened.
    if (!PartnersPanelCanShowAgain) return;
    if (PartnersPanelOn) {
        PartnersClose();
        return;
    }
    Buttons::PlayClip(ScorePanel, "LevelScoreStart");
    engine::SwitchOn(PartnersPanel, true);
    Buttons::PlayClip(PartnersPanel, "PartnersStart");
    PartnersPanelOn = true;
    if (DataHelper::UseLibrary) Buttons::PlayClip(o_ForCopyRighters, "CopyInfoStart");
}

void PartnerGiftsManager::PartnersClose() {
    if (!PartnersPanelOn) return;
    PartnersPanelCanShowAgain = false;
    Buttons::PlayClip(ScorePanel, "LevelScoreEnd");
    Buttons::PlayClip(PartnersPanel, "PartnersEnd");
    StartRoutine(PartnersSwitchOff());
    if (DataHelper::UseLibrary) {
        // The end clip is played only from the library tab, since leaving that tab has already
        // played it. The notice itself is closed in both cases.
        if (curGiftType == 1) Buttons::PlayClip(o_ForCopyRighters, "CopyInfoEnd");
        CloseCopyrightPanel();
    }
    if (SettingsPanelOn) SettingsClick(false);
}

engine::Routine PartnerGiftsManager::PartnersSwitchOff() {
    // The panel stays active for the second the closing clip is given, and PartnersPanelOn remains
    // true until then.
    co_await engine::Seconds(1);
    engine::SwitchOn(PartnersPanel, false);
    PartnersPanelCanShowAgain = true;
    PartnersPanelOn = false;
}

// ---------------------------------------------------------------- the rights-holders notice

std::string PartnerGiftsManager::CopyrightNotice() const {
    return DataHelper::LR(
        "Все материалы этого раздела принадлежат их владельцам и служат только для информации.\n\n"
        "Игровые монеты, за которые открываются ссылки, не являются средством платежа и не продаются в игре. "
        "Игра не извлекает из этих материалов коммерческой выгоды.\n\n"
        "Пользуясь разделом, вы соглашаетесь не использовать материалы незаконно; если вы не согласны, покиньте "
        "раздел.\n\n"
        "Материалы взяты из открытых источников. Если вы правообладатель, напишите нам: ссылки будут удалены в "
        "течение 48 часов.\n\n"
        "Наш E-mail: " + ContactEmail,
        "All materials of this section belong to their owners and serve for information only.\n\n"
        "The game coins that open the links are no means of payment and cannot be bought in the game. The game "
        "draws no commercial benefit from these materials.\n\n"
        "By using the section you agree not to use the materials unlawfully; if you do not agree, please leave "
        "the section.\n\n"
        "The materials come from public sources. If you are a rights holder, write to us: the links will be "
        "removed within 48 hours.\n\n"
        "Наш E-mail: " + ContactEmail);
}

void PartnerGiftsManager::OpenCopyrightPanel() {
    if (CopyrightScroll_opening) return;
    CopyrightScroll_opening = true;
    engine::SwitchOn(o_CopyrightScroll, true);
    engine::Caption(t_CopyRight, CopyrightNotice());
    if (CopyrightScroll_ON) {
        CloseCopyrightPanel();
        return;
    }
    FadeCopyrightStop.Opened();
    Buttons::PlayClip(o_CopyrightScroll, "CopyRightStart");
    CopyrightScroll_ON = true;
    StartRoutine(CopyrightClipEnds());
}

engine::Routine PartnerGiftsManager::CopyrightClipEnds() {
    co_await engine::Seconds(1);
    CopyrightScroll_opening = false;
}

void PartnerGiftsManager::CloseCopyrightPanel() {
    // Does nothing when the notice is closed, so callers need not check first.
    if (!CopyrightScroll_ON) return;
    // Set here as well, because closing also starts from the tabs, the back key and the panel's
    // own closing, not just from the button.
    CopyrightScroll_opening = true;
    Buttons::PlayClip(o_CopyrightScroll, "CopyRightEnd");
    CopyrightScroll_ON = false;
    StartRoutine(CopyrightClipEnds());
    // A notice opened again meanwhile stays.
    FadeCopyrightStop.SwitchOffLater(*this, {o_CopyrightScroll}, 1);
}

// ---------------------------------------------------------------- score

void PartnerGiftsManager::ChangeScore(int newScore) { StartRoutine(ScoreWhenSaved(newScore), "ChangeScore"); }

engine::Routine PartnerGiftsManager::ScoreWhenSaved(int newScore) {
    // The counter takes no change while a save is in flight; the server's total waits for it.
    if (!DataHelper::NameCourutineStarted.empty())
        co_await engine::Until([] { return DataHelper::NameCourutineStarted.empty(); });
    ScoreUpdate* counter = o_Score ? o_Score->GetComponent<ScoreUpdate>() : nullptr;
    // newScore is a total but the counter takes a difference: 120 against a current 100 gives 20.
    // It is worked out after the wait, because the save may have changed the score, and in 64 bits
    // so that the subtraction cannot overflow.
    const int change = static_cast<int>(static_cast<int64_t>(newScore) - DataHelper::Score);
    if (counter)
        counter->UpdateScoreValue(change, false);
    else
        DataHelper::Score = newScore;
}

// ---------------------------------------------------------------- the hub

bool PartnerGiftsManager::CloseOpenPanels() {
    // The two panels are tested separately, so one call can close both. The result tells the hub
    // whether anything was open.
    bool closed = false;
    if (SettingsPanelOn) {
        SettingsClick(false);
        closed = true;
    }
    if (CopyrightScroll_ON) {
        CloseCopyrightPanel();
        closed = true;
    }
    return closed;
}

void PartnerGiftsManager::SceneClosing() {
    // Both conditions are needed: the scene being left is this section, and its panel is on.
    // PartnersClose then takes the settings and the notice along.
    if (DataHelper::PreviosScene == "Partners" && PartnersPanelOn) PartnersClose();
}
