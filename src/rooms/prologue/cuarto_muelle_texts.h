// The pier's table of texts: the opening blurb, the map's four region names and the hints of
// the game-over screens, in the seven languages, as TEXT tasks of one flow that nothing runs.
#pragma once

class objFriend;

// Adds the table's 29 TEXT tasks to the flow, in order, each manual (no parent) and kept up
// for its reading time.
void AddPierTextTable(objFriend* flow);
