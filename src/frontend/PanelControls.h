#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace frontend {

// Small steps the menu components share.

// The current text of the input control on the object; empty without one.
std::string InputText(const engine::GameObject* input);
// Shows or hides an optional object.
void SetShown(engine::GameObject* object, bool shown);
// One toast of the overlay, when the overlay exists.
void Toast(std::string_view text);
// The toast of a web page (or store page) that the system could not open, in the language
// in force.
void ToastPageNotOpened();
// The token test of the login state: the login record in memory carries an access token.
bool HasAccessToken();

}  // namespace frontend
