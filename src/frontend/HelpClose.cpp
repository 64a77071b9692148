#include "frontend/HelpClose.h"

namespace frontend {}  // namespace frontend
