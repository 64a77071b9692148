#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "backend/BackendRequest.h"
#include "platform/engine/io/Log.h"
#include "platform/web/Response.h"
#include "shared/Envelopes.h"

namespace backend {

enum class Outcome {
    Failed,      // no answer, an HTTP error status or an empty body: the network-error toast
    Unreadable,  // the body is not an envelope (no JSON object with a numeric code): the
                 // network-error toast too, since a proxy or a broken server said it
    Dropped,     // the login session that sent the request has ended: nothing at all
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
    // Accepted and the data carries a readable user record where this answer has one (the
    // data itself for a UserInfo answer, else its "user" member). Without one, the data's user
    // record is only zero values and must not replace the player's.
    bool hasUser = false;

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
// A user record the game can take: an object with a positive integer id.
bool IsUserRecord(const shared::Json& j);
// The answer of a request whose login session has ended: logged, nothing else.
void LogDroppedAnswer(std::string_view path);

// The answer check every request shares: hides the wait indicator; a failed transfer, an HTTP
// error status, an empty body or a body that is no envelope shows the network-error toast;
// otherwise the body goes to the log (unless bodyLog says never) and is read as E; a code
// other than 200 shows msg.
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
    auto parsed = shared::ParseJson(response.body);
    const char* why = nullptr;
    if (!parsed) {
        why = "malformed JSON";
    } else if (!parsed->is_object()) {
        why = "not a JSON object";
    } else if (auto code = parsed->find("code");
               code == parsed->end() || !code->is_number_integer()) {
        why = "no numeric code";
    }
    if (why) {
        engine::Debug::LogError(std::string(path) + ": unreadable answer: " + why);
        ShowNetworkError();
        answer.outcome = Outcome::Unreadable;
        return answer;
    }
    const shared::Json& j = parsed.value();
    auto readMember = [&j](std::string_view key, auto& member) {
        if (auto it = j.find(key); it != j.end()) shared::FromJson(*it, member);
    };
    readMember("status", answer.envelope.status);
    readMember("code", answer.envelope.code);
    readMember("msg", answer.envelope.msg);
    if (answer.envelope.code != shared::kBackendSuccessCode) {
        ShowToast(answer.envelope.msg);
        answer.outcome = Outcome::Refused;
        return answer;
    }
    if (auto data = j.find("data"); data != j.end()) {
        shared::FromJson(*data, answer.envelope.data);
        if constexpr (std::is_same_v<decltype(answer.envelope.data), shared::UserInfo>) {
            answer.hasUser = IsUserRecord(*data);
        } else {
            auto user = data->is_object() ? data->find("user") : data->end();
            answer.hasUser = user != data->end() && IsUserRecord(*user);
        }
    }
    answer.outcome = Outcome::Accepted;
    return answer;
}

// The same for the answer of a request of the client, which is dropped (logged, nothing
// shown, nothing raised) once the login session that sent it has ended.
template <class E>
Answer<E> ReadAnswer(const BackendRequest& request, std::string_view path,
                     BodyLog bodyLog = BodyLog::Write) {
    if (request.sessionEnded()) {
        HideWaitIndicator();
        LogDroppedAnswer(path);
        Answer<E> answer;
        answer.outcome = Outcome::Dropped;
        return answer;
    }
    return ReadAnswer<E>(request.response(), path, bodyLog);
}

}  // namespace backend
