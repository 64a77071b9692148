#include "race/FillStartScreen.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"
#include "race/NumberText.h"
#include "race/RaceControlManager.h"
#include "race/WindManager.h"
#include "shared/Lang.h"

namespace race {

void FillStartScreen::OnEnable() {
    using shared::Lang;
    auto* wind = game().FindObjectOfType<WindManager>();
    auto* control = game().FindObjectOfType<RaceControlManager>();
    if (windForceText) {
        windForceText->text = Lang::Translate(Lang::words::windStrength) +
                              GeneralNumber(wind ? wind->currentWindPower : 0.0f) + " " +
                              Lang::Translate(Lang::words::knots);
    }
    if (regattaFieldText) {
        regattaFieldText->text = Lang::Translate(Lang::words::raceCourse) +
                                 GeneralNumber(control ? control->lcampo : 6.0f) + "nm";
    }
}

}  // namespace race
