/*
 * Start writes six captions once, DataHelper::LR picking the Russian or the English wording of
 * each; a later change of language does not reach them through this code.
 */
#include "community/PartnersLocalizations.h"

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

void PartnersLocalizations::Start() {
    engine::Caption(Sort_TEXT, DataHelper::LR("СОРТИРОВКА", "SORT"));
    engine::Caption(Tematika_TEXT, DataHelper::LR("ТЕМАТИКА", "TOPIC"));
    engine::Caption(Cost_TEXT, DataHelper::LR("СТОИМОСТЬ", "COST"));
    engine::Caption(From_TEXT, DataHelper::LR("ОТ", "FROM"));
    engine::Caption(To_TEXT, DataHelper::LR("ДО", "TO"));
    engine::Caption(Vendor_TEXT, DataHelper::LR("ПАРТНЁР", "PARTNER"));
}
