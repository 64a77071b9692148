/*
 * Copies a signed-in profile into the backend's Apple record and starts that login; without a
 * DBConnect instance nothing is sent.
 */
#include "frontend/AppleSignIn.h"

#include "backend/DBConnect.h"

namespace frontend {

void AppleSignIn::HandOver(const signin::Profile& profile) {
    auto* db = backend::DBConnect::Instance();
    if (!db) return;
    backend::AppleProfile apple;
    if (!profile.id.empty()) apple.id = profile.id;
    apple.email = profile.email;
    apple.name = profile.name;
    apple.firstName = profile.givenName;
    db->loginWithApple(apple);
}

}  // namespace frontend
