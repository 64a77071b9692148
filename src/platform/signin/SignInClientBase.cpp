/*
 * Runs the sign-in state shared by the clients: SignIn starts a provider's work, Poll advances it,
 * and Finish records the result and tells the asker. A success whose asker is gone waits in
 * interrupted_ until Resume claims it. Other answers are queued or held for Poll, so handlers
 * don't run inside the call that asked.
 */
#include "platform/signin/SignInClientBase.h"

namespace signin {

void SignInClientBase::Deliver(const Asker& asker, const Outcome& outcome) {
    if (asker.onSignIn) asker.onSignIn(true, {}, outcome.profile);
    if (asker.onToken && !outcome.tokens.idToken.empty()) asker.onToken(true, {}, outcome.tokens);
}

bool SignInClientBase::Resume(Asker asker) {
    if (interrupted_) {
        // Moved out and cleared at once, so an interrupted outcome is handed to one Resume only.
        Outcome outcome = std::move(*interrupted_);
        interrupted_.reset();
        Later([asker = std::move(asker), outcome = std::move(outcome)] {
            if (!asker.alive.expired()) Deliver(asker, outcome);
        });
        return true;
    }
    // A running sign-in is taken over only when its asker is gone; a live one keeps its claim.
    if (running_ && asker_.alive.expired()) {
        // The sign-in goes on; its outcome now goes to the new asker.
        asker_ = std::move(asker);
        return true;
    }
    return false;
}

void SignInClientBase::SignIn(bool allowCached, Asker asker) {
    if (running_) {
        asker_ = std::move(asker);
        SignInAgain();
        return;
    }
    if (allowCached && cached_) {
        cachedAsker_ = std::move(asker);
        return;
    }
    running_ = true;
    asker_ = std::move(asker);
    StartSignIn();
}

void SignInClientBase::SignOut(bool revoke) {
    // Revoke needs the cached tokens, so it comes before the reset.
    if (revoke && cached_) Revoke(cached_->tokens);
    cachedAsker_.reset();
    cached_.reset();
    interrupted_.reset();
}

void SignInClientBase::GetTokenResponse(TokenHandler onToken) {
    if (!onToken) return;
    if (!cached_) {
        Later([onToken = std::move(onToken)] { onToken(false, "not signed in", {}); });
        return;
    }
    if (cached_->tokens.idToken.empty()) {
        Later([onToken = std::move(onToken)] {
            onToken(false, "this sign-in has no identity token", {});
        });
        return;
    }
    Later([onToken = std::move(onToken), tokens = cached_->tokens] { onToken(true, {}, tokens); });
}

void SignInClientBase::Finish(bool success, const std::string& error, Profile profile,
                              TokenResponse tokens) {
    // The running state and asker are cleared before any handler runs, so a handler can start a
    // new sign-in without this call overwriting it.
    running_ = false;
    Asker asker = std::move(asker_);
    asker_ = {};
    if (!success) {
        // A failed or cancelled sign-in is told only to an asker still there.
        if (!asker.alive.expired() && asker.onSignIn) asker.onSignIn(false, error, {});
        return;
    }
    cached_ = Outcome{std::move(profile), std::move(tokens)};
    if (asker.alive.expired()) {
        interrupted_ = cached_;
        return;
    }
    if (asker.onSignIn) asker.onSignIn(true, {}, cached_->profile);
}

void SignInClientBase::Poll() {
    if (cachedAsker_) {
        Asker asker = std::move(*cachedAsker_);
        cachedAsker_.reset();
        if (cached_ && !asker.alive.expired()) Deliver(asker, *cached_);
    }
    if (running_) Advance();
    // The queue is emptied first: a handler that calls Later adds to the next poll's queue and
    // leaves this loop's vector untouched.
    auto due = std::move(queue_);
    queue_.clear();
    for (auto& fn : due) fn();
}

}  // namespace signin
