#include "app/game/TourCommand.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "app/game/CommandTools.h"
#include "backend/DBConnect.h"
#include "frontend/ChallengeItem.h"
#include "frontend/QuizManager.h"
#include "frontend/TournamentItem.h"
#include "frontend/UserItem.h"
#include "platform/draw/OffscreenDisplay.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/web/CurlTransport.h"
#include "platform/web/WebService.h"
#include "race/RaceControlManager.h"
#include "race/ScriptedPilot.h"
#include "race/TraceOpponentPath.h"
#include "scenes/HomeScene.h"
#include "scenes/SceneRegistry.h"
#include "shared/CryptoHelper.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"
#include "shared/SceneNames.h"

namespace {

namespace fs = std::filesystem;
using app::ParseInt;
using app::TempFolder;
using shared::Lang;

void Usage() {
    std::puts(
        "usage: regatta tour [--data DIR] [--keep-going] [--screenshots DIR] [--verbose]\n"
        "  A scripted user goes through the menu screens headless against a stand-in backend\n"
        "  started on a free loopback port: registration, login, profile texts, Italian,\n"
        "  logout, the local Apple and Google sign-ins and the account removal; then the lobby\n"
        "  and the ranking's filter, a free and a paid enrolment with the quiz, a purchase in the\n"
        "  shop and a point pack from the local store; a second player challenged from the\n"
        "  ranking, who accepts and races first, the first racing against his ghost, the results\n"
        "  panel; then every screen and panel once more in English and in Italian.\n"
        "  --data DIR         data folder of the game (default: a temporary one)\n"
        "  --keep-going       go on after a step that did not give what was expected\n"
        "  --screenshots DIR  a picture of every screen and panel seen, drawn offscreen at\n"
        "                     1280x720: DIR/NN-<scene>-<what>.png\n"
        "  --verbose          every line of the game's debug log on the console");
}

// The stand-in backend program beside this one, on a free loopback port, with its database
// in the given folder; stopped with the object.
class StandInBackend {
  public:
    // How long the program may take to say where it listens.
    static constexpr int kStartLimitMs = 30000;

    explicit StandInBackend(const fs::path& folder) {
        std::error_code ec;
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        const fs::path program = self.parent_path() / "regatta-backend";
        if (ec || !fs::exists(program)) {
            throw std::runtime_error("regatta-backend not found beside this program");
        }
        std::string programText = program.string();
        std::string db = (folder / "backend.sqlite").string();
        std::vector<std::string> args = {programText, "--port", "0", "--db", db};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // it ends with the tour, even a crashed one
            if (::getppid() != parent) ::_exit(127);
            ::dup2(fds[1], STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
        std::string line;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
        while (line.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            pollfd p{out_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
            char buf[256];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        const std::string prefix = "listening on 127.0.0.1:";
        const auto at = line.find(prefix);
        const int port = at == std::string::npos ? 0 : std::atoi(line.c_str() + at + prefix.size());
        if (port <= 0) {
            Stop();
            throw std::runtime_error("regatta-backend did not start");
        }
        site_ = "http://127.0.0.1:" + std::to_string(port);
    }
    ~StandInBackend() { Stop(); }
    StandInBackend(const StandInBackend&) = delete;
    StandInBackend& operator=(const StandInBackend&) = delete;

    const std::string& site() const { return site_; }

  private:
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            bool ended = false;
            for (int waited = 0; waited < 5000 && !ended; waited += 10) {
                ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
                if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!ended) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
            pid_ = -1;
        }
        if (out_ >= 0) ::close(out_);
        out_ = -1;
    }
    pid_t pid_ = -1;
    int out_ = -1;
    std::string site_;
};

std::string RandomHex(std::size_t bytes) {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned v = rd() & 0xFF;
        out += kHex[v >> 4];
        out += kHex[v & 0xF];
    }
    return out;
}

// The scripted user: looks at the screen, taps controls, types, and checks what it sees.
class Tourist {
  public:
    Tourist(engine::Game& game, bool keepGoing) : game_(game), keepGoing_(keepGoing) {}

    bool ok() const { return failures_ == 0; }

    // Pictures of the screen, drawn offscreen into this folder.
    void TakePictures(draw::OffscreenDisplay* display, fs::path folder) {
        display_ = display;
        pictures_ = std::move(folder);
    }
    // A picture of what the screen shows now: NN-<scene>-<what>.png.
    void Picture(const std::string& what) {
        if (!display_ || stopped()) return;
        std::string scene = game_.sceneManager().activeSceneName();
        if (scene == shared::kRaceScene) scene = "race";
        char number[16];
        std::snprintf(number, sizeof number, "%02d", ++picturesTaken_);
        const fs::path file = pictures_ / (std::string(number) + "-" + scene + "-" + what + ".png");
        display_->Render();
        std::string error;
        if (display_->SavePng(file, &error)) {
            std::printf("   picture %s\n", file.filename().c_str());
        } else {
            Fail("picture " + file.string() + ": " + error);
        }
    }
    bool stopped() const { return failures_ > 0 && !keepGoing_; }

    void Screen() {
        const std::string& scene = game_.sceneManager().activeSceneName();
        if (scene != shownScene_) {
            shownScene_ = scene;
            std::printf("== screen \"%s\"\n", scene.c_str());
        }
    }
    // Frames until no request is in flight and no scene load is pending (bounded).
    void Settle() {
        auto& transport = game_.Service<web::WebService>().transport();
        auto* curl = dynamic_cast<web::CurlTransport*>(&transport);
        for (int i = 0; i < 3000; ++i) {
            game_.Frame();
            if (transport.inFlight() == 0 && !game_.sceneManager().loadPending()) {
                game_.Frame();
                if (transport.inFlight() == 0 && !game_.sceneManager().loadPending()) break;
            }
            if (curl) curl->WaitForActivity(20);
        }
        Screen();
    }
    engine::GameObject* Find(const std::string& name) const { return game_.Find(name); }
    bool Shown(const std::string& name) const { return Find(name) != nullptr; }

    void Tap(const std::string& name) {
        if (stopped()) return;
        auto* o = Find(name);
        auto* rect = o ? o->GetComponent<engine::UIRect>() : nullptr;
        if (!rect) {
            Fail("tap " + name + ": no such control on the screen");
            return;
        }
        std::printf("   tap %s\n", name.c_str());
        game_.Service<engine::EventSystem>().Tap(rect->screenPosition());
        Settle();
    }
    void Type(const std::string& name, const std::string& text, bool secret = false) {
        if (stopped()) return;
        auto* o = Find(name);
        auto* rect = o ? o->GetComponent<engine::UIRect>() : nullptr;
        auto* field = o ? o->GetComponent<engine::InputField>() : nullptr;
        if (!rect || !field) {
            Fail("type into " + name + ": no such input on the screen");
            return;
        }
        game_.Service<engine::EventSystem>().Tap(rect->screenPosition());
        game_.Frame();
        field->SetText(text);
        std::printf("   type into %s: %s\n", name.c_str(),
                    secret ? std::string(text.size(), '*').c_str() : text.c_str());
    }
    // A control found on the screen by the tour itself (a row's button).
    void TapControl(engine::GameObject* o, const std::string& what) {
        if (stopped()) return;
        auto* rect = o && o->activeInHierarchy() ? o->GetComponent<engine::UIRect>() : nullptr;
        if (!rect) {
            Fail("tap " + what + ": not on the screen");
            return;
        }
        std::printf("   tap %s\n", what.c_str());
        game_.Service<engine::EventSystem>().Tap(rect->screenPosition());
        Settle();
    }
    // Looks at the screen until it shows what is awaited (a list filled by its answer), as a
    // person waits for it; bounded, so a screen that never fills fails the step.
    void WaitFor(const std::function<bool()>& shown) {
        auto& transport = game_.Service<web::WebService>().transport();
        auto* curl = dynamic_cast<web::CurlTransport*>(&transport);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!shown() && std::chrono::steady_clock::now() < limit) {
            game_.Frame();
            if (curl) curl->WaitForActivity(5);
        }
        Settle();
    }
    // Waits, as a person does, for some seconds of game time.
    void Wait(float seconds) {
        const double until = game_.clock().timeAsDouble() + seconds;
        for (int i = 0; i < 100000 && game_.clock().timeAsDouble() < until; ++i) game_.Frame();
        Settle();
    }
    std::string TextOf(const std::string& name) const {
        auto* o = Find(name);
        auto* t = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    std::string Toast() const {
        auto* messages = shared::MessageManager::Instance();
        auto* t = messages ? messages->toastText() : nullptr;
        return t ? t->text : std::string();
    }
    // A check of what the person sees; what is printed is what they would read.
    void See(bool holds, const std::string& what) {
        if (stopped()) return;
        if (holds) {
            std::printf("   sees %s\n", what.c_str());
        } else {
            Fail("expected to see " + what);
        }
    }

  private:
    void Fail(const std::string& why) {
        ++failures_;
        std::printf("   FAILED: %s\n", why.c_str());
    }
    engine::Game& game_;
    bool keepGoing_;
    draw::OffscreenDisplay* display_ = nullptr;
    fs::path pictures_;
    int picturesTaken_ = 0;
    int failures_ = 0;
    std::string shownScene_;
};

// The race seen some twenty seconds after the start's countdown began.
constexpr long kSailingPictureFrame = 60L * 20;
constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;

std::string OneLine(std::string text) {
    for (auto& c : text) {
        if (c == '\n') c = '|';
    }
    return text;
}

}  // namespace

int RunTourCommand(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string dataArg;
    std::string picturesArg;
    bool keepGoing = false;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (a == "--data" && i + 1 < argc) {
            dataArg = argv[++i];
        } else if (a == "--keep-going") {
            keepGoing = true;
        } else if (a == "--screenshots" && i + 1 < argc) {
            picturesArg = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr, "bad option: %s\n", argv[i]);
            Usage();
            return 2;
        }
    }

    TempFolder temp{"regatta-tour-"};
    if (temp.path().empty()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    std::unique_ptr<StandInBackend> server;
    try {
        server = std::make_unique<StandInBackend>(temp.path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("stand-in backend at %s\n", server->site().c_str());

    engine::Game::Options options;
    options.dataFolder = dataArg.empty() ? temp.path() / "data" : fs::path(dataArg);
    engine::Game game(options);
    engine::GameScope scope(game);
    const engine::LogLevel consoleLevel =
        verbose ? engine::LogLevel::Info : engine::LogLevel::Warning;
    game.log().SetConsoleLevel(consoleLevel);
    // Every line of the debug log, to be searched for secrets at the end.
    std::vector<std::string> logLines;
    auto sink = game.log().logMessageReceived.Connect(
        [&](engine::LogLevel, const std::string& line) { logLines.push_back(line); });

    const std::string nick = "tour" + RandomHex(3);
    const std::string email = nick + "@example.com";
    const std::string password = "pw-" + RandomHex(8);
    const std::string googleEmail = "g" + nick + "@example.com";
    const std::string googleId = "google-" + RandomHex(8);
    game.settings().Set(shared::Globals::siteSetting, server->site());
    // The recorded tracks of both players' phones are sealed with one key phrase.
    const std::string keyPhrase = RandomHex(4).substr(0, 7);
    game.settings().Set(shared::CryptoHelper::keyPhraseSetting, keyPhrase);
    game.settings().Set("signin.google.provider", "local");
    game.settings().Set("signin.google.local_id", googleId);
    game.settings().Set("signin.google.local_email", googleEmail);
    game.settings().Set("signin.google.local_name", "g" + nick);
    const std::string appleId = "apple-" + RandomHex(8);
    game.settings().Set("signin.apple.provider", "local");
    game.settings().Set("signin.apple.local_id", appleId);
    game.settings().Set("signin.apple.local_email", "a" + nick + "@example.com");
    game.settings().Set("signin.apple.local_name", "a" + nick);

    scenes::RegisterAll(game.sceneManager());
    game.LoadSceneNow(scenes::kHomeScene);
    Tourist t(game, keepGoing);
    std::unique_ptr<draw::OffscreenDisplay> display;
    if (!picturesArg.empty()) {
        std::error_code ec;
        fs::create_directories(picturesArg, ec);
        display = std::make_unique<draw::OffscreenDisplay>(game, kPictureWidth, kPictureHeight);
        if (ec || !display->ok()) {
            std::fprintf(stderr, "cannot draw pictures into %s\n", picturesArg.c_str());
            return 1;
        }
        t.TakePictures(display.get(), picturesArg);
    }
    t.Settle();
    std::vector<std::string> secrets = {password, googleId, appleId};
    auto keepToken = [&] {
        if (auto* g = shared::Globals::Instance(); g && !g->userData.access_token.empty()) {
            secrets.push_back(g->userData.access_token);
        }
    };
    auto logged = [] {
        auto* g = shared::Globals::Instance();
        return g && g->logged;
    };
    const std::string mailSent =
        Lang::Text(Lang::words::activationMailSent, Lang::languages::english);

    std::puts("-- first start: the language");
    t.See(t.Shown("LanguagePanel"), "the language panel");
    t.Picture("language");
    t.Tap("ChooseEnglish");
    t.Picture("menu-logged-out");
    t.See(!t.Shown("LanguagePanel") && t.TextOf("PlayButton") == "PLAY", "the menu in English");

    std::puts("-- registration");
    t.Tap("OnlineToggle");
    t.See(t.Shown("LoginPanel"), "the login panel");
    t.Picture("login");
    t.Tap("LoginSignUp");
    t.See(t.Shown("SignupPanel"), "the registration panel");
    t.Picture("signup");
    t.Type("SignupName", nick);
    t.Type("SignupEmail", email);
    t.Type("SignupPassword", password, true);
    t.Type("SignupPassword2", password, true);
    t.Tap("SignupOk");
    t.See(t.Toast() == mailSent, "the toast \"" + mailSent + "\"");
    t.See(t.Shown("LoginPanel") && !t.Shown("SignupPanel"), "the login panel again");

    std::puts("-- login");
    t.Type("LoginEmail", email);
    t.Type("LoginPassword", password, true);
    t.Tap("LoginOk");
    keepToken();
    t.See(logged() && !t.Shown("LoginPanel"), "the login panel closed, logged in");
    t.See(t.TextOf("name") == nick, "the name \"" + t.TextOf("name") + "\" in the top bar");
    t.See(t.TextOf("total_point") == "20", "points " + t.TextOf("total_point"));
    const std::string profile = OneLine(t.TextOf("Profile"));
    t.See(profile == "user : " + nick + "||email : " + email + "||points : 20||",
          "the profile \"" + profile + "\"");
    t.See(t.TextOf("OnlineToggle") == "ONLINE", "the switch reading ONLINE");
    t.Picture("menu");

    std::puts("-- Italian");
    t.Tap("LangItalian");
    const std::string italianProfile = OneLine(t.TextOf("Profile"));
    t.See(italianProfile.rfind("utente : " + nick, 0) == 0 &&
              italianProfile.find("punti : 20") != std::string::npos,
          "the profile \"" + italianProfile + "\"");
    t.See(t.TextOf("PlayButton") == "GIOCA", "the play button \"" + t.TextOf("PlayButton") + "\"");
    t.See(t.TextOf("PointsLabel") == "punti",
          "the points label \"" + t.TextOf("PointsLabel") + "\"");

    std::puts("-- the screens");
    t.Tap("PlayButton");
    t.See(game.sceneManager().activeSceneName() == shared::kPlayMenuScene, "the play menu");
    t.Tap("ChallengesButton");
    t.See(game.sceneManager().activeSceneName() == shared::kChallengesScene,
          "the challenges screen");
    t.Tap("BackButton");
    t.Tap("TournamentsButton");
    t.See(game.sceneManager().activeSceneName() == shared::kTournamentsScene,
          "the tournaments screen");
    t.Tap("BackButton");
    t.Tap("BackButton");
    t.See(game.sceneManager().activeSceneName() == shared::kHomeScene, "the main menu");

    std::puts("-- logout");
    t.Tap("OnlineToggle");
    t.See(t.Shown("LogoutPanel"), "the logout panel");
    t.Picture("logout");
    t.Tap("LogoutConfirm");
    t.See(!logged() && t.Shown("LanguagePanel"), "logged out, the language asked again");
    t.Tap("ChooseEnglish");
    t.See(t.TextOf("OnlineToggle") == "SINGLE PLAYER", "the switch reading SINGLE PLAYER");

    std::puts("-- Apple sign-in (local provider)");
    t.Tap("OnlineToggle");
    t.Tap("AppleSignIn");
    keepToken();
    t.See(logged() && t.TextOf("name") == "a" + nick,
          "logged in with Apple as \"" + t.TextOf("name") + "\"");
    t.Tap("OnlineToggle");
    t.Tap("LogoutConfirm");
    t.See(!logged(), "logged out");
    t.Tap("ChooseEnglish");

    std::puts("-- Google sign-in (local provider)");
    t.Tap("OnlineToggle");
    t.Tap("GoogleSignIn");
    keepToken();
    t.See(logged() && t.TextOf("name") == "g" + nick,
          "logged in with Google as \"" + t.TextOf("name") + "\"");

    std::puts("-- account removal");
    t.Tap("OnlineToggle");
    t.Tap("RemoveAccountOpen");
    t.See(t.Shown("RemoveAccountPanel"), "the removal confirmation");
    t.Picture("remove-account");
    t.Tap("RemoveAccountConfirm");
    t.See(!logged() && game.sceneManager().activeSceneName() == shared::kHomeScene,
          "logged out on the main menu");
    t.Tap("ChooseEnglish");
    t.Tap("OnlineToggle");
    t.Type("LoginEmail", googleEmail);
    t.Type("LoginPassword", googleId, true);
    t.Tap("LoginOk");
    t.See(!logged(), "the removed account can no longer log in (\"" + t.Toast() + "\")");

    std::puts("-- back with the e-mail account: the lobby and the ranking's filter");
    if (t.Shown("LanguagePanel")) t.Tap("ChooseEnglish");
    if (!t.Shown("LoginPanel")) t.Tap("OnlineToggle");
    t.Type("LoginEmail", email);
    t.Type("LoginPassword", password, true);
    t.Tap("LoginOk");
    keepToken();
    t.See(logged(), "logged in as " + nick);
    t.Tap("PlayButton");
    t.Tap("ChallengesButton");
    auto rowsShown = [&game] {
        std::vector<std::string> nicks;
        for (auto* row : game.FindObjectsOfType<frontend::UserItem>()) {
            if (row->nickTxt) nicks.push_back(row->nickTxt->text);
        }
        return nicks;
    };
    auto anyUserRow = [&game] { return !game.FindObjectsOfType<frontend::UserItem>().empty(); };
    auto anyTournamentRow = [&game] {
        return !game.FindObjectsOfType<frontend::TournamentItem>().empty();
    };
    t.WaitFor(anyUserRow);
    const auto ranking = rowsShown();
    t.See(std::find(ranking.begin(), ranking.end(), nick) != ranking.end(),
          "the ranking with " + std::to_string(ranking.size()) + " player(s), " + nick +
              " among them");
    t.Type("UserSearch", "zz-nobody");
    t.See(rowsShown().empty(), "no row for \"zz-nobody\"");
    std::string upper = nick;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    t.Type("UserSearch", upper);
    const auto filtered = rowsShown();
    const bool allMatch = std::all_of(filtered.begin(), filtered.end(), [&](const std::string& n) {
        return n.find(nick) != std::string::npos;
    });
    t.See(allMatch && std::find(filtered.begin(), filtered.end(), nick) != filtered.end(),
          std::to_string(filtered.size()) + " row(s) for \"" + upper + "\", each with \"" + nick +
              "\" in its name");

    std::puts("-- tournaments: a free enrolment");
    auto tournamentRow = [&game](const std::string& name) -> frontend::TournamentItem* {
        for (auto* row : game.FindObjectsOfType<frontend::TournamentItem>()) {
            if (row->tournamentData.tournaments_name == name) return row;
        }
        return nullptr;
    };
    t.Tap("BackButton");
    t.Tap("TournamentsButton");
    t.WaitFor(anyTournamentRow);
    auto* spring = tournamentRow("Spring Cup");
    t.See(spring && tournamentRow("Club Trophy"), "the rows of \"Spring Cup\" and \"Club Trophy\"");
    t.Picture("list");
    t.TapControl(spring ? &spring->enrollButton->gameObject() : nullptr, "Enrol on Spring Cup");
    t.See(game.sceneManager().activeSceneName() == "Challenges" &&
              t.TextOf("TournamentName") == "Spring Cup",
          "the lobby of \"" + t.TextOf("TournamentName") + "\"");
    t.Picture("tournament-lobby");
    t.Tap("BackButton");
    t.See(game.sceneManager().activeSceneName() == "Tournaments", "the tournaments again");
    t.WaitFor(anyTournamentRow);
    spring = tournamentRow("Spring Cup");
    t.See(spring && spring->enterButton->activeSelf(), "the enter button of Spring Cup");

    std::puts("-- a paid enrolment, the quiz on the way");
    auto* trophy = tournamentRow("Club Trophy");
    t.TapControl(trophy ? &trophy->enrollButton->gameObject() : nullptr, "Enrol on Club Trophy");
    t.See(t.Shown("EnrolConfirmPanel") && t.TextOf("Price") == "COST: 10 points",
          "the confirmation \"" + t.TextOf("Price") + "\"");
    t.Picture("enrol-confirmation");
    t.Tap("EnrolCancel");
    t.Tap("QuizButton");
    t.See(game.sceneManager().activeSceneName() == "quiz", "the quiz");
    t.WaitFor([&t] { return t.Shown("QuizCard"); });
    const auto questions =
        frontend::QuizManager::Parse(game.files().LoadTextResource("quiz").value_or(""));
    for (int q = 0; q < frontend::QuizManager::kQuestions && !t.stopped(); ++q) {
        const std::string question = t.TextOf("Question");
        std::string right;
        for (const auto& item : questions) {
            if (item.domanda == question) right = item.vera;
        }
        std::string pick;
        for (int i = 0; i < 3; ++i) {
            if (t.TextOf("Answer" + std::to_string(i)) == right)
                pick = "Answer" + std::to_string(i);
        }
        t.See(!pick.empty(), "\"" + question + "\" answered \"" + right + "\"");
        t.Tap(pick);
        t.See(t.Shown("RightFeedback"), "it was right");
        if (q == 0) t.Picture("right-answer");
        t.Tap("NextQuestion");
    }
    const std::string won = Lang::Translate(Lang::words::congratulationsYouWon1Point);
    t.See(t.Toast() == won, "the toast \"" + won + "\"");
    t.Wait(2.5f);
    t.WaitFor([&t] { return t.Shown("EnrolConfirmPanel"); });
    t.See(game.sceneManager().activeSceneName() == "Tournaments" && t.TextOf("total_point") == "21",
          "back on the tournaments with " + t.TextOf("total_point") + " points");
    t.See(t.Shown("EnrolConfirmPanel"), "the enrolment on Club Trophy resumed");
    t.Tap("EnrolConfirm");
    t.WaitFor([&t] { return !t.Toast().empty(); });
    t.See(!t.Toast().empty() && game.sceneManager().activeSceneName() == "Tournaments",
          "the refusal without its access code: \"" + t.Toast() + "\"");
    t.Tap("EnrolCancel");

    std::puts("-- the shop");
    t.Tap("ShopButton");
    t.See(game.sceneManager().activeSceneName() == "myshop", "the shop");
    t.WaitFor([&game] {
        auto* buy = game.Find("BuyGlasses");
        return buy && buy->GetComponent<engine::Button>()->interactable;
    });
    t.See(t.TextOf("BuyGlassesPrice") == "COST: 10 points",
          "the sunglasses card \"" + t.TextOf("BuyGlassesPrice") + "\"");
    t.Tap("BuyGlasses");
    t.See(t.Shown("ShopConfirmPanel"),
          "the dialog \"" + t.TextOf("ShopFirstLine") + " / " + t.TextOf("ShopSecondLine") + "\"");
    t.Picture("purchase-confirmation");
    t.Tap("ShopOk");
    t.WaitFor([&t] { return !t.Shown("ShopConfirmPanel"); });
    t.See(!t.Shown("ShopConfirmPanel") && t.TextOf("total_point") == "11",
          "the sunglasses bought, " + t.TextOf("total_point") + " points left");
    t.See(
        t.TextOf("Pack50").rfind("50 points", 0) == 0,
        "the store pack \"" + t.TextOf("Pack50") + "\" priced \"" + t.TextOf("Pack50Price") + "\"");
    t.Tap("Pack50");
    t.WaitFor([&t] { return t.TextOf("total_point") == "61"; });
    t.See(t.TextOf("total_point") == "61",
          "the pack credited: " + t.TextOf("total_point") + " points");

    std::puts("-- a second player, challenged from the ranking");
    // Bob plays on his own phone: a second game in this process, on the same backend.
    engine::Game::Options bobOptions = options;
    bobOptions.dataFolder = options.dataFolder.parent_path() / "bob";
    engine::Game bobGame(bobOptions);
    const std::string bobNick = "bob" + RandomHex(3);
    const std::string bobPassword = "pw-" + RandomHex(8);
    secrets.push_back(bobPassword);
    Tourist bob(bobGame, keepGoing);
    auto asBob = [&bobGame](const std::function<void()>& steps) {
        engine::GameScope bobScope(bobGame);
        steps();
    };
    asBob([&] {
        bobGame.log().SetConsoleLevel(consoleLevel);
        bobGame.settings().Set(shared::Globals::siteSetting, server->site());
        bobGame.settings().Set(shared::CryptoHelper::keyPhraseSetting, keyPhrase);
        scenes::RegisterAll(bobGame.sceneManager());
        bobGame.LoadSceneNow(scenes::kHomeScene);
        bob.Settle();
        bob.Tap("ChooseEnglish");
        bob.Tap("OnlineToggle");
        bob.Tap("LoginSignUp");
        bob.Type("SignupName", bobNick);
        bob.Type("SignupEmail", bobNick + "@example.com");
        bob.Type("SignupPassword", bobPassword, true);
        bob.Type("SignupPassword2", bobPassword, true);
        bob.Tap("SignupOk");
        bob.Type("LoginEmail", bobNick + "@example.com");
        bob.Type("LoginPassword", bobPassword, true);
        bob.Tap("LoginOk");
        bob.See(logged(), bobNick + " logged in on the second phone");
    });
    t.Tap("BackButton");
    t.See(game.sceneManager().activeSceneName() == "Home", "the main menu");
    t.Tap("PlayButton");
    t.Tap("ChallengesButton");
    auto userRowOf = [](engine::Game& g, const std::string& who) -> frontend::UserItem* {
        for (auto* row : g.FindObjectsOfType<frontend::UserItem>()) {
            if (row->nickTxt && row->nickTxt->text == who) return row;
        }
        return nullptr;
    };
    auto challengeRow = [](engine::Game& g) -> frontend::ChallengeItem* {
        auto rows = g.FindObjectsOfType<frontend::ChallengeItem>();
        return rows.empty() ? nullptr : rows.front();
    };
    t.WaitFor([&] { return userRowOf(game, bobNick) != nullptr; });
    auto* bobRow = userRowOf(game, bobNick);
    t.TapControl(bobRow ? &bobRow->challenge->gameObject() : nullptr, "Challenge on " + bobNick);
    t.WaitFor([&] { return challengeRow(game) != nullptr; });
    auto* mine = challengeRow(game);
    t.See(mine && mine->wait->activeSelf(), "the challenge to " + bobNick + ", waiting for him");
    t.Picture("challenge-waiting");

    std::puts("-- the first player closes the game; the second accepts and races first");
    t.Tap("BackButton");
    t.Tap("BackButton");
    t.Tap("OnlineToggle");
    t.Tap("LogoutConfirm");
    auto sail = [](Tourist& who, engine::Game& g, const std::string& name) {
        auto* control = g.FindObjectOfType<race::RaceControlManager>();
        who.See(control != nullptr, name + "'s race scene");
        if (!control) return;
        who.Picture("before-start");
        g.CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
        const long frames = 60L * (control->maxSeconds + 120);
        for (long i = 0; i < frames && !(control->endMenu && control->endMenu->activeSelf()); ++i) {
            g.Frame();
            if (i == kSailingPictureFrame) who.Picture("sailing");
        }
        who.Settle();
        who.See(control->endMenu && control->endMenu->activeSelf(),
                name + " finished, " + std::to_string(control->gatesPassed) + " gates");
        who.Picture("finish");
    };
    asBob([&] {
        bob.Tap("PlayButton");
        bob.Tap("ChallengesButton");
        bob.WaitFor([&] { return challengeRow(bobGame) != nullptr; });
        auto* row = challengeRow(bobGame);
        bob.See(row && row->startButton->activeSelf(), "the challenge from " + nick + ", his turn");
        bob.TapControl(row ? row->startButton : nullptr, "Race");
        bob.WaitFor([&] { return bobGame.sceneManager().activeSceneName() == "Dove 2025"; });
        sail(bob, bobGame, bobNick);
    });

    std::puts("-- the first player comes back and races against the ghost");
    if (t.Shown("LanguagePanel")) t.Tap("ChooseEnglish");
    if (!t.Shown("LoginPanel")) t.Tap("OnlineToggle");
    t.Type("LoginEmail", email);
    t.Type("LoginPassword", password, true);
    t.Tap("LoginOk");
    keepToken();
    t.Tap("PlayButton");
    t.Tap("ChallengesButton");
    t.WaitFor([&] {
        auto* row = challengeRow(game);
        return row && row->startButton->activeSelf();
    });
    mine = challengeRow(game);
    t.See(mine && mine->startButton->activeSelf(), "the challenge, now " + nick + "'s turn");
    t.TapControl(mine ? mine->startButton : nullptr, "Race");
    t.WaitFor([&] { return game.sceneManager().activeSceneName() == "Dove 2025"; });
    sail(t, game, nick);
    auto* ghost = game.FindObjectOfType<race::TraceOpponentPath>();
    t.See(ghost && !ghost->samples.empty(), "the ghost of " + bobNick + "'s run (" +
                                                std::to_string(ghost ? ghost->samples.size() : 0) +
                                                " samples)");
    auto* control = game.FindObjectOfType<race::RaceControlManager>();
    t.WaitFor([&] {
        return control && control->regattaResultsPanel &&
               control->regattaResultsPanel->activeInHierarchy();
    });
    t.See(control && control->regattaResultsPanel &&
              control->regattaResultsPanel->activeInHierarchy(),
          "the results panel of the regatta");
    t.Picture("results");

    // Every screen and panel once more in each language, as the player sees them now.
    auto everyScreen = [&](const char* language, const std::string& what) {
        std::printf("-- every screen in %s\n", what.c_str());
        t.Tap(language);
        t.Picture("menu");
        t.Tap("OnlineToggle");
        t.Picture("logout");
        t.Tap("RemoveAccountOpen");
        t.Picture("remove-account");
        t.Tap("RemoveAccountCancel");
        t.Tap("PlayButton");
        t.Picture("menu");
        t.Tap("ChallengesButton");
        t.WaitFor(anyUserRow);
        t.Picture("lists");
        if (challengeRow(game)) {
            t.Tap("ChallengeChat");
            t.Type("InputFieldChat", "Fair winds, " + bobNick + "!");
            t.Tap("Send");
            t.Picture("chat");
        }
        t.Tap("BackButton");
        t.Tap("TournamentsButton");
        t.WaitFor(anyTournamentRow);
        t.Picture("list");
        auto* trophyRow = tournamentRow("Club Trophy");
        if (trophyRow && trophyRow->enrollButton->gameObject().activeInHierarchy()) {
            t.TapControl(&trophyRow->enrollButton->gameObject(), "Enrol on Club Trophy");
            t.Picture("enrol-confirmation");
            t.Tap("EnrolCancel");
        }
        if (auto* cup = tournamentRow("Spring Cup"); cup && cup->enterButton->activeSelf()) {
            t.TapControl(cup->enterButton, "Enter Spring Cup");
            t.Picture("tournament-lobby");
            t.Tap("BackButton");
            t.WaitFor(anyTournamentRow);
        }
        t.Tap("QuizButton");
        t.WaitFor([&t] { return t.Shown("QuizCard"); });
        t.Picture("question");
        t.Tap("Answer0");
        t.Picture("answered");
        t.Tap("BackButton");
        t.Tap("BackButton");
        t.Tap("BackButton");
        t.Tap("ShopButton");
        t.WaitFor([&game] {
            auto* buy = game.Find("BuyChangeSails");
            return buy && buy->GetComponent<engine::Button>()->interactable;
        });
        t.Picture("items");
        t.Tap("BuyChangeSails");
        t.Picture("purchase-confirmation");
        t.Tap("ShopCancel");
        t.Tap("BackButton");
        t.See(game.sceneManager().activeSceneName() == shared::kHomeScene,
              "the main menu in " + what);
        t.Tap("PlayButton");
        t.Tap("TrainingButton");
        t.WaitFor([&] { return game.sceneManager().activeSceneName() == shared::kRaceScene; });
        sail(t, game, nick);
        t.Tap("ButtonMenu");
        // Logged out: the language asked again, then the account panels.
        t.Tap("OnlineToggle");
        t.Tap("LogoutConfirm");
        t.Picture("language");
        t.Tap(what == "Italian" ? "ChooseItalian" : "ChooseEnglish");
        t.Picture("menu-logged-out");
        t.Tap("OnlineToggle");
        t.Picture("login");
        t.Tap("LoginSignUp");
        t.Picture("signup");
        t.Tap("SignupBack");
        t.Tap("LoginRecovery");
        t.Picture("password-recovery");
        t.Tap("RecoveryBack");
        t.Type("LoginEmail", email);
        t.Type("LoginPassword", password, true);
        t.Tap("LoginOk");
        t.See(logged(), "logged in again");
    };
    if (control && control->regattaResultsPanel) {
        t.Tap("CloseResults");
        t.Tap("ButtonMenu");
    }
    everyScreen("LangEnglish", "English");
    everyScreen("LangItalian", "Italian");

    std::puts("-- the log");
    std::size_t leaks = 0;
    for (const auto& line : logLines) {
        for (const auto& secret : secrets) {
            if (!secret.empty() && line.find(secret) != std::string::npos) ++leaks;
        }
    }
    t.See(leaks == 0,
          "no password, credential or token in " + std::to_string(logLines.size()) + " log lines");

    sink.Disconnect();
    game.Quit();
    std::puts(t.ok() ? "tour finished: every step as expected" : "tour FAILED");
    return t.ok() ? 0 : 1;
}
