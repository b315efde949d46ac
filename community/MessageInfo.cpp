/*
 * Fills one review row's captions and hands a press on it to GetRepost.
 */
#include "community/MessageInfo.h"

#include "community/GetRepost.h"
#include "engine/ui/Wired.h"

void MessageInfo::CreateMessage() {
    engine::Caption(m_rank, std::to_string(rank));
    engine::Caption(m_name, nameuser);
    engine::Caption(m_content, content);
    engine::Caption(m_riddle, riddle);
}

void MessageInfo::Pressed() {
    // A row without its list ignores presses.
    if (GetRepostObject) GetRepostObject->MessagePressed(this);
}
