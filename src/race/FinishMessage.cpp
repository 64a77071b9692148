#include "race/FinishMessage.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Text.h"
#include "race/NumberText.h"
#include "race/RaceControlManager.h"
#include "shared/Lang.h"

namespace race {

std::string FinishMessage::Compose(float actualTime, int maxSeconds) {
    using shared::Lang;
    if (actualTime >= static_cast<float>(maxSeconds)) return Lang::Translate(Lang::words::timeout);
    return Lang::Translate(Lang::words::congratulations) +
           MinutesSeconds(engine::Mathf::RoundToInt(actualTime));
}

void FinishMessage::OnEnable() {
    text = GetComponent<engine::Text>();
    if (!raceControlManager) raceControlManager = game().FindObjectOfType<RaceControlManager>();
    if (!text || !raceControlManager) return;
    text->text = Compose(raceControlManager->actualTime, raceControlManager->maxSeconds);
}

}  // namespace race
