#include "core/RadioPlayer.h"
