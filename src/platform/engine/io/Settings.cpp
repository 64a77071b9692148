/*
 * Turns a TOML file into a flat map of dotted keys and answers each lookup from three layers in
 * turn: values set in code, the environment, then the file. Every value is kept as a string,
 * whatever its type in the file. The environment is consulted at lookup time, so only the file
 * layer depends on LoadFile having run first.
 */
#include "platform/engine/io/Settings.h"

#include <toml++/toml.h>

#include <cctype>
#include <cstdlib>

#include "platform/engine/io/Log.h"

namespace engine {

namespace {
// Recurses into sub-tables with the dotted path so far, so site under [backend] is stored as
// "backend.site". Arrays and dates match no branch and are left out.
void Flatten(const toml::table& t, const std::string& prefix,
             std::map<std::string, std::string, std::less<>>& out) {
    for (const auto& [k, v] : t) {
        std::string key =
            prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
        if (const auto* sub = v.as_table()) {
            Flatten(*sub, key, out);
        } else if (const auto* s = v.as_string()) {
            out[key] = s->get();
        } else if (const auto* i = v.as_integer()) {
            out[key] = std::to_string(i->get());
        } else if (const auto* f = v.as_floating_point()) {
            // std::to_string writes six decimals, so 0.5 is stored as "0.500000".
            out[key] = std::to_string(f->get());
        } else if (const auto* b = v.as_boolean()) {
            out[key] = b->get() ? "true" : "false";
        }
    }
}
}  // namespace

void Settings::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    try {
        toml::table t = toml::parse_file(file.string());
        // Keys are merged into file_: loading a second file replaces the keys both contain and
        // keeps the others.
        Flatten(t, "", file_);
    } catch (const toml::parse_error& e) {
        Debug::LogWarning("settings file ignored (" + file.string() +
                          "): " + std::string(e.description()));
    }
}

std::string Settings::EnvName(std::string_view key) {
    std::string name = "REGATTA_";
    for (char c : key) {
        // std::toupper is undefined for negative char values, hence the cast first. "backend.site"
        // gives REGATTA_BACKEND_SITE.
        name += (c == '.' || c == '-')
                    ? '_'
                    : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

std::optional<std::string> Settings::Get(std::string_view key) const {
    if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    // A variable that getenv reports hides the file's value even when its text is empty.
    if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
    if (auto it = file_.find(key); it != file_.end()) return it->second;
    return std::nullopt;
}

std::string Settings::GetOr(std::string_view key, const std::string& def) const {
    auto v = Get(key);
    return v ? *v : def;
}

}  // namespace engine
