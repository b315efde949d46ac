#pragma once
// One received review: a row under the reviews list.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class GetRepost;

class MessageInfo : public engine::Component {
public:
    int rank = 0;
    std::string nameuser;
    std::string content;
    std::string riddle;
    engine::Ref<engine::Text> m_rank, m_name, m_content, m_riddle;
    engine::Ref<GetRepost> GetRepostObject;
    ENGINE_REQUIRED(m_rank, m_name, m_content, m_riddle)

    void CreateMessage();
    // The row was pressed.
    void Pressed();
};
