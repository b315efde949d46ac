#include "core/RatingPressed.h"
