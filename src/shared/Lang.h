#pragma once

#include <array>
#include <string>

namespace shared {

// The game's vocabulary in English and Italian. The language is the stored preference "lang",
// read on every call: "ita" selects Italian, anything else (or nothing) English.
class Lang {
  public:
    // Scene data stores these by number: never reorder or renumber them.
    enum class words : int {
        user = 0,
        won = 1,
        lost = 2,
        match = 3,
        score = 4,
        startChallenge = 5,
        yourChallenges = 6,
        search = 7,
        timeout = 8,
        congratulations = 9,
        youWonRegatta = 10,
        youWonChallenge = 11,
        youLostRegatta = 12,
        youLostChallenge = 13,
        time = 14,
        regatta = 15,
        winner = 16,
        missedStepsError = 17,
        youhave = 18,
        unreadMessages = 19,
        activationMailSent = 20,
        differentPasswords = 21,
        newChallengeFrom = 22,
        acceptedChallenge = 23,
        concludedYourTurnNow = 24,
        wonRegatta = 25,
        lostRegatta = 26,
        wonChallenge = 27,
        lostChallenge = 28,
        challengeSent = 29,
        sentImmediateChallenge = 30,
        cancel = 31,
        youSentImmediateChallengeTo = 32,
        wait = 33,
        accept = 34,
        refuse = 35,
        connectionProblems = 36,
        abandoned = 37,
        concluded = 38,
        tournaments = 39,
        rank = 40,
        challenges = 41,
        enroll = 42,
        winsHeader = 43,
        canceledMatch = 44,
        hullDeterioration = 45,
        sailDeterioration = 46,
        glasses = 47,
        carbonSails = 48,
        lightHull = 49,
        cleanHull = 50,
        changeSails = 51,
        confirm = 52,
        youreBuying = 53,
        thisCosts = 54,
        glassesInfo = 55,
        improvePerformacesOf = 56,
        reducePerformancesOf = 57,
        duration = 58,
        regattas = 59,
        days = 60,
        cost = 61,
        dirtyHull = 62,
        oldSails = 63,
        correct = 64,
        wrong = 65,
        training = 66,
        quizInstructions = 67,
        congratulationsYouWon1Point = 68,
        youArePurchasingTournamentTicket = 69,
        toAccessYouNeedQuiz = 70,
        noUsersYet = 71,
        noChallengesYet = 72,
        noTournamentsYet = 73,
        windStrength = 74,
        raceCourse = 75,
        knots = 76,
        speed = 77,
        wind = 78,
        wins = 79,
        start = 80,
        finishLine = 81,
        windFromStarboard = 82,
        leftWind = 83,
        downWind = 84,
        giveWayTo = 85,
        points = 86,
        penalty = 87,
        networkError = 88,
        deleteAccount = 89,
        highScores = 90,
        isTacking = 91,
        insufficientPoints = 92,
        currentTournament = 93,
        buyPoints = 94,
        refusesRegataStartDeferred = 95
    };
    static constexpr int wordCount = 96;

    enum class languages : int { italian = 0, english = 1 };

    // The text of a word in the language in force.
    static const std::string& Translate(words word);
    // The text of a word in a given language; an unknown word gives the empty text.
    static const std::string& Text(words word, languages language);
    // The language that the preference "lang" selects now.
    static languages Current();
    // A text outside the vocabulary, given in both languages: the one in force.
    static const char* InForce(const char* english, const char* italian) {
        return Current() == languages::italian ? italian : english;
    }
};

}  // namespace shared
