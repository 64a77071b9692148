#pragma once

#include "frontend/AccountSignIn.h"

namespace frontend {

// The "sign in with Google" button.
class GoogleSignIn : public AccountSignIn {
  public:
    GoogleSignIn() : AccountSignIn(signin::Provider::Google) {}

  protected:
    void HandOver(const signin::Profile& profile) override;
};

}  // namespace frontend
