/*
 * Writes six captions of the level-up screen, each as the Russian or English text that
 * DataHelper::LR returns. A caption whose reference is unset is skipped.
 */
#include "play/LevelUpLocalization.h"

#include <string>

#include "core/DataHelper.h"

namespace {

void Caption(const engine::Ref<engine::Text>& text, const char* rus, const char* eng) {
    if (text) text->text = DataHelper::LR(rus, eng);
}

}  // namespace

void LevelUpLocalization::UpdateLocalization() {
    // The level and the price below are part of the literal text, so neither follows the player's
    // data.
    Caption(Level_TEXT, "Уровень умения: 1", "Perk level: 1");
    Caption(LevelImprove_TEXT, "Улучшить умение:", "To improve the Perk:");
    Caption(BoosterImprove_TEXT, "Купить бустер:", "To purchase a Booster:");
    Caption(Error_TEXT, "Обнаружена ошибка!", "Error!");
    Caption(Ocenit_TEXT, ": Оценить игру", ": Rate this game");
    Caption(Reset_TEXT, "Сброс Умений: 10000", "Reset Perks: 10000:");
}
