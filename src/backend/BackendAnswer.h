#pragma once

#include <string_view>

#include "platform/engine/io/Log.h"
#include "platform/web/Response.h"
#include "shared/Envelopes.h"

namespace backend {

enum class Outcome {
    Failed,      // no answer, an HTTP error status or an empty body: the network-error toast
    Unreadable,  // the body is not an envelope: an error line in the log, nothing shown
    Refused,     // code other than 200: the backend's msg shown as sent
    Accepted,    // code 200
};

// Whether the answer's body may go to the debug log (not for answers that carry a token).
enum class BodyLog { Write, Never };

// An answer read as its envelope E; envelope holds status, code and msg from Refused on, and
// data only when Accepted.
template <class E>
struct Answer {
    Outcome outcome = Outcome::Failed;
    E envelope{};

    bool accepted() const { return outcome == Outcome::Accepted; }
    explicit operator bool() const { return accepted(); }
    const auto& data() const { return envelope.data; }
};

// The overlay's wait indicator and toast; without an overlay the toast goes to the log.
void HideWaitIndicator();
void ShowToast(std::string_view text);
// The toast of the translated word networkError.
void ShowNetworkError();
// No answer, an HTTP error status or an empty body.
bool FailedInTransport(const web::Response& response);
// Logs why a request failed in transport: path and status or error, never the body.
void LogTransportFailure(std::string_view path, const web::Response& response);

// The answer check every request shares: hides the wait indicator; a failed transfer, an HTTP
// error status or an empty body shows the network-error toast; otherwise the body goes to the
// log (unless bodyLog says never) and is read as E; a code other than 200 shows msg.
template <class E>
Answer<E> ReadAnswer(const web::Response& response, std::string_view path,
                     BodyLog bodyLog = BodyLog::Write) {
    Answer<E> answer;
    HideWaitIndicator();
    if (FailedInTransport(response)) {
        LogTransportFailure(path, response);
        ShowNetworkError();
        return answer;
    }
    if (bodyLog == BodyLog::Write) engine::Debug::Log(response.body);
    auto read = shared::ReadEnvelope<E>(response.body);
    if (!read) {
        engine::Debug::LogError(std::string(path) + ": unreadable answer: " + read.error());
        answer.outcome = Outcome::Unreadable;
        return answer;
    }
    answer.envelope = std::move(read).value();
    if (answer.envelope.code != shared::kBackendSuccessCode) {
        ShowToast(answer.envelope.msg);
        answer.outcome = Outcome::Refused;
        return answer;
    }
    answer.outcome = Outcome::Accepted;
    return answer;
}

}  // namespace backend
