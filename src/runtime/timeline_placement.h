// Objects the timeline makes for its placements.
#pragma once

#include <string>

#include "runtime/display_object.h"
#include "runtime/timeline_def.h"

namespace rt {

// A fresh object for a placement: an instance of its symbol, a shape or a text field.
// A symbol the factory does not know becomes an empty clip, with a reported problem.
DisplayObjectPtr makePlacementObject(const PlacementDef& p, const SymbolFactory* factory);

// "instance1", "instance2" ... for placements the art left unnamed.
std::string nextInstanceName();

}  // namespace rt
