#pragma once

#include "platform/engine/core/Component.h"
#include "shared/Lang.h"

namespace frontend {

// The speed effect of a shop item ("+5%" of the upgrades, "-10%" of a dirty hull or old
// sails), written when the label starts.
class DisplayPerformanceInfo : public engine::Component {
  public:
    // Scene setting: the item's word.
    shared::Lang::words type = shared::Lang::words::user;
    int percent = 0;  // unused

    void Start() override;
};

}  // namespace frontend
