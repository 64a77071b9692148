/*
 * Supplies the user-visible words in English and Italian. Each language has one fixed table, and
 * the numeric value of a Lang::words entry is the position of its text in both. Translate asks
 * Current for the language stored in the prefs and hands it to Text, which picks the table and
 * checks the position before reading it. The tables are built on first use and never change
 * afterwards, so callers get references into them instead of copies. A new word therefore needs an
 * entry in the enum and a row at the same position in both tables.
 */
#include "shared/Lang.h"

#include "platform/engine/core/Game.h"

namespace shared {

namespace {

using Table = std::array<std::string, Lang::wordCount>;

// Rows are found by position alone; the name behind each row is only a comment that the compiler
// doesn't check. Swapping two rows swaps their meanings without an error. A forgotten comma is
// just as silent: C++ joins neighbouring string literals, so two rows become one, every later text
// moves up by one place and the last element is left empty. Too many rows fail to compile, while
// too few leave empty strings at the end.
const Table& English() {
    // Being a local static, the table is built once, on the first call, and that initialisation is
    // thread-safe by the language rules. It also works when another static object asks for a word
    // during start-up, which a table at namespace scope in this file could not guarantee. Spaces
    // at the start or end of a row are part of the text: "new challenge from " expects a name
    // after it and " accepted challenge" a name before it.
    static const Table table = {
        "user",                                       // user
        "won",                                        // won
        "lost",                                       // lost
        "match",                                      // match
        "score",                                      // score
        "start challenge",                            // startChallenge
        "your challenges",                            // yourChallenges
        "search...",                                  // search
        "Time out",                                   // timeout
        "Congratulations. Your time is ",             // congratulations
        "You won this regatta!",                      // youWonRegatta
        "You won this challenge!",                    // youWonChallenge
        "You lost this regatta!",                     // youLostRegatta
        "You lost this challenge!",                   // youLostChallenge
        "time",                                       // time
        "regatta",                                    // regatta
        "winner",                                     // winner
        "Wrong! you missed some step",                // missedStepsError
        "you have",                                   // youhave
        "unread messages",                            // unreadMessages
        "activation mail sent",                       // activationMailSent
        "different passwords",                        // differentPasswords
        "new challenge from ",                        // newChallengeFrom
        " accepted challenge",                        // acceptedChallenge
        " finished, it'your turn now",                // concludedYourTurnNow
        " won regatta",                               // wonRegatta
        " lost regatta",                              // lostRegatta
        " won challenge",                             // wonChallenge
        " lost challenge",                            // lostChallenge
        "challenge launched",                         // challengeSent
        "challenges you right away",                  // sentImmediateChallenge
        "cancel",                                     // cancel
        "you challenged right away",                  // youSentImmediateChallengeTo
        "wait",                                       // wait
        "accept",                                     // accept
        "refuse",                                     // refuse
        "connection problems,retrying",               // connectionProblems
        " abandoned",                                 // abandoned
        " concluded",                                 // concluded
        "trophies",                                   // tournaments
        "ranking",                                    // rank
        "regattas",                                   // challenges
        "enroll",                                     // enroll
        "regattas | challenges |  trophies",          // winsHeader
        "Canceled trial",                             // canceledMatch
        "hull conditions",                            // hullDeterioration
        "sail conditions",                            // sailDeterioration
        "glasses",                                    // glasses
        "carbon sails",                               // carbonSails
        "lightweight hull",                           // lightHull
        "hull cleaning",                              // cleanHull
        "sail change",                                // changeSails
        "confirm",                                    // confirm
        "you're buying",                              // youreBuying
        "this costs",                                 // thisCosts
        "An arrow will indicate the buoys",           // glassesInfo
        "performance improvement:",                   // improvePerformacesOf
        "worsening performance:",                     // reducePerformancesOf
        "duration",                                   // duration
        "regattas",                                   // regattas
        "days",                                       // days
        "cost",                                       // cost
        "a dirty hull worsens performance by",        // dirtyHull
        "old sails worsen performance by",            // oldSails
        "correct",                                    // correct
        "wrong",                                      // wrong
        "training",                                   // training
        "quiz instructions",                          // quizInstructions
        "congratulations you won 1 point",            // congratulationsYouWon1Point
        "You are purchasing trophy ticket",           // youArePurchasingTournamentTicket
        "to access you need quiz",                    // toAccessYouNeedQuiz
        "no registered users",                        // noUsersYet
        "no challenges",                              // noChallengesYet
        "no trophies",                                // noTournamentsYet
        "Wind Strength: ",                            // windStrength
        "Race Course: ",                              // raceCourse
        "knots",                                      // knots
        "speed",                                      // speed
        "wind",                                       // wind
        "wins",                                       // wins
        "Start",                                      // start
        "Finish Line",                                // finishLine
        " wind from starboard",                       // windFromStarboard
        " left wind",                                 // leftWind
        " downWind",                                  // downWind
        "give way to ",                               // giveWayTo
        "points",                                     // points
        "penalty",                                    // penalty
        "network error",                              // networkError
        "delete account",                             // deleteAccount
        "high scores",                                // highScores
        " is tacking",                                // isTacking
        "You don't have enough points.",              // insufficientPoints
        "Current tournament: ",                       // currentTournament
        "buy points",                                 // buyPoints
        "realtime match refused, starting deferred",  // refusesRegataStartDeferred
    };
    // Returned by reference, so a lookup copies neither the array nor its strings. The table lives
    // until static objects are destroyed at program exit, which is what lets Text pass a reference
    // to a single element on to its callers.
    return table;
}

// Has to follow the row order of English exactly, since both are read with the same index. Rows
// with equal text must stay separate, because the languages don't coincide in the same places:
// challenges and regattas are both "regattas" in English but "sfide" and "regate" here, while rank
// and highScores are both "classifica" here but differ in English. For the same reason a text
// can't be used to find its word again.
const Table& Italian() {
    // Accented letters take more than one byte in UTF-8, so code that measures, cuts or changes
    // these strings byte by byte treats them differently from plain letters. Upper in Globals.cpp
    // works that way, and the row it is given, duration, is plain ASCII in both languages. Edge
    // spaces matter here as well, as in " ha concluso", which follows a name.
    static const Table table = {
        "utente",                                           // user
        "vinta",                                            // won
        "persa",                                            // lost
        "prova",                                            // match
        "punti",                                            // score
        "lancia una sfida",                                 // startChallenge
        "le tue sfide",                                     // yourChallenges
        "cerca...",                                         // search
        "Tempo scaduto",                                    // timeout
        "Complimenti. Il tuo tempo è ",                     // congratulations
        "Hai vinto questa regata!",                         // youWonRegatta
        "Hai vinto questa sfida!",                          // youWonChallenge
        "Hai perso questa regata!",                         // youLostRegatta
        "Hai perso questa regata!",                         // youLostChallenge
        "tempo",                                            // time
        "prova",                                            // regatta
        "vincitore",                                        // winner
        "Sbagliato! hai saltato degli step",                // missedStepsError
        "hai",                                              // youhave
        "messaggi non letti",                               // unreadMessages
        "La mail di attivazione è stata spedita",           // activationMailSent
        "le password non coincidono",                       // differentPasswords
        "nuova sfida da ",                                  // newChallengeFrom
        " ha accettato la sfida",                           // acceptedChallenge
        " ha concluso, è il tuo turno ora ",                // concludedYourTurnNow
        " ha vinto la regata",                              // wonRegatta
        " ha perso la regata",                              // lostRegatta
        " ha vinto la sfida",                               // wonChallenge
        " ha perso la sfida",                               // lostChallenge
        "sfida lanciata",                                   // challengeSent
        "TI PROPONE UNA SFIDA IMMEDIATA",                   // sentImmediateChallenge
        "annulla",                                          // cancel
        "hai mandato una sfida immediata a",                // youSentImmediateChallengeTo
        "attendi",                                          // wait
        "accetta",                                          // accept
        "rifiuta",                                          // refuse
        "problemi di connessione, riprovo",                 // connectionProblems
        " ha abbandonato",                                  // abandoned
        " ha concluso",                                     // concluded
        "trofei",                                           // tournaments
        "classifica",                                       // rank
        "sfide",                                            // challenges
        "iscriviti",                                        // enroll
        "REGATE  |   SFIDE   |  TROFEI",                    // winsHeader
        "regata Annullata",                                 // canceledMatch
        "condizioni carena",                                // hullDeterioration
        "condizioni vele",                                  // sailDeterioration
        "occhiali",                                         // glasses
        "vele in carbonio",                                 // carbonSails
        "scafo leggero",                                    // lightHull
        "pulizia scafo",                                    // cleanHull
        "cambio vele",                                      // changeSails
        "Conferma",                                         // confirm
        "Stai acquistando",                                 // youreBuying
        "Costo:",                                           // thisCosts
        "compare una freccia che indica le boe",            // glassesInfo
        "miglioramento prestazioni del ",                   // improvePerformacesOf
        "peggiora le prestazioni del ",                     // reducePerformancesOf
        "durata",                                           // duration
        "regate",                                           // regattas
        "giorni",                                           // days
        "costo",                                            // cost
        "uno scafo sporco peggiora le prestazioni del",     // dirtyHull
        "vele vecchie peggiorano le prestazioni del",       // oldSails
        "esatto",                                           // correct
        "sbagliato",                                        // wrong
        "allenamento",                                      // training
        "con 5 risposte esatte guadagnerai 1 punto",        // quizInstructions
        "Bravo! Hai guadagnato 1 punto!",                   // congratulationsYouWon1Point
        "Stai acquistando il biglietto per questo torneo",  // youArePurchasingTournamentTicket
        "Per accedere a questo torneo devi rispondere a 5 domande",  // toAccessYouNeedQuiz
        "Ancora nessun utente iscritto",                             // noUsersYet
        "Nessuna sfida presente",                                    // noChallengesYet
        "Nessun torneo disponibile al momento",                      // noTournamentsYet
        "Forza del Vento: ",                                         // windStrength
        "Campo di Regata: ",                                         // raceCourse
        "nodi",                                                      // knots
        "velocita'",                                                 // speed
        "vento",                                                     // wind
        "vittorie",                                                  // wins
        "Partenza",                                                  // start
        "Arrivo",                                                    // finishLine
        " vento a dritta",                                           // windFromStarboard
        " vento a sinistra",                                         // leftWind
        " sottovento",                                               // downWind
        "dare la precedenza a ",                                     // giveWayTo
        "punti",                                                     // points
        "penalità",                                                  // penalty
        "errore di connessione",                                     // networkError
        "cancella account",                                          // deleteAccount
        "classifica",                                                // highScores
        " sta virando",                                              // isTacking
        "Non hai abbastanza punti.",                                 // insufficientPoints
        "E' in corso il tprneo: ",                                   // currentTournament
        "compra punti",                                              // buyPoints
        "sfida realtime rifiutata, inizio differita",                // refusesRegataStartDeferred
    };
    // This table is first built when an Italian text is requested, so a run that stays in English
    // doesn't construct it. From then on each call returns the same object.
    return table;
}

}  // namespace

// Nothing is cached: the preference is read again on each call, so a changed language takes effect
// with the next translated word and no reset is needed. Texts that were fetched earlier and are
// already on display stay as they are until their owner asks for them again.
Lang::languages Lang::Current() {
    // There may be no current game, for instance when a word is requested before one has been
    // created, so the pointer form is used and null is an expected answer.
    engine::Game* game = engine::Game::CurrentOrNull();
    // The null test has to come first, as the && then skips the prefs access when there is no
    // game. The match is exact and case-sensitive: "ita" selects Italian, whereas "ITA" or "it"
    // falls through to English.
    if (game && game->prefs().GetString("lang") == "ita") return languages::italian;
    return languages::english;
}

// Looks a word up in a given language without consulting the prefs, so the result depends on the
// two arguments alone. With a word of value 1 and Italian, the index is 1 and the text is "vinta";
// with English it is "won". The reference points into a table that stays put, so a caller may keep
// it.
const std::string& Lang::Text(words word, languages language) {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call; a temporary string would be gone by the time the caller read it.
    static const std::string none;
    auto index = static_cast<int>(word);
    // An enum variable can hold a number that has no row, for example after a cast from an int,
    // and operator[] of std::array makes no range check of its own. Position wordCount is already
    // one past the last row, hence >=. The negative test must precede the conversion to size_t
    // below, which would turn -1 into a huge index.
    if (index < 0 || index >= wordCount) return none;
    // Both branches are references of the same type, so the choice copies no table, and only the
    // chosen one gets built. Any language value other than italian ends up in English, so a
    // further language needs its own case here as well as in Current.
    const Table& table = language == languages::italian ? Italian() : English();
    return table[static_cast<std::size_t>(index)];
}

// The usual entry point for display code, as in the duration text in Globals.cpp, which adds its
// own ": " and spaces around the rows. The returned reference belongs to the language in force at
// the time of the call and doesn't follow a later change, so text that must follow the setting has
// to be requested again.
const std::string& Lang::Translate(words word) {
    // Since the language is looked up per word, a sentence put together from several calls mixes
    // languages if the preference changes in between.
    return Text(word, Current());
}

}  // namespace shared
