/*
 * Runs one regatta race from the command line and reports it as text on stdout. Parse fills
 * Options, a data folder is chosen, PlaceSchemas puts wind schemas in its cache, and only then is
 * the race scene loaded and a pilot added unless a person sails. The main loop steps the game
 * frame by frame and compares the scene's public state with values remembered from earlier frames,
 * so a line is printed when something changes. EncounterReport does the same for the computer
 * boats and penalties. The exit code comes from how the race ended, except when a screenshot was
 * asked for.
 */
#include "app/game/RaceCommand.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "app/game/CommandTools.h"
#include "platform/audio/AudioOutput.h"
#include "platform/draw/Front.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/ui/Text.h"
#include "race/PrecedenceCheck.h"
#include "race/RaceControlManager.h"
#include "race/ScriptedPilot.h"
#include "race/SmartSailingNPC.h"
#include "race/WindManager.h"
#include "scenes/RaceScene.h"
#include "shared/MessageManager.h"

namespace {

namespace fs = std::filesystem;
using app::ParseInt;
using app::TempFolder;

void Usage() {
    std::puts(
        "usage: regatta race [--schema FILE] [--seed N] [--fps N] [--data DIR] [--play]\n"
        "                    [--window | --headless] [--screenshot FILE] [--frames N]\n"
        "  Sails the race scene \"Dove 2025\" headless with a scripted pilot against the\n"
        "  training's computer-steered boats.\n"
        "  --schema FILE  a wind schema file placed in the cache folder for the race\n"
        "  --seed N       seed of the game's random source (default: taken from the\n"
        "                 clock and printed, so a race can be sailed again)\n"
        "  --fps N        frames per second of the simulation, 10 to 240 (default 30)\n"
        "  --data DIR     data folder to use (default: a temporary one, holding the\n"
        "                 shipped wind schemas unless --schema is given)\n"
        "  --play         no scripted pilot: the person at the window sails\n"
        "  The race runs headless unless --window is given; in a window it runs at 60 fps\n"
        "  (unless --fps is given) and stays open after the finish until it is closed.");
    std::fputs(draw::FrontOptions::Help(), stdout);
}

// What the command line asked for. An empty optional means the option was not given, which later
// selects a temporary data folder, the shipped schemas or a seed from the clock. fpsGiven keeps an
// explicit --fps 30 apart from the default of 30, since a window raises only the default.
struct Options {
    std::optional<fs::path> schema;
    std::optional<fs::path> data;
    std::optional<std::uint32_t> seed;  // none: taken from the clock
    int fps = 30;
    bool fpsGiven = false;
    bool play = false;
    draw::FrontOptions front;
};

// Returns 0 to go on, otherwise the exit code.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Tested before each read of the following argument, so the parser does not run past the
        // end. An option that lacks its value matches no branch and ends up as a bad option.
        const bool hasValue = i + 1 < argc;
        long n = 0;
        bool bad = false;
        // The display options get the first look at each argument; what they do not recognise
        // falls through to the race's own options.
        if (o.front.Parse(argc, argv, i, bad)) {
            if (!bad) continue;
            std::fprintf(stderr, "bad value for %s\n", argv[i]);
            Usage();
            return 2;
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--help" || a == "-h") {
            Usage();
            // Negative means stop without an error; RunRaceCommand turns it into exit code 0.
            return -1;
        } else if (a == "--schema" && hasValue) {
            o.schema = argv[++i];
        } else if (a == "--data" && hasValue) {
            o.data = argv[++i];
        } else if (a == "--seed" && hasValue && ParseInt(argv[i + 1], 0, 4294967295L, n)) {
            o.seed = static_cast<std::uint32_t>(n);
            // The index moves on only once the value has been accepted, so the message for a
            // rejected value names the option: with --fps 500 the last branch prints "bad option:
            // --fps".
            ++i;
        } else if (a == "--fps" && hasValue && ParseInt(argv[i + 1], 10, 240, n)) {
            o.fps = static_cast<int>(n);
            o.fpsGiven = true;
            ++i;
        } else {
            std::fprintf(stderr, "bad option: %s\n", argv[i]);
            Usage();
            return 2;
        }
    }
    return 0;
}

// Fills the schema folder below the data folder and must run before the scene is loaded. There are
// three cases: a --schema file is copied in, a --data folder without --schema is left as it is,
// and otherwise the .json files from the assets are copied. Returns false only when the folder
// cannot be created or the --schema file cannot be copied.
bool PlaceSchemas(const Options& o, const fs::path& data, const fs::path& assets) {
    const fs::path cache = data / race::WindManager::kSchemaFolder;
    std::error_code ec;
    fs::create_directories(cache, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", cache.c_str(), ec.message().c_str());
        return false;
    }
    if (o.schema) {
        // The file keeps its own name and replaces one of the same name; other files already in a
        // --data folder stay beside it.
        fs::copy_file(*o.schema, cache / o.schema->filename(), fs::copy_options::overwrite_existing,
                      ec);
        if (ec) {
            std::fprintf(stderr, "cannot place %s: %s\n", o.schema->c_str(), ec.message().c_str());
            return false;
        }
        return true;
    }
    if (o.data) return true;  // a given data folder keeps the cache it has
    // A missing assets folder sets ec and the loop body is not entered. The function still returns
    // true, so the race goes ahead without shipped schemas.
    for (fs::directory_iterator it(assets / race::WindManager::kSchemaFolder, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") {
            fs::copy_file(it->path(), cache / it->path().filename(),
                          fs::copy_options::overwrite_existing, ec);
        }
    }
    return true;
}

std::uint32_t SeedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Both halves of the tick count, so races started a few seconds apart differ.
    const auto wide = static_cast<std::uint64_t>(ticks);
    // Folds 64 bits into 32: a count of 0x0000000500000003 gives 3 ^ 5 = 6.
    return static_cast<std::uint32_t>(wide ^ (wide >> 32));
}

// Formats seconds as minutes and seconds with one decimal, both padded to two digits before the
// point: 75.5 gives 75 / 60 = 1 minute and 75.5 - 60 = 15.5, so "01:15.5".
std::string Clock(float seconds) {
    return fmt::format("{:02}:{:04.1f}", static_cast<int>(seconds) / 60,
                       seconds - 60.0f * static_cast<float>(static_cast<int>(seconds) / 60));
}

std::string Wind(const race::WindManager& w) {
    return fmt::format("{:.0f} deg, {:.1f} knots", w.currentWindDirection, w.currentWindPower);
}

// Prints what the computer-steered boats and the right-of-way check did in the last frame:
// arrivals, and the start and end of every penalty.
class EncounterReport {
  public:
    // Call once after each game frame. It compares the current flags with those stored by the last
    // call, so a penalty that begins and ends between two calls goes unseen.
    void Frame(engine::Game& game, const race::RaceControlManager& control) {
        // Built only for a line to print: most frames print nothing.
        auto at = [&] { return "[" + Clock(control.actualTime) + "]"; };
        // Looked up every frame (from the game's index, no scan): a boat removes itself a
        // while after it has finished.
        game.ForEachObjectOfType<race::SmartSailingNPC>([&](race::SmartSailingNPC& npc) {
            const std::string& name = npc.gameObject().name();
            // Boats are told apart by object name, so two with the same name would share one
            // entry. Entries are not erased, which keeps the count right after a boat has removed
            // itself.
            auto known = boats_.find(name);
            Boat& b = known != boats_.end() ? known->second : boats_[name];
            // Arrived means standing at the last waypoint: with 5 waypoints, index 4 gives 4 + 1
            // >= 5. At least two waypoints are required, because with none or one the index 0
            // would already count as arrival.
            const bool arrived =
                npc.waypoints.size() >= 2 &&
                npc.currentWaypointIndex + 1 >= static_cast<int>(npc.waypoints.size());
            if (arrived && !b.arrived) {
                // This flag is never reset, so each boat's arrival is printed once.
                b.arrived = true;
                std::printf("%s computer boat %s arrived (%d of %zu)\n", at().c_str(), name.c_str(),
                            control.npcArrived, boats_.size());
            }
            if (npc.penalized && !b.penalized) {
                std::printf("%s penalty for computer boat %s: stopped for 10 s\n", at().c_str(),
                            name.c_str());
            }
            // Follows the flag in both directions, so a second penalty is announced again; for
            // computer boats only the start is printed.
            b.penalized = npc.penalized;
        });
        const race::PrecedenceCheck* check = control.precedenceCheck;
        // Without a check there are no player or opponent penalties to report; the computer boats
        // above have been handled already.
        if (!check) return;
        if (check->playerPenalty != player_) {
            player_ = check->playerPenalty;
            if (player_) {
                std::printf("%s penalty for the player's boat (%s): frozen\n", at().c_str(),
                            Decision(*check).c_str());
            } else {
                std::printf("%s the player's penalty ends\n", at().c_str());
            }
        }
        if (check->opponentPenalty != opponent_) {
            opponent_ = check->opponentPenalty;
            std::printf("%s %s\n", at().c_str(),
                        opponent_ ? "penalty for the opponent's boat: see-through"
                                  : "the opponent's penalty ends");
        }
    }
    std::size_t boats() const { return boats_.size(); }

  private:
    struct Boat {
        bool arrived = false;
        bool penalized = false;
    };
    // Joins the check's text fields with ", ", skipping null ones: "A", null and "B" give "A, B".
    static std::string Decision(const race::PrecedenceCheck& check) {
        std::string out;
        for (const engine::Text* t : {check.raw1, check.raw2, check.raw3}) {
            if (!t) continue;
            if (!out.empty()) out += ", ";
            out += t->text;
        }
        return out;
    }
    std::map<std::string, Boat> boats_;
    bool player_ = false;
    bool opponent_ = false;
};

}  // namespace

// Returns 0 when the end menu came up with every gate passed, when a requested screenshot was
// written, or after --help; 1 when setup or the screenshot failed or the race was not finished; 2
// on a bad command line.
int RunRaceCommand(int argc, char** argv) {
    // Lines in order with the log's warnings on stderr, also through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options o;
    if (int code = Parse(argc, argv, o); code != 0) return code < 0 ? 0 : code;
    // The race is headless unless a window is asked for; a window paces the race at its fps.
    if (o.front.mode == draw::FrontOptions::Mode::Auto)
        o.front.mode = draw::FrontOptions::Mode::Headless;
    // A window opened together with a screenshot does not count here, so it keeps the default of
    // 30 fps.
    const bool windowAsked =
        o.front.mode == draw::FrontOptions::Mode::Window && o.front.screenshot.empty();
    if (windowAsked && !o.fpsGiven) o.fps = 60;

    // Declared before the game, so it is destroyed after it: the game's data folder may be this
    // one.
    TempFolder temp{"regatta-race-"};
    const fs::path data = o.data ? *o.data : temp.path();
    if (data.empty()) {
        std::fprintf(stderr, "cannot create a temporary data folder\n");
        return 1;
    }

    engine::Game::Options gameOptions;
    gameOptions.dataFolder = data;
    // Kept in a variable because it is printed below, which is what lets a race be repeated.
    const std::uint32_t seed = o.seed ? *o.seed : SeedFromClock();
    gameOptions.seed = seed;
    engine::Game game(gameOptions);
    engine::GameScope scope(game);
    game.log().SetConsoleLevel(engine::LogLevel::Warning);
    // Each frame advances the game by a fixed step, 1/30 s at 30 fps, however long it takes to
    // compute. The simulated time printed at the end relies on this.
    game.clock().SetFrameDelta(1.0f / static_cast<float>(o.fps));
    // Needs the game for its assets path, and has to come before LoadSceneNow so the schemas are
    // in place when the scene starts.
    if (!PlaceSchemas(o, data, game.files().assetsPath())) return 1;

    // The toast line the race shows the player, as the menus' overlay would hold it.
    auto& overlay = game.CreateObject("MessageManager");
    overlay.AddComponent<engine::Animator>();
    game.CreateObject("Toast", &overlay.transform()).AddComponent<engine::Text>();
    auto& messages = overlay.AddComponent<shared::MessageManager>();

    scenes::RegisterRaceScene(game.sceneManager());
    game.LoadSceneNow(scenes::kRaceScene);
    auto* control = game.FindObjectOfType<race::RaceControlManager>();
    auto* wind = game.FindObjectOfType<race::WindManager>();
    // The loop below uses both pointers without testing them again.
    if (!control || !wind) {
        std::fprintf(stderr, "the race scene has no race controller or wind\n");
        return 1;
    }
    if (!o.play) game.CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
    std::string frontError;
    auto shown = draw::Front::Start(game, o.front, &frontError);
    // Failure is read from the error text, not from the returned pointer, which the code below
    // still tests before each use.
    if (!frontError.empty()) {
        std::fprintf(stderr, "cannot open a window: %s\n", frontError.c_str());
        return 1;
    }
    // Someone watching in a window hears the race (its finish horn).
    if (shown && shown->windowed()) game.Service<audio::AudioOutput>().Open();

    std::printf("race \"%s\": %zu gates, time limit %d s, %d fps, seed %u\n", scenes::kRaceScene,
                control->elements.size(), control->maxSeconds, o.fps, seed);
    if (!o.seed)
        std::printf("seed taken from the clock; sail this race again with --seed %u\n", seed);
    std::printf("start wind: %s\n", Wind(*wind).c_str());
    // Every toast the player sees, at the race time it showed.
    auto toasts = messages.OnToastShown.Connect([control](std::string_view text) {
        // A string_view need not end in a null character, so its length is passed along with the
        // pointer.
        std::printf("[%s] toast: %.*s\n", Clock(control->actualTime).c_str(),
                    static_cast<int>(text.size()), text.data());
    });

    std::string counter;
    int gates = 0;
    bool going = false;
    bool changing = false;
    // Enough frames for the whole time limit, the countdown and the finish sequence.
    long maxFrames = static_cast<long>(o.fps) * (control->maxSeconds + 120);
    // A frame count that was given replaces the limit; negative means none was given. Without one,
    // a 600 s time limit at 30 fps allows 30 * (600 + 120) = 21600 frames.
    if (o.front.frames >= 0) maxFrames = o.front.frames;
    long frame = 0;
    EncounterReport encounters;
    const auto wallStart = std::chrono::steady_clock::now();
    // Ends at the frame limit, when the end menu becomes active, or when the game is asked to
    // quit, whichever comes first.
    for (; frame < maxFrames && !(control->endMenu && control->endMenu->activeSelf()) &&
           !game.quitRequested();
         ++frame) {
        game.Frame();
        // Counted after the first frame has run, not straight after loading.
        if (frame == 0) {
            std::printf("computer boats: %zu\n",
                        game.FindObjectsOfType<race::SmartSailingNPC>().size());
        }
        encounters.Frame(game, *control);
        // Printed only when the visible text differs from the last one printed, so a number shown
        // for many frames gives one line.
        if (control->timeCounter && control->timeCounter->gameObject().activeSelf() &&
            control->timeCounter->text != counter) {
            counter = control->timeCounter->text;
            std::printf("countdown: %s\n", counter.c_str());
        }
        if (control->raceStarted && !going) {
            going = true;
            const auto& schema = wind->loadedSchema;
            std::printf("race started; wind schema: %s\n", schema && !schema->change_points.empty()
                                                               ? schema->schema_name.c_str()
                                                               : "none (the start wind holds)");
        }
        if (wind->isTransitioning != changing) {
            changing = wind->isTransitioning;
            std::printf("[%s] wind %s: %s\n", Clock(control->actualTime).c_str(),
                        changing ? "change begins" : "settled", Wind(*wind).c_str());
        }
        // Catches up one gate at a time, so none is lost if several are passed in one frame: going
        // from 2 to 4 prints gates 3 and 4. gatesPassed also serves as the bound for indexing
        // elements and must not exceed its size.
        for (; gates < control->gatesPassed; ++gates) {
            const auto* gate = control->elements[static_cast<std::size_t>(gates)].element;
            std::printf("[%s] gate %d/%zu passed: %s\n", Clock(control->actualTime).c_str(),
                        gates + 1, control->elements.size(), gate ? gate->name().c_str() : "?");
        }
    }

    // Tested again because the loop may also have stopped at the frame limit or on a quit.
    const bool ended = control->endMenu && control->endMenu->activeSelf();
    std::string finishText;
    if (auto* finishObject = game.Find("FinishText")) {
        if (auto* text = finishObject->GetComponent<engine::Text>()) finishText = text->text;
    }
    // The end menu alone is not enough: a race that ends with gates missing counts as unfinished
    // and leads to exit code 1.
    const bool finished =
        ended && control->gatesPassed == static_cast<int>(control->elements.size());
    if (ended) {
        std::printf("finish: %s\n", finishText.c_str());
    } else {
        std::printf("the race did not end within %ld frames\n", frame);
    }
    std::printf("race time %s, %d of %zu gates\n", Clock(control->actualTime).c_str(),
                control->gatesPassed, control->elements.size());
    if (encounters.boats() > 0) {
        std::printf("computer boats arrived: %d of %zu\n", control->npcArrived, encounters.boats());
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    // Frames divided by frames per second: 21600 frames at 30 fps are 720 s.
    const double simulated = static_cast<double>(frame) / o.fps;
    std::printf("frames stepped: %ld, %.0f s simulated in %.2f s of wall time (%.0fx real time)\n",
                frame, simulated, wall.count(), wall.count() > 0 ? simulated / wall.count() : 0.0);
    // A window stays open on the end menu until the person closes it
    // (unless a number of frames was asked for).
    while (shown && shown->windowed() && o.front.frames < 0 && !game.quitRequested()) {
        // These frames are not added to the frame count and are not examined for gates, wind or
        // penalties; the summary has been printed already.
        game.Frame();
    }
    // Comes after the last frame has been stepped, and a failure here overrides the result of the
    // race.
    if (shown && !shown->Finish(&frontError)) {
        std::fprintf(stderr, "cannot write the screenshot: %s\n", frontError.c_str());
        return 1;
    }
    if (!o.front.screenshot.empty()) {
        std::printf("screenshot of frame %ld written to %s\n", frame, o.front.screenshot.c_str());
        // With a screenshot the picture is the result, so this is success even if the race was cut
        // short by a frame count.
        return 0;
    }
    if (!game.quitRequested()) game.Quit();
    return finished ? 0 : 1;
}
