/*
 * Puts a component on the interface pass's list when enabled and takes it off when disabled, if
 * the service exists.
 */
#include "platform/engine/ui/GuiComponent.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/ImmediateGui.h"

namespace engine {

void GuiComponent::OnEnable() {
    game().Service<ImmediateGui>().Add(*this);
}

void GuiComponent::OnDisable() {
    if (auto* gui = game().FindService<ImmediateGui>()) gui->Remove(*this);
}

}  // namespace engine
