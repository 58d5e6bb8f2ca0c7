// The art checker: what code needs from the art library, written as a table of rows, and the
// check that lists every way a loaded library falls short of it.
//
// Guarantees of checkArt:
// - Every row is checked on its own frames: a missing symbol, frame, label, child, text field,
//   caption or sound gives one line naming the symbol, the frame or label and the missing name;
//   a played label that runs into the next label or off the clip's end before one of its end
//   frames gives one line naming the label and where it runs to.
//   Rows marked mayLack() are parts the code steps around; their absence is no problem, but a
//   part that is there must still be what the row says.
// - A child needed on a range of frames must be one instance over the range (walked in order),
//   as code that sets it up on the first frame relies on.
// - Over the whole library: the library's own references (Library::validateReferences); every
//   clip that carries one of the language labels carries them all; every clip with one of the
//   button labels `_up`, `_over`, `_down` has all three, and what is named on `_up` is the same
//   instance on the other two; every text field placed on any keyframe of any symbol (every
//   language of every caption) has glyphs in the bundled font for all its characters, as has
//   every sample text of a row, and fits its box (single-line text
//   in the width less the 4 px gutter, wrapped text in the height less the gutter, every text
//   in the height); with an asset folder given, every library sound's file is there, is an Ogg
//   Vorbis file that readOggVorbis accepts, and lasts exactly the milliseconds the art declares.
// - No problems: an empty list. Never throws, never changes the library.
#pragma once

#include <string>
#include <vector>

#include "runtime/art_library.h"

namespace rt {

class TextField;

struct ArtNeed {
    enum class Kind {
        Symbol,   // the class exists
        Frames,   // the class has at least `frame` frames (its frame scripts stand on them)
        Label,    // the class has label `name` (on frame `frame` when not 0, in `scene` if given)
        Played,   // label `name`, played from its frame, reaches one of `ends` before the next
                  // label and the clip's end (where a waiting task is told it has ended)
        Child,    // the child at dotted path `name` stands on the frames or the label below
        Text,     // the same, and it is a text field; `sample`, written into it, fits its box
        Caption,  // the clip at `name` ("" = the symbol itself) carries every language label
        Sound,    // the library has sound `name`
    };
    Kind kind = Kind::Symbol;
    std::string symbol;  // the owning clip class; "" for a sound
    std::string name;
    int frame = 0;
    std::string scene;
    // Child, Text, Caption: on frames first..last of the symbol (0: frame 1), or on onLabel.
    int first = 0, last = 0;
    std::string onLabel;
    std::string childClass;  // Child: the class it must be, "" for any
    std::string sample;      // Text
    std::vector<int> ends;   // Played: the frames that report an animation's end
    bool optional = false;

    ArtNeed& onFrame(int n) { return onFrames(n, n); }
    ArtNeed& onFrames(int from, int to) {
        first = from;
        last = to;
        return *this;
    }
    ArtNeed& on(std::string label) {
        onLabel = std::move(label);
        return *this;
    }
    ArtNeed& ofClass(std::string cls) {
        childClass = std::move(cls);
        return *this;
    }
    ArtNeed& mayLack() {
        optional = true;
        return *this;
    }
};

ArtNeed NeedSymbol(std::string cls);
ArtNeed NeedFrames(std::string cls, int atLeast);
ArtNeed NeedLabel(std::string cls, std::string label, int frame = 0, std::string scene = "");
ArtNeed NeedPlayed(std::string cls, std::string label, std::vector<int> ends);
ArtNeed NeedChild(std::string cls, std::string path);
ArtNeed NeedText(std::string cls, std::string path, std::string sample = "");
ArtNeed NeedCaption(std::string cls, std::string path = "");
ArtNeed NeedSound(std::string name);

struct ArtCheckOptions {
    // The caption labels: a clip with any of them must carry all.
    std::vector<std::string> languages;
    // When set, every library sound's file must exist under this folder, readable and as long as
    // declared.
    std::string assetDir;
};

// One line per problem, in row order, then the whole-library checks.
std::vector<std::string> checkArt(const Library& library, const std::vector<ArtNeed>& needs,
                                  const ArtCheckOptions& options);

// The rows alone, without the whole-library checks.
std::vector<std::string> checkArtRows(const Library& library, const std::vector<ArtNeed>& needs);

// Why a text field does not fit its box at the bundled font, or "" when it fits.
std::string textFitProblem(const TextField& field);

}  // namespace rt
