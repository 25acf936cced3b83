// chooser_frontend_test.cpp: the picture chooser as a real window: its lists show a folder,
// and a click on a file previews it.
#include "desk.h"
#include "file_fixtures.h"
#include "fine_edges.h"
#include "picture_files.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// The file list shows the folder's pictures only, in order; a click on one reaches the game,
// which shows it in the preview at its own size inside the box's frame and enables "Lancer".
TEST(ChooserWindow, ListsAFoldersPicturesAndAClickPreviewsOne) {
    Folder folder;
    folder.bitmap("rouge.bmp", 20, 10, qRgb(220, 0, 0));
    folder.bitmap("Bleu.BMP", 8, 8, qRgb(0, 0, 220));
    folder.write("notes.txt", "pas une image");
    folder.mkdir("Vacances");
    TestDisk disk(folder.path());

    Desk d;
    d.rt.setFileSystem(disk);
    d.rt.start("recherche");
    tk::Form* chooser = d.rt.find("recherche");
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(d.window("recherche")->isVisible());
    auto widget = [&](const char* name) { return d.host.widgetOf(*chooser->find(name)); };

    auto* files = qobject_cast<QListWidget*>(widget("Fichier"));
    ASSERT_NE(files, nullptr);
    QStringList shown;
    for (int k = 0; k < files->count(); ++k)
        shown << files->item(k)->text();
    EXPECT_EQ(shown, QStringList({"Bleu.BMP", "rouge.bmp"}));
    auto* dirs = qobject_cast<QListWidget*>(widget("Répertoire"));
    ASSERT_NE(dirs, nullptr);
    EXPECT_EQ(dirs->item(dirs->count() - 1)->text().trimmed(), "Vacances");
    auto* drives = qobject_cast<QComboBox*>(widget("Unité"));
    ASSERT_NE(drives, nullptr);
    EXPECT_EQ(drives->count(), 2);
    EXPECT_EQ(drives->currentText().toStdString(), folder.path());
    auto* lancer = qobject_cast<QPushButton*>(widget("Lancer"));
    ASSERT_NE(lancer, nullptr);
    EXPECT_FALSE(lancer->isEnabled());

    Desk::clickRow(files, 1);

    EXPECT_EQ(d.state.nom_fichier, folder.at("rouge.bmp"));
    EXPECT_TRUE(lancer->isEnabled());
    EXPECT_EQ(files->currentRow(), 1);
    EXPECT_EQ(qobject_cast<QPushButton*>(widget("nomfic"))->text().toStdString(),
              folder.at("rouge.bmp"));
    ASSERT_EQ(d.host.zoom(), 1);
    const QImage shot = widget("Picture1")->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2, 2)).name(), "#dc0000");
    EXPECT_EQ(QColor(shot.pixel(2 + 19, 2 + 9)).name(), "#dc0000");
    EXPECT_EQ(QColor(shot.pixel(2 + 20, 2 + 5)).name(), "#c0c0c0");
    EXPECT_EQ(QColor(shot.pixel(2 + 5, 2 + 10)).name(), "#c0c0c0");
}

// A picture spoilt between its preview and "Lancer": the chooser gives way, the board (the
// learning board, or a custom board in picture mode) cannot load it and says so in a box. The
// box stands over the chooser, still on screen, never alone; once answered, the chooser is
// back and the board is gone.
TEST(ChooserWindow, ABoardThatCannotLoadItsPictureTellsSoOverTheChooser) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Folder folder;
        folder.bitmap("rouge.bmp", 20, 10, qRgb(220, 0, 0));
        TestDisk disk(folder.path());
        Desk d;
        d.state.mode_image = mode;
        d.rt.setFileSystem(disk);
        d.rt.start("recherche");
        auto* files = d.widget<QListWidget>("recherche", "Fichier");
        ASSERT_NE(files, nullptr);
        Desk::clickRow(files, 0);
        auto* lancer = d.widget<QPushButton>("recherche", "Lancer");
        ASSERT_TRUE(lancer && lancer->isEnabled());
        QPointer<QWidget> left = d.window("recherche");

        folder.write("rouge.bmp", "BM pas une image");
        BoxSeen seen;
        pressWhenOpen("OK", seen, &d);
        QTest::mouseClick(lancer, Qt::LeftButton);

        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.text.startsWith("Impossible de faire un taquin avec cette image."))
            << seen.text.toStdString();
        EXPECT_EQ(seen.owner, left);
        EXPECT_TRUE(seen.ownerShown);
        EXPECT_EQ(d.rt.find("VOTRE"), nullptr);
        EXPECT_EQ(d.rt.find("editeur3"), nullptr);
        ASSERT_NE(d.window("recherche"), nullptr);
        EXPECT_NE(d.window("recherche"), left);
        EXPECT_TRUE(d.window("recherche")->isVisible());
        EXPECT_TRUE(!left || !left->isVisible());
    }
}

// At zoom 2 a drawing's preview is the screen's pixels one to one: its slanted line and its
// word step by a pixel of the screen, where a bitmap's pixels show as squares of 2 x 2.
TEST(ChooserWindow, AtZoom2ADrawingIsPreviewedAtTheScreensResolution) {
    const std::string drawing = picfiles::sketch(300, 240, 3, [](int col, int row) {
        return static_cast<std::uint32_t>((0x40 + 0x40 * col) << 16 | (0x40 + 0x40 * row) << 8);
    });
    Folder folder;
    folder.write("dessin.wmf", QByteArray(drawing.data(), qsizetype(drawing.size())));
    TestDisk disk(folder.path());

    Desk d(QSize(1280, 960));
    ASSERT_EQ(d.host.zoom(), 2);
    d.rt.setFileSystem(disk);
    d.rt.start("recherche");
    tk::Form* chooser = d.rt.find("recherche");
    ASSERT_NE(chooser, nullptr);
    auto* files = d.widget<QListWidget>("recherche", "Fichier");
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->count(), 1);
    Desk::clickRow(files, 0);
    const tk::Picture& preview = chooser->find("Picture1")->picture();
    ASSERT_EQ(preview.ratio, 2);

    // Inside the box's sunken edge (two pixels of the design, four of the screen).
    const QImage shot = d.host.widgetOf(*chooser->find("Picture1"))->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(380, 338));
    const QImage inside = shot.copy(4, 4, 372, 330).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(inside, preview.image.copy(0, 0, 372, 330));
    EXPECT_GT(mixedSquares(inside, 2), 150);
}
