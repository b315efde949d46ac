// The partners section: the picture pack and the offer list with its groups, both
// counted replies, read when the section opens.
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Partners.h"
#include "fuzz/support/Screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    // The first line feed, if any, splits the input into the pack's and the offers' replies.
    const size_t cut = input.find('\n');
    const std::string pack = cut == std::string::npos ? "ACCESS GRANTED|1|http://pics.test/a.png" : input.substr(0, cut);
    const std::string offers = cut == std::string::npos ? input : input.substr(cut + 1);
    struct Section : fuzz::PartnersScreen {
        void Run(const std::string& p, const std::string& o) {
            server().Reply(fuzz::kPartnerPictures, p);
            server().Reply(fuzz::kPartnerOffers, o);
            OpenSection();
        }
    };
    fuzz::Play<Section>([&](auto& t) { t.Run(pack, offers); });
    return 0;
}
