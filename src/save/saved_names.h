// The names of the objects a saved game holds, so that a game updated since the save (a room that
// adds an item, a flow or a task before others in their tables) still finds each object.
//
// The records name registered objects by their numbers (their place in a registry). Beside them
// the saver writes one names record per kind that the rooms build (ItemNames.txt, ...): the name
// of every object of the registry, in number order, each followed by "#@&". A name is the
// object's id; an object that belongs to another (an item to its scene, a flow to its item, a
// task to its flow, a sort rule to its scene) has its owner's number in the saved game before
// it, "3/BALDE" for scene 3's BALDE ("-/" for none), and is read once its owner is found. A name
// met again in the same registry gets "#2", "#3", ...
// The records of today's layout are written unchanged, the names after them.
//
// Reading: before any record, each names record of the saved game maps the saved numbers of its
// kind to the objects of this game of the same name; every reference, list and count of that kind
// is then read through the map. A saved object whose name this game no longer has (or a name
// refused: empty, too long, met twice) is logged and skipped: its record is not read and a
// reference to it reads as none. An object the saved game does not name keeps its state as
// built. A kind without a names record (a game saved before the names) is read by position, as
// it always was.
#pragma once

#include <string>
#include <vector>

class objItem;
class objScene;
class objTask;
class objFriend;
class objSortRule;
class objMovieCharacter;
class objSceneGroup;
class objBlock;
class objFamily;

namespace save {

// The letter of each named kind: the letter its references carry in a saved value ('Y', the
// item families, are counted in the engine's record and never referenced). 0: read by position.
template <class T>
inline constexpr char NameKind = 0;
template <>
inline constexpr char NameKind<objItem> = 'I';
template <>
inline constexpr char NameKind<objScene> = 'E';
template <>
inline constexpr char NameKind<objTask> = 'T';
template <>
inline constexpr char NameKind<objFriend> = 'F';
template <>
inline constexpr char NameKind<objSortRule> = 'L';
template <>
inline constexpr char NameKind<objMovieCharacter> = 'O';
template <>
inline constexpr char NameKind<objSceneGroup> = 'Z';
template <>
inline constexpr char NameKind<objBlock> = 'K';
template <>
inline constexpr char NameKind<objFamily> = 'Y';

// The longest name read; a longer one is refused.
inline constexpr std::size_t kMaxSavedName = 400;

// The names of the objects of a kind in this game, in number order (position 0 is number 1).
std::vector<std::string> CurrentNames(char kind);

// Writes every names record; false (logged) when one cannot be written. A kind whose names hold
// a separator of the saved game is left unnamed (read by position), logged.
bool WriteObjectNames();
// Reads the saved game's names records into the maps of the load (Engine::saves()).
void ReadObjectNames();
// Forgets the maps: the end of a load.
void ForgetObjectNames();

// True when the saved game being read names this kind.
bool Named(char kind);
// How many objects of the kind the saved game had (its names), when Named.
int SavedCount(char kind);
// This game's number of the object that the saved game numbered `saved`: `saved` itself when the
// kind is not named; when it is, 0 for an object skipped (its name logged) and -1 for a number
// beyond the saved game's names.
int CurrentSerial(char kind, int saved);

}  // namespace save
