// Reads every #include under src/ and fails on an edge the layers forbid: a layer uses only
// the layers below it, platform/ knows no game code, and the outside libraries that sit behind
// a platform service are included only by that service.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders of src/, lowest first; a folder may include its own files and those of lower ones.
const std::vector<std::string> kLayers = {"platform", "shared",   "race",   "backend",
                                          "online",   "frontend", "scenes", "app"};

// An outside library and the folders of src/ that may include it (prefix match).
struct LibraryRule {
    std::string header;  // prefix of the <...> include
    std::vector<std::string> owners;
};

const std::vector<LibraryRule> kLibraries = {
    {"curl/", {"platform/web/"}},
    {"hiredis/", {"platform/redis/", "platform/chat/", "platform/realtime/"}},
    {"boost/", {"app/backend/"}},
    {"sqlite3.h", {"app/backend/"}},
    {"SDL", {"platform/draw/", "platform/audio/"}},
    {"unicode/", {"platform/engine/text/", "app/backend/"}},
    {"toml++/", {"platform/engine/io/"}},
};

int LayerIndex(const std::string& path) {
    const std::string top = path.substr(0, path.find('/'));
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == top) return static_cast<int>(i);
    return -1;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Why the edge from the file `from` (path below src/) to `included` is forbidden, or "".
std::string ForbiddenQuoted(const std::string& from, const std::string& included) {
    const int a = LayerIndex(from);
    const int b = LayerIndex(included);
    if (b < 0) return "";  // a file beside the includer, named without its folder
    if (b > a) return "includes a higher layer";
    // The engine is the bottom of platform/: no service of platform/ reaches into it upward.
    if (StartsWith(from, "platform/engine/") && !StartsWith(included, "platform/engine/"))
        return "the engine includes a platform service";
    return "";
}

std::string ForbiddenAngled(const std::string& from, const std::string& header) {
    for (const auto& rule : kLibraries) {
        if (!StartsWith(header, rule.header)) continue;
        for (const auto& owner : rule.owners)
            if (StartsWith(from, owner)) return "";
        return "uses " + rule.header + " outside the service that wraps it";
    }
    return "";
}

std::vector<std::string> Violations(const fs::path& src) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string from = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string why =
                m[1] == "\"" ? ForbiddenQuoted(from, m[2]) : ForbiddenAngled(from, m[2]);
            if (!why.empty())
                found.push_back(from + ":" + std::to_string(n) + " " + m[2].str() + ": " + why);
        }
    }
    return found;
}

TEST(Layering, RulesCatchTheEdgesTheyForbid) {
    struct Case {
        const char* from;
        const char* include;
        bool quoted;
        bool forbidden;
    };
    const Case cases[] = {
        {"race/Boat.cpp", "backend/DBConnect.h", true, true},
        {"shared/Globals.cpp", "race/WindSchema.h", true, true},
        {"platform/web/Web.cpp", "shared/Globals.h", true, true},
        {"platform/engine/core/Game.cpp", "platform/web/WebClient.h", true, true},
        {"backend/Bridge.cpp", "race/RaceLink.h", true, false},
        {"scenes/Home.cpp", "frontend/Login.h", true, false},
        {"platform/chat/Redis.cpp", "platform/engine/io/Log.h", true, false},
        {"race/Boat.cpp", "Local.h", true, false},
        {"race/Boat.cpp", "curl/curl.h", false, true},
        {"online/Chat.cpp", "hiredis/hiredis.h", false, true},
        {"platform/web/Web.cpp", "curl/curl.h", false, false},
        {"app/backend/Db.cpp", "sqlite3.h", false, false},
    };
    for (const auto& c : cases) {
        const std::string why =
            c.quoted ? ForbiddenQuoted(c.from, c.include) : ForbiddenAngled(c.from, c.include);
        EXPECT_EQ(!why.empty(), c.forbidden) << c.from << " -> " << c.include;
    }
}

TEST(Layering, TheSourceTreeKeepsItsLayers) {
    const auto found = Violations(REGATTA_SOURCE_DIR "/src");
    std::string list;
    for (const auto& v : found) list += v + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

}  // namespace
