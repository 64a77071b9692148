#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/realtime/RealtimeTypes.h"

namespace realtime {

class NetworkView;

// The networked objects a client keeps in its game, by view id. The client owns it; views
// hold it weakly so a view destroyed by the game (a scene change) leaves it, whichever of the
// two goes first.
struct ViewRegistry {
    std::map<int, NetworkView*> views;
    std::function<void(NetworkView&)> onViewDestroyed;
};

// Added by the real-time client to every object it instantiates from a registered template,
// before the template's own components, so they can ask who owns the object from Awake on.
class NetworkView : public engine::Component {
  public:
    int viewId() const { return viewId_; }
    const std::string& templateName() const { return templateName_; }
    int group() const { return group_; }
    // The owner as the room knew it when the object was made (its nick name follows changes).
    const Player& owner() const { return owner_; }
    // Owned by this game: its stream is written here and read in the other games.
    bool isMine() const { return isMine_; }
    // Still a member of the room's objects; false for an own object kept after the room was
    // lost (it streams no more).
    bool inRoom() const { return inRoom_; }

    void OnDestroy() override;

  private:
    friend class RealtimeClientBase;
    int viewId_ = 0;
    std::string templateName_;
    int group_ = 0;
    Player owner_;
    bool isMine_ = false;
    bool inRoom_ = true;
    std::weak_ptr<ViewRegistry> registry_;
};

}  // namespace realtime
