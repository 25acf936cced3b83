// zoom_test.cpp: what Qt's style draws for the game at zoom 2 is its zoom-1 self twice as
// large: boxes, tooltips, scroll bars' arrows and the drive list's button.
#include "desk.h"
#include "file_fixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Within `slack` pixels of twice the zoom-1 length: text laid out at twice the size need not
// be exactly twice as long.
void expectTwice(int atOne, int atTwo, int slack, const char* what) {
    EXPECT_GE(atTwo, 2 * atOne - slack) << what << ": " << atOne << " then " << atTwo;
    EXPECT_LE(atTwo, 2 * atOne + slack) << what << ": " << atOne << " then " << atTwo;
}

// Whether `big` is `small` with every pixel repeated as a 2 x 2 block, over `small`'s rectangle
// `part`.
bool blownUp(const QImage& small, const QImage& big, const QRect& part) {
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            for (int k = 0; k < 4; ++k)
                if (big.pixel(2 * x + k % 2, 2 * y + k / 2) != small.pixel(x, y))
                    return false;
    return true;
}

int darkPixels(const QImage& image, const QRect& part) {
    int n = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

} // namespace

// The "erreur" box and the solved box at zoom 2: the game's box font twice as large, and the
// icon, the buttons, the margins and the box itself with it.
TEST(ZoomedBox, IsItsZoomOneSelfTwiceAsLarge) {
    struct Case {
        const char* text;
        tk::Buttons buttons;
        const char* press;
    } cases[] = {{"Deplacement interdit", tk::Buttons::OkStop, "OK"},
                 {"bravo!!!! en  12 coups on recommence ??", tk::Buttons::YesNo, "Non"},
                 {"Impossible de faire un taquin avec cette image.\rCe fichier bitmap est "
                  "endommag\xC3\xA9 : il est tronqu\xC3\xA9.",
                  tk::Buttons::OkStop, "OK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BoxSeen seen[3];
        for (int zoom : {1, 2}) {
            Desk d(QSize(800 * zoom, 600 * zoom));
            d.rt.start("probe");
            pressWhenOpen(c.press, seen[zoom], &d);
            d.rt.msgBox(c.text, c.buttons, "erreur");
            ASSERT_TRUE(seen[zoom].shown);
        }
        const BoxSeen& one = seen[1];
        const BoxSeen& two = seen[2];
        EXPECT_GT(one.fontPixels, 8);
        EXPECT_EQ(two.fontPixels, 2 * one.fontPixels);
        EXPECT_EQ(two.iconSize.isValid(), c.buttons == tk::Buttons::OkStop);
        if (one.iconSize.isValid()) {
            EXPECT_EQ(two.iconSize, one.iconSize * 2);
        }
        EXPECT_EQ(two.buttonSize, one.buttonSize * 2);
        // Margins and the icon's room to scale: the text starts twice as far in.
        EXPECT_EQ(two.textRect.topLeft(), one.textRect.topLeft() * 2);
        // As many lines, each about twice as long.
        expectTwice(one.textRect.height(), two.textRect.height(), 4, "text height");
        expectTwice(one.size.width(), two.size.width(), 2 * one.size.width() / 25, "width");
        expectTwice(one.size.height(), two.size.height(), 4, "height");
    }
}

// At every zoom a box shows the whole of its text: the broken install's sentence about a game
// installed deep down, and the learning board's refusal of a picture with its path on the
// second line. Lines break at blanks within the width the zoom-1 box would have, grown with the
// zoom; a path too wide for the box keeps its two ends; the box keeps as much room to the right
// of its longest line as it has on the left.
TEST(ZoomedBox, ShowsItsWholeTextAtEveryZoom) {
    const QString install = "Fichier du jeu /opt/jeux/bt2/assets/taq1_tile4.bmp : image manquante.";
    const std::string path = "/home/joueur/Images/vacances_en_Bretagne/2019/photos_de_la_plage/"
                             "le_phare_du_petit_minou_au_coucher_du_soleil.bmp";
    for (QSize screen :
         {QSize(1024, 768), QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)}) {
        const int zoom = qtui::zoomFor(screen);
        SCOPED_TRACE(zoom);
        Desk d(screen);
        BoxSeen broken;
        pressWhenOpen("OK", broken);
        qtui::criticalBox(nullptr, install, screen);
        d.rt.start("probe");
        BoxSeen refused;
        pressWhenOpen("OK", refused, &d);
        d.rt.msgBox("Impossible de faire un taquin avec cette image.\r" + path, tk::Buttons::OkStop,
                    "erreur");
        for (const BoxSeen* seen : {&broken, &refused}) {
            ASSERT_TRUE(seen->shown);
            EXPECT_GE(seen->textRect.left(), seen->margins.left());
            EXPECT_LE(seen->textRect.left() + seen->widestLine + seen->margins.right(),
                      seen->size.width())
                << seen->text.toStdString();
            EXPECT_LE(seen->size.width(), std::min(screen.width() / 2, 500 * zoom));
        }
        EXPECT_EQ(broken.text, install);
        EXPECT_EQ(refused.lines.size(), 2);
        EXPECT_TRUE(refused.text.startsWith(
            "Impossible de faire un taquin avec cette image.\n/home/joueur/"));
        EXPECT_TRUE(refused.text.endsWith("_coucher_du_soleil.bmp")) << refused.text.toStdString();
    }
}

// A tooltip (a cut name in a list, the whole of it shown) at zoom 2 is twice its zoom-1 size.
TEST(ZoomedTooltip, IsItsZoomOneSelfTwiceAsLarge) {
    QSize tip[3];
    for (int zoom : {1, 2}) {
        Desk d(QSize(640 * zoom, 480 * zoom));
        d.rt.start("probe");
        QWidget* w = d.window("probe");
        QToolTip::showText(w->mapToGlobal(QPoint(5, 5)), "un_nom_vraiment_long.bmp", w);
        QWidget* label = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "qtooltip_label" && top->isVisible())
                label = top;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(QFontInfo(label->font()).pixelSize(), 11 * zoom);
        tip[zoom] = label->size();
        QToolTip::hideText();
    }
    expectTwice(tip[1].width(), tip[2].width(), 6, "tooltip width");
    expectTwice(tip[1].height(), tip[2].height(), 2, "tooltip height");
}

// The lists' scroll bars and the drive list's button, arrows included, are their zoom-1
// pictures with every pixel doubled.
TEST(ZoomedArrows, ScrollBarsAndTheDriveListsButtonAreBlownUpPixelForPixel) {
    Folder folder;
    for (int k = 0; k < 30; ++k)
        folder.bitmap("photo" + std::to_string(k) + ".bmp", 4, 4, qRgb(0, 0, 200));
    TestDisk disk(folder.path());
    QImage bar[3];
    QImage combo[3];
    for (int zoom : {1, 2}) {
        Desk d(QSize(640 * zoom, 480 * zoom));
        d.rt.setFileSystem(disk);
        d.rt.start("recherche");
        auto* files = d.widget<QListWidget>("recherche", "Fichier");
        auto* drives = d.widget<QComboBox>("recherche", "Unité");
        ASSERT_TRUE(files && drives);
        ASSERT_TRUE(files->verticalScrollBar()->isVisible());
        bar[zoom] = files->verticalScrollBar()->grab().toImage();
        combo[zoom] = drives->grab().toImage();
    }
    const int side = bar[1].width(); // the arrow buttons are square
    ASSERT_EQ(bar[2].width(), 2 * side);
    // The up arrow's button, and the down arrow's at the bar's foot.
    EXPECT_GT(darkPixels(bar[1], QRect(0, 0, side, side)), 4);
    EXPECT_TRUE(blownUp(bar[1], bar[2], QRect(0, 0, side, side)));
    EXPECT_EQ(darkPixels(bar[2], QRect(0, 0, 2 * side, 2 * side)),
              4 * darkPixels(bar[1], QRect(0, 0, side, side)));
    const QImage foot1 = bar[1].copy(0, bar[1].height() - side, side, side);
    const QImage foot2 = bar[2].copy(0, bar[2].height() - 2 * side, 2 * side, 2 * side);
    EXPECT_TRUE(blownUp(foot1, foot2, foot1.rect()));
    // The drive list's button: its right end, arrow and all, past the text.
    const int button = combo[1].height();
    const QRect end(combo[1].width() - button, 0, button, button);
    const QImage end1 = combo[1].copy(end);
    const QImage end2 = combo[2].copy(combo[2].width() - 2 * button, 0, 2 * button, 2 * button);
    EXPECT_GT(darkPixels(end1, end1.rect()), 4);
    EXPECT_TRUE(blownUp(end1, end2, end1.rect()));
}
