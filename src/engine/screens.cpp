// Task screens (the skip-intro text is in skip_intro.cpp).
#include "engine/engine.h"
