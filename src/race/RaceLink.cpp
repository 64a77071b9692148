/*
 * Each lookup goes afresh through the current game to its RaceLinks service; nothing is cached
 * here, so a link registered or replaced during the game is seen by the next call.
 */
#include "race/RaceLink.h"

#include "platform/engine/core/Game.h"

namespace race {

RaceBackendLink* RaceLinks::Backend() {
    auto* game = engine::Game::CurrentOrNull();
    auto* links = game ? game->FindService<RaceLinks>() : nullptr;
    return links ? links->backend : nullptr;
}

RaceOnlineLink* RaceLinks::Online() {
    auto* game = engine::Game::CurrentOrNull();
    auto* links = game ? game->FindService<RaceLinks>() : nullptr;
    return links ? links->online : nullptr;
}

bool RaceLinks::InSimoultaneousMatch() {
    auto* online = Online();
    return online && online->inSimoultaneousMatch();
}

}  // namespace race
