#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Singleton.h"
#include "platform/engine/math/Color.h"
#include "shared/GameRecords.h"
#include "shared/UserRecords.h"

namespace shared {

// The shared game state for the whole run: who is logged in, the challenge, regatta, training
// and tournament in play, the shop items and the wear derived from them. Plain public fields,
// read and written by every subsystem on the main thread.
class Globals : public engine::Singleton<Globals> {
  public:
    static constexpr const char* siteSetting = "backend.site";

    // Login record of the logged-in user; an empty record (user id 0) when nobody is.
    UserResponse userData;
    // Own service id ("sail" + own user id).
    std::string peerUserId;
    bool logged = false;
    // Backend base address.
    std::string site;

    // Present (empty) from creation; the race controller may clear them.
    std::optional<ChallengeData> currentChallenge = ChallengeData{};
    // The user is the challenged player of currentChallenge.
    bool isChallenged = false;
    std::optional<RegattaData> currentRegatta = RegattaData{};
    RegattaData currentTraining;
    // A regatta has just ended: the next created regatta is taken as pre-created only.
    bool endingRegatta = false;
    bool isTraining = false;
    int instantRegattaOpponentId = 0;

    // Always a record; id 0 means none.
    TournamentData currentTournament;
    TournamentData enrollingTournament;
    std::string enrollingTournamentPassword;
    bool newEnroll = false;

    std::vector<ShoppableData> shoppableList;
    // Wear: 0 new, 1 worn.
    float hullStatus = 0.0f;
    float sailStatus = 0.0f;

    // Service ids of the opponents in the user's challenges (the presence watch list).
    std::vector<std::string> friendsIds;
    int difficultyLevel = 0;

    // Scene settings.
    engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    std::string playerClanId;
    std::vector<std::string> levelName;
    int score = 0;
    int points = 0;
    std::string subjectText;
    std::string inviteText;

    // Lower-case chat name chosen in the name picker.
    std::string userName;

    void Awake() override;

    std::optional<ShoppableData> FindById(int i) const;
    std::optional<ShoppableData> FindBySlug(std::string_view n) const;

    // "sail" + the decimal id: the user's id on the chat and real-time services.
    static std::string GetPeerIdFrom(int id);
    // The user id inside a service id; 0 (with a warning) for a text that is not one.
    static int GetIdFromPeerId(std::string_view peerId);

    // The other player of currentChallenge; 0 / empty without a current challenge.
    int GetOpponentId() const;
    std::string GetOpponentName() const;
    std::string GetOpponentPeerId() const;

    bool InsideTournament() const;
    // A challenge read back after a saved regatta becomes the current one.
    void SetChallengeResult(const ChallengeData& challengeData);

    // "DURATION: 10 regattas" for shop item i; empty when the item is not in the list.
    std::string GetDurationStringByShoppableId(int i) const;
    // Turns every backslash-n pair into a line break.
    static std::string newLineReplace(std::string_view InText);

    // Recompute hullStatus and sailStatus from the user record and the shop items; without
    // the item (or with a duration of 0) the status is left as it was.
    void updateHullStatus();
    void updateSailStatus();
};

}  // namespace shared
