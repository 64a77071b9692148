#pragma once

#include "frontend/AccountSignIn.h"

namespace frontend {

// The "sign in with Apple" button.
class AppleSignIn : public AccountSignIn {
  public:
    AppleSignIn() : AccountSignIn(signin::Provider::Apple) {}

  protected:
    void HandOver(const signin::Profile& profile) override;
};

}  // namespace frontend
