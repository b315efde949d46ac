#pragma once
// One comment of a thread between two friends.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class CommentInfo : public engine::Component {
public:
    int ID = 0;
    int Player_ID = 0;  // the author
    bool MyComment = false;
    std::string Player_Name;  // the friend's name
    std::string Comment;
    int Comment_Date_TimeUnix = 0;  // 0: no stamp
    int Avatar_ID = 0;

    // ---- from the comment template
    engine::Ref<engine::Text> Comment_t, Last_t;
    engine::Ref<engine::Image> background;
    ENGINE_REQUIRED(Comment_t, Last_t, background)
    engine::Color Color_MyComment{0.86f, 0.94f, 0.86f, 1};
    engine::Color Colot_FriendComment{1, 1, 1, 1};

    void CreateComment();

    // How long ago a comment was written ("" without a stamp).
    static std::string AgeText(int stamp);
};
