#pragma once

#include <string>

#include "platform/engine/core/Event.h"
#include "race/RaceLink.h"

namespace backend {

class DBConnect;

// The race's way to the backend client, which lives in the layer above the race: forwards the
// race's requests to DBConnect and raises the race's copies of the backend events the race
// follows, after the client's own handlers. Registers itself on the client's game while it
// lives.
class RaceBackendBridge final : public race::RaceBackendLink {
  public:
    explicit RaceBackendBridge(DBConnect& client);
    ~RaceBackendBridge() override;
    RaceBackendBridge(const RaceBackendBridge&) = delete;
    RaceBackendBridge& operator=(const RaceBackendBridge&) = delete;

    void createTraining() override;
    void startRegatta(int regattaId, int isSimoultaneous) override;
    void saveRegatta(int regattaId, float time, const std::string& pathJson) override;
    void saveTraining(int trainingId, float time, const std::string& pathJson,
                      int winnerId) override;

  private:
    DBConnect& client_;
    engine::Event<void()>::Connection regattaStarted_, regattaEnded_, challengeEnded_;
    engine::Event<void(bool)>::Connection trainingEnded_;
};

}  // namespace backend
