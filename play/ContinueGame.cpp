#include "play/ContinueGame.h"

bool ContinueGame::CoroutineStarted = false;
