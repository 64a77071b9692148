/*
 * Ends a sign-in on the first poll after it starts: StartSignIn marks a page open, and Advance
 * closes it and reports through Finish.
 */
#include "platform/signin/LocalSignInClient.h"

namespace signin {

void LocalSignInClient::ValidateSignature(const std::string&, const std::string&,
                                          ValidateHandler onResult) {
    if (!onResult) return;
    Later([onResult = std::move(onResult)] {
        onResult(false, "the local provider signs no tokens");
    });
}

void LocalSignInClient::StartSignIn() {
    ++pages_;
    pageOpen_ = true;
}

void LocalSignInClient::Advance() {
    if (!pageOpen_) return;
    pageOpen_ = false;
    // An identity with an empty id counts as cancelled too.
    if (identity_ && !identity_->id.empty()) {
        Finish(true, {}, *identity_);
    } else {
        Finish(false, "sign-in cancelled");
    }
}

}  // namespace signin
