/*
 * Gives each account kind the lowercase name used in settings keys.
 */
#include "platform/signin/SignInTypes.h"

namespace signin {

const char* ProviderName(Provider provider) {
    return provider == Provider::Google ? "google" : "apple";
}

}  // namespace signin
