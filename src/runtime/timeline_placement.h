// Objects the timeline makes for its placements, and the names they get.
//
// Contract:
// - A placement the art names gets that name. An unnamed one is "instance" followed by its depth
//   ("instance3", "instance-2"): depths are unique within a keyframe, and the timeline children a
//   clip holds at any moment all come from the keyframe showing, so no two of a parent's timeline
//   children share such a name, and the same art gives the same names on every run, on every
//   visit of a frame, and after a restart in the same process. No counter is involved.
// - The art loader refuses an explicit name of that form other than the placement's own, so an
//   art name never takes an unnamed placement's name.
// - Objects that code makes (Library::create, new clips) have no name until code gives them one,
//   and code names them otherwise than "instance<number>": those names belong to the timeline.
#pragma once

#include <string>
#include <string_view>

#include "runtime/display_object.h"
#include "runtime/timeline_def.h"

namespace rt {

// A fresh object for a placement: an instance of its symbol, a shape or a text field.
// A symbol the factory does not know becomes an empty clip, with a reported problem.
DisplayObjectPtr makePlacementObject(const PlacementDef& p, const SymbolFactory* factory);

// The instance name of a placement: its own, or "instance" + its depth when the art left it out.
std::string placementName(const PlacementDef& p);

// "instance" followed by a whole decimal number ("instance7", "instance-7"): the form of the
// names unnamed placements get.
bool isAutomaticName(std::string_view name);

}  // namespace rt
