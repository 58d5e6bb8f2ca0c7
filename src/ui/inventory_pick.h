// The inventory's own handling of a box's parts while an object is picked up: finding a box's
// parts and its box from its drag clip, lifting the drag copy and putting it back, and the
// copy that follows the pointer in pointer mode.
#pragma once

#include <string>

namespace rt {
class Clip;
class DisplayObject;
}  // namespace rt

namespace ui {

// The last pointer input came from a finger (else a mouse or pen).
bool TouchInput();
// A child of the root clip by name, or nullptr.
rt::DisplayObject* RootChild(const char* name);
// A part of box `b` by name, the box clip itself for ""; nullptr when there is none.
rt::DisplayObject* BoxPart(int b, const std::string& name);
// The box whose mcDragBox is `dragClip`, or -1.
int BoxOfDragClip(const rt::Clip* dragClip);
// Lifts box b's drag copy: centred under the pointer (`centre`), else 10 px up; in pointer mode
// it then follows the pointer.
void PlacePickedCopy(int b, bool centre);
// Ends a pick-up on box b: the copy back on its box, the border and hint hidden, the cursor back.
void PutBackPickedCopy(int b);
// Pointer mode, once a frame and at every move: the picked copy keeps under the pointer.
void FollowPointer();

}  // namespace ui
