/*
 * Makes one pass over windowHide at Start and keeps no state.
 */
#include "frontend/ActiveLoad.h"

#include "frontend/PanelControls.h"

namespace frontend {

void ActiveLoad::Start() {
    for (auto* window : windowHide) SetShown(window, false);
}

}  // namespace frontend
