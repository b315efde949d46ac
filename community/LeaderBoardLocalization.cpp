/*
 * Puts the leaderboard's captions into the player's language. The header's Relabel calls
 * UpdateLocalization, which hands each caption a Russian and an English text through
 * DataHelper::LR. No state is kept, so a repeated call just writes the captions again.
 */
#include "community/LeaderBoardLocalization.h"

#include <string>

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

// The order of arguments matters: Russian comes first, English second.
void LeaderBoardLocalization::UpdateLocalization() {
    engine::Caption(Player_TEXT, DataHelper::LR("Игрок", "Player"));
    engine::Caption(Leaders_TEXT, DataHelper::LR("Получаем таблицу лидеров...", "Getting the leaderboard..."));
    engine::Caption(Competitor_TEXT, DataHelper::LR("Участник", "Participant"));
    engine::Caption(Tournament_TEXT, DataHelper::LR("Турнир", "Tournament"));
    // The deadline, the 40 % and the prize points are plain words in this text, not values taken
    // from the tournament's logic. A change to those terms has to be made here by hand, in both
    // languages.
    engine::Caption(TournamentHint_TEXT,
                    DataHelper::LR("Заявка на участие в турнире может подаваться не позднее 15 числа каждого месяца.\nВ конце месяца все монеты "
        "участников турнира будут списаны для выявления Победителя. При помощи специального Умения вы можете "
        "возвращать до 40 % от вложенных вами монет.\n\nПобедители получат бесплатные очки Совершенства для "
        "распределения:\n\nПервое место - 3 очка Совершенства.\nВторое место - 2 очка Совершенства.\nТретье место - "
        "1 очко Совершенства.\nВы желаете принять участие в Турнире ?", "The application for participation in the tournament can be submitted not later than the 15th day of each "
        "month.\nAt the end of the month, all the coins of the tournament participants will be written off to "
        "identify the winner. With the help of a special Perk, you can return up to 40 % of the coins you "
        "deposit.\n\nWinners will receive free Perfection points for distribution:\n\nThe first place - 3 Perfection "
        "points.\nSecond place - 2 Perfection points.\nThird place - 1 Perfection point.\n\nDo you want to "
        "participate in the Tournament ? "));
}
