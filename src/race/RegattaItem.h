#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace shared {
struct RegattaData;
}

namespace race {

// One row of the challenge results panel: both race times of a decided regatta and its
// winner, on the player's colour of the outcome.
class RegattaItem : public engine::Component {
  public:
    engine::Text* challengerTimeTxt = nullptr;
    engine::Text* challengedTimeTxt = nullptr;
    engine::Text* winnerTxt = nullptr;
    engine::Image* background = nullptr;

    void AssignValues(const shared::RegattaData& data, const std::string& winnerNick);

    // A race time as the row shows it: "mm:ss" of the time rounded to whole seconds, or "-"
    // for no time, an unreadable or negative one, or one that reached the race's limit.
    static std::string TimeText(const std::string& time, int maxSeconds);
};

}  // namespace race
