// The clip contract as one table: for each clip class of the characters and props, what it does
// on frame 1, the last frames of its walk cycles (where it asks its item to loop the cycle) and
// the end frames of its animations (where it reports the end to the task waiting in its Task
// field). One generic class carries out a row; while a saved game is being restored only the
// unguarded kinds act (the unguarded stop-when-free, the stop-and-end frames, the mouth, the
// touch area, the code picture and the code room). The art checker and the tests read the same
// rows.
#pragma once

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

// Registers every row's class with the art library, and the caption card's graph.
void RegisterContractClips(rt::Library& library);

}  // namespace clips
