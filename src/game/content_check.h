// The content check: once the loader has built every room, the rooms' data held to the engine's
// registries, the art, the walk grids, the sounds and the text tables. It answers one line per
// problem, naming the scene, the item, the flow and the task:
// - every parent and finish parent names a task of its flow (or START, START_INV, ""); every
//   branch target and menu entry names one, or is NADA (DRAG_ACTION for a menu entry); every
//   DELAY names an item that has the flow it launches;
// - every WALK MOVIE and MOVE guide is in its scene's clip and stands on walkable floor;
// - every item an ITEM, INVENTORY or MOVE task names exists; every label a task goes to, plays
//   or sets as graph is on the clip it goes to, and every label played with WAIT reaches a frame
//   of that clip which reports its end (the art's needs of the rooms, derived from the flows;
//   the end frames derived from them when the world was built, clips::DeriveEndFrames);
// - every end frame the clip contract's rows write by hand ends a label on its last frame, and
//   none that a played label gives already (clips::CheckRowEndFrames);
// - every sound a task plays is in the art library;
// - every text a player sees (captions, balloons, new captions, menu entries, dialog lines and
//   answers) has its seven languages, none empty, where the item or task has a text at all.
// It also records what the builders made, one line a task, for tests and comparisons.
#pragma once

#include <string>
#include <vector>

#include "clips/clip_contract.h"
#include "runtime/art_check.h"

class objTask;
class objFriend;

namespace game {

// One task as the builder left it: its name, kind, value, parents and every field a room sets
// (fields at their defaults are left out).
std::string TaskRecord(const objTask& task);
// A flow's tasks, in order.
std::vector<std::string> FlowRecords(const objFriend& flow);
// Every scene's items with their flows and tasks, in the order built.
std::vector<std::string> WorldRecords();

// A label a flow plays (an ITEM or MOVIE go-to-and-play), with the clip it plays on as the world
// stands: the clip contract's end frames are derived from these once the loader has built it.
std::vector<clips::PlayedLabel> PlayedLabels();

// The art the rooms' flows need: the children they walk to and the labels they set, stop at,
// play and wait for, per clip class (see runtime/art_check.h).
std::vector<rt::ArtNeed> RoomArtNeeds();

// The whole check (registries, guides, art, sounds, texts); an empty list when all is well.
std::vector<std::string> CheckContent();

// A warning the loader may log and why it is allowed.
struct AllowedWarning {
    const char* text;    // a part of the line
    const char* reason;  // why it is no fault
};
const std::vector<AllowedWarning>& AllowedWarnings();
// The log's warnings and errors that no allow-list entry covers.
std::vector<std::string> UnexpectedWarnings(const std::vector<std::string>& log);

}  // namespace game
