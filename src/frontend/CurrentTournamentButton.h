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
// page; hidden when no tournament is listed. The list is asked for only while logged in.
class CurrentTournamentButton : public engine::Component {
  public:
    engine::Text* text = nullptr;
    frontend::openInAppPage* openInAppPage = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnTournamentsReceived(const std::vector<shared::TournamentData>& tournaments);

  private:
    static bool LoggedIn();
    engine::Event<void(const std::vector<shared::TournamentData>&)>::Connection received_;
    engine::Event<void()>::Connection login_;
};

}  // namespace frontend
