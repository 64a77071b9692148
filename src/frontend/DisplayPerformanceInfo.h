#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "shared/Lang.h"

namespace frontend {

// The speed effect of a shop item ("+5%" of the upgrades, "-10%" of a dirty hull or old
// sails), written when the label starts and again when the shop's items arrive (on the first
// visit after a login they come after the screen started).
class DisplayPerformanceInfo : public engine::Component {
  public:
    // Scene setting: the item's word.
    shared::Lang::words type = shared::Lang::words::user;
    int percent = 0;  // unused

    void Start() override;
    void OnDestroy() override;
    void Write();

  private:
    engine::Event<void()>::Connection listReady_;
};

}  // namespace frontend
