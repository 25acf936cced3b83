// chooser_test.cpp: the picture chooser: its lists on a real folder, the pattern of its type
// boxes, the path it shows, the preview, "Lancer", and the files and folders it cannot read.
#include "custom/recherche.h"
#include "driver.h"
#include "file_fixtures.h"
#include "fine_edges.h"
#include "game/texts.h"
#include "gui_application.h"
#include "picture_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QRgb kRed = qRgb(200, 30, 30);

// A placeable metafile of one inch (96 x 96 pixels), filled green.
QByteArray greenMetafile() {
    using namespace picfiles;
    Wmf w;
    w.rec(fn::SetWindowOrg, {0, 0}).rec(fn::SetWindowExt, {1440, 1440});
    solidBrush(w, 0x00C000).rec(fn::SelectObject, {0});
    w.rec(fn::Rectangle, {1440, 1440, 0, 0});
    const std::string file = w.file(1440, 0, 0, 1440, 1440);
    return QByteArray(file.data(), static_cast<qsizetype>(file.size()));
}

// A folder with pictures of both kinds, files of other kinds, hidden ones, and folders; the
// game's lists open on it, and it is one of the volumes beside the root.
struct Chooser {
    Folder folder;
    TestDisk disk;
    Game g;

    Chooser() {
        folder.bitmap("b.bmp", 4, 3, kRed);
        folder.bitmap("A.BMP", 300, 200, kRed);
        folder.write("plan.wmf", greenMetafile());
        folder.write("notes.txt", "du texte");
        folder.write("icone.ico", "une icone");
        folder.bitmap(".cachee.bmp", 2, 2, kRed);
        folder.mkdir("dossier.bmp");
        folder.mkdir("Vacances");
        folder.mkdir(".cache");
        folder.bitmap("Vacances/mer.bmp", 10, 10, kRed);
        disk.start = folder.path();
        disk.drives = {"/", folder.path()};
        g.rt.setFileSystem(disk);
    }

    // "APPRENTISSAGE" in the menu.
    void open() {
        g.startAt("TAQINTRO");
        g.click("TAQINTRO", "autre");
    }
    recherche& window() const { return dynamic_cast<recherche&>(g.form("recherche")); }
    const tk::Control& lancer() const { return g.control("recherche", "Lancer"); }
    std::string nomfic() const { return g.control("recherche", "nomfic").caption(); }
    const tk::Picture& preview() const { return g.control("recherche", "Picture1").picture(); }
};

using Names = std::vector<std::string>;

} // namespace

// A fresh chooser: all three type boxes ticked, the hidden one too, and the current folder's
// bitmaps and metafiles listed in a file manager's order, whatever the case of their names;
// nothing picked, nothing to launch, nothing shown.
TEST(Chooser, FreshChooserListsTheCurrentFoldersPictures) {
    Chooser c;
    c.open();
    ASSERT_EQ(c.g.onlyWindow(), "recherche");
    const recherche& w = c.window();
    EXPECT_EQ(w.caption(), "RECHERCHE");
    EXPECT_EQ(w.width(), 4620);
    EXPECT_EQ(w.height(), 6030);
    EXPECT_EQ(w.top(), 3600 - 6030 / 2.0f);
    EXPECT_EQ(w.left(), 4800 - 4620 / 2.0f);
    EXPECT_EQ(w.border(), tk::BorderStyle::None);
    EXPECT_FALSE(w.showInTaskbar());

    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(w.TypeFic[k].value(), 1) << k;
    EXPECT_FALSE(w.TypeFic[1].visible());
    EXPECT_EQ(w.TypeFic[1].caption(), "ico");
    EXPECT_EQ(w.Fichier->pattern(), "*.bmp;*.wmf");
    EXPECT_EQ(c.g.rows("recherche", "Fichier"), (Names{"A.BMP", "b.bmp", "plan.wmf"}));
    EXPECT_EQ(w.Fichier->path(), c.folder.path());

    EXPECT_EQ(w.Répertoire->path(), c.folder.path());
    const Names dirs = c.g.rows("recherche", "Répertoire");
    ASSERT_GE(dirs.size(), 3u);
    EXPECT_EQ(dirs.front(), "/");
    EXPECT_EQ(Names(dirs.end() - 2, dirs.end()), (Names{"dossier.bmp", "Vacances"}));
    EXPECT_EQ(w.Unité->drive(), c.folder.path());
    EXPECT_EQ(c.g.rows("recherche", "Unité"), (Names{"/", c.folder.path()}));

    EXPECT_FALSE(c.lancer().enabled());
    EXPECT_EQ(c.nomfic(), "");
    EXPECT_TRUE(c.preview().isNull());
    EXPECT_TRUE(c.g.boxes().empty());
}

// Each combination of the two visible boxes gives its pattern; with both unticked the list is
// empty. The hidden "ico" box never changes it, whatever its value.
TEST(Chooser, TypeBoxesBuildThePattern) {
    const struct {
        std::vector<int> clicks;
        const char* pattern;
        Names listed;
    } cases[] = {
        {{}, "*.bmp;*.wmf", {"A.BMP", "b.bmp", "plan.wmf"}},
        {{0}, "*.wmf", {"plan.wmf"}},
        {{2}, "*.bmp", {"A.BMP", "b.bmp"}},
        {{0, 2}, "", {}},
        {{2, 0}, "", {}},
        {{0, 2, 2}, "*.wmf", {"plan.wmf"}},
        {{0, 2, 0, 2}, "*.bmp;*.wmf", {"A.BMP", "b.bmp", "plan.wmf"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pattern);
        Chooser c;
        c.open();
        for (int box : k.clicks)
            c.g.click("recherche", "TypeFic", box);
        EXPECT_EQ(c.window().Fichier->pattern(), k.pattern);
        EXPECT_EQ(c.g.rows("recherche", "Fichier"), k.listed);

        // The hidden box takes no click; set from code, it raises the click, which ignores it.
        c.g.click("recherche", "TypeFic", 1);
        EXPECT_EQ(c.window().TypeFic[1].value(), 1);
        c.g.rt.dispatch([&] { c.window().TypeFic[1].setValue(0); });
        EXPECT_EQ(c.window().Fichier->pattern(), k.pattern);
        EXPECT_EQ(c.g.rows("recherche", "Fichier"), k.listed);
    }
}

// Exactly one separator between the directory and the file name: at the root, whose path
// already ends in it, and in any other folder, which gets one added.
TEST(Chooser, OneSeparatorBetweenDirectoryAndFile) {
    Chooser c;
    c.disk.vanished["/"] = {"racine.bmp"}; // listed at the root, but not there to be read
    c.open();

    c.g.pick("recherche", "Répertoire", "/");
    EXPECT_EQ(c.window().Fichier->path(), "/");
    EXPECT_EQ(c.nomfic(), "/");
    c.g.answer(tk::Answer::Ok);
    c.g.pick("recherche", "Fichier", "racine.bmp");
    EXPECT_EQ(c.nomfic(), "/racine.bmp");
    EXPECT_EQ(c.g.boxes().size(), 1u);

    c.g.pick("recherche", "Unité", "/");
    c.g.pick("recherche", "Unité", c.folder.path());
    EXPECT_EQ(c.nomfic(), c.folder.path() + "/");
    c.g.pick("recherche", "Répertoire", "Vacances");
    EXPECT_EQ(c.nomfic(), c.folder.path() + "/Vacances/");
    c.g.pick("recherche", "Fichier", "mer.bmp");
    EXPECT_EQ(c.nomfic(), c.folder.path() + "/Vacances/mer.bmp");
    EXPECT_EQ(c.g.state.nom_fichier, c.folder.path() + "/Vacances/mer.bmp");
    EXPECT_EQ(c.g.boxes().size(), 1u);
}

// "Lancer" is enabled by a pick, stays so through a change of pattern (nom_fichier too, even
// when the file is no longer listed), and is disabled by opening a folder or a drive and by
// reopening the chooser; nom_fichier outlives all of these. The preview shows each pick at its
// own size in a box that keeps its size.
TEST(Chooser, LancerFollowsPicksAndDirectoryChanges) {
    Chooser c;
    c.open();
    const std::string bmp = c.folder.at("A.BMP");
    const std::string wmf = c.folder.at("plan.wmf");

    c.g.pick("recherche", "Fichier", "A.BMP");
    EXPECT_TRUE(c.lancer().enabled());
    EXPECT_EQ(c.g.state.nom_fichier, bmp);
    EXPECT_EQ(c.nomfic(), bmp);
    EXPECT_EQ(c.window().Fichier->fileName(), "A.BMP");
    EXPECT_EQ(c.window().Fichier->listIndex(), 0);
    // The preview keeps only what its box of 190 x 169 pixels shows.
    EXPECT_EQ(c.preview().image.size(), QSize(190, 169));
    EXPECT_EQ(QColor(c.preview().image.pixel(189, 168)).rgb(), kRed);
    EXPECT_EQ(c.g.control("recherche", "Picture1").width(), 2850);
    EXPECT_EQ(c.g.control("recherche", "Picture1").height(), 2535);

    c.g.click("recherche", "TypeFic", 0); // the bitmap is no longer listed
    EXPECT_EQ(c.g.rows("recherche", "Fichier"), (Names{"plan.wmf"}));
    EXPECT_TRUE(c.lancer().enabled());
    EXPECT_EQ(c.g.state.nom_fichier, bmp);

    c.g.pick("recherche", "Fichier", "plan.wmf");
    EXPECT_TRUE(c.lancer().enabled());
    EXPECT_EQ(c.g.state.nom_fichier, wmf);
    EXPECT_EQ(c.preview().image.size(), QSize(96, 96));
    EXPECT_EQ(QColor(c.preview().image.pixel(48, 48)).rgb(), qRgb(0, 0xC0, 0));
    c.g.click("recherche", "TypeFic", 0);
    EXPECT_TRUE(c.lancer().enabled());

    c.g.pick("recherche", "Répertoire", "Vacances");
    EXPECT_FALSE(c.lancer().enabled());
    EXPECT_EQ(c.g.state.nom_fichier, wmf);
    EXPECT_EQ(c.window().Fichier->path(), c.folder.at("Vacances"));

    c.g.pick("recherche", "Fichier", "mer.bmp");
    EXPECT_TRUE(c.lancer().enabled());
    c.g.pick("recherche", "Unité", "/");
    EXPECT_FALSE(c.lancer().enabled());
    EXPECT_EQ(c.window().Répertoire->path(), "/");
    EXPECT_EQ(c.window().Fichier->path(), "/");
    EXPECT_EQ(c.nomfic(), "/");
    EXPECT_EQ(c.g.state.nom_fichier, c.folder.at("Vacances/mer.bmp"));

    c.g.click("recherche", "Command1"); // "Sortir"
    EXPECT_EQ(c.g.onlyWindow(), "TAQINTRO");
    c.g.click("TAQINTRO", "autre");
    ASSERT_EQ(c.g.onlyWindow(), "recherche");
    EXPECT_FALSE(c.lancer().enabled());
    EXPECT_EQ(c.nomfic(), "");
    EXPECT_TRUE(c.preview().isNull());
    EXPECT_EQ(c.window().Répertoire->path(), c.folder.path());
    EXPECT_EQ(c.window().Fichier->pattern(), "*.bmp;*.wmf");
    EXPECT_EQ(c.g.state.nom_fichier, c.folder.at("Vacances/mer.bmp"));
    EXPECT_TRUE(c.g.boxes().empty());
}

// On a screen that doubles the windows, a drawing is previewed at the screen's resolution: its
// slanted line and its word step by the screen's pixel, not by squares of 2 x 2. The box keeps
// the same part of it, and a bitmap keeps its own pixels, as at zoom 1.
TEST(Chooser, AtZoom2ADrawingIsPreviewedFinerABitmapAsItIs) {
    ensureApplication(); // for the drawing's word
    const std::string drawing = picfiles::sketch(300, 240, 3, [](int col, int row) {
        return static_cast<std::uint32_t>((0x40 + 0x40 * col) << 16 | (0x40 + 0x40 * row) << 8);
    });
    tk::Picture seen[2][2]; // [zoom - 1][drawing, bitmap]
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        Chooser c;
        c.folder.write("dessin.wmf", QByteArray(drawing.data(), qsizetype(drawing.size())));
        c.g.host.setPixelRatio(zoom);
        c.open();
        c.g.pick("recherche", "Fichier", "dessin.wmf");
        seen[zoom - 1][0] = c.preview();
        c.g.pick("recherche", "Fichier", "A.BMP");
        seen[zoom - 1][1] = c.preview();
        EXPECT_TRUE(c.g.boxes().empty());
    }
    const tk::Picture &coarse = seen[0][0], &fine = seen[1][0];
    EXPECT_EQ(coarse.ratio, 1);
    EXPECT_EQ(coarse.image.size(), QSize(190, 169));
    EXPECT_EQ(fine.ratio, 2);
    EXPECT_EQ(fine.image.size(), QSize(380, 338)); // the same 190 x 169 pixels of the picture
    EXPECT_EQ(fine.widthTwips(), coarse.widthTwips());
    EXPECT_EQ(fine.heightTwips(), coarse.heightTwips());
    EXPECT_GT(mixedSquares(fine.image, 2), 150);
    for (QPoint p : {QPoint(20, 60), QPoint(150, 20), QPoint(180, 160)})
        EXPECT_EQ(fine.image.pixel(2 * p), coarse.image.pixel(p)) << p.x() << "," << p.y();
    EXPECT_EQ(seen[1][1].ratio, 1);
    EXPECT_EQ(seen[1][1].image, seen[0][1].image);
}

// A file that is no picture, or that is gone since it was listed, gives a box; the preview is
// emptied, nom_fichier keeps the last good pick and nothing can be launched; the chooser goes
// on working.
TEST(Chooser, PickThatIsNoPicture) {
    Chooser c;
    c.folder.write("faux.bmp", "Cher ami, ceci n'est pas une image.");
    c.folder.write("court.bmp", QByteArray("BM\x36\0\0\0", 6));
    c.disk.vanished[c.folder.path()] = {"parti.bmp"};
    c.open();
    c.g.pick("recherche", "Fichier", "b.bmp");
    const std::string good = c.folder.at("b.bmp");
    ASSERT_EQ(c.g.state.nom_fichier, good);

    for (const char* bad : {"faux.bmp", "court.bmp", "parti.bmp"}) {
        SCOPED_TRACE(bad);
        const size_t before = c.g.boxes().size();
        c.g.answer(tk::Answer::Ok);
        c.g.pick("recherche", "Fichier", bad);
        ASSERT_EQ(c.g.boxes().size(), before + 1);
        EXPECT_EQ(c.g.lastBox().title, "RECHERCHE");
        EXPECT_EQ(c.g.lastBox().buttons, tk::Buttons::OkStop);
        EXPECT_EQ(c.g.lastBox().text.rfind(texte::kApercuImpossible, 0), 0u) << c.g.lastBox().text;
        EXPECT_GT(c.g.lastBox().text.size(), std::string(texte::kApercuImpossible).size() + 1);
        EXPECT_TRUE(c.preview().isNull());
        EXPECT_EQ(c.g.state.nom_fichier, good);
        EXPECT_FALSE(c.lancer().enabled());
        EXPECT_EQ(c.nomfic(), c.folder.at(bad));
        EXPECT_EQ(c.g.onlyWindow(), "recherche");

        c.g.pick("recherche", "Fichier", "b.bmp");
        EXPECT_TRUE(c.lancer().enabled());
        EXPECT_FALSE(c.preview().isNull());
    }
}

// A previewed picture replaced by a pipe or a device before its row is clicked again: the
// same box as any unreadable picture, at once, and the chooser goes on working.
TEST(Chooser, PickOfAPipeOrADeviceNeverBlocks) {
    Chooser c;
    c.open();
    const std::string good = c.folder.at("A.BMP");
    for (const char* target : {"pipe", "/dev/zero", "/dev/urandom"}) {
        SCOPED_TRACE(target);
        std::remove(c.folder.at("b.bmp").c_str()); // the last round's pipe or link
        c.folder.bitmap("b.bmp", 4, 3, kRed);
        c.g.pick("recherche", "Fichier", "A.BMP");
        c.g.pick("recherche", "Fichier", "b.bmp");
        ASSERT_FALSE(c.preview().isNull());
        const std::string spoilt =
            std::string(target) == "pipe" ? c.folder.fifo("b.bmp") : c.folder.link("b.bmp", target);
        ASSERT_FALSE(spoilt.empty());
        c.g.answer(tk::Answer::Ok);
        c.g.pick("recherche", "Fichier", "b.bmp");
        EXPECT_EQ(c.g.lastBox().title, "RECHERCHE");
        EXPECT_EQ(c.g.lastBox().text.rfind(texte::kApercuImpossible, 0), 0u) << c.g.lastBox().text;
        EXPECT_TRUE(c.preview().isNull());
        EXPECT_FALSE(c.lancer().enabled());
        EXPECT_EQ(c.g.state.nom_fichier, c.folder.at("b.bmp")); // the last good pick
        c.g.pick("recherche", "Fichier", "A.BMP");
        EXPECT_TRUE(c.lancer().enabled());
        EXPECT_EQ(c.g.state.nom_fichier, good);
    }
}

// A folder or a volume that cannot be read is not entered: a short box, and every list, the
// path shown, the pick and "Lancer" stay as they were; the chooser goes on working.
TEST(Chooser, UnreadableFolderOrVolumeLeavesTheChooserWhereItWas) {
    Chooser c;
    c.folder.mkdir("Prive");
    c.disk.unreadable = {c.folder.at("Prive"), "/media/vide"};
    c.disk.drives = {"/", c.folder.path(), "/media/vide"};
    c.open();
    c.g.pick("recherche", "Fichier", "b.bmp");
    const Names files = c.g.rows("recherche", "Fichier");
    const Names dirs = c.g.rows("recherche", "Répertoire");

    struct Case {
        const char* list;
        std::string row;
        std::string text;
    };
    const Case cases[] = {
        {"Répertoire", "Prive", "Impossible de lire le dossier " + c.folder.at("Prive") + "."},
        {"Unité", "/media/vide", "Impossible de lire le volume /media/vide."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.list);
        c.g.answer(tk::Answer::Ok);
        c.g.pick("recherche", k.list, k.row);
        EXPECT_EQ(c.g.lastBox().text, k.text);
        EXPECT_EQ(c.g.lastBox().title, "RECHERCHE");
        EXPECT_EQ(c.g.lastBox().buttons, tk::Buttons::OkStop);
        EXPECT_EQ(c.window().Unité->drive(), c.folder.path());
        EXPECT_EQ(c.window().Répertoire->path(), c.folder.path());
        EXPECT_EQ(c.g.rows("recherche", "Répertoire"), dirs);
        EXPECT_EQ(c.window().Fichier->path(), c.folder.path());
        EXPECT_EQ(c.g.rows("recherche", "Fichier"), files);
        EXPECT_EQ(c.window().Fichier->fileName(), "b.bmp");
        EXPECT_EQ(c.nomfic(), c.folder.at("b.bmp"));
        EXPECT_TRUE(c.lancer().enabled());
    }
    EXPECT_EQ(c.g.boxes().size(), 2u);

    c.g.pick("recherche", "Répertoire", "Vacances");
    EXPECT_EQ(c.g.rows("recherche", "Fichier"), (Names{"mer.bmp"}));
    EXPECT_EQ(c.g.boxes().size(), 2u);
}

// A folder removed since it was listed, or a volume no longer mounted, is refused once: after
// the box the list is read again and it is gone. Every list stays where it was.
TEST(Chooser, VanishedFolderOrVolumeLeavesItsList) {
    Chooser c;
    c.folder.mkdir("Parti");
    c.disk.drives = {"/", c.folder.path(), "/media/cle"};
    c.open();
    c.g.pick("recherche", "Fichier", "b.bmp");
    const Names files = c.g.rows("recherche", "Fichier");
    Names dirs = c.g.rows("recherche", "Répertoire");
    ASSERT_EQ(Names(dirs.end() - 3, dirs.end()), (Names{"dossier.bmp", "Parti", "Vacances"}));

    QDir(QString::fromStdString(c.folder.at("Parti"))).removeRecursively();
    c.disk.drives = {"/", c.folder.path()};
    c.g.answer({tk::Answer::Ok, tk::Answer::Ok});
    c.g.pick("recherche", "Répertoire", "Parti");
    EXPECT_EQ(c.g.lastBox().text, "Impossible de lire le dossier " + c.folder.at("Parti") + ".");
    dirs.erase(dirs.end() - 2);
    EXPECT_EQ(c.g.rows("recherche", "Répertoire"), dirs);
    EXPECT_EQ(c.window().Répertoire->currentRow(), static_cast<int>(dirs.size()) - 3);

    c.g.pick("recherche", "Unité", "/media/cle");
    EXPECT_EQ(c.g.lastBox().text, "Impossible de lire le volume /media/cle.");
    EXPECT_EQ(c.g.rows("recherche", "Unité"), (Names{"/", c.folder.path()}));
    EXPECT_EQ(c.window().Unité->currentRow(), 1);

    EXPECT_EQ(c.g.boxes().size(), 2u);
    EXPECT_EQ(c.window().Répertoire->path(), c.folder.path());
    EXPECT_EQ(c.window().Fichier->path(), c.folder.path());
    EXPECT_EQ(c.g.rows("recherche", "Fichier"), files);
    EXPECT_EQ(c.window().Fichier->fileName(), "b.bmp");
    EXPECT_TRUE(c.lancer().enabled());
}

// "Lancer" opens the learning board from the menu's road and the picture board from the
// editor's; "Sortir" goes back to the menu, which puts the learning board's road back.
TEST(Chooser, LancerOpensTheBoardOfTheRoadTaken) {
    Chooser c;
    c.open();
    c.g.pick("recherche", "Fichier", "A.BMP");
    c.g.click("recherche", "Lancer");
    EXPECT_EQ(c.g.onlyWindow(), "VOTRE");

    c.g.click("VOTRE", "Image1");
    c.g.click("TAQINTRO", "Command8");
    c.g.click("editeur1", "IMAGE");
    c.g.click("editeur1", "NB9");
    c.g.click("editeur1", "Command1");
    ASSERT_EQ(c.g.onlyWindow(), "recherche");
    EXPECT_EQ(c.g.state.mode_image, 1);
    c.g.pick("recherche", "Fichier", "A.BMP");
    c.g.click("recherche", "Lancer");
    EXPECT_EQ(c.g.onlyWindow(), "editeur3");

    c.g.close("editeur3");
    c.g.click("TAQINTRO", "Command8");
    c.g.click("editeur1", "IMAGE");
    c.g.click("editeur1", "NB9");
    c.g.click("editeur1", "Command1");
    c.g.click("recherche", "Command1");
    EXPECT_EQ(c.g.onlyWindow(), "TAQINTRO");
    EXPECT_EQ(c.g.state.mode_image, 0);
    c.g.click("TAQINTRO", "autre");
    c.g.pick("recherche", "Fichier", "A.BMP");
    c.g.click("recherche", "Lancer");
    EXPECT_EQ(c.g.onlyWindow(), "VOTRE");
    EXPECT_TRUE(c.g.boxes().empty());
}
