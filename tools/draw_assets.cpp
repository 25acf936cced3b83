// draw_assets.cpp: draws every picture, icon and cursor that ships with the game into a directory.
#include "art/boards.h"
#include "art/hourglass.h"
#include "art/icons.h"
#include "art/menu.h"
#include "art/photo.h"
#include "art/sink.h"
#include "art/splash.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    // Text needs a font database, which needs an application; no screen is required.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::filesystem::path source =
        std::filesystem::path(__FILE__).parent_path().parent_path();
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QString::fromStdString((source / "assets").string());
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "draw_assets: cannot create %s\n", dir.toLocal8Bit().constData());
        return 1;
    }
    try {
        art::Sink out(dir);
        art::drawSplash(out);
        art::drawIcons(out);
        art::drawHourglass(out);
        art::drawLevel1(out);
        art::drawLevel2(out);
        art::drawLevel3Buttons(out);
        art::drawLevel4(out);
        art::drawLevel6(out);
        art::drawPhotograph(out);
        art::drawMenuPictures(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "draw_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
