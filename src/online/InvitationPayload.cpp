/*
 * Builds and reads the encrypted text of an invitation. Write joins the room and three JSON
 * records with a separator and encrypts the result; Read reverses these steps and fails at the
 * first one that does not hold. Escaping the separator inside the records is what lets Read rely
 * on finding exactly four parts.
 */
#include "online/InvitationPayload.h"

#include <vector>

#include "shared/CryptoHelper.h"
#include "shared/JsonFields.h"

namespace online {

namespace {

constexpr char kSeparator = '|';

// '|' can stand only inside a JSON string, where its escape means the same.
std::string WithoutSeparator(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    for (char c : json) {
        if (c == kSeparator) {
            out += "\\u007c";
        } else {
            out += c;
        }
    }
    return out;
}

// Empty parts are kept: "a||b" gives three parts and an empty text gives one. The parts are views
// into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(kSeparator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::string InvitationPayload::RoomName(std::string_view inviterPeerId,
                                        std::string_view invitedPeerId) {
    std::string name(inviterPeerId);
    name += '-';
    name += invitedPeerId;
    return name;
}

// Works on its own copy, so the caller's record keeps the blanked fields.
shared::UserInfo InvitationPayload::PublicProfile(shared::UserInfo user) {
    user.email.clear();
    user.activate_code.clear();
    user.email_verified_at.clear();
    return user;
}

std::string InvitationPayload::Write() const {
    // The room is joined unescaped, so it must not contain the separator: one there would make
    // five parts, which Read refuses.
    std::string plain = room;
    plain += kSeparator;
    plain += WithoutSeparator(shared::WriteJson(PublicProfile(user)));
    plain += kSeparator;
    plain += WithoutSeparator(shared::WriteJson(regatta));
    plain += kSeparator;
    plain += WithoutSeparator(shared::WriteJson(challenge));
    return shared::CryptoHelper::Encrypt(plain);
}

shared::Result<InvitationPayload> InvitationPayload::Read(std::string_view text) {
    using R = shared::Result<InvitationPayload>;
    auto plain = shared::CryptoHelper::Decrypt(text);
    if (!plain) return R::Fail("invitation does not decrypt: " + plain.error());
    auto parts = Split(plain.value());
    if (parts.size() != 4) {
        return R::Fail("invitation has " + std::to_string(parts.size()) + " parts, not 4");
    }
    auto user = shared::ReadJson<shared::UserInfo>(parts[1]);
    auto regatta = shared::ReadJson<shared::RegattaData>(parts[2]);
    auto challenge = shared::ReadJson<shared::ChallengeData>(parts[3]);
    if (!user || !regatta || !challenge) return R::Fail("invitation records do not read");
    InvitationPayload p;
    p.room = std::string(parts[0]);
    p.user = std::move(user).value();
    p.regatta = std::move(regatta).value();
    p.challenge = std::move(challenge).value();
    return R::Ok(std::move(p));
}

}  // namespace online
