#include "game/core/gameplay_mode.h"
