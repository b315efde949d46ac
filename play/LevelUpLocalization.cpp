/*
 * Writes the level-up screen's fixed captions from Russian and English pairs when the hub calls
 * Relabel; it keeps no state, so a repeated call just writes the texts again.
 */
#include "play/LevelUpLocalization.h"

#include <string>

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

void LevelUpLocalization::UpdateLocalization() {
    engine::Caption(Level_TEXT, DataHelper::LR("Уровень умения: 1", "Perk level: 1"));
    engine::Caption(LevelImprove_TEXT, DataHelper::LR("Улучшить умение:", "To improve the Perk:"));
    engine::Caption(BoosterImprove_TEXT, DataHelper::LR("Купить бустер:", "To purchase a Booster:"));
    engine::Caption(Error_TEXT, DataHelper::LR("Обнаружена ошибка!", "Error!"));
    engine::Caption(Ocenit_TEXT, DataHelper::LR(": Оценить игру", ": Rate this game"));
    // The 10000 is literal text here, not read from a price table.
    engine::Caption(Reset_TEXT, DataHelper::LR("Сброс Умений: 10000", "Reset Perks: 10000:"));
}
