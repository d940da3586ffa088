// The keys the game reads. They are plain data the terminal hands over, so they live on the
// ground floor (seam/keys.h), where the platform finds them too.
#pragma once

#include "seam/keys.h"
