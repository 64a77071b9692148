#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// The one menu-music player: it survives scene changes, and a copy placed by a later scene
// removes itself so the first keeps playing.
class StartMusicScript : public engine::Component {
  public:
    void Awake() override;
    void PlayStartMusic();
};

}  // namespace frontend
