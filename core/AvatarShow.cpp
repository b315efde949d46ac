/*
 * Maps an avatar number to one of 24 sprite names and puts it on the Image of its own object,
 * adding the Image if it is missing.
 */
#include "core/AvatarShow.h"

#include "core/AvatarHandle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Ui.h"

const std::string& AvatarShow::SpriteFor(int avNum) const {
    const std::string* pictures[] = {&av1,  &av2,  &av3,  &av4,  &av5,  &av6,  &av7,  &av8,
                                     &av9,  &av10, &av11, &av12, &av13, &av14, &av15, &av16,
                                     &av17, &av18, &av19, &av20, &av21, &av22, &av23, &av24};
    // Number 2 takes index 1; 0, 1, 25 and negatives fall to av1.
    if (avNum >= 2 && avNum <= 24) return *pictures[avNum - 1];
    return av1;
}

void AvatarShow::ShowSelectedAvatar(int avNum) {
    engine::Image* image = gameObject()->GetComponent<engine::Image>();
    if (!image) image = gameObject()->AddComponent<engine::Image>();
    image->sprite = SpriteFor(avNum);
}

void AvatarShow::ShowMyAvatar() { ShowSelectedAvatar(AvatarHandle::CurrentAvatar); }
