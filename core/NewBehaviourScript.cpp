#include "core/NewBehaviourScript.h"
