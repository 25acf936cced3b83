// main.cpp: the taquin executable: finds its pictures, reads the screen and clock, runs the game.
#include "app/game_app.h"
#include "qt/zoom_style.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScreen>

#include <cstdio>
#include <filesystem>
#include <future>

namespace {

// The executable's folder, found before Qt starts so that a broken install can be told even
// where no window can open.
QString exeDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv0, ec);
    return QFileInfo(QString::fromStdString(self.string())).absolutePath();
}

// Beside the executable in the build tree, under share/ in an installed tree.
QString assetDir(const QString& dir) {
    const QString candidates[] = {dir + "/assets", dir + "/../share/taquin/assets"};
    for (const QString& c : candidates)
        if (QFileInfo(c).isDir())
            return QDir::cleanPath(c);
    return QDir::cleanPath(candidates[0]);
}

bool displayReachable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return !platform.startsWith("offscreen") && !platform.startsWith("minimal");
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(640, 480);
}

// A broken install: said on stderr, and in a box where a display can show one, at the zoom the
// game's windows would have had.
int brokenInstall(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    if (displayReachable() && QApplication::instance()) {
        qtui::useZoom(qtui::zoomFor(screenSize()));
        qtui::criticalBox(nullptr, QString::fromStdString(message), screenSize());
    }
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();

    // The install is checked while Qt starts; where no window can open, its message comes
    // first.
    const std::string assets = assetDir(exeDir(argv[0])).toStdString();
    auto check =
        std::async(std::launch::async, [&] { return qtui::GameApp::checkInstall(assets); });
    if (!displayReachable())
        if (std::string problem = check.get(); !problem.empty())
            return brokenInstall(problem);

    QApplication app(argc, argv);
    if (check.valid())
        if (std::string problem = check.get(); !problem.empty())
            return brokenInstall(problem);
    qtui::GameApp game(assets, screenSize(), [&clock] { return clock.elapsed(); });
    game.start();
    if (game.runtime().ended())
        return game.host().exitCode();
    return app.exec();
}
