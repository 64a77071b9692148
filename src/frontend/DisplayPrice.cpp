/*
 * Writes a price or a duration onto the text of its own object. OnEnable connects to the shop's
 * itemsChanged and writes at once; OnDisable disconnects, so showing the label repeatedly never
 * stacks connections. Write takes the first case that fits: tournament, duration, then shop price.
 */
#include "frontend/DisplayPrice.h"

#include <fmt/format.h>

#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/text/UnicodeCase.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"
#include "shared/Lang.h"

namespace frontend {

namespace {

using shared::Lang;

// 20 for 20.0, 12.5 for 12.5.
std::string PlainNumber(float value) {
    // The default format drops trailing zeros, where std::to_string would give "20.000000".
    return fmt::format("{}", value);
}

}  // namespace

void DisplayPrice::OnEnable() {
    if (auto* shop = game().FindObjectOfType<InternalShop>()) {
        itemsChanged_ = shop->itemsChanged.Connect([this] { Write(); });
    }
    Write();
}

void DisplayPrice::OnDisable() {
    itemsChanged_.Disconnect();
}

void DisplayPrice::Write() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    const std::string costPrefix = engine::text::ToUpper(Lang::Translate(Lang::words::cost)) + ": ";
    const std::string& pointsWord = Lang::Translate(Lang::words::points);
    // A tournament's price is not looked up in the shop: the field must already hold it.
    if (product == InternalShop::Shoppable::tournament) {
        label->text = costPrefix + PlainNumber(price) + " " + pointsWord;
        return;
    }
    if (duration) {
        auto* g = shared::Globals::Instance();
        label->text = g ? g->GetDurationStringByShoppableId(static_cast<int>(product)) : "";
        return;
    }
    auto* shop = game().FindObjectOfType<InternalShop>();
    // No shop in the scene counts the same as an unknown price, and both clear the label.
    auto found = shop ? shop->FindPrice(product) : std::nullopt;
    if (!found) {
        label->text.clear();
        return;
    }
    price = static_cast<float>(*found);
    label->text = (excludeCostPrefix ? "" : costPrefix) + PlainNumber(price) + " " + pointsWord;
}

}  // namespace frontend
