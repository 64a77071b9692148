#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

// The transaction ids of the store purchases whose points the backend has credited, kept in a
// file of the data folder (not in the preferences, which a logout deletes), so that a purchase
// the store hands over again is never credited twice.
class CreditedPurchases {
  public:
    // The most recent ids kept; older ones are long confirmed to the store.
    static constexpr std::size_t kKept = 500;

    explicit CreditedPurchases(std::filesystem::path file);
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder);

    bool Contains(const std::string& transactionId) const;
    // Records and saves; false when the file could not be written.
    bool Add(const std::string& transactionId);

  private:
    std::filesystem::path file_;
    std::vector<std::string> ids_;
};

}  // namespace frontend
