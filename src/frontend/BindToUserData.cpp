/*
 * Looks up a user field by the object's own name and writes its value into the text on the same
 * object. Start fills once and connects Fill to the login and user-update events, so the text
 * follows later changes. OnDestroy drops both connections.
 */
#include "frontend/BindToUserData.h"

#include <tuple>
#include <type_traits>

#include "backend/DBConnect.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"
#include "shared/UserRecords.h"

namespace frontend {

namespace {

template <class V>
std::string AsText(const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, std::string>) {
        return value;
    } else {
        return std::to_string(value);
    }
}

}  // namespace

std::optional<std::string> BindToUserData::FieldText(const shared::UserInfo& user,
                                                     std::string_view field) {
    std::optional<std::string> out;
    // Folds over the field tuple in order: the first key equal to the name sets out, and the !out
    // test skips the rest.
    std::apply(
        [&](const auto&... f) {
            ((!out && f.key == field ? (out = AsText(user.*(f.member)), 0) : 0), ...);
        },
        shared::UserInfo::JsonFields());
    return out;
}

void BindToUserData::Start() {
    text_ = GetComponent<engine::Text>();
    if (auto* db = backend::DBConnect::Instance()) {
        onLogin_ = db->OnLogin.Connect([this] { Fill(); });
        onUserUpdate_ = db->OnUserUpdate.Connect([this] { Fill(); });
    }
    // A login that came before this Start raises no event here, so the first fill is direct.
    Fill();
}

void BindToUserData::OnDestroy() {
    onLogin_.Disconnect();
    onUserUpdate_.Disconnect();
}

void BindToUserData::Fill() {
    auto* globals = shared::Globals::Instance();
    if (!text_ || !globals) return;
    if (auto value = FieldText(globals->userData.user, gameObject().name())) text_->text = *value;
}

}  // namespace frontend
