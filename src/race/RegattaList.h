#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Game.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace race {

// The challenge results panel: the two nicknames, one row per decided regatta of the
// challenge and the headline of this regatta's or the challenge's outcome for the player.
// Rebuilt on every ending event of the backend; it must sit on an object active from the
// start of the scene, since it subscribes when it starts.
class RegattaList : public engine::Component {
  public:
    engine::Text* regattaResult = nullptr;
    engine::Text* challengerNickTxt = nullptr;
    engine::Text* challengedNickTxt = nullptr;
    // Builds one row; the row (or a child) carries a RegattaItem.
    engine::Prefab listItem;
    // The scrolling list's content; the rows are its children.
    engine::Transform* scrollListMembers = nullptr;

    void Start() override;
    void OnDestroy() override;

    void OnRegattaEnded();
    void OnChallengeEnded();

  private:
    engine::Event<void()>::Connection regattaEnded_, challengeEnded_;
};

}  // namespace race
