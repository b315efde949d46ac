#include "play/PerkDescriptions.h"
