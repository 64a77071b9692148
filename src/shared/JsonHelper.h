#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/io/Log.h"
#include "shared/JsonFields.h"

namespace shared {

// Reads and writes a bare list as the object {"Items": [...]}, for serialisers that only take
// objects at the top. Elements follow their own field lists (see JsonFields.h).
class JsonHelper {
  public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        SHARED_JSON_RECORD(Wrapper, Items)
    };

    // The elements of {"Items": [...]}. Text that is not a JSON object gives an empty list and
    // a warning in the log; a missing or non-list "Items" gives an empty list.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        auto wrapper = ReadJson<Wrapper<T>>(json);
        if (!wrapper) {
            engine::Debug::LogWarning("JsonHelper.FromJson: " + wrapper.error());
            return {};
        }
        return std::move(wrapper.value().Items);
    }

    // Compact text.
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        return ToJson(array, false);
    }

    // Indented by four spaces when prettyPrint is set.
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
        return WriteJson(Wrapper<T>{array}, prettyPrint ? 4 : -1);
    }
};

}  // namespace shared
