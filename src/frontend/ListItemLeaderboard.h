/*
 * Holds one leaderboard row: its id and the texts that AssignValues fills.
 */
#pragma once

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

#include "platform/engine/core/Component.h"

namespace frontend {

// A row of the clans stub's leaderboard.
class ListItemLeaderboard : public engine::Component {
  public:
    std::string fId;
    std::string picUrl;
    engine::Text* txtName = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtRank = nullptr;
    engine::Image* imgPic = nullptr;

    // All four arguments are strings, so a swapped order still compiles; here the rank comes last,
    // unlike in ListItemMember.
    void AssignValues(const std::string& id, const std::string& name, const std::string& score,
                      const std::string& rank);
    void SetObjectState(bool state) { gameObject().SetActive(state); }
};

}  // namespace frontend
