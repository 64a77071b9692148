/*
 * Counts failures per key in a fixed window that opens at the key's first failure and is not
 * prolonged by later ones. An entry whose window has run out counts as absent and is erased when
 * met.
 */
#include "AttemptLimiter.h"

namespace standin {

bool AttemptLimiter::Locked(const std::string& key, Clock::time_point now) {
    std::lock_guard guard(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    if (now - it->second.since >= window_) {
        entries_.erase(it);
        return false;
    }
    return it->second.failures >= maxFailures_;
}

void AttemptLimiter::Failed(const std::string& key, Clock::time_point now) {
    std::lock_guard guard(mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end() && now - it->second.since >= window_) {
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        // The whole map is scanned only when a new key finds it full; keys already present go on
        // counting without it.
        if (entries_.size() >= maxKeys_) DropExpired(now);
        // Still full: this key goes uncounted rather than the memory growing.
        if (entries_.size() >= maxKeys_) return;
        it = entries_.emplace(key, Entry{0, now}).first;
    }
    ++it->second.failures;
}

void AttemptLimiter::Succeeded(const std::string& key) {
    std::lock_guard guard(mutex_);
    entries_.erase(key);
}

void AttemptLimiter::DropExpired(Clock::time_point now) {
    std::erase_if(entries_, [&](const auto& e) { return now - e.second.since >= window_; });
}

}  // namespace standin
