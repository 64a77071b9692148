/*
 * Fetches one page in a coroutine at start and logs either the length of an error text or the page
 * itself.
 */
#include "frontend/testInternet.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/text/Utf8Check.h"
#include "platform/web/WebService.h"

namespace frontend {

engine::Routine testInternet::Fetch(std::string url) {
    web::RequestHandle request =
        game().Service<web::WebService>().Send(web::Request::Get(std::move(url)));
    const web::Response& answer = co_await request;
    std::string error;
    if (answer.transportFailed()) {
        // An empty transport error gets a text of its own, because the test below takes an empty
        // string for success.
        error = answer.error.empty() ? "failed" : answer.error;
    } else if (answer.httpError()) {
        error = "HTTP " + std::to_string(answer.status);
    }
    if (!error.empty()) {
        // Only the length is written: "failed" gives "error6" and "HTTP 404" gives "error8".
        engine::Debug::Log("error" + std::to_string(error.size()));
        co_return;
    }
    // Outside text: written only when it is UTF-8, and only so much of it.
    if (!engine::text::IsValidUtf8(answer.body)) {
        engine::Debug::LogWarning("test page: not UTF-8 text");
        co_return;
    }
    // The cut is made in bytes, and a shorter body is taken whole.
    const std::string page = answer.body.substr(0, kMaxLogged);
    engine::Debug::Log(page);
    if (page != "ciao") engine::Debug::Log(page);
}

void testInternet::Start() {
    StartCoroutine(Fetch(game().settings().GetOr(kPageSetting, kDefaultPage)));
}

}  // namespace frontend
