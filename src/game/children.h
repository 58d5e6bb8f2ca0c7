// The named children that the engine and the rooms look up on item and character clips, so
// that the name is spelt once. The art's item template places them under these names.
#pragma once

namespace child {

inline constexpr const char* mcGraph = "mcGraph";            // the animated drawing of an object
inline constexpr const char* mcGraphJuego = "mcGraphJuego";  // inside a character's mcGraph
inline constexpr const char* mcGraphTouch = "mcGraphTouch";  // touch hit area
inline constexpr const char* mcBlock = "mcBlock";            // marks a character clip
inline constexpr const char* mcBase = "mcBase";              // footprint on the walk grid
inline constexpr const char* mcYBase = "mcYBase";            // depth-sort line
inline constexpr const char* mcFront = "mcFront";            // front blocks for depth sorting
inline constexpr const char* mcDrag = "mcDrag";              // drop area for dragged objects
inline constexpr const char* mcTarget = "mcTarget";          // where a walk to the item ends
inline constexpr const char* mcPanel = "mcPanel";            // anchor of text balloons
inline constexpr const char* mcRoll = "mcRoll";              // anchor of captions
inline constexpr const char* mcCabeza = "mcCabeza";          // a character's head
inline constexpr const char* mcSincro = "mcSincro";          // position marker of SYNC tasks
inline constexpr const char* mcSombra = "mcSombra";          // shadow
inline constexpr const char* mcFondo = "mcFondo";            // background of inventory copies
inline constexpr const char* mcWalkRange = "mcWalkRange";    // a scene's walkable area

}  // namespace child
