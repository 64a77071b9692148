#include "frontend/dazzle.h"

namespace frontend {}  // namespace frontend
