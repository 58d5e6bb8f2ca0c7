// Clip paths: "mcCuartoMapa.mcArea51Block", "_root/mcExit", "Main.Root.mcPopUp" resolved on
// the display tree, the way the room scripts write them.
#pragma once

#include <string>

#include "runtime/clip.h"
#include "runtime/value.h"
#include "shell/shell_state.h"

class As2 {
public:
    As2() = delete;

    // The object the path reaches from scope, or undefined. A path that is not a text is its
    // own result. The third argument is accepted and ignored, as the document's eval passes it.
    static rt::Value eval(rt::DisplayObject* scope, const rt::Value& path,
                          const rt::Value& unused = rt::Value());

    // The root clip paths start from: the document's root, or a stand-in clip that tests
    // install to drive the services without the document's frame scripts.
    static rt::Clip* Root();
    static As2State& state();
};
