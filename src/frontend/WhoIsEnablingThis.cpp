/*
 * Writes a separator line to the log whenever its object is enabled.
 */
#include "frontend/WhoIsEnablingThis.h"

#include "platform/engine/io/Log.h"

namespace frontend {

void WhoIsEnablingThis::OnEnable() {
    engine::Debug::Log("----------------------");
}

}  // namespace frontend
