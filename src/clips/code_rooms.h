// The rooms whose puzzle asks for a four-digit code chosen once per run: the dogs' gate outside
// the laboratory, the hangar door of Area 51 and the ventilation machine. Each room's clip holds
// its four codes, the slot it chose (CodeIndex, 1 to 4), the chosen code in its solution field
// (which the room's keypad flow compares with what the player typed), and a saved record that
// carries the choice over a continued game. A room is one row; the three share what follows.
#pragma once

#include <array>
#include <string>

#include "runtime/clip.h"

namespace clips {

struct CodeRoom {
    const char* solutionField;         // "mcSolucionPerros2": the chosen code, as text
    const char* record;                // "CLAVE_PERROS": the saved record's name
    std::array<const char*, 4> codes;  // slot n's code is what frame n of the room's picture shows
    // The log of the choice: "<indexLog><index>" when given, and "<codeLog><code>" (only in a
    // test build when codeLogInTestsOnly).
    const char* indexLog;
    const char* codeLog;
    bool codeLogInTestsOnly;
    // Logged (test builds only) with the code when a continued game gives the room its code.
    const char* restoreLog;
    // Sends the room's picture to the chosen slot (none: the pictures read CodeIndex themselves).
    void (*show)(rt::Clip& room);
};

// Frame 1 of the room's clip: the choice and the record, once per run; a second run of the frame
// (a clip made again) keeps the choice it finds and shows it.
void SetUpCodeRoom(rt::Clip& room, const CodeRoom& row);
// A new choice: a slot from 1 to 4, each as likely, its code in the solution field, logged, shown.
void ChooseCode(rt::Clip& room, const CodeRoom& row);
// The record's text: the slot, the save separator, the code ("3#@&4721").
std::string SaveCode(const rt::Clip& room, const CodeRoom& row);
// A continued game's record given back. A text that is not a slot of the table (a tampered or
// broken save) is logged and leaves the run's own choice; a code that is not its slot's is
// replaced by the slot's, so that the keypad asks for what the picture shows.
void LoadCode(rt::Clip& room, const CodeRoom& row, const std::string& text);

// The dogs' gate: its row, and its picture mcClavePerros sent to the slot.
const CodeRoom& DogsGate();
// The Area 51 hangar door: its window (the window item's graph) shows the code.
const CodeRoom& Area51Door();
// The ventilation machine: the picture on its screen (mcAirPurifier.mcGraph.mcMachineCodeAliens)
// shows the code; the close-up screen's alien sheet (mcVentilationSheet) reads the slot itself.
const CodeRoom& VentilationMachine();
// The room clip's chosen slot (0 while none) and code, read from its fields.
int CodeIndexOf(const rt::Clip& room);
std::string SolutionOf(const rt::Clip& room, const CodeRoom& row);

}  // namespace clips
