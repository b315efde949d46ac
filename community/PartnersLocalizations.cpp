/*
 * Passes a Russian and an English wording for each label to DataHelper::LR when the component
 * starts; a label whose reference is unset is skipped, so a partly wired panel still works.
 */
#include "community/PartnersLocalizations.h"

#include "core/DataHelper.h"

namespace {

void Caption(const engine::Ref<engine::Text>& t, const char* rus, const char* eng) {
    if (t) t->text = DataHelper::LR(rus, eng);
}

}  // namespace

void PartnersLocalizations::Start() {
    Caption(Sort_TEXT, "СОРТИРОВКА", "SORT");
    Caption(Tematika_TEXT, "ТЕМАТИКА", "TOPIC");
    Caption(Cost_TEXT, "СТОИМОСТЬ", "COST");
    Caption(From_TEXT, "ОТ", "FROM");
    Caption(To_TEXT, "ДО", "TO");
    Caption(Vendor_TEXT, "ПАРТНЁР", "PARTNER");
}
