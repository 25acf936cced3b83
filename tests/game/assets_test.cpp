// assets_test.cpp: the shipped pictures are all there, at the pixel sizes the windows are laid out
// for.
#include "app/windows.h"
#include "driver.h"
#include "file_fixtures.h"
#include "game/shared_state.h"
#include "pictures/picture.h"
#include "test_host.h"
#include "toolkit/runtime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

std::string assetPath(const std::string& name) {
    return std::string(TAQUIN_ASSET_DIR) + "/" + name;
}

QImage load(const std::string& name) {
    std::string why;
    tk::Picture picture = tk::loadPicture(assetPath(name), &why);
    EXPECT_FALSE(picture.isNull()) << name << ": " << why;
    return picture.image;
}

// The shipped pictures in a folder of their own, each a link to the source tree's.
struct Install {
    Folder folder;
    Install() {
        for (const std::string& name : shippedAssets())
            folder.link(name, assetPath(name));
    }
    std::string path(const std::string& name) const { return folder.at(name); }
    std::string unreadable(const std::string& name) const {
        return "Fichier du jeu " + path(name) + " : image illisible.";
    }
};

// What may stand behind a shipped picture's name instead of a file.
const struct {
    const char* what;
    std::function<bool(const Folder&, const std::string&)> put;
} kNotAFile[] = {
    {"a named pipe", [](const Folder& f, const std::string& n) { return !f.fifo(n).empty(); }},
    {"a folder",
     [](const Folder& f, const std::string& n) {
         std::remove(f.at(n).c_str());
         return QDir().mkdir(QString::fromStdString(f.at(n)));
     }},
    {"a device",
     [](const Folder& f, const std::string& n) { return !f.link(n, "/dev/zero").empty(); }},
};

// A pipe opened for reading waits for a writer; should the game wait, the test ends here rather
// than hold the run for ever.
struct Deadline {
    Deadline() { ::alarm(60); }
    ~Deadline() { ::alarm(0); }
};

} // namespace

TEST(Assets, EveryShippedPictureDecodes) {
    for (const std::string& name : shippedAssets())
        EXPECT_FALSE(load(name).isNull()) << name;
}

// Each window is built over a folder that holds the shipped pictures alone, where a picture the
// game does not ship stops it as a broken install would.
TEST(Assets, EveryPictureAWindowAsksForIsShipped) {
    Folder shipped;
    for (const std::string& name : shippedAssets())
        ASSERT_FALSE(shipped.link(name, assetPath(name)).empty()) << name;
    TestHost host;
    tk::FixedSequence sequence;
    tk::AssetStore assets(shipped.path());
    tk::Runtime rt(host, sequence, assets);
    SharedState state;
    for (const WindowKind& window : gameWindows()) {
        try {
            window.make(rt, state);
        } catch (const tk::AssetError& e) {
            ADD_FAILURE() << window.name << ": " << e.what();
        }
    }
}

// Controls take the size of their picture at 15 twips a pixel, so a pixel off moves the layout;
// icons and cursors must leave their surround transparent.
TEST(Assets, PicturesHaveTheirPixelSizes) {
    const struct {
        const char* name;
        int width, height;
        bool icon;
    } cases[] = {
        {"splash0.bmp", 188, 188, false},
        {"splash4.bmp", 188, 188, false},
        {"hourglass00.png", 32, 32, true},
        {"hourglass09.png", 32, 32, true},
        {"hourglass21.png", 32, 32, true},
        {"flag.png", 32, 32, true},
        {"pig.png", 32, 32, true},
        {"stop.png", 32, 32, true},
        {"match.png", 32, 32, true},
        {"mini_taq1.bmp", 80, 98, false},
        {"mini_xtaquin.bmp", 80, 96, false},
        {"no_entry.bmp", 95, 95, false},
        {"taq1_tile1.bmp", 91, 91, false},
        {"taq1_quit.bmp", 70, 40, false},
        {"taq1_melange.bmp", 92, 40, false},
        {"taq1dur_tile1.bmp", 71, 70, false},
        {"taq1dur_tile6.bmp", 70, 71, false},
        {"taq1dur_tile15.bmp", 71, 71, false},
        {"taq1dur_quit.bmp", 71, 42, false},
        {"taq1dur_melange.bmp", 92, 43, false},
        {"xtaquin_piece2.bmp", 90, 92, false},
        {"xtaquin_piece8.bmp", 90, 90, false},
        {"xtaquin_quit.bmp", 70, 40, false},
        {"xtaquin_melange.bmp", 92, 40, false},
        {"taq1tresdur_tile24.bmp", 64, 64, false},
        {"taq1tresdur_melange.bmp", 99, 43, false},
        {"taq1tresdur_quit.bmp", 77, 43, false},
        {"tresx_piece0.bmp", 62, 62, false},
        {"taqenfer_tile35.bmp", 64, 64, false},
        {"taqenfer_quit.bmp", 108, 40, false},
        {"taqenfer_melange.bmp", 120, 42, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = load(c.name);
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        if (c.icon && !image.isNull()) {
            for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
                EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
        }
    }
}

// The 7 x 7 board's pieces are the photograph's 62-pixel squares, row by row, with cell 0 holding
// the last square; at home they must show the photograph exactly.
TEST(Assets, SevenBySevenPiecesCutThePhotograph) {
    const QImage photo = load("photo.bmp").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(photo.size(), QSize(434, 434));
    for (int k = 0; k <= 48; ++k) {
        const int square = k == 0 ? 48 : k - 1;
        const QImage piece =
            load("tresx_piece" + std::to_string(k) + ".bmp").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(piece, photo.copy((square % 7) * 62, (square / 7) * 62, 62, 62)) << "piece " << k;
    }
}

// A shipped picture with a pipe, a folder or a device behind its name is a broken install, told
// at once and never waited on: by the check at start, and by the window that first shows it
// (the splash at start, the learning board once the player has picked a picture).
TEST(Assets, APictureThatIsNoFileIsABrokenInstallAtStart) {
    const Deadline deadline;
    for (const auto& c : kNotAFile) {
        SCOPED_TRACE(c.what);
        Install install;
        ASSERT_TRUE(c.put(install.folder, "key.png"));
        EXPECT_EQ(tk::AssetStore(install.folder.path()).verify(shippedAssets()),
                  install.unreadable("key.png"));

        ASSERT_TRUE(c.put(install.folder, "splash0.bmp"));
        Game atStart(install.folder.path());
        atStart.start();
        EXPECT_TRUE(atStart.ended());
        EXPECT_EQ(atStart.host.fatalMessage(), install.unreadable("splash0.bmp"));
        EXPECT_TRUE(atStart.host.displayed().empty());
    }
}

TEST(Assets, APictureThatIsNoFileStopsTheWindowThatFirstNeedsIt) {
    const Deadline deadline;
    for (const auto& c : kNotAFile) {
        SCOPED_TRACE(c.what);
        Install install;
        Folder pictures;
        pictures.bitmap("photo.bmp", 40, 30, qRgb(200, 30, 30));
        TestDisk disk(pictures.path());
        Game g(install.folder.path());
        g.rt.setFileSystem(disk);
        g.startAt("TAQINTRO");
        g.click("TAQINTRO", "autre");
        g.pick("recherche", "Fichier", "photo.bmp");
        ASSERT_TRUE(c.put(install.folder, "key.png")); // spoilt while the game runs
        g.click("recherche", "Lancer");
        EXPECT_TRUE(g.ended());
        EXPECT_EQ(g.host.fatalMessage(), install.unreadable("key.png"));
        EXPECT_FALSE(g.displayed("VOTRE"));
    }
}
