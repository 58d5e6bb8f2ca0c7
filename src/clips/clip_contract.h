// The clip contract as one table: for each clip class of the characters and props, what it does
// on frame 1 and the last frames of its walk cycles (where it asks its item to loop the cycle).
// One generic class carries out a row; while a saved game is being restored only the unguarded
// kinds act (the unguarded stop-when-free, the stop-and-end frames, the mouth, the touch area,
// the code picture and the code room). The art checker and the tests read the same rows.
//
// The end frames of the animations (where a clip reports the end to the task waiting in its
// Task field) follow from the rooms' flows once the loader has built the world: every label a
// flow plays reports its end on its last frame, the one before the next label (or the timeline
// scene's or the clip's last). They are kept by class in the session's state and added to every
// clip of those classes, those made already and those made later.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/clip.h"

namespace rt {
class Library;
}

namespace clips {

enum class StopKind {
    Stop,                   // frame 1 stops the clip
    StopWhenFree,           // frame 1 stops it only while its Task field holds nothing
    StopWhenFreeUnguarded,  // the same, also while restoring
    Hide,                   // frame 1 hides the clip: a guide marker, an invisible point
    StopMouth,              // frame 1 stops the child mcBoca; the clip plays on (unguarded)
    TouchArea,    // frame 1: hidden without touch, see-through (alpha 0) with it (unguarded)
    CodePicture,  // frame 1 goes to the frame its code room chose, and stops (unguarded)
    CodeRoom      // frame 1 runs the room's own choice of its puzzle code (unguarded)
};

struct WalkLoop {
    int frame;
    const char* view;  // "Front", "Lateral" or "Back"
};

struct ClipContract {
    const char* className;
    StopKind stop;
    std::vector<WalkLoop> walkLoops;
    // End frames of labels that code plays, beside those the rooms' flows play (derived).
    std::vector<int> endFrames;
    // Frames that stop the clip and then report the end, also while restoring.
    std::vector<int> stopEndFrames = {};
    // CodePicture: the root's child whose field CodeIndex (1 to the picture's frames) it shows.
    const char* codeRoom = nullptr;
    // CodeRoom: the room's choice, given the room clip.
    void (*chooseCode)(rt::Clip& room) = nullptr;
};

const std::vector<ClipContract>& ClipContracts();
const ClipContract* FindClipContract(const std::string& className);

// A clip whose frame scripts come from its row.
class ContractClip : public rt::Clip {
public:
    explicit ContractClip(const ClipContract& row);
};

// Registers every row's class with the art library, the caption card's graph, and the library's
// hook that gives each clip made later the derived end frames of its class.
void RegisterContractClips(rt::Library& library);

// A label a flow plays, on the clip the play moves (an item's clip or its graph).
struct PlayedLabel {
    rt::Clip* clip;
    std::string label;
    bool waits;  // the flow waits for its end
};
// Derives the end frames of the played labels into the session's state (replacing what was
// there) and adds them to every clip under root of those classes.
void DeriveEndFrames(const std::vector<PlayedLabel>& played, rt::DisplayObject* root);
// The last frame of a label played from its frame (0 without the label).
int LabelEndFrame(const rt::SymbolDef& def, const std::string& label);
// What is wrong with the rows' own end frames, one line each: a frame inside a label before the
// label's last frame (it ends the label's play early: the art gives the action's end a label
// of its own after it), or one the played labels give already (the row adds nothing). derived
// holds the end frames of the played labels by class, as DeriveEndFrames keeps them.
std::vector<std::string> CheckRowEndFrames(const std::vector<ClipContract>& rows,
                                           const rt::Library& library,
                                           const std::map<std::string, std::vector<int>>& derived);
// Adds the derived end frames of its class to a clip, on frames that have no script yet.
void ArmEndFrames(rt::Clip& clip);
// The frames of this clip that report an end to a waiting task: its row's and the derived ones
// that it carries.
std::vector<int> ReportingEndFrames(const rt::Clip& clip);

}  // namespace clips
