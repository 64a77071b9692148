/*
 * Fills a leaderboard row from ready-made strings, keeping the id and writing the rest to the
 * texts that are set.
 */
#include "frontend/ListItemLeaderboard.h"

#include "platform/engine/ui/Text.h"

namespace frontend {

void ListItemLeaderboard::AssignValues(const std::string& id, const std::string& name,
                                       const std::string& score, const std::string& rank) {
    fId = id;
    if (txtName) txtName->text = name;
    if (txtScore) txtScore->text = score;
    if (txtRank) txtRank->text = rank;
}

}  // namespace frontend
