#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FormData.h"

namespace standin {

using Json = nlohmann::ordered_json;

// One request as the services see it: the form of a POST or the query of a GET, the
// authenticated user (0 on the paths that need no login) with the bearer token it was sent
// with, and the client's address.
struct ApiRequest {
    FormData form;
    FormData query;
    std::int64_t userId = 0;
    std::string token;
    std::string address;
};

// The answer: an HTTP status and an envelope {status, code, msg, data}.
struct ApiReply {
    int http = 200;
    Json body;
};

// Envelopes. Most carry a text status; the two shop envelopes a boolean one.
inline Json Envelope(Json status, int code, const std::string& msg, Json data) {
    Json j;
    j["status"] = std::move(status);
    j["code"] = code;
    j["msg"] = msg;
    j["data"] = std::move(data);
    return j;
}

inline ApiReply Ok(Json data, const std::string& msg = "") {
    return {200, Envelope("success", 200, msg, std::move(data))};
}

// A refusal the player sees: HTTP 200 with the backend's code and text.
inline ApiReply Refuse(int code, const std::string& msg) {
    return {200, Envelope("error", code, msg, nullptr)};
}

inline ApiReply ShopOk(Json data, const std::string& msg = "") {
    return {200, Envelope(true, 200, msg, std::move(data))};
}

inline ApiReply ShopRefuse(int code, const std::string& msg) {
    return {200, Envelope(false, code, msg, nullptr)};
}

}  // namespace standin
