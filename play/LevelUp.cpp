#include "play/LevelUp.h"

int LevelUp::DecreaseScore = 0;
