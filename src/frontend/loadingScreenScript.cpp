#include "frontend/loadingScreenScript.h"

#include "platform/engine/core/Game.h"

namespace frontend {

void loadingScreenScript::Start() {
    startTime = game().clock().unscaledTime();
    actual = game().sceneManager().activeSceneName();
    game().DontDestroyOnLoad(gameObject());
    // A reload of the same scene is another scene too, though it has the same name.
    sceneLoadedId_ = game().sceneManager().sceneLoaded.Add(
        [this](const std::string&, int) { sceneLoaded = true; });
}

void loadingScreenScript::Update() {
    if (game().sceneManager().activeSceneName() != actual) sceneLoaded = true;
    if (game().clock().unscaledTime() > startTime + duration && sceneLoaded) {
        game().Destroy(gameObject());
    }
}

void loadingScreenScript::OnDestroy() {
    if (sceneLoadedId_ != 0) game().sceneManager().sceneLoaded.Remove(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

}  // namespace frontend
