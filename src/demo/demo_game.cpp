/*
 * Builds the demo's root clip, puts it on the stage and wires one button that switches root and
 * lamp together. The root's current label is the only record of the state.
 */
#include "demo/demo_game.h"

#include "runtime/art_library.h"
#include "runtime/diagnostics.h"
#include "runtime/stage.h"

namespace demo {

std::shared_ptr<rt::Clip> startDemo(const rt::HostServices& host) {
    // A host without a stage or library gets nullptr with no problem reported.
    if (!host.stage || !host.library) return nullptr;
    auto root = std::dynamic_pointer_cast<rt::Clip>(host.library->create("Demo"));
    if (!root) {
        rt::reportProblem("the art library has no symbol 'Demo'");
        return nullptr;
    }
    rt::Clip* r = root.get();
    // The script captures a raw pointer because the root owns it; a shared_ptr here would keep the
    // root alive for ever.
    r->addFrameScript(1, [r] { r->stop(); });
    host.stage->addChild(root);
    if (auto* lamp = dynamic_cast<rt::Clip*>(r->getChildByName("mcLight")))
        lamp->gotoAndStop("Off");

    auto* button = r->getChildByName("btnPress");
    if (!button) {
        rt::reportProblem("the demo has no 'btnPress'");
        return root;
    }
    button->buttonMode = true;
    if (auto* b = dynamic_cast<rt::Container*>(button)) b->mouseChildren = false;
    button->addEventListener(rt::event::CLICK, "OnPress", [r](rt::Event&) {
        // Read before the jump below changes the label; the lamp's frame depends on the old state
        // too.
        const bool pressed = r->currentLabel() == "Pressed";
        r->gotoAndStop(pressed ? "Start" : "Pressed");
        if (auto* lamp = dynamic_cast<rt::Clip*>(r->getChildByName("mcLight")))
            lamp->gotoAndStop(pressed ? "Off" : "On");
        if (auto* stage = r->stage()) stage->requestRender();
    });
    return root;
}

}  // namespace demo
