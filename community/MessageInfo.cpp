/*
 * Copies the review's fields into whichever row texts are set, and hands a press to
 * GetRepostObject if present.
 */
#include "community/MessageInfo.h"

#include "community/GetRepost.h"

void MessageInfo::CreateMessage() {
    if (m_rank) m_rank->text = std::to_string(rank);
    if (m_name) m_name->text = nameuser;
    if (m_content) m_content->text = content;
    if (m_riddle) m_riddle->text = riddle;
}

void MessageInfo::Pressed() {
    if (GetRepostObject) GetRepostObject->MessagePressed(this);
}
