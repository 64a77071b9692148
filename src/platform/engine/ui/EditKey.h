#pragma once

namespace engine {

// The keys that edit the focused input field or move the focus, as the event system takes
// them from a keyboard.
enum class EditKey { Left, Right, Home, End, Backspace, Delete, Tab, Return };

}  // namespace engine
