#include "platform/engine/io/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/engine/io/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

nlohmann::json Load(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return nlohmann::json::object();
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("preferences file unreadable, starting empty: " + file.string());
        return nlohmann::json::object();
    }
    return j;
}

// Writes through a temporary file in the same folder, then renames over the target.
bool WriteAtomically(const fs::path& file, const std::string& text, mode_t mode) {
    fs::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    ::fchmod(fd, mode);
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    return ::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace

Prefs::Prefs(fs::path folder) : folder_(std::move(folder)) {
    plain_ = Load(plainFile());
    secure_ = Load(protectedFile());
}

nlohmann::json& Prefs::StoreFor(const std::string& key) {
    return IsProtected(key) ? secure_ : plain_;
}
const nlohmann::json& Prefs::StoreFor(const std::string& key) const {
    return IsProtected(key) ? secure_ : plain_;
}

const nlohmann::json* Prefs::Find(const std::string& key) const {
    const auto& store = StoreFor(key);
    auto it = store.find(key);
    return it == store.end() ? nullptr : &*it;
}

void Prefs::Set(const std::string& key, nlohmann::json entry) {
    bool secure = IsProtected(key);
    StoreFor(key)[key] = std::move(entry);
    Save(secure);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Set(key, {{"type", "string"}, {"value", value}});
}
void Prefs::SetInt(const std::string& key, int value) {
    Set(key, {{"type", "int"}, {"value", value}});
}
void Prefs::SetFloat(const std::string& key, float value) {
    Set(key, {{"type", "float"}, {"value", value}});
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    const auto* e = Find(key);
    if (!e || e->value("type", "") != "string" || !(*e)["value"].is_string()) return def;
    return (*e)["value"].get<std::string>();
}

int Prefs::GetInt(const std::string& key, int def) const {
    const auto* e = Find(key);
    if (!e || e->value("type", "") != "int" || !(*e)["value"].is_number_integer()) return def;
    return (*e)["value"].get<int>();
}

float Prefs::GetFloat(const std::string& key, float def) const {
    const auto* e = Find(key);
    if (!e || e->value("type", "") != "float" || !(*e)["value"].is_number()) return def;
    return (*e)["value"].get<float>();
}

bool Prefs::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(const std::string& key) {
    auto& store = StoreFor(key);
    if (store.erase(key) > 0) Save(IsProtected(key));
}

void Prefs::DeleteAll() {
    plain_ = nlohmann::json::object();
    secure_ = nlohmann::json::object();
    Save(false);
    Save(true);
}

void Prefs::MarkProtected(const std::string& key) {
    if (!protected_.insert(key).second) return;
    auto it = plain_.find(key);
    if (it != plain_.end()) {
        secure_[key] = *it;
        plain_.erase(it);
        Save(true);
        Save(false);
    }
}

void Prefs::Save(bool secure) {
    std::error_code ec;
    fs::path file = secure ? protectedFile() : plainFile();
    fs::create_directories(file.parent_path(), ec);
    if (secure) fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
    const auto& store = secure ? secure_ : plain_;
    // Text that is not UTF-8 is replaced rather than thrown on, so one bad value cannot stop
    // every later save.
    const std::string text = store.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!WriteAtomically(file, text, secure ? 0600 : 0644)) {
        Debug::LogError("could not write preferences: " + file.string());
    }
}

}  // namespace engine
