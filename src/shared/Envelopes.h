#pragma once

// The backend's answer envelopes: {status, code, msg, data}, code 200 meaning success.

#include <string>
#include <string_view>
#include <vector>

#include "shared/GameRecords.h"
#include "shared/JsonFields.h"
#include "shared/Result.h"
#include "shared/UserRecords.h"

namespace shared {

inline constexpr int kBackendSuccessCode = 200;
// Too many failed attempts: the backend pauses the account or address for a while.
inline constexpr int kBackendTooManyAttemptsCode = 429;

// status is carried, not read: a text in most answers, a flag in the two shop answers.
template <class Data, class Status = std::string>
struct Envelope {
    Status status{};
    int code = 0;
    std::string msg;
    Data data{};

    SHARED_JSON_RECORD(Envelope, status, code, msg, data)
};

using LoginResponse = Envelope<UserResponse>;
using AddPointsResponse = Envelope<UserInfo>;
using PasswordRecoveryResponse = Envelope<MsgResponse>;
using UsersListResponse = Envelope<std::vector<UserData>>;
using ChallengeListResponse = Envelope<std::vector<ChallengeData>>;
using ChallengeResponse = Envelope<ChallengeData>;
using RegattaResponse = Envelope<RegattaData>;
using TournamentsListResponse = Envelope<std::vector<TournamentData>>;
using EnrollResponse = Envelope<TournamentLoginData>;
using DeclineChallengeResponse = Envelope<std::vector<std::string>>;
using ShopListServiceResponse = Envelope<std::vector<ShoppableData>, bool>;
using ShopResponse = Envelope<UserInfo, bool>;

// Reads an answer in two stages: status, code and msg first, then data only when code is
// 200, so a refusal whose data is null, a list or anything else still yields its msg.
// Text that is not a JSON object is an error result (transport garbage, an HTML error page).
template <class E>
Result<E> ReadEnvelope(std::string_view text) {
    auto parsed = ParseJson(text);
    if (!parsed) return Result<E>::Fail(parsed.error());
    const Json& j = parsed.value();
    if (!j.is_object()) return Result<E>::Fail("answer is not a JSON object");

    E envelope{};
    auto readMember = [&j](std::string_view key, auto& member) {
        auto it = j.find(key);
        if (it != j.end()) FromJson(*it, member);
    };
    readMember("status", envelope.status);
    readMember("code", envelope.code);
    readMember("msg", envelope.msg);
    if (envelope.code == kBackendSuccessCode) readMember("data", envelope.data);
    return Result<E>::Ok(std::move(envelope));
}

}  // namespace shared
