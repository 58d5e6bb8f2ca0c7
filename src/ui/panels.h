// Text panels and the press that cuts them short. The panels' engine operations (ShowPanel,
// GetTextDelay, ProcessPanelDelay, FinishPanelTask) are declared with the engine.
#pragma once

namespace ui {

// The part of a press on the main timeline that ends a text early: balloon 1's text when the
// main flow has run for more than 2 frames, balloon 2's when its own flow has, each only when
// its task may be skipped (not NoSkip; Skippable, or the FastPanel or fast-testing switch).
void CutTextsShort();

}  // namespace ui
