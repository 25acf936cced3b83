// game_app.cpp: wiring the game's windows to the desktop host.
#include "app/game_app.h"

#include "app/windows.h"

namespace qtui {

GameApp::GameApp(const std::string& assetDir, QSize screenPx, QtHost::Clock clock)
    : assets_(assetDir), host_(screenPx, std::move(clock)), runtime_(host_, sequence_, assets_) {
    host_.attach(runtime_);
    registerWindows(runtime_, state_);
}

std::string GameApp::checkInstall(const std::string& assetDir) {
    return tk::AssetStore(assetDir).verify(shippedAssets());
}

void GameApp::start() {
    runtime_.start("introduction");
}

} // namespace qtui
