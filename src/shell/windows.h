// windows.h: every window of the game, registered by name with the runtime.
#pragma once

#include <string>
#include <vector>

namespace tk {
class Runtime;
}
struct SharedState;

void registerWindows(tk::Runtime& rt, SharedState& state);

// Every picture the game ships, so that a broken install is found at start.
const std::vector<std::string>& shippedAssets();
