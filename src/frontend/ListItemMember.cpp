/*
 * Fills a member row: id, name and clan are kept as data, while rank, name and score go to the
 * texts that are set.
 */
#include "frontend/ListItemMember.h"

#include "platform/engine/ui/Text.h"

namespace frontend {

void ListItemMember::AssignValues(const std::string& idM, const std::string& rank,
                                  const std::string& name, const std::string& score,
                                  const std::string& clan) {
    id = idM;
    username = name;
    clanId = clan;
    if (txtRank) txtRank->text = rank;
    if (txtName) txtName->text = name;
    if (txtScore) txtScore->text = score;
}

}  // namespace frontend
