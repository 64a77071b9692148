// The real-time invitation: its cipher text, and the plain text behind a cipher that decrypts.
#include "FuzzInput.h"
#include "online/InvitationPayload.h"
#include "platform/engine/core/Game.h"
#include "shared/CryptoHelper.h"

namespace {

engine::Game& KeyedGame() {
    static engine::Game game([] {
        engine::Game::Options o;
        o.consoleLog = false;
        o.dataFolder = "/tmp/regatta-fuzz-invitation";
        return o;
    }());
    static const bool keyed = [] {
        game.settings().Set(shared::CryptoHelper::keyPhraseSetting, "fuzzkey");
        return true;
    }();
    (void)keyed;
    return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::GameScope scope(KeyedGame());
    const auto text = fuzz::Text(data, size);
    (void)online::InvitationPayload::Read(text);
    (void)online::InvitationPayload::Read(shared::CryptoHelper::Encrypt(text));
    return 0;
}
