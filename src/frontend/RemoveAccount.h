#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace frontend {

// The confirm control of the account-removal panel, which is its parent object: removes the
// account, and closes the panel once the backend has done it (the logout then loads "Home").
class RemoveAccount : public engine::Component {
  public:
    void Start() override;
    void OnDestroy() override;

    void DeleteAccount();

  private:
    void onAccountRemoved();
    engine::Event<void()>::Connection onRemoved_;
};

}  // namespace frontend
