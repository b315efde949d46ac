/*
 * Fills in one comment's row: its text, a line saying who wrote it and how long ago, and a
 * background colour that sets the player's own comments apart.
 */
#include "community/CommentInfo.h"

#include <string>

#include "community/FriendInfo.h"
#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

// Tests the units from largest to smallest and names only the first that qualifies, so 3 days and
// 5 hours reads as 3 days. A zero stamp means no age and gives an empty string.
std::string CommentInfo::AgeText(int stamp) {
    const auto LR = DataHelper::LR;
    if (stamp == 0) return {};
    int d = 0, h = 0, m = 0;
    if (!FriendInfo::Elapsed(stamp, d, h, m)) return LR("только что", "right now");
    // Thirty days are still counted out; from 31 on, every age shares this one wording.
    if (d >= 31) return ">" + LR(" месяца назад", "month ago");
    // The three Russian forms serve 1 день, 3 дня and 5 дней.
    if (d >= 1)
        return std::to_string(d) + DataHelper::GetDeclensionLR(d, " день назад", " дня назад", " дней назад",
                                                               " day ago", " day ago", " days ago");
    if (h >= 2)
        return std::to_string(h) + DataHelper::GetDeclensionLR(h, " час назад", " часа назад", " часов назад",
                                                               " hour ago", " hour ago", " hours ago");
    if (m >= 2)
        return std::to_string(m) + DataHelper::GetDeclensionLR(m, " минуту назад", " минуты назад", " минут назад",
                                                               " minute ago", " minute ago", " minutes ago");
    return "<" + LR(" минуты назад", " less than a minute ago");
}

void CommentInfo::CreateComment() {
    engine::Caption(Comment_t, Comment);
    const std::string age = AgeText(Comment_Date_TimeUnix);
    if (MyComment) {
        if (background) background->color = Color_MyComment;
        engine::Caption(Last_t, DataHelper::LR("Вы написали ", "You wrote ") + age + ".");
    } else {
        if (background) background->color = Colot_FriendComment;
        engine::Caption(Last_t, Player_Name + DataHelper::LR(" написал ", " wrote ") + age + ".");
    }
}
