/*
 * Fills one table row from its public fields. The role methods append a coloured tag to mname, and
 * CreateUser copies the fields into the cells, so a tag has to be added before CreateUser to be
 * seen.
 */
#include "community/bl_TopUserInfo.h"

#include <string>

#include "engine/runtime/Log.h"

namespace {
void Put(const engine::Ref<engine::Text>& cell, const std::string& text) {
    if (cell) cell->text = text;
}
}  // namespace

void bl_TopUserInfo::CreateUser() {
    Put(m_number, rank);
    Put(m_name, mname);
    Put(m_wins, std::to_string(wins));
    Put(m_losses, std::to_string(losses));
    Put(m_score, std::to_string(score));
    Put(m_rating, std::to_string(rating));
    if (znak) znak->SetActive(intournament == 1);
}

void bl_TopUserInfo::isBanned() {
    // Appends in place: "Ann" becomes "Ann <color=red>[Banned]</color>", and a second call would
    // add the tag again.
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
