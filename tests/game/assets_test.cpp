// assets_test.cpp: the shipped pictures are all there, at the pixel sizes the windows are laid out
// for.
#include "app/windows.h"
#include "file_fixtures.h"
#include "game/shared_state.h"
#include "pictures/picture.h"
#include "test_host.h"
#include "toolkit/runtime.h"

#include <gtest/gtest.h>

#include <string>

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
