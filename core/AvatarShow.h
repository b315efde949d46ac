#pragma once
// The picture of a player's avatar: one of 24 sprites, shown on the Image of its own object.
#include <string>

#include "engine/scene/Component.h"

class AvatarShow : public engine::Component {
public:
    // The 24 avatar sprites (scene data).
    std::string av1 = "avatar_1", av2 = "avatar_2", av3 = "avatar_3", av4 = "avatar_4", av5 = "avatar_5",
                av6 = "avatar_6", av7 = "avatar_7", av8 = "avatar_8", av9 = "avatar_9", av10 = "avatar_10",
                av11 = "avatar_11", av12 = "avatar_12", av13 = "avatar_13", av14 = "avatar_14",
                av15 = "avatar_15", av16 = "avatar_16", av17 = "avatar_17", av18 = "avatar_18",
                av19 = "avatar_19", av20 = "avatar_20", av21 = "avatar_21", av22 = "avatar_22",
                av23 = "avatar_23", av24 = "avatar_24";

    // Shows avatar 2 to 24 by number, avatar 1 for any other number.
    void ShowSelectedAvatar(int avNum);
    // The player's own avatar (AvatarHandle::CurrentAvatar).
    void ShowMyAvatar();

    // The sprite that ShowSelectedAvatar shows for a number.
    const std::string& SpriteFor(int avNum) const;
};
