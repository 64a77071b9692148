// Backend answers: every envelope the client reads, from any body.
#include "FuzzInput.h"
#include "backend/BackendAnswer.h"
#include "platform/engine/core/Game.h"

namespace {

engine::Game& QuietGame() {
    static engine::Game game([] {
        engine::Game::Options o;
        o.consoleLog = false;
        o.dataFolder = "/tmp/regatta-fuzz-answer";
        return o;
    }());
    return game;
}

template <class E>
void Read(const web::Response& response) {
    (void)backend::ReadAnswer<E>(response, "fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::GameScope scope(QuietGame());
    web::Response response;
    response.state = web::ResponseState::Completed;
    response.status = 200;
    response.body = std::string(fuzz::Text(data, size));
    Read<shared::LoginResponse>(response);
    Read<shared::ChallengeListResponse>(response);
    Read<shared::RegattaResponse>(response);
    Read<shared::UsersListResponse>(response);
    Read<shared::TournamentsListResponse>(response);
    Read<shared::EnrollResponse>(response);
    return 0;
}
