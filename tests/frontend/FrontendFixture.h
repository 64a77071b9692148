/*
 * Test base that makes engine objects in the running test game and scripts the web answers screens
 * wait for. A test builds its objects, acts on a screen and steps the game, then reads what went
 * out through the transport, or queues a reply for a path and steps again. Request checks compare
 * URL paths alone. Bodies are assembled as JSON text in two dialects picked by the shop flag,
 * which must match the path being answered.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "backend/BackendFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace frontend_test {

// The backend client's fixture (scripted web transport) with small builders for the screens'
// objects and the answers the screens wait for.
class FrontendTest : public backend_test::BackendTest {
  protected:
    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        return tg->CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    engine::Text& TextObject(const std::string& name, engine::GameObject* parent = nullptr) {
        return Object(name, parent).AddComponent<engine::Text>();
    }
    engine::Button& ButtonObject(const std::string& name, engine::GameObject* parent = nullptr) {
        return Object(name, parent).AddComponent<engine::Button>();
    }
    engine::GameObject& Hidden(const std::string& name, engine::GameObject* parent = nullptr) {
        auto& o = Object(name, parent);
        // Switched off before the caller adds components, so their fields can be set before
        // SetActive(true) starts them.
        o.SetActive(false);
        return o;
    }
    // Paths of the requests sent so far.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : sent()) out.push_back(web::UrlPath(r.url));
        return out;
    }
    std::size_t CountSent(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : sent()) n += web::UrlPath(r.url) == path;
        return n;
    }
    void Answer(const std::string& path, const std::string& body, int status = 200) {
        transport->QueueResponseFor(path, status, body);
    }
    // The user record envelope (user requests answer "success", the shop true).
    static std::string UserAnswer(int id, int points, bool shop = false) {
        return std::string(R"({"status":)") + (shop ? "true" : R"("success")") +
               R"(,"code":200,"msg":"ok","data":{"id":)" + std::to_string(id) +
               R"(,"name":"nick","total_point":)" + std::to_string(points) + "}}";
    }
    static std::string Refusal(int code, const std::string& msg, bool shop = false) {
        // msg goes in unescaped, so it must hold no quotes or backslashes, or the body stops being
        // valid JSON.
        return std::string(R"({"status":)") + (shop ? "false" : R"("error")") + R"(,"code":)" +
               std::to_string(code) + R"(,"msg":")" + msg + R"(","data":null})";
    }
};

}  // namespace frontend_test
