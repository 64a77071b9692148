#include "platform/store/Store.h"

namespace store {

const Product* Store::FindProduct(const std::string& id) const {
    for (const auto& p : products()) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

}  // namespace store
