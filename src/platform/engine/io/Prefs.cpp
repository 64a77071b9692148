/*
 * Holds preferences in memory as two JSON objects, one plain and one protected, loaded at
 * construction and written back whole by Flush, which the destructor also calls. Setters and
 * getters pick the store through IsProtected(key), so a key is sought only where it currently
 * belongs, and MarkProtected has to carry an earlier plain value across. Each entry has a type tag
 * beside its value, which the typed getters compare before returning it.
 */
#include "platform/engine/io/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/io/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

nlohmann::json Load(const fs::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened, as on a first run, gives an empty store without a warning.
    if (!in) return nlohmann::json::object();
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches along with valid JSON that is not an object.
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("preferences file unreadable, starting empty: " + file.string());
        return nlohmann::json::object();
    }
    return j;
}

// Writes through a temporary file in the same folder, then renames over the target.
bool WriteAtomically(const fs::path& file, const std::string& text, mode_t mode) {
    // Staying in the target's folder keeps both names on one filesystem, which rename needs.
    fs::path tmp = file;
    tmp += ".tmp";
    // The mode given here is narrowed by the umask and ignored if the temporary file already
    // exists, hence the fchmod after it.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    ::fchmod(fd, mode);
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // One write may take only part of the text: if 4096 of 10000 bytes go out, the loop goes
        // on with the remaining 5904.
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
    // The rename comes after fsync, so the target name is not switched before the new content has
    // been sent to disk. Until then the old file stays whole.
    return ::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace

struct Prefs::Stores {
    nlohmann::json plain = nlohmann::json::object();
    nlohmann::json secure = nlohmann::json::object();

    nlohmann::json& Of(bool secureStore) { return secureStore ? secure : plain; }
    // Returns null for an absent key and, unlike operator[] on a mutable object, adds no entry.
    // The pointer lasts only until the store changes.
    const nlohmann::json* Find(bool secureStore, const std::string& key) const {
        const auto& store = secureStore ? secure : plain;
        auto it = store.find(key);
        return it == store.end() ? nullptr : &*it;
    }
};

Prefs::Prefs(fs::path folder) : folder_(std::move(folder)), stores_(std::make_unique<Stores>()) {
    stores_->plain = Load(plainFile());
    stores_->secure = Load(protectedFile());
}

Prefs::~Prefs() {
    Flush();
}

namespace {

// Builds an object such as {"type": "int", "value": 5}.
nlohmann::json Entry(const char* type, nlohmann::json value) {
    return {{"type", type}, {"value", std::move(value)}};
}

}  // namespace

void Prefs::SetString(const std::string& key, const std::string& value) {
    const bool secure = IsProtected(key);
    stores_->Of(secure)[key] = Entry("string", value);
    MarkChanged(secure);
}
void Prefs::SetInt(const std::string& key, int value) {
    const bool secure = IsProtected(key);
    stores_->Of(secure)[key] = Entry("int", value);
    MarkChanged(secure);
}
void Prefs::SetFloat(const std::string& key, float value) {
    const bool secure = IsProtected(key);
    stores_->Of(secure)[key] = Entry("float", value);
    MarkChanged(secure);
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    const auto* e = stores_->Find(IsProtected(key), key);
    // Types are not converted: a key set with SetInt gives def here, even though HasKey finds it.
    if (!e || e->value("type", "") != "string" || !(*e)["value"].is_string()) return def;
    return (*e)["value"].get<std::string>();
}

int Prefs::GetInt(const std::string& key, int def) const {
    const auto* e = stores_->Find(IsProtected(key), key);
    if (!e || e->value("type", "") != "int" || !(*e)["value"].is_number_integer()) return def;
    return (*e)["value"].get<int>();
}

float Prefs::GetFloat(const std::string& key, float def) const {
    const auto* e = stores_->Find(IsProtected(key), key);
    // The tag must say float, but the number itself may be whole, such as 2.
    if (!e || e->value("type", "") != "float" || !(*e)["value"].is_number()) return def;
    return (*e)["value"].get<float>();
}

bool Prefs::HasKey(const std::string& key) const {
    return stores_->Find(IsProtected(key), key) != nullptr;
}

void Prefs::DeleteKey(const std::string& key) {
    const bool secure = IsProtected(key);
    // Deleting an absent key leaves the store unmarked, so it causes no write.
    if (stores_->Of(secure).erase(key) > 0) MarkChanged(secure);
}

void Prefs::DeleteAll() {
    // Only values go; protected_ is kept, so those keys still use the protected store when set
    // again.
    stores_->plain = nlohmann::json::object();
    stores_->secure = nlohmann::json::object();
    MarkChanged(false);
    MarkChanged(true);
}

void Prefs::MarkProtected(const std::string& key) {
    // Later calls for the same key stop here, as its value has already moved.
    if (!protected_.insert(key).second) return;
    auto& plain = stores_->plain;
    auto it = plain.find(key);
    if (it != plain.end()) {
        // Copies before erasing, since erase ends the iterator. A plain value replaces one already
        // in the protected store under that key. Both stores have changed, so both are marked.
        stores_->secure[key] = *it;
        plain.erase(it);
        MarkChanged(true);
        MarkChanged(false);
    }
}

void Prefs::Flush() {
    // The protected store first: a moved key is never lost between the two writes.
    if (secureDirty_) Save(true);
    if (plainDirty_) Save(false);
}

void Prefs::Save(bool secure) {
    (secure ? secureDirty_ : plainDirty_) = false;
    std::error_code ec;
    fs::path file = secure ? protectedFile() : plainFile();
    fs::create_directories(file.parent_path(), ec);
    // Limits the folder holding the protected file to its owner; the file itself gets 0600 below,
    // while the plain file stays readable to others with 0644.
    if (secure) fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
    // Text that is not UTF-8 is replaced rather than thrown on, so one bad value cannot stop
    // every later save.
    const std::string text =
        stores_->Of(secure).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ++fileWrites_;
    if (!WriteAtomically(file, text, secure ? 0600 : 0644)) {
        Debug::LogError("could not write preferences: " + file.string());
    }
}

}  // namespace engine
