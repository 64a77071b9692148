#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UIRect.h"
#include "support/TestGame.h"

namespace frontend_test {

// A screen's control as a player finds it: active, by name.
inline engine::GameObject& ActiveObject(support::TestGame& tg, const std::string& name) {
    auto* o = tg->Find(name);
    if (!o) throw std::runtime_error("no active object " + name);
    return *o;
}

// A press and release on the control's centre, routed by the event system; one frame.
inline void TapControl(support::TestGame& tg, const std::string& name) {
    auto* rect = ActiveObject(tg, name).GetComponent<engine::UIRect>();
    ASSERT_NE(rect, nullptr) << name;
    tg->Service<engine::EventSystem>().Tap(rect->screenPosition());
    tg.Step();
}

}  // namespace frontend_test
