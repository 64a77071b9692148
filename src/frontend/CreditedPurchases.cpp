/*
 * Holds the ids in memory and mirrors them in a JSON array file. The constructor loads the file,
 * Contains searches the list, and Add appends and rewrites the whole file. The list runs from
 * oldest to newest, which the trimming in Add relies on.
 */
#include "frontend/CreditedPurchases.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/engine/io/Files.h"
#include "platform/engine/io/Log.h"

namespace frontend {

namespace {
constexpr std::size_t kMaxIdLength = 256;
}

CreditedPurchases::CreditedPurchases(std::filesystem::path file) : file_(std::move(file)) {
    auto text = engine::Files::ReadText(file_);
    if (!text) return;
    // With exceptions off, malformed text gives a discarded value, which the array check below
    // turns away.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_array()) {
        engine::Debug::LogError("credited purchases: unreadable record ignored");
        return;
    }
    for (const auto& e : j) {
        if (e.is_string() && e.get_ref<const std::string&>().size() <= kMaxIdLength) {
            ids_.push_back(e.get<std::string>());
        }
    }
}

std::filesystem::path CreditedPurchases::FileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "store" / "credited.json";
}

bool CreditedPurchases::Contains(const std::string& transactionId) const {
    return std::find(ids_.begin(), ids_.end(), transactionId) != ids_.end();
}

bool CreditedPurchases::Add(const std::string& transactionId) {
    // A known id is not added twice, but the file is still written, so repeating Add retries a
    // failed save.
    if (!Contains(transactionId)) ids_.push_back(transactionId);
    // Drops from the front: with 501 ids only the oldest goes.
    if (ids_.size() > kKept) ids_.erase(ids_.begin(), ids_.end() - kKept);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (!engine::Files::WriteText(file_, nlohmann::json(ids_).dump())) {
        engine::Debug::LogError("credited purchases: the record could not be written");
        return false;
    }
    return true;
}

}  // namespace frontend
