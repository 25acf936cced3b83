// game_app.h: the whole game on the desktop host: shared state, random sequence, pictures, windows.
#pragma once

#include "game/shared_state.h"
#include "qt/qt_host.h"
#include "toolkit/assets.h"
#include "toolkit/basics.h"
#include "toolkit/runtime.h"

#include <string>

namespace qtui {

class GameApp {
  public:
    GameApp(const std::string& assetDir, QSize screenPx, QtHost::Clock clock);

    // Empty when every shipped picture in `assetDir` is there and readable, else why not,
    // naming the file. Needs no Qt application.
    static std::string checkInstall(const std::string& assetDir);
    // Opens the splash screen. The program then runs in the Qt event loop; it has already
    // ended when this returns with runtime().ended().
    void start();

    QtHost& host() { return host_; }
    tk::Runtime& runtime() { return runtime_; }
    SharedState& state() { return state_; }

  private:
    SharedState state_;
    tk::FixedSequence sequence_;
    tk::AssetStore assets_;
    QtHost host_;         // built before the runtime and destroyed after it:
    tk::Runtime runtime_; // the windows die before their widgets
};

} // namespace qtui
