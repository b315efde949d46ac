#include "core/ProgressBar.h"

bool ProgressBar::UpdateProgressBar = false;
