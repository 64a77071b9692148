#include "backend/RaceBackendBridge.h"

#include "backend/DBConnect.h"
#include "platform/engine/core/Game.h"

namespace backend {

RaceBackendBridge::RaceBackendBridge(DBConnect& client)
    : client_(client),
      regattaStarted_(client.OnRegattaStarted.Connect([this] { OnRegattaStarted.Raise(); })),
      regattaEnded_(client.OnRegattaEnded.Connect([this] { OnRegattaEnded.Raise(); })),
      challengeEnded_(client.OnChallengeEnded.Connect([this] { OnChallengeEnded.Raise(); })),
      trainingEnded_(
          client.OnTrainingEnded.Connect([this](bool won) { OnTrainingEnded.Raise(won); })) {
    client_.game().Service<race::RaceLinks>().backend = this;
}

RaceBackendBridge::~RaceBackendBridge() {
    auto* links = client_.game().FindService<race::RaceLinks>();
    if (links && links->backend == this) links->backend = nullptr;
}

void RaceBackendBridge::createTraining() {
    client_.createTraining();
}

void RaceBackendBridge::startRegatta(int regattaId, int isSimoultaneous) {
    client_.startRegatta(regattaId, isSimoultaneous);
}

void RaceBackendBridge::saveRegatta(int regattaId, float time, const std::string& pathJson) {
    client_.saveRegatta(regattaId, time, pathJson);
}

void RaceBackendBridge::saveTraining(int trainingId, float time, const std::string& pathJson,
                                     int winnerId) {
    client_.saveTraining(trainingId, time, pathJson, winnerId);
}

}  // namespace backend
