/*
 * Holds the parts of the answer check that need no envelope type: ReadAnswer() in the header asks
 * FailedInTransport() first, then uses the log and toast helpers for what went wrong. With no
 * MessageManager, hiding the wait does nothing and a toast turns into a log warning.
 */
#include "backend/BackendAnswer.h"

#include <cstdint>
#include <string>

#include "platform/engine/io/Log.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"

namespace backend {

void HideWaitIndicator() {
    if (auto* messages = shared::MessageManager::Instance()) messages->hideWait();
}

void ShowToast(std::string_view text) {
    if (auto* messages = shared::MessageManager::Instance()) {
        messages->showMessage(text);
    } else {
        engine::Debug::LogWarning(std::string("no toast overlay for: ") + std::string(text));
    }
}

void ShowNetworkError() {
    ShowToast(shared::Lang::Translate(shared::Lang::words::networkError));
}

void LogTransportFailure(std::string_view path, const web::Response& response) {
    std::string line = std::string(path) + ": ";
    if (response.transportFailed()) {
        line += "no answer (" + response.error + ")";
    } else if (response.httpError()) {
        line += "HTTP status " + std::to_string(response.status);
    } else {
        line += "empty answer";
    }
    engine::Debug::LogWarning(line);
}

// An id of 7 passes; 0, -3, 7.5, "7" and a missing id do not.
bool IsUserRecord(const shared::Json& j) {
    if (!j.is_object()) return false;
    auto id = j.find("id");
    return id != j.end() && id->is_number_integer() && id->get<std::int64_t>() > 0;
}

void LogDroppedAnswer(std::string_view path) {
    engine::Debug::LogWarning(std::string(path) + ": answer of an ended login session dropped");
}

bool FailedInTransport(const web::Response& response) {
    // A 200 with no body counts as failed too, so ReadAnswer() never parses an empty text.
    return !response.succeeded() || response.body.empty();
}

}  // namespace backend
