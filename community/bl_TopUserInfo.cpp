/*
 * CreateUser copies the row's fields into its texts, while the role methods append a coloured tag
 * to mname; a tag shows only if added before CreateUser, and each call appends another.
 */
#include "community/bl_TopUserInfo.h"

#include <string>

#include "engine/runtime/Log.h"
#include "engine/ui/Wired.h"

void bl_TopUserInfo::CreateUser() {
    engine::Caption(m_number, rank);
    engine::Caption(m_name, mname);
    engine::Caption(m_wins, std::to_string(wins));
    engine::Caption(m_losses, std::to_string(losses));
    engine::Caption(m_score, std::to_string(score));
    engine::Caption(m_rating, std::to_string(rating));
    // Exactly 1 shows the badge; other values hide it.
    engine::SwitchOn(znak, intournament == 1);
}

void bl_TopUserInfo::isBanned() {
    mname += " <color=red>[Banned]</color>";
    engine::Log("Detect a Ban");
}

void bl_TopUserInfo::isAdmin() {
    mname += " <color=#83853CFF>[Admin]</color>";
}

void bl_TopUserInfo::isModerator() {
    mname += " <color=#B8BC3EFF>[Moderator]</color>";
}

void bl_TopUserInfo::isUser() {
    mname += " <color=#FFD700>[Player]</color>";
}
