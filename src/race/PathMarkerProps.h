#pragma once

#include "platform/engine/core/Component.h"
#include "race/PathData.h"

namespace race {

// On every marker of a replayed track: the sample the marker stands for.
class PathMarkerProps : public engine::Component {
  public:
    PathPointData pathPointData;
};

}  // namespace race
