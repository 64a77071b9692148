/*
 * Takes the lines players submit, checks them, limits their rate and hands them to the archive
 * function. Start subscribes and launches the thread; Run polls the subscription and calls
 * OnSubmitted for what arrives, which asks Allow last and then runs the function on a second
 * connection, admin_. Run also restores a lost subscription. Stop sets stop_ before it wakes the
 * thread, so the loop sees the flag as soon as it is woken; stop_ stays set, so a stopped relay
 * cannot be started again.
 */
#include "BrokerLineRelay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "BrokerFunctions.h"
#include "platform/redis/RedisNameEscape.h"

namespace standin {

namespace {

constexpr std::size_t kMaxText = 65536;
constexpr std::size_t kMaxName = 128;

// A channel's or writer's name as the games allow them: 1 to 128 bytes, no control
// characters; a writer's also without ":".
bool IsValidName(const std::string& name, bool writer) {
    if (name.empty() || name.size() > kMaxName) return false;
    return std::none_of(name.begin(), name.end(), [&](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F || (writer && c == ':');
    });
}

}  // namespace

// The argument is moved into options_, so the pattern and both connections must read options_, not
// the emptied parameter; this relies on options_ being declared first.
BrokerLineRelay::BrokerLineRelay(Options options)
    : options_(std::move(options)),
      pattern_(options_.chatAppId.empty()
                   ? std::string("chat:*:submit:*")
                   : "chat:" + redis::EscapeName(options_.chatAppId) + ":submit:*"),
      subscriber_(options_.broker),
      admin_(options_.broker) {}

BrokerLineRelay::~BrokerLineRelay() {
    // A std::thread destroyed while still joinable ends the process, so the join cannot be left to
    // the members' own destructors.
    Stop();
}

bool BrokerLineRelay::Start(std::string& error) {
    if (thread_.joinable()) return true;
    if (!wake_.ok()) {
        error = "cannot create the wake-up pipe";
        return false;
    }
    // Subscribes on the caller's thread, so that a failure reaches the caller; from here on only
    // the relay's thread uses the subscriber.
    if (!subscriber_.Open({pattern_}, error)) return false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void BrokerLineRelay::Stop() {
    stop_ = true;
    wake_.Wake();
    if (thread_.joinable()) thread_.join();
}

void BrokerLineRelay::Run() {
    auto delay = std::chrono::milliseconds(100);
    const auto handler = [this](const std::string& channel, const std::string& payload) {
        OnSubmitted(channel, payload);
    };
    while (!stop_) {
        std::string error;
        if (!subscriber_.open()) {
            // A broker that restarted without its data lost the functions too.
            if (!BrokerFunctions::Load(admin_, error) || !subscriber_.Open({pattern_}, error)) {
                // Waits for the delay, or less when stopped.
                pollfd wake{wake_.fd(), POLLIN, 0};
                ::poll(&wake, 1, static_cast<int>(delay.count()));
                // Failed attempts wait 100, 200, 400 ms and so on up to 3200, then 5000 ms each; a
                // successful one sets the delay back to 100.
                delay = std::min(delay * 2, std::chrono::milliseconds(5000));
                continue;
            }
            Warn("listening again");
        }
        delay = std::chrono::milliseconds(100);
        if (!subscriber_.Poll(1000, wake_.fd(), handler, error)) {
            Warn("connection lost: " + error);
        }
        wake_.Drain();
    }
}

void BrokerLineRelay::OnSubmitted(const std::string& channel, const std::string& payload) {
    // chat:<app>:submit:<writer>, "<channel>\n<text>", every name escaped (so without ":").
    const std::string_view head = "chat:";
    const std::string_view kind = ":submit:";
    std::string_view rest(channel);
    std::string app, writerPart;
    if (rest.substr(0, head.size()) == head) {
        rest.remove_prefix(head.size());
        const auto at = rest.find(kind);
        if (at != std::string_view::npos) {
            app = rest.substr(0, at);
            writerPart = rest.substr(at + kind.size());
        }
    }
    // A channel of another shape leaves writerPart empty and is refused below, since an empty
    // writer is not valid.
    const auto writer = redis::UnescapeName(writerPart);
    const auto nl = payload.find('\n');
    const auto name = nl == std::string::npos
                          ? std::nullopt
                          : redis::UnescapeName(std::string_view(payload).substr(0, nl));
    // The order matters: the size is computed only once a name was found, so nl is a real position
    // and the subtraction cannot wrap. Allow comes last, so a malformed line costs its writer no
    // token and creates no bucket.
    if (!redis::UnescapeName(app) || !writer || !name || !IsValidName(*writer, true) ||
        !IsValidName(*name, false) || payload.size() - nl - 1 > kMaxText || !Allow(*writer)) {
        ++dropped_;
        return;
    }
    const std::string prefix = "chat:" + app + ":";
    const std::string w = redis::EscapeName(*writer);
    const std::string c = redis::EscapeName(*name);
    // For names that escaping leaves unchanged, "lobby\nhello" on chat:regatta:submit:sail7 is
    // counted in chat:regatta:seq:lobby, kept in chat:regatta:history:lobby:sail7 and published on
    // chat:regatta:channel:lobby:sail7.
    auto result = admin_.Run({"FCALL", "regatta_v1_chat_archive", "3", prefix + "seq:" + c,
                              prefix + "history:" + c + ":" + w, prefix + "writers:" + c,
                              prefix + "channel:" + c + ":" + w, *writer, payload.substr(nl + 1)});
    if (!result.ok) {
        ++dropped_;
        Warn("a line was not kept: " + result.text);
        return;
    }
    ++relayed_;
}

// A token bucket per writer; writers idle long enough to be full again are forgotten, so the
// table holds only writers of the last minute or so.
bool BrokerLineRelay::Allow(const std::string& writer) {
    const auto now = Clock::now();
    if (now >= nextSweep_) {
        // 200 / 20 gives 10 s, the time an empty bucket takes to fill, so forgetting a longer idle
        // one changes nothing: a new bucket starts full as well.
        const auto idle = std::chrono::duration<double>(kBurst / kLinesPerSecond);
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            it = now - it->second.last > idle ? buckets_.erase(it) : std::next(it);
        }
        nextSweep_ = now + std::chrono::seconds(10);
    }
    auto [it, added] = buckets_.try_emplace(writer);
    Bucket& b = it->second;
    if (!added) {
        const double seconds = std::chrono::duration<double>(now - b.last).count();
        b.tokens = std::min(kBurst, b.tokens + seconds * kLinesPerSecond);
    }
    b.last = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

void BrokerLineRelay::Warn(const std::string& what) const {
    std::fprintf(stderr, "regatta-backend: line relay: %s\n", what.c_str());
}

}  // namespace standin
