/*
 * Passes the Google profile to the backend login, with empty strings for a missing name or email.
 */
#include "frontend/GoogleSignIn.h"

#include "backend/DBConnect.h"

namespace frontend {

void GoogleSignIn::HandOver(const signin::Profile& profile) {
    auto* db = backend::DBConnect::Instance();
    if (!db) return;
    db->loginWithGoogle({profile.id, profile.name.value_or(""), profile.email.value_or("")});
}

}  // namespace frontend
