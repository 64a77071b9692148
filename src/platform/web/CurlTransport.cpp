#include "platform/web/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/engine/io/Log.h"
#include "platform/web/FormEncoding.h"

namespace web {

namespace {

constexpr long kMaxRedirects = 10;
constexpr long kKeepAliveIdleSeconds = 30;
constexpr long kKeepAliveIntervalSeconds = 15;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

struct CurlTransport::Transfer {
    std::shared_ptr<detail::RequestState> state;
    Method method = Method::Get;
    std::string path;  // for diagnostics
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // the encoded form; libcurl reads it in place
    bool added = false;
    std::size_t maxBytes = 0;
    std::size_t received = 0;  // body and header bytes so far, over all redirects
    bool tooLarge = false;
    // The stall limit, kept here: libcurl's own low-speed check averages over its last few
    // seconds, so it would see a silence right after an upload some seconds late.
    const CurlTransport* owner = nullptr;
    std::chrono::steady_clock::time_point lastMoved;
    curl_off_t downloaded = 0, uploaded = 0;
    bool stalled = false;
    Response response;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    // Counts bytes against the limit; false ends the transfer (libcurl sees a write error).
    bool Take(std::size_t n) {
        if (n > maxBytes - received) {
            tooLarge = true;
            return false;
        }
        received += n;
        return true;
    }

    // Called by libcurl while the transfer runs, also when nothing moves; non-zero ends it.
    static int OnProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
        auto* t = static_cast<Transfer*>(user);
        const auto now = t->owner->clock();
        if (down != t->downloaded || up != t->uploaded) {
            t->downloaded = down;
            t->uploaded = up;
            t->lastMoved = now;
        } else if (now - t->lastMoved >= t->owner->stallLimit) {
            t->stalled = true;
            return 1;
        }
        return 0;
    }

    // Neither callback may throw into libcurl: a failed allocation ends the transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (!t->Take(n)) return 0;
        try {
            t->response.body.append(data, n);
        } catch (...) {
            return 0;
        }
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (!t->Take(n)) return 0;
        try {
            std::string_view line(data, n);
            if (line.starts_with("HTTP/")) {
                // A new answer begins (after a redirect or an interim 1xx): keep only the last.
                t->response.headers.clear();
            } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
                t->response.headers.push_back(
                    {Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
            }
        } catch (...) {
            return 0;
        }
        return n;
    }
};

CurlTransport::CurlTransport() {
    GlobalInit();
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& t : transfers_) {
        if (t->added) curl_multi_remove_handle(multi, t->easy);
        if (!t->state->response.done()) t->state->response = Response::Failure("transport closed");
    }
    transfers_.clear();
    if (multi) curl_multi_cleanup(multi);
}

RequestHandle CurlTransport::Send(Request request) {
    auto state = std::make_shared<detail::RequestState>();
    auto t = std::make_unique<Transfer>();
    t->state = state;
    t->method = request.method;
    t->path = UrlPath(request.url);
    t->maxBytes = maxAnswerBytes;
    t->owner = this;
    t->lastMoved = clock();
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    if (e && multi_) {
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout.count()));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallLimit.count()));
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
        curl_easy_setopt(e, CURLOPT_TCP_KEEPIDLE, kKeepAliveIdleSeconds);
        curl_easy_setopt(e, CURLOPT_TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

        bool hasContentType = false;
        for (const auto& h : request.headers) {
            if (HeaderNameEquals(h.name, "Content-Type")) hasContentType = true;
            std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
            t->headers = curl_slist_append(t->headers, line.c_str());
        }
        switch (request.method) {
            case Method::Get:
                curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
                break;
            case Method::Post:
                t->body = EncodeForm(request.form);
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(t->body.size()));
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
                if (!hasContentType) {
                    t->headers = curl_slist_append(
                        t->headers, "Content-Type: application/x-www-form-urlencoded");
                }
                // Send large forms (recorded tracks) at once instead of waiting for a
                // 100-continue that some servers never send.
                t->headers = curl_slist_append(t->headers, "Expect:");
                break;
            case Method::Delete:
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
                break;
        }
        if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        t->added = curl_multi_add_handle(static_cast<CURLM*>(multi_), e) == CURLM_OK;
    }
    // A transfer that could not be set up fails on the next poll, like any other failure.
    transfers_.push_back(std::move(t));
    return RequestHandle(state);
}

void CurlTransport::Poll() {
    auto* multi = static_cast<CURLM*>(multi_);
    try {
        // Drop transfers whose caller cancelled them.
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            if ((*it)->state->cancelled) {
                if ((*it)->added) curl_multi_remove_handle(multi, (*it)->easy);
                it = transfers_.erase(it);
            } else {
                ++it;
            }
        }
        // Transfers that never started end now.
        std::vector<Transfer*> ended;
        for (auto& t : transfers_) {
            if (!t->added) ended.push_back(t.get());
        }
        for (Transfer* t : ended) Finish(*t, CURLE_FAILED_INIT);

        if (multi && !transfers_.empty()) {
            int running = 0;
            curl_multi_perform(multi, &running);
            std::vector<std::pair<Transfer*, CURLcode>> done;
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                if (t) done.emplace_back(t, msg->data.result);
            }
            for (auto& [t, code] : done) Finish(*t, code);
        }
    } catch (...) {
        engine::Debug::LogError("web: poll failed");
    }
}

void CurlTransport::Finish(Transfer& t, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.state = ResponseState::Completed;
        t.response.status = static_cast<int>(status);
    } else {
        const std::string stalled =
            "nothing moved for " + std::to_string(stallLimit.count()) + " seconds";
        const std::string detail =
            t.tooLarge  ? "answer larger than " + std::to_string(t.maxBytes) + " bytes"
            : t.stalled ? stalled
                        : (t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code));
        t.response = Response::Failure(detail);
        // Method and path only: the URL's query, the headers and the form stay out of the log.
        engine::Debug::LogWarning(
            std::string("web: ") + std::string(MethodName(t.method)) + " " + t.path +
            " failed: " + (t.tooLarge || t.stalled ? detail : curl_easy_strerror(code)));
    }
    if (t.added) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    t.added = false;
    if (!t.state->cancelled) t.state->response = std::move(t.response);
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& p) { return p.get() == &t; });
    if (it != transfers_.end()) transfers_.erase(it);
}

void CurlTransport::WaitForActivity(int timeoutMs) {
    if (!multi_ || transfers_.empty()) return;
    int fds = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, &fds);
}

}  // namespace web
