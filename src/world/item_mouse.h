// Pointer input on the clips of a room: an item's hover, press and click listeners on its clip,
// its graph or its touch area, and the ground's press listener, which hand clicks and presses to
// the release road with the item's mouse flow.
#pragma once

class objItem;

namespace world {

void ListenToTerrainPress(objItem& terrain);

}  // namespace world
