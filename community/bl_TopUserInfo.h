#pragma once
// One row of the leaderboard: place, name with its role tags, wins, losses, score,
// rating and the tournament badge.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class bl_TopUserInfo : public engine::Component {
public:
    std::string rank;
    std::string mname;
    int wins = 0, losses = 0, score = 0;
    int status = 0;  // 1 banned, 2 administrator, 3 moderator
    int rating = 0;
    int intournament = 0;

    engine::Ref<engine::Text> m_number, m_name, m_wins, m_losses, m_score, m_rating;
    engine::Ref<engine::GameObject> znak;  // the tournament badge
    engine::Ref<engine::Image> background;
    ENGINE_REQUIRED(m_number, m_name, m_wins, m_losses, m_score, m_rating, znak, background)

    // Not used by the table.
    engine::Color AdminColor{0.9f, 0, 0.1f, 0.9f};
    engine::Color ModeratorColor{0, 0.1f, 0.9f, 0.9f};

    void CreateUser();
    void isBanned();
    void isAdmin();
    void isModerator();
    void isUser();
};
