// The dialog window: three answer rows over transparent buttons, a help tab and the quit
// buttons. The rows are numbered "1. ", "2. ", "3. " by row, whatever the answers' numbers in
// their block; a once-only answer already chosen shows veiled with a tick and takes no clicks.
// A row takes the pointer's hover while it offers an answer.
#pragma once

#include <optional>
#include <string>

#include "runtime/geom.h"

namespace ui {

// Wires the rows' buttons (click and hover) in touch mode, or the rows themselves otherwise.
void InitDialogSlots();
// Hides the window with its rows, their buttons and the arrows.
void HideDialogWindow();
// A ";"-list of conditions on actions: a bare name or HAVE@name needs the action, DONTHAVE@name
// its absence; "" always holds.
bool DialogConditionHolds(const std::string& condition);
// The middle of answer row n (1 to 3) on the stage while the open window shows it.
std::optional<rt::Point> AnswerRowPoint(int n);

}  // namespace ui
