/*
 * Turns a press into navigation. The tournament selection is reset, the chat closed and the
 * training flag of a sibling component copied to the globals; then a login gate, a web page or a
 * scene load takes over, in that order of precedence. The resets and the flag come first because
 * the gate branch returns at once.
 */
#include "frontend/OnClickLoadSomething.h"

#include "frontend/CheckIfLogged.h"
#include "frontend/SetTrainig.h"
#include "online/ChatAgent.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/urlopener/SystemLinks.h"
#include "shared/Globals.h"

namespace frontend {

void OnClickLoadSomething::OnPointerDown(engine::PointerEvent&) {
    engine::Debug::Log(gameObject().name() + " Was Clicked.");
    OnClick();
}

void OnClickLoadSomething::LeaveTournamentAndChat() {
    if (auto* globals = shared::Globals::Instance()) {
        // An id of 0 stands for no tournament; QuizManager::ReturnScene, for one, tests it to
        // choose its scene.
        globals->enrollingTournament.id = 0;
        globals->enrollingTournamentPassword.clear();
        globals->currentTournament.id = 0;
    }
    if (auto* chat = online::ChatAgent::Instance()) chat->closeChat();
}

void OnClickLoadSomething::OnClick() {
    LeaveTournamentAndChat();
    if (auto* globals = shared::Globals::Instance()) {
        if (auto* training = GetComponent<SetTrainig>()) globals->isTraining = training->isTraining;
    }
    if (auto* gate = GetComponent<CheckIfLogged>()) {
        gate->Check();
        return;
    }
    if (ResourceTypeToLoad == ResourceTypeOption::Web) {
        if (!game().Service<urlopener::SystemLinks>().opener().Open(ResourceToLoad)) {
            engine::Debug::LogWarning("the page could not be opened");
        }
        return;
    }
    game().sceneManager().LoadScene(ResourceToLoad);
}

}  // namespace frontend
