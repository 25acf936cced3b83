// windows.h: every window of the game, registered by name with the runtime, and every picture
// the game ships.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tk {
class Form;
class Runtime;
} // namespace tk
struct SharedState;

// A window of the game: the name the others show it by, and how it is built.
struct WindowKind {
    const char* name;
    std::unique_ptr<tk::Form> (*make)(tk::Runtime& rt, SharedState& state);
};

const std::vector<WindowKind>& gameWindows();
void registerWindows(tk::Runtime& rt, SharedState& state);

// Every picture the game ships, so that a broken install is found at start.
const std::vector<std::string>& shippedAssets();
