#include "race/RegattaItem.h"

#include <cmath>
#include <limits>

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "race/NumberText.h"
#include "race/RaceControlManager.h"
#include "race/RaceLink.h"
#include "shared/GameRecords.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "shared/RaceTimeText.h"

namespace race {

std::string RegattaItem::TimeText(const std::string& time, int maxSeconds) {
    const auto seconds = shared::ReadBackendSeconds(time);
    // A negative time is no race time (and would not fit the minutes and seconds).
    if (!seconds || *seconds < 0.0 || *seconds >= static_cast<double>(maxSeconds)) return "-";
    return MinutesSeconds(static_cast<int>(std::nearbyint(*seconds)));
}

void RegattaItem::AssignValues(const shared::RegattaData& data, const std::string& winnerNick) {
    auto* globals = shared::Globals::Instance();
    if (background && globals) {
        background->color =
            data.winner_id == globals->userData.user.id ? globals->green : globals->red;
    }
    // Without a race controller there is no limit to hide a time behind.
    auto* control = game().FindObjectOfType<RaceControlManager>(true);
    const int limit = control ? control->maxSeconds : std::numeric_limits<int>::max();
    if (challengedTimeTxt) challengedTimeTxt->text = TimeText(data.challenged_time, limit);
    if (challengerTimeTxt) challengerTimeTxt->text = TimeText(data.challenger_time, limit);
    if (winnerTxt) {
        winnerTxt->text = shared::Lang::Translate(shared::Lang::words::winner) + " " + winnerNick;
    }
    // The backend client's own handler of the ending event has read these already.
    if (auto* online = RaceLinks::Online()) online->ResetOtherFlags();
}

}  // namespace race
