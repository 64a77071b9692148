#pragma once

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "shared/GameRecords.h"

namespace engine {
class Text;
}

namespace frontend {

class openInAppPage;

// The home screen's widget: the description of the first listed tournament with a link to its
// page; hidden when no tournament is listed.
class CurrentTournamentButton : public engine::Component {
  public:
    engine::Text* text = nullptr;
    frontend::openInAppPage* openInAppPage = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnTournamentsReceived(const std::vector<shared::TournamentData>& tournaments);

  private:
    engine::Event<void(const std::vector<shared::TournamentData>&)>::Connection received_;
};

}  // namespace frontend
