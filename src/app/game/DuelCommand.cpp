/*
 * Races two complete games of one process against each other and checks that the backend awards
 * the regatta to the boat that came home first. RunDuelCommand parses the options and hands over
 * to Duel::Run, which starts the optional redis-server, then the backend, boots both games and
 * leads them through sign-up, challenge, invitation and race. Waits for a condition go through
 * RunFor, which alternates one Frame of both games with a Report on each; Report notes the race's
 * facts in the Player objects, and Run judges by them. Singleton lookups need the Scope() of the
 * game they are meant for.
 */
#include "app/game/DuelCommand.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "app/game/CommandTools.h"
#include "backend/DBConnect.h"
#include "online/ChatAgent.h"
#include "online/ImmediateMatchManager.h"
#include "online/NetworkManager.h"
#include "online/NetworkPlayerBoat.h"
#include "online/SystemAlerts.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/realtime/LocalRealtimeHub.h"
#include "platform/realtime/RealtimeClient.h"
#include "platform/realtime/RealtimeService.h"
#include "race/RaceControlManager.h"
#include "race/ScriptedPilot.h"
#include "race/ShipControl.h"
#include "scenes/ChatBuild.h"
#include "scenes/HomeScene.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SystemAlertsBuild.h"
#include "shared/Globals.h"

namespace {

namespace fs = std::filesystem;
using app::ParseInt;
using app::TempFolder;
using SteadyClock = std::chrono::steady_clock;

void Usage() {
    std::puts(
        "usage: regatta duel [--redis] [--seed N] [--fps N] [--speed N] [--lose-broker S]\n"
        "                    [--stall S]\n"
        "  A real-time regatta between two games of this process, on a stand-in backend of\n"
        "  its own: A challenges B, B accepts and invites A in real time, and scripted pilots\n"
        "  sail \"Dove 2025\" live against each other.\n"
        "  --redis    chat and real-time service on a redis-server of its own (default: the\n"
        "             in-process hub)\n"
        "  --seed N   seed of the games' random sources (default 1)\n"
        "  --fps N    frames per second of the simulation, 10 to 240 (default 30)\n"
        "  --speed N  game seconds per second of wall time, 1 to 200 (default 20)\n"
        "  --lose-broker S  S seconds into the race A's game loses the real-time service (on\n"
        "             the hub its connection breaks; with --redis the server stops): the race\n"
        "             goes on without the other boat and is still saved\n"
        "  --stall S  S seconds into the race A's pilot stops steering (its finger stays on\n"
        "             the wheel): A runs out of time, and B's finish must win the regatta\n"
        "  The duel fails unless the backend gives the regatta to the first boat to finish.");
}

struct Options {
    bool redis = false;
    std::uint32_t seed = 1;
    int fps = 30;
    int speed = 20;
    // Race seconds at which the event happens; -1 switches it off, because 0 is a valid moment.
    int loseBrokerAt = -1;
    int stallAt = -1;
};

// Returns 0 to go on, -1 after the usage, otherwise the exit code.
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        long n = 0;
        if (a == "--help" || a == "-h") {
            Usage();
            return -1;
        } else if (a == "--redis") {
            o.redis = true;
        } else if (a == "--seed" && hasValue && ParseInt(argv[i + 1], 0, 4294967295L, n)) {
            o.seed = static_cast<std::uint32_t>(n);
            ++i;
        } else if (a == "--fps" && hasValue && ParseInt(argv[i + 1], 10, 240, n)) {
            o.fps = static_cast<int>(n);
            ++i;
        } else if (a == "--speed" && hasValue && ParseInt(argv[i + 1], 1, 200, n)) {
            o.speed = static_cast<int>(n);
            ++i;
        } else if (a == "--lose-broker" && hasValue && ParseInt(argv[i + 1], 0, 3600, n)) {
            o.loseBrokerAt = static_cast<int>(n);
            ++i;
        } else if (a == "--stall" && hasValue && ParseInt(argv[i + 1], 0, 3600, n)) {
            o.stallAt = static_cast<int>(n);
            ++i;
        } else {
            // An option whose value is missing, malformed or out of range ends up here too, since
            // its branch tests the value along with the name: "--fps 5" prints "bad option:
            // --fps".
            std::fprintf(stderr, "bad option: %s\n", argv[i]);
            Usage();
            return 2;
        }
    }
    return 0;
}

// A helper program of the duel, ended with it (also when the duel dies).
class Child {
  public:
    ~Child() { Stop(); }
    // Forks and runs args[0], which must be a path because execv does not search PATH. A
    // descriptor that is not negative becomes the child's stdout, and the caller still has to
    // close its own copy. True only says that the fork worked: a failed exec shows as a child that
    // exits with 127.
    bool Start(std::vector<std::string> args, int stdoutFd = -1, int devNullFd = -1) {
        // Built before the fork, so the child has nothing to allocate between fork and exec. The
        // pointers lead into args, the function's own copy, which must stay unchanged until then.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            // If the parent died before prctl took effect, no death signal will come; the changed
            // parent id reveals that case.
            if (::getppid() != parent) ::_exit(127);
            if (stdoutFd >= 0) ::dup2(stdoutFd, STDOUT_FILENO);
            if (devNullFd >= 0) ::dup2(devNullFd, STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        pid_ = pid;
        return true;
    }
    // Asks with SIGTERM, polls for about three seconds, then kills and waits until the child is
    // reaped. Without a child it does nothing, so the destructor may run after an explicit Stop.
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        for (int waited = 0; waited < 3000; waited += 10) {
            // With WNOHANG waitpid gives 0 while the child still runs. Its own pid means it has
            // been reaped, and the number must then be forgotten, as the system may give it to
            // another process.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

// Binds to port 0 so that the system picks a port, reads the choice back with getsockname and
// closes the socket so that a server can bind the number. Returns 0 on failure.
int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);
    return port;
}

// The stand-in backend next to this program, on a port it picks; its port, or 0. Its clock
// scale is the duel's speed: a real-time time is checked against the wall time it took.
int StartBackend(Child& child, int speed) {
    std::error_code ec;
    // The link names the running executable, so the backend is found whatever the current
    // directory is.
    const fs::path program =
        fs::read_symlink("/proc/self/exe", ec).parent_path() / "regatta-backend";
    if (ec || !fs::exists(program)) {
        std::fprintf(stderr, "the stand-in backend is not built next to this program: %s\n",
                     program.c_str());
        return 0;
    }
    // The backend announces its port on stdout, so its stdout becomes the write end of this pipe.
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    const bool started = child.Start({program.string(), "--port", "0", "--db",
                                      ":memory:", "--clock-scale", std::to_string(speed)},
                                     fds[1]);
    ::close(fds[1]);
    if (!started) {
        ::close(fds[0]);
        return 0;
    }
    std::string out;
    const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
    const std::string prefix = "listening on 127.0.0.1:";
    int port = 0;
    while (port == 0 && SteadyClock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // A silent child costs 100 ms a round, which lets the loop notice its ten-second deadline.
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        // End of file means that the backend has exited: this process closed its own write end
        // after the fork, so the child held the last one.
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        const auto at = out.find(prefix);
        // The line may arrive in pieces, so the port is read only once the newline is there;
        // otherwise a first piece ending in ":43" could be taken for port 43 when the rest, "127",
        // is still on its way.
        const auto end = at == std::string::npos ? at : out.find('\n', at);
        if (end != std::string::npos) port = std::atoi(out.c_str() + at + prefix.size());
    }
    ::close(fds[0]);
    if (port == 0) std::fprintf(stderr, "the stand-in backend did not start\n");
    return port;
}

// Opens a new connection for each try, sends an inline PING and waits up to half a second for the
// reply. A refused connection simply gives false, so the caller can ask again while the server is
// starting.
bool AnswersPing(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        const char ping[] = "PING\r\n";
        if (::write(fd, ping, sizeof ping - 1) == static_cast<ssize_t>(sizeof ping - 1)) {
            pollfd p{fd, POLLIN, 0};
            // Zeroed, and read one byte short of its size, so the text stays terminated for the
            // string_view comparisons.
            char buf[16] = {};
            // With access control on, an anonymous PING is refused: the server is up.
            ok = ::poll(&p, 1, 500) > 0 && ::read(fd, buf, sizeof buf - 1) > 0 &&
                 (std::string_view(buf).rfind("+PONG", 0) == 0 ||
                  std::string_view(buf).rfind("-NOAUTH", 0) == 0);
        }
    }
    ::close(fd);
    return ok;
}

// A fresh random password.
std::string RandomSecret() {
    // Hex digits keep the secret a single plain word in the server's configuration file; 32 of
    // them at 4 bits each carry 128 bits.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string out;
    for (int i = 0; i < 32; ++i) out += kDigits[device() % 16];
    return out;
}

// The broker's admin user of the duel (the stand-in backend issues the players' users with it).
constexpr const char* kBrokerAdmin = "regatta-admin";

// With noeviction Redis refuses writes at the memory limit instead of dropping keys. A pub/sub
// client is disconnected once 8 MB wait for it, or when more than 2 MB have waited for 60 seconds.
constexpr const char* kBrokerBounds =
    "maxmemory 256mb\n"
    "maxmemory-policy noeviction\n"
    "client-output-buffer-limit pubsub 8mb 2mb 60\n"
    "proto-max-bulk-len 2mb\n"
    "client-query-buffer-limit 4mb\n";

// A redis-server of the duel's own, without persistence, with access control on: the default
// user has a password and the admin user every right; the passwords go in a file of the duel's
// folder, not on a command line. Its port, or 0.
int StartRedis(Child& child, const fs::path& dir, const std::string& adminPassword,
               const std::string& defaultPassword) {
    const char* program = "/usr/bin/redis-server";
    if (!fs::exists(program)) {
        std::fprintf(stderr, "redis-server is not installed (scripts/setup.sh installs it)\n");
        return 0;
    }
    // A port of 0 is caught further down, together with a failed start.
    const int port = FreeLoopbackPort();
    const std::string log = (dir / "redis.log").string();
    const fs::path conf = dir / "access.conf";
    {
        std::FILE* f = std::fopen(conf.c_str(), "w");
        if (!f) return 0;
        // Narrowed to the owner while the file is still empty, before the passwords are written.
        fs::permissions(conf, fs::perms::owner_read | fs::perms::owner_write);
        // requirepass sets the default user's password. The second line enables the admin user
        // with its password and opens to it all keys (~*), all channels (&*) and all commands
        // (+@all).
        std::fprintf(f, "requirepass %s\nuser %s on >%s ~* &* +@all\n", defaultPassword.c_str(),
                     kBrokerAdmin, adminPassword.c_str());
        // The broker's bounds, as the README's configuration sets them.
        std::fputs(kBrokerBounds, f);
        std::fclose(f);
    }
    // The server must not daemonize: it would fork away from the pid that Child signals and reaps.
    if (port == 0 || !child.Start({program, conf.string(), "--port", std::to_string(port), "--bind",
                                   "127.0.0.1", "--save", "", "--appendonly", "no", "--dir",
                                   dir.string(), "--logfile", log, "--daemonize", "no"})) {
        std::fprintf(stderr, "redis-server did not start\n");
        return 0;
    }
    const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
    while (SteadyClock::now() < deadline) {
        // A successful Start proves only the fork, so the first answered PING is what counts as
        // ready.
        if (AnswersPing(port)) return port;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::fprintf(stderr, "redis-server does not answer on port %d\n", port);
    return 0;
}

// Minutes and seconds with one decimal, both padded: 75.5 gives 1 minute and 15.5 seconds,
// "01:15.5", and 5 gives "00:05.0".
std::string Clock(float seconds) {
    const int minutes = static_cast<int>(seconds) / 60;
    return fmt::format("{:02}:{:04.1f}", minutes, seconds - 60.0f * static_cast<float>(minutes));
}

// One player's game and what the duel reads of it.
struct Player {
    std::string tag, nick, email, password;
    // Declared before game, so the folder is removed only after the game that uses it has been
    // destroyed.
    std::unique_ptr<TempFolder> data;
    std::unique_ptr<engine::Game> game;
    bool signedUp = false;
    // The latest challenge list the game received; each new one replaces it whole, so pointers
    // into it do not last.
    std::vector<shared::ChallengeData> lastList;
    // Both connections are declared after game and are therefore destroyed while it still exists.
    engine::Event<void()>::Connection signup;
    engine::Event<void(const std::vector<shared::ChallengeData>&)>::Connection lists;

    // The race.
    bool pilot = false;
    // The countdown text printed last, so that each text is printed once and not on every frame.
    std::string counter;
    // Gates already reported; Report brings it up to the race's own count.
    int gates = 0;
    bool going = false;
    bool finished = false;
    bool allGates = false;  // finished by passing every gate, not by running out of time
    float finishTime = 0.0f;
    double finishedAt = 0.0;  // the duel's time of the frame it finished in
    // Race second from which the next comparison of positions is due.
    float nextReport = 30.0f;

    // The caller must keep the result in a named local: a temporary would end at once, and the
    // Instance() lookups after it would no longer be inside the scope.
    engine::GameScope Scope() { return engine::GameScope(*game); }
    // The game's services and state: only inside Scope().
    shared::Globals& globals() const { return *shared::Globals::Instance(); }
    backend::DBConnect& db() const { return *backend::DBConnect::Instance(); }
    online::NetworkManager& network() const { return *online::NetworkManager::Instance(); }
    int id() const { return globals().userData.user.id; }
    bool inRace() const { return game->sceneManager().activeSceneName() == scenes::kRaceScene; }
    // Null outside the race scene, so callers have to test it.
    race::RaceControlManager* control() const {
        return inRace() ? game->FindObjectOfType<race::RaceControlManager>() : nullptr;
    }
    // With own true this is the boat that this game itself controls, with false its copy of the
    // other player's boat; null while there is no such boat.
    online::NetworkPlayerBoat* boat(bool own) const {
        for (auto* b : game->FindObjectsOfType<online::NetworkPlayerBoat>(true)) {
            if (b->isMine() == own) return b;
        }
        return nullptr;
    }
    void Say(const std::string& line) const { std::printf("[%s] %s\n", tag.c_str(), line.c_str()); }
};

class Duel {
  public:
    explicit Duel(const Options& o) : o_(o) {}

    int Run();

  private:
    bool Boot(Player& p, int index);
    void Frame();
    // Steps both games until done holds or the game time runs out; false on the time-out.
    bool RunFor(float seconds, const std::function<bool()>& done);
    void Report(Player& p, Player& other);
    const shared::ChallengeData* Find(const std::vector<shared::ChallengeData>& list) const;

    Options o_;
    // Holds the redis-server's configuration and log. It is declared before the children, so the
    // folder outlasts the server writing in it.
    TempFolder work_{"regatta-duel-"};
    // Destroyed in reverse: the backend stops before the broker it relays lines on.
    Child redis_, backend_;
    std::string site_;
    int redisPort_ = 0;
    // Declared after the children, so both games are gone before their servers are stopped.
    Player a_, b_;
    int challengeId_ = 0;
    int idA_ = 0, idB_ = 0;
    bool brokerLost_ = false;
    bool stalled_ = false;
    // The wall-clock instant that corresponds to gameTime_ 0; Frame derives its pace from the two.
    SteadyClock::time_point wallStart_;
    double gameTime_ = 0.0;
};

// Builds one game with its own data folder and settings, loads the first scene and subscribes to
// the answers that Run waits for. The settings are in place before the scene loads. Returns false
// when there is no folder or a needed service is missing after the first frames.
bool Duel::Boot(Player& p, int index) {
    p.data = std::make_unique<TempFolder>("regatta-duel-" + p.tag + "-");
    if (p.data->path().empty()) return false;
    engine::Game::Options options;
    options.dataFolder = p.data->path();
    // The two games get different random sequences that still follow from the option: --seed 7
    // gives A 7 and B 8.
    options.seed = o_.seed + static_cast<std::uint32_t>(index);
    p.game = std::make_unique<engine::Game>(options);
    auto scope = p.Scope();
    auto& game = *p.game;
    // With DUEL_LOG set in the environment the games' information lines reach the console as well
    // as their errors.
    game.log().SetConsoleLevel(std::getenv("DUEL_LOG") ? engine::LogLevel::Info
                                                       : engine::LogLevel::Error);
    // Every frame lasts the same game time however long it takes to compute, matching the step
    // that Frame adds to gameTime_.
    game.clock().SetFrameDelta(1.0f / static_cast<float>(o_.fps));
    auto& settings = game.settings();
    settings.Set(shared::Globals::siteSetting, site_);
    settings.Set("cipher.key_phrase", "dU3l7kp");
    settings.Set("chat.service", o_.redis ? "redis" : "local");
    settings.Set("realtime.service", o_.redis ? "redis" : "local");
    if (o_.redis) {
        settings.Set("services.redis_host", "127.0.0.1");
        settings.Set("services.redis_port", std::to_string(redisPort_));
    }
    scenes::RegisterAll(game.sceneManager());
    game.LoadSceneNow(scenes::kHomeScene);
    // The chat is added here when the loaded scene brought none, since the check below requires
    // it.
    if (!online::ChatAgent::Instance()) {
        engine::Game::BuildScope build(game);
        scenes::PlaceChat(game);
    }
    // Everything starts; with no stored login the client logs out and loads "Home" again.
    game.Frames(3);
    if (!shared::Globals::Instance() || !backend::DBConnect::Instance() ||
        !online::NetworkManager::Instance() || !online::ChatAgent::Instance()) {
        std::fprintf(stderr, "the first scene lacks a service\n");
        return false;
    }
    // Both callbacks keep a reference to p, so a Player must not move after booting; a_ and b_ are
    // members of a Duel that stays in place.
    p.signup = p.db().OnSignup.Connect([&p] { p.signedUp = true; });
    p.lists = p.db().OnChallengesReceived.Connect(
        [&p](const std::vector<shared::ChallengeData>& list) { p.lastList = list; });
    return true;
}

// Advances A and then B by one frame and sleeps if they are ahead of the wall clock. The scope
// ends with each turn of the loop, so each game runs as the current one.
void Duel::Frame() {
    for (Player* p : {&a_, &b_}) {
        auto scope = p->Scope();
        // The menus of this headless game are the first scene's: the alerts go there.
        if (!p->inRace() && !online::SystemAlerts::InScene()) scenes::PlaceSystemAlerts(*p->game);
        p->game->Frame();
    }
    gameTime_ += 1.0 / o_.fps;
    // Paced, so a networked service sees the game's seconds at a fixed share of real ones.
    const auto due = wallStart_ + std::chrono::duration_cast<SteadyClock::duration>(
                                      std::chrono::duration<double>(gameTime_ / o_.speed));
    // At speed 20, game second 40 is due 2 real seconds after wallStart_. Due times count from
    // that fixed start, so after a slow frame the following ones run without sleeping until the
    // delay is made up.
    if (due > SteadyClock::now()) std::this_thread::sleep_until(due);
}

bool Duel::RunFor(float seconds, const std::function<bool()>& done) {
    // A wait on the network lasts the game seconds given, and at least a few real ones.
    const long frames = static_cast<long>(seconds * static_cast<float>(o_.fps));
    // Both limits must be used up before the wait fails. At 30 fps and speed 20, 30 game seconds
    // are 900 frames or 1.5 real seconds, so the loop goes on to 10 real seconds.
    const auto wallLimit = SteadyClock::now() + std::chrono::seconds(10);
    for (long i = 0; i < frames || SteadyClock::now() < wallLimit; ++i) {
        // No scope is held here: done enters the one it needs. It is asked before the frame, so a
        // condition already met costs none.
        if (done()) return true;
        Frame();
        Report(a_, b_);
        Report(b_, a_);
    }
    // Asked once more, because the last frame may have fulfilled the condition.
    return done();
}

// Picks A's challenge to B that has no winner yet. The pointer leads into list and is valid only
// until that list is replaced.
const shared::ChallengeData* Duel::Find(const std::vector<shared::ChallengeData>& list) const {
    for (const auto& c : list) {
        if (c.challenger_id == idA_ && c.challenged_id == idB_ && c.winner_id == 0) {
            return &c;
        }
    }
    return nullptr;
}

// Prints what has changed in p's race since the last call and stores the facts by which Run later
// decides. It also carries out --lose-broker and --stall, both on A's side. RunFor calls it twice
// a frame with the players swapped; outside the race scene it does nothing.
void Duel::Report(Player& p, Player& other) {
    auto scope = p.Scope();
    race::RaceControlManager* control = p.control();
    if (!control) return;
    // The pilot takes the helm of the networked boat once it has replaced the scene's boat.
    if (!p.pilot) {
        online::NetworkPlayerBoat* own = p.boat(true);
        if (own && control->shipControl &&
            &control->shipControl->gameObject() == &own->gameObject()) {
            p.pilot = true;
            p.game->CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
            p.Say("in room " + p.network().roomToJoin +
                  " with the networked boat; the pilot takes the helm");
        }
    }
    if (control->timeCounter && control->timeCounter->gameObject().activeSelf() &&
        control->timeCounter->text != p.counter) {
        p.counter = control->timeCounter->text;
        p.Say("countdown: " + p.counter);
    }
    if (control->raceStarted && !p.going) {
        p.going = true;
        p.Say("race started");
    }
    if (&p == &a_ && o_.loseBrokerAt >= 0 && !brokerLost_ && p.going &&
        control->actualTime >= static_cast<float>(o_.loseBrokerAt)) {
        brokerLost_ = true;
        p.Say(Clock(control->actualTime) + " the real-time service is lost");
        if (o_.redis) {
            // Stop returns only when the server has ended, so both games stand still meanwhile;
            // Frame then makes up the lost time.
            redis_.Stop();
        } else {
            // Both games share this process's hub, so only the connection with A's peer id is
            // dropped and B keeps its own.
            realtime::RealtimeService::ProcessHub().DropConnection(
                shared::Globals::GetPeerIdFrom(idA_));
        }
    }
    if (&p == &a_ && o_.stallAt >= 0 && !stalled_ && p.going &&
        control->actualTime >= static_cast<float>(o_.stallAt)) {
        // The flag is set only once a pilot was found; until then the stall is tried again on each
        // frame.
        if (auto* pilot = p.game->FindObjectOfType<race::ScriptedPilot>()) {
            stalled_ = true;
            pilot->SetEnabled(false);
            p.Say(Clock(control->actualTime) + " the pilot stops steering");
        }
    }
    const std::string at = Clock(control->actualTime);
    // More than one gate can have been added since the last call. With 1 reported and 3 passed,
    // gates 2 and 3 each get a line, both with the current time.
    for (; p.gates < control->gatesPassed; ++p.gates) {
        const auto* gate = control->elements[static_cast<std::size_t>(p.gates)].element;
        p.Say(fmt::format("{} gate {}/{} passed: {}", at, p.gates + 1, control->elements.size(),
                          gate ? gate->name() : "?"));
    }
    if (p.going && !p.finished && control->actualTime >= p.nextReport) {
        p.nextReport += 30.0f;
        // seen is p's networked copy of the other boat, real the boat in its owner's game.
        // Printing both positions shows how closely the copy follows.
        online::NetworkPlayerBoat* seen = p.boat(false);
        online::NetworkPlayerBoat* real = nullptr;
        {
            // The lookup needs the other game to be current, so its scope is entered for this one
            // call only.
            auto otherScope = other.Scope();
            real = other.boat(true);
        }
        if (seen) {
            const auto s = seen->transform().position();
            std::string line =
                fmt::format("{} sees {}'s boat at ({:.1f}, {:.1f})", at, other.nick, s.x, s.z);
            if (real) {
                const auto r = real->transform().position();
                line += fmt::format("; {}'s game has it at ({:.1f}, {:.1f})", other.nick, r.x, r.z);
            }
            p.Say(line);
        } else {
            p.Say(at + " sees no boat of " + other.nick);
        }
    }
    if (control->finish && !p.finished) {
        p.finished = true;
        p.finishTime = control->actualTime;
        p.allGates = control->gatesPassed == static_cast<int>(control->elements.size());
        // Both games have run their frame before either is reported, so boats that finish in the
        // same frame get equal times.
        p.finishedAt = gameTime_;
        std::string text;
        if (auto* o = p.game->Find("FinishText")) {
            if (auto* t = o->GetComponent<engine::Text>()) text = t->text;
        }
        p.Say(fmt::format("{} finish ({} of {} gates){}", at, control->gatesPassed,
                          control->elements.size(), text.empty() ? "" : ": " + text));
    }
}

// Plays the duel from start to verdict and returns the exit code: 0 when the backend's winner fits
// what the games showed, 1 when a step failed. Each phase waits for its result before the next one
// builds on it. Early returns need no cleanup, since the members' destructors stop the games and
// the servers.
int Duel::Run() {
    if (work_.path().empty()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    // The broker has to answer before the backend starts, because the backend prepares it at
    // startup and exits if it cannot.
    if (o_.redis) {
        const std::string adminPassword = RandomSecret();
        // The default user's password is not kept, so nothing in the duel logs in as that user.
        redisPort_ = StartRedis(redis_, work_.path(), adminPassword, RandomSecret());
        if (redisPort_ == 0) return 1;
        // The stand-in backend issues each player's broker user at login; it alone holds the
        // admin credential, which the games never see.
        ::setenv("REGATTA_SERVICES_REDIS_HOST", "127.0.0.1", 1);
        ::setenv("REGATTA_SERVICES_REDIS_PORT", std::to_string(redisPort_).c_str(), 1);
        ::setenv("REGATTA_SERVICES_REDIS_ADMIN_USER", kBrokerAdmin, 1);
        ::setenv("REGATTA_SERVICES_REDIS_ADMIN_PASSWORD", adminPassword.c_str(), 1);
    }
    // The child receives its copy of the environment at the fork, so the admin password can be
    // removed from this process right after, before either game is booted.
    const int backendPort = StartBackend(backend_, o_.speed);
    ::unsetenv("REGATTA_SERVICES_REDIS_ADMIN_PASSWORD");
    if (backendPort == 0) return 1;
    site_ = "http://127.0.0.1:" + std::to_string(backendPort);
    std::printf("duel: stand-in backend on %s, %s, %d fps, seed %u\n", site_.c_str(),
                o_.redis ? fmt::format("redis-server on 127.0.0.1:{}", redisPort_).c_str()
                         : "in-process hub",
                o_.fps, o_.seed);

    a_.tag = "A";
    a_.nick = "Anna";
    b_.tag = "B";
    b_.nick = "Bruno";
    for (Player* p : {&a_, &b_}) {
        p->email = fmt::format("{}.duel@example.com", p->tag == "A" ? "anna" : "bruno");
        p->password = "sail-" + p->tag + "-" + std::to_string(o_.seed);
    }
    if (!Boot(a_, 0) || !Boot(b_, 1)) return 1;
    // Pacing begins after both boots; with their loading time included, the first frames would run
    // unpaced to catch up.
    wallStart_ = SteadyClock::now();

    // Accounts.
    for (Player* p : {&a_, &b_}) {
        auto scope = p->Scope();
        p->db().signup(p->nick, p->email, p->password);
    }
    if (!RunFor(30, [&] { return a_.signedUp && b_.signedUp; })) {
        std::fprintf(stderr, "the sign-ups were not answered\n");
        return 1;
    }
    for (Player* p : {&a_, &b_}) {
        auto scope = p->Scope();
        p->db().login(p->email, p->password);
    }
    if (!RunFor(30, [&] {
            auto sa = a_.Scope();
            // Read before B's scope is entered, because globals() follows the current game and
            // would then give B's.
            bool la = a_.globals().logged;
            auto sb = b_.Scope();
            return la && b_.globals().logged;
        })) {
        std::fprintf(stderr, "the logins were not answered\n");
        return 1;
    }
    {
        // id() works only inside the scope; the copies can be used anywhere, as Find and Report
        // do.
        auto s = a_.Scope();
        idA_ = a_.id();
    }
    {
        auto s = b_.Scope();
        idB_ = b_.id();
    }
    const int idA = idA_, idB = idB_;
    a_.Say(fmt::format("{} registered and logged in as user {}", a_.nick, idA));
    b_.Say(fmt::format("{} registered and logged in as user {}", b_.nick, idB));

    // Both games online (their chat connects on their first challenge list).
    if (!RunFor(30, [&] {
            for (Player* p : {&a_, &b_}) {
                auto s = p->Scope();
                auto* client = p->network().client();
                if (!online::ChatAgent::Instance()->chatConnected || !client ||
                    !client->IsConnectedAndReady()) {
                    return false;
                }
            }
            return true;
        })) {
        std::fprintf(stderr, "the chat or the real-time service did not connect\n");
        return 1;
    }

    // The challenge, seen by B through the challenge notice and its refreshed list (or, should
    // the notice be lost, when B looks at its list again).
    {
        auto s = a_.Scope();
        a_.db().createChallenge(idB);
    }
    a_.Say("challenges " + b_.nick);
    long looked = 0;
    if (!RunFor(30, [&] {
            auto s = b_.Scope();
            const auto* c = Find(b_.lastList);
            // Only the id is kept, since c points into a list that the next answer replaces.
            if (c) challengeId_ = c->id;
            // The condition is asked once a frame, so at 30 fps B requests its list after every
            // 150 misses, which is 5 game seconds.
            if (!c && ++looked % (5L * o_.fps) == 0) b_.db().challengesList();
            return c != nullptr;
        })) {
        std::fprintf(stderr, "B never listed the challenge\n");
        return 1;
    }
    b_.Say(fmt::format("lists challenge {} from {}", challengeId_, a_.nick));
    const std::string peerA = shared::Globals::GetPeerIdFrom(idA);
    // Accepting makes B's game invite A in real time, so the duel first waits until B sees A
    // there.
    if (!RunFor(30, [&] {
            auto s = b_.Scope();
            return b_.network().IsFriendOnline(peerA);
        })) {
        std::fprintf(stderr, "B never saw A online\n");
        return 1;
    }
    b_.Say(a_.nick + " is online");

    // B accepts: its game creates the regatta and invites A in real time.
    {
        auto s = b_.Scope();
        b_.db().acceptChallenge(challengeId_);
    }
    b_.Say("accepts the challenge");
    // Filled in by the condition below and read after the wait; the component belongs to A's
    // panel.
    online::ImmediateMatchManager* invitation = nullptr;
    if (!RunFor(30, [&] {
            auto s = a_.Scope();
            auto* alerts = online::SystemAlerts::InScene();
            // The alerts may not be in A's scene yet, or the panel may still be hidden; both mean
            // waiting on.
            if (!alerts || !alerts->immediateMatchPanel ||
                !alerts->immediateMatchPanel->activeSelf()) {
                return false;
            }
            invitation = alerts->immediateMatchPanel->GetComponent<online::ImmediateMatchManager>();
            return invitation && invitation->hasInvitation();
        })) {
        std::fprintf(stderr, "A never saw the invitation\n");
        return 1;
    }
    {
        auto s = a_.Scope();
        a_.Say(fmt::format("invitation from {} to regatta {}, room {}", invitation->userData.name,
                           invitation->invitation().regatta.id, invitation->invitation().room));
    }
    // Half a game second, 15 frames at 30 fps. Frame is called directly because there is no race
    // to report yet.
    for (int i = 0; i < o_.fps / 2; ++i) Frame();  // a player reads the panel
    {
        // Pressed as a player presses it: a tap on the panel's Accept button.
        auto s = a_.Scope();
        auto* accept = a_.game->Find("AcceptImmediate");
        auto* rect = accept ? accept->GetComponent<engine::UIRect>() : nullptr;
        if (!rect) {
            std::fprintf(stderr, "the invitation panel has no Accept button\n");
            return 1;
        }
        a_.game->Service<engine::EventSystem>().Tap(rect->screenPosition(), 0);
    }
    a_.Say("accepts the real-time regatta");

    // The race, until both have finished.
    if (!RunFor(20, [&] { return a_.inRace() && b_.inRace(); })) {
        std::fprintf(stderr, "the race scene was not loaded in both games\n");
        return 1;
    }
    int maxSeconds = 600;
    {
        auto s = a_.Scope();
        // The race's own limit replaces the default of 600 when A's control is found.
        if (auto* c = a_.control()) maxSeconds = c->maxSeconds;
    }
    // With a limit of 600 this waits at most 720 game seconds, about 36 real ones at speed 20. The
    // result is not tested here: a boat that did not get home shows in the checks below.
    RunFor(static_cast<float>(maxSeconds) + 120.0f, [&] { return a_.finished && b_.finished; });
    // The first across the finish line (the two race clocks start a moment apart, so this is
    // the frame, not the race time); the other may have run out of time.
    const Player* first = nullptr;
    for (const Player* p : {&a_, &b_}) {
        // A boat that ran out of time is never first. On equal times A stays first because the
        // comparison is strict, and the photo-finish rule then allows either winner.
        if (p->allGates && (!first || p->finishedAt < first->finishedAt)) first = p;
    }
    // Finishes a quarter of a wall second apart or less are a photo finish: the second
    // save can overtake the first on its way to the backend, and its claim then decides.
    const double photoFinish = 0.25 * o_.speed;
    const bool together =
        a_.allGates && b_.allGates && std::fabs(a_.finishedAt - b_.finishedAt) <= photoFinish;
    if (first) {
        std::printf("first to finish: %s (%s)\n", first->nick.c_str(),
                    Clock(first->finishTime).c_str());
    } else {
        std::printf("neither boat finished\n");
    }

    // The regatta's winner as the backend has it.
    int regattaId = 0;
    {
        auto s = b_.Scope();
        // The inviter created it; 0 (any regatta of the challenge) should the record be gone.
        const auto& regatta = b_.globals().currentRegatta;
        regattaId = regatta ? regatta->id : 0;
    }
    int winner = 0;
    float nextAsk = 0.0f;
    float waited = 0.0f;
    // The result shows in winner, which stays 0 if the wait runs out.
    RunFor(60, [&] {
        auto s = a_.Scope();
        for (const auto& c : a_.lastList) {
            if (c.id != challengeId_) continue;
            for (const auto& r : c.regattas) {
                // A winner_id of 0 marks a regatta still undecided. The id test keeps other
                // regattas of the same challenge from deciding the duel.
                if ((regattaId == 0 || r.id == regattaId) && r.winner_id != 0) winner = r.winner_id;
            }
        }
        if (winner != 0) return true;
        // One frame's worth of game time per call. The first call asks the backend at once, later
        // ones every 2 game seconds, until a received list names a winner.
        waited += 1.0f / static_cast<float>(o_.fps);
        if (waited >= nextAsk) {
            nextAsk = waited + 2.0f;
            a_.db().challengesList();
        }
        return false;
    });
    if (winner == 0) {
        std::printf("the backend has no winner of the regatta\n");
        return 1;
    }
    const std::string name = winner == idA   ? a_.nick
                             : winner == idB ? b_.nick
                                             : "user " + std::to_string(winner);
    std::printf("regatta winner on the backend: %s (user %d)\n", name.c_str(), winner);
    // The first boat home claims the regatta, and its claim decides it.
    const int expected = !first ? 0 : first == &a_ ? idA : idB;
    // In a photo finish either player may have won, but a third user's id still fails.
    if (winner != expected && !(together && (winner == idA || winner == idB))) {
        std::printf("the regatta should have gone to %s\n", expected == 0     ? "nobody"
                                                            : expected == idA ? a_.nick.c_str()
                                                                              : b_.nick.c_str());
        return 1;
    }
    // A win correctly awarded to A still fails with --stall, as the stall would then have had no
    // effect.
    if (o_.stallAt >= 0 && first != &b_) {
        std::printf("the stalled boat should not have finished first\n");
        return 1;
    }
    // This tests finished and not allGates: running out of time also counts as a race that went on
    // to its end.
    if (o_.loseBrokerAt >= 0 && !(a_.finished && b_.finished)) {
        std::printf("a race did not go on after the loss of the real-time service\n");
        return 1;
    }
    return 0;
}

}  // namespace

// Sets up output and signals for the process, then runs one duel. SIGPIPE is ignored so that
// writing to a connection whose other end has gone returns an error and does not end the process,
// as can happen when --lose-broker stops the server.
int RunDuelCommand(int argc, char** argv) {
    // Progress appears line by line even when stdout is a file or a pipe; this has to come before
    // the first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ::signal(SIGPIPE, SIG_IGN);
    Options o;
    // Asking for help gives -1 and ends with exit code 0, while a bad option passes its 2 through.
    if (int code = Parse(argc, argv, o); code != 0) return code < 0 ? 0 : code;
    Duel duel(o);
    return duel.Run();
}
