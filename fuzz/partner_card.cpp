// An offer card's replies: opening the offer (the coins left) and the rating.
#include "engine/ui/Ui.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Partners.h"
#include "fuzz/support/Screen.h"

namespace {

// Two offers of 21 fields: a coupon and a book with a level bound.
const char* const kOffers =
    "ACCESS GRANTED|2|ЕДА|КНИГИ|2"
    "|5|2026-01-01|2026-12-31|1798675200|A|A fine offer|ЕДА|25|0|10|CODE-1|5|http://pics.test/a.png|books/a.pdf"
    "|Магазин|Shop|0|0|0|0|0"
    "|6|2026-01-01|2026-12-31|1798675200|B|A book|КНИГИ|30|0|10|Ссылка|4|http://pics.test/b.png|books/b.pdf"
    "|Магазин|Shop|0|0|0|1|0";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    // The first line feed, if any, splits the input into the opening's and the rating's replies.
    const size_t cut = input.find('\n');
    const std::string buy = input.substr(0, cut);
    const std::string rating = cut == std::string::npos ? "SUCCESS" : input.substr(cut + 1);
    struct Card : fuzz::PartnersScreen {
        void Run(const std::string& b, const std::string& r) {
            server().Reply(fuzz::kPartnerPictures, "ACCESS GRANTED|1|http://pics.test/a.png");
            server().Reply(fuzz::kPartnerOffers, kOffers);
            server().Reply(fuzz::kPartnerBuy, b);
            server().Reply(fuzz::kPartnerRating, r);
            server().Reply(fuzz::kPartnerClick, "SUCCESS");
            if (!OpenSection()) return;
            for (int round = 0; round < 2; ++round) {
                PartnerGiftsManager* s = Section();
                if (!s) return;
                std::vector<GiftInfo*> cards;
                for (const auto& c : s->Cards)
                    if (c) cards.push_back(c.get());
                for (GiftInfo* c : cards) {
                    if (c->RatingPlus) engine::ui::Click(c->RatingPlus.get());
                    Advance(0.5);
                    if (!Section()) return;
                    if (c->o_BuyButton) engine::ui::Click(c->o_BuyButton.get());
                    Advance(1);
                    if (!Section() || Section()->Cards.size() != cards.size()) break;
                }
            }
        }
    };
    fuzz::Play<Card>([&](auto& t) { t.Run(buy, rating); });
    return 0;
}
