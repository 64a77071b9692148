#include "backend/ResponseDiagnostics.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/engine/io/Log.h"

namespace backend {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

bool HeaderCarriesSecret(std::string_view name) {
    return SameName(name, "Set-Cookie") || SameName(name, "Cookie") ||
           SameName(name, "Authorization") || SameName(name, "Proxy-Authorization");
}

std::string HeaderValueForLog(const web::Header& header) {
    return HeaderCarriesSecret(header.name) ? std::string("<hidden>") : header.value;
}

void LogSuccessfulPost(const web::Response& response) {
    engine::Debug::Log("POST successful!");
    std::string headers = "RESPONSE";
    for (const auto& h : response.headers) {
        headers += h.name + ": \t[" + HeaderValueForLog(h) + "]\n";
    }
    engine::Debug::Log(headers);
    engine::Debug::Log(response.body);
}

}  // namespace backend
