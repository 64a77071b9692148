/*
 * Holds one member row, keeping the member's data beside the texts that show it.
 */
#pragma once

#include <string>

namespace engine {
class Text;
}  // namespace engine

#include "platform/engine/core/Component.h"

namespace frontend {

// A row of the clans stub's member list.
class ListItemMember : public engine::Component {
  public:
    std::string id;
    std::string clanId;
    std::string username;
    engine::Text* txtName = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtRank = nullptr;

    // The rank comes second here, before name and score; five string arguments give no compile
    // error when mixed up.
    void AssignValues(const std::string& idM, const std::string& rank, const std::string& name,
                      const std::string& score, const std::string& clan);
    void SetObjectState(bool state) { gameObject().SetActive(state); }
};

}  // namespace frontend
