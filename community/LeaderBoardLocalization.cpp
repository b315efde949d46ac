/*
 * Sets the leaderboard's captions and tournament explanation, each from a Russian and English pair
 * passed through DataHelper::LR. The hub triggers it through Relabel, and calling it again simply
 * rewrites the labels.
 */
#include "community/LeaderBoardLocalization.h"

#include <string>

#include "core/DataHelper.h"

namespace {
void Put(const engine::Ref<engine::Text>& t, const std::string& rus, const std::string& eng) {
    // An unset label is skipped, so the remaining captions are still written.
    if (t) t->text = DataHelper::LR(rus, eng);
}
}  // namespace

void LeaderBoardLocalization::UpdateLocalization() {
    Put(Player_TEXT, "Игрок", "Player");
    Put(Leaders_TEXT, "Получаем таблицу лидеров...", "Getting the leaderboard...");
    Put(Competitor_TEXT, "Участник", "Participant");
    Put(Tournament_TEXT, "Турнир", "Tournament");
    // The 15th in this text mirrors GetTop::Start, which disables the tournament button from day
    // 16. The text is fixed prose with no link to that check, so a change to the deadline has to
    // be made in both places, and in both languages.
    Put(TournamentHint_TEXT,
        "Заявка на участие в турнире может подаваться не позднее 15 числа каждого месяца.\nВ конце месяца все монеты "
        "участников турнира будут списаны для выявления Победителя. При помощи специального Умения вы можете "
        "возвращать до 40 % от вложенных вами монет.\n\nПобедители получат бесплатные очки Совершенства для "
        "распределения:\n\nПервое место - 3 очка Совершенства.\nВторое место - 2 очка Совершенства.\nТретье место - "
        "1 очко Совершенства.\nВы желаете принять участие в Турнире ?",
        "The application for participation in the tournament can be submitted not later than the 15th day of each "
        "month.\nAt the end of the month, all the coins of the tournament participants will be written off to "
        "identify the winner. With the help of a special Perk, you can return up to 40 % of the coins you "
        "deposit.\n\nWinners will receive free Perfection points for distribution:\n\nThe first place - 3 Perfection "
        "points.\nSecond place - 2 Perfection points.\nThird place - 1 Perfection point.\n\nDo you want to "
        "participate in the Tournament ? ");
}
