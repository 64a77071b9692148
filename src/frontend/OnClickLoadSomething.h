#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/PointerEvent.h"

namespace frontend {

// The generic navigation control: on the pointer going down it leaves the tournament
// context, closes the chat and loads its scene or opens its web page (or, with a login gate
// on the same object, lets the gate decide).
class OnClickLoadSomething : public engine::Component, public engine::IPointerDownHandler {
  public:
    enum class ResourceTypeOption : int { Scene = 0, Web = 1 };

    ResourceTypeOption ResourceTypeToLoad = ResourceTypeOption::Scene;
    std::string ResourceToLoad;  // a scene name or a URL

    void OnPointerDown(engine::PointerEvent& e) override;
    void OnClick();
    // What every navigation does first: no tournament is current or pending any more, and the
    // chat panel closes.
    static void LeaveTournamentAndChat();
};

}  // namespace frontend
