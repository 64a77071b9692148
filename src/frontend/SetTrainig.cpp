/*
 * Copies the component's own isTraining to the globals; the bool argument is ignored.
 */
#include "frontend/SetTrainig.h"

#include "shared/Globals.h"

namespace frontend {

void SetTrainig::SetGlobal(bool) {
    if (auto* globals = shared::Globals::Instance()) globals->isTraining = isTraining;
}

}  // namespace frontend
