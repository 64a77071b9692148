#pragma once

namespace engine {
class GameObject;
}

namespace frontend {

// Lays the shown rows of a list out from the top of their container, in display order, each
// below the one before with a gap, and makes the container as tall as they are (with the gap
// after the last); rows without a rectangle are left alone.
void StackRows(engine::GameObject& container, float gap = 5.0f);

}  // namespace frontend
