// The steps the statue room and the television room share: the two rooms are one puzzle (guard 1
// walks between them, the hole in the statue room's wall looks into the television room, and
// every catch in either room ends in the television room's loss flow), so they write their flows
// with the same few helpers.
#pragma once

#include "rooms/steps.h"
#include "tasks/task.h"

namespace guards_watch {

using rooms::Side;
using rooms::Steps;

inline constexpr const char* kHero = rooms::kCurrentCharacter;
inline constexpr const char* kStatueDelay = "DELAY_CUARTO_ESTATUA";
inline constexpr const char* kTvDelay = "DELAY_CUARTO_TV";
inline constexpr const char* kLoseFlow = "DELAY_CUARTO_TV_PIERDE";

// An item put straight onto a guide clip (MOVE ITEM, DIRECT).
inline objTask* PutAt(Steps& s, const char* id, const char* item, const char* guide) {
    objTask* move = s.Add(id, "MOVE", "ITEM", "");
    if (move) {
        move->ItemName = item;
        move->TargetMovieName = guide;
        move->MoveMode = "DIRECT";
    }
    return move;
}

inline objTask* Expression(Steps& s, const char* id, const char* item, const char* expression) {
    objTask* face = s.Add(id, "EXPRESSION", "", expression);
    if (face) face->ItemName = item;
    return face;
}

inline objTask* ClearExpression(Steps& s, const char* id) {
    objTask* clear = s.Add(id, "EXPRESSION", "CLEAR", "");
    if (clear) clear->CharacterName = kHero;
    return clear;
}

// The sting of a catch: it plays on over the scene's music.
inline objTask* CaughtSound(Steps& s, const char* id) {
    objTask* sting = s.PlaySound(id, "cartoon_sorprende");
    if (sting) sting->StopAllSounds = false;
    return sting;
}

// A guard (or any item) facing a side.
inline objTask* FaceItem(Steps& s, const char* id, const char* item, Side side,
                         int framesAtEnd = 0) {
    objTask* face = s.Face(id, side);
    if (face) {
        face->ItemName = item;
        face->FramesAtEnd = framesAtEnd;
    }
    return face;
}

// Guard 1 walking to a guide of the scene he is in (brought over from the other room first).
inline objTask* GuardWalk(Steps& s, const char* id, const char* guide, Side side) {
    objTask* walk = s.Walk(id, guide, side);
    if (walk) walk->CharacterMovieName = "mcGuardia1";
    return walk;
}

// Guard 1's clip moved into a scene: he is drawn there and no longer in the other room.
inline objTask* GuardInto(Steps& s, const char* id, const char* scene) {
    objTask* exit = s.Add(id, "CHARACTER", "EXIT", "");
    if (exit) {
        exit->SceneName = scene;
        exit->CharacterMovieName = "mcGuardia1";
    }
    return exit;
}

inline objTask* Fade(Steps& s, const char* id, const char* item) {
    objTask* fade = s.Add(id, "ITEM", "ALPHA", "100");
    if (fade) {
        fade->ItemName = item;
        fade->AlphaMode = "TWEEN";
        fade->AlphaFrom = 100;
        fade->AlphaTo = 0;
        fade->TweenFrames = 10;
    }
    return fade;
}

// A clip of the scene shown or hidden by its path (not an item).
inline objTask* ShowClip(Steps& s, const char* id, const char* path, bool visible) {
    objTask* clip = s.Add(id, "MOVIE", "VISIBLE", visible ? "true" : "false");
    if (clip) clip->MovieName = path;
    return clip;
}

// The end of every catch: the television room's loss flow.
inline objTask* Lose(Steps& s, const char* id) {
    return s.Launch(id, kTvDelay, kLoseFlow);
}

}  // namespace guards_watch
