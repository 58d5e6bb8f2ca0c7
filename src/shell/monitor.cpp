/*
 * Records the switch before looking for the root, so the flag changes even without one.
 */
#include "shell/monitor.h"

#include "shell/as2.h"

void Monitor::SetTestMode(bool on) {
    state().TestMode = on;
    rt::Clip* root = As2::Root();
    if (!root) return;
    for (const char* name : {"mcFondoNegro", "mcCortina"})
        if (auto clip = root->member(name).clip()) clip->setVisible(!on);
}
