// The room scripts of the mothership and the return to Earth.
// Their classes are made from rooms.tsv (rooms/room_classes.h); the room files written before
// that include them through this header, a new room file includes rooms/room_classes.h.
#pragma once

#include "rooms/room_classes.h"
