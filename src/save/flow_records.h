// The saved records of the scripted tasks and the dialogs: flows, tasks, the dialog
// administrator and its blocks, voices with their lines and gestures, and minigames. Each class
// has ONE routine that both writes and reads its record (see record_sync.h); the field order is
// the record's, and the fields after the first table's last one are state of our classes that a
// continued game needs as well.
//
// Reading is strict beyond the codec's checks: a field the game never changes after loading
// (a flow's list of tasks, a voice's gestures) must read back as the loader built it, a state
// must be one of its values and a counter may not run backwards or outside its range, so that
// a tampered saved game fails its load instead of leaving an object pointing at the wrong thing.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "save/record_sync.h"

class objFriend;
class objTask;
class objBlockAdmin;
class objBlock;
class objVoice;
class objDialog;
class objGesture;
class objMinigame;

namespace save {

void SyncFriend(RecordSync& s, objFriend& flow);
void SyncTask(RecordSync& s, objTask& task);
void SyncBlockAdmin(RecordSync& s, objBlockAdmin& admin);
void SyncBlock(RecordSync& s, objBlock& block);
void SyncVoice(RecordSync& s, objVoice& voice);
void SyncDialog(RecordSync& s, objDialog& line);
void SyncGesture(RecordSync& s, objGesture& gesture);
void SyncMinigame(RecordSync& s, objMinigame& game);

// The flows a saved game keeps, repeats included: the main flow, the free flows in the order
// started, then the flow of every event task of every scene.
std::vector<objFriend*> SavedFlows();
// The tasks a saved game keeps: every task of the main flow and of each free flow, then every
// event task of every scene.
std::vector<objTask*> SavedTasks();

// ---- Checks the routines share ----

// A field the game never changes after loading: written as it is, and read back only when it
// equals what the loader built.
template <class T>
void SyncKept(RecordSync& s, const char* name, T& field) {
    T read = field;
    s.sync(name, read);
    if (s.isLoading() && s.ok() && !(read == field))
        s.fail(std::string("el campo ") + name + " no es el del juego");
}

// A condition a read record must meet (nothing when writing or after a failure).
void Require(RecordSync& s, bool holds, const std::string& what);
// Numbers that must be finite after reading.
void RequireFinite(RecordSync& s, std::initializer_list<double> values, const char* what);
// A field that may be unset: "U%" for none, else its flag or text.
void SyncOptional(RecordSync& s, const char* name, std::optional<bool>& v);
void SyncOptional(RecordSync& s, const char* name, std::optional<std::string>& v);
// A line our classes have no field for: written "U%", and only "U%" is read.
void SyncNothing(RecordSync& s, const char* name);

}  // namespace save
