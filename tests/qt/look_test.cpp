// look_test.cpp: what the desktop draws: whose window a box belongs to, frame captions, the
// classic face, and long names kept readable.
#include "desk.h"
#include "file_fixtures.h"
#include "toolkit/file_lists.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

QString at(const QImage& shot, int x, int y) {
    return QColor(shot.pixel(x, y)).name();
}

bool dark(QRgb p) {
    return qGray(p) < 80;
}

// The tooltip a widget shows when the pointer rests at `pos`, or empty when it shows none.
QString tipAt(QWidget* w, QPoint pos) {
    QHelpEvent e(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &e);
    return e.isAccepted() ? QToolTip::text() : QString();
}

// One control of each kind that sets no colour, and one button that sets its own.
class Plain : public tk::Form {
  public:
    explicit Plain(tk::Runtime& rt) : Form(rt, "plain") {
        using tk::ControlKind;
        setWidth(6000);
        setHeight(3000);
        setBorder(tk::BorderStyle::None);
        setBackColor(0x000000);
        add(ControlKind::Frame, "frame", 0, nullptr, 0, 0, 1500, 1500);
        add(ControlKind::CommandButton, "button", 0, nullptr, 1500, 0, 1500, 600);
        add(ControlKind::CheckBox, "check", 0, nullptr, 3000, 0, 1500, 300).setCaption("bmp");
        add(ControlKind::Label, "label", 0, nullptr, 4500, 0, 1500, 300);
        add(ControlKind::PictureBox, "box", 0, nullptr, 0, 1500, 1500, 1500);
        add(ControlKind::CommandButton, "green", 0, nullptr, 1500, 1500, 1500, 600)
            .setBackColor(0x00C000);
    }
};

} // namespace

// Each box opens over the game's window on screen, the one opened last when two show; with
// none on screen (the notice before the menu) it stands alone.
TEST(BoxOwner, IsTheGamesWindowInFrontOrNoneWhenNoneShows) {
    {
        Desk d;
        BoxSeen seen;
        pressWhenOpen("OK", seen, &d);
        d.rt.start("TAQINTRO");
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "INFO ");
        EXPECT_EQ(seen.owner, nullptr);
        EXPECT_TRUE(seen.active);
    }
    {
        // A forbidden move on the first level, clicked for real.
        Desk d;
        d.rt.start("TAQ1");
        tk::Form* board = d.rt.find("TAQ1");
        ASSERT_NE(board, nullptr);
        const tk::Control& hole = *board->find("Image1", 0);
        tk::Control* far = nullptr;
        for (int k = 1; k <= 8 && !far; ++k) {
            tk::Control* cell = board->find("Image1", k);
            if (cell->left() != hole.left() && cell->top() != hole.top())
                far = cell;
        }
        ASSERT_NE(far, nullptr);
        BoxSeen seen;
        pressWhenOpen("OK", seen, &d);
        QTest::mouseClick(d.host.widgetOf(*far), Qt::LeftButton);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "erreur");
        EXPECT_EQ(seen.owner, d.window("TAQ1"));
        EXPECT_TRUE(seen.active);
    }
    {
        // The chooser's message about a folder it cannot read.
        Folder folder;
        const std::string locked = folder.mkdir("Verrou");
        TestDisk disk;
        disk.start = folder.path();
        disk.unreadable = {locked};
        Desk d;
        d.rt.setFileSystem(disk);
        d.rt.start("recherche");
        tk::Form* chooser = d.rt.find("recherche");
        auto* dirs = static_cast<tk::DirList*>(chooser->find("Répertoire"));
        BoxSeen seen;
        pressWhenOpen("OK", seen, &d);
        d.rt.pick(*chooser, *dirs, static_cast<int>(dirs->rows().size()) - 1);
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.text.startsWith("Impossible de lire le dossier"))
            << seen.text.toStdString();
        EXPECT_EQ(seen.owner, d.window("recherche"));
    }
    {
        Desk d;
        d.rt.start("probe");
        d.rt.dispatch([&] { d.rt.show("other"); });
        BoxSeen seen;
        pressWhenOpen("OK", seen, &d);
        d.rt.msgBox("deux", tk::Buttons::Ok, "fin");
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.owner, d.window("other"));
    }
}

// The box of a broken install found while a window loads stands over the window on screen.
TEST(BoxOwner, BrokenInstallBoxStandsOverTheWindowOnScreen) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Desk d;
            d.host.setFatalBox(true);
            d.rt.registerForm("broken", [](tk::Runtime& r) {
                auto f = std::make_unique<Probe>(r, "broken");
                f->setIcon(r.asset("absent.png"));
                return f;
            });
            d.rt.start("probe");
            QWidget* probe = d.window("probe");
            BoxSeen seen;
            pressWhenOpen("OK", seen, &d);
            d.rt.dispatch([&] { d.rt.show("broken"); });
            // In French, with the buttons every box of the game has.
            std::exit(seen.shown && seen.owner == probe && d.host.exitCode() == 1 &&
                              seen.text.endsWith("absent.png : image manquante.") &&
                              seen.buttons == QStringList{"OK"} && !seen.buttonIcons
                          ? 0
                          : 7);
        },
        testing::ExitedWithCode(0), "absent.png");
}

// A box about a very long path stays inside the screen; the path keeps its two ends.
TEST(BoxSize, AFourKilobytePathFitsTheScreen) {
    std::string path;
    while (path.size() < 4096 - 12)
        path += "/dossier";
    path += "/fin_du_nom.bmp";
    Desk d;
    BoxSeen seen;
    pressWhenOpen("OK", seen, &d);
    d.rt.msgBox("Impossible de lire le dossier " + path, tk::Buttons::OkStop, "RECHERCHE");
    ASSERT_TRUE(seen.shown);
    EXPECT_LE(seen.frame.width(), seen.screen.width());
    EXPECT_LE(seen.frame.height(), seen.screen.height());
    EXPECT_TRUE(seen.wordsFit);
    EXPECT_TRUE(seen.text.startsWith("Impossible de lire le dossier /dossier/"));
    EXPECT_TRUE(seen.text.endsWith("/fin_du_nom.bmp")) << seen.text.toStdString();
}

// Frame captions: in the frame's font at the top left, on the etched line, which is broken
// behind them, at every zoom.
TEST(FramePixels, CaptionSitsOnTheEtchedLineWhichBreaksBehindIt) {
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        Desk d(QSize(640 * zoom, 480 * zoom));
        d.rt.start("editeur1");
        tk::Form* editor = d.rt.find("editeur1");
        ASSERT_NE(editor, nullptr);
        const QImage shot = d.host.widgetOf(*editor->find("MOTIF"))->grab().toImage();
        const int u = zoom;

        // The line: the first grey row, read at the right end, far from the caption.
        int line = -1;
        for (int y = 0; y < shot.height() / 2 && line < 0; ++y)
            if (at(shot, shot.width() - 10 * u, y) == "#808080")
                line = y;
        ASSERT_GT(line, 0) << "the line runs through the caption, not at the frame's top";

        // The caption's dark pixels start a few pixels in and lie around the line.
        int first = shot.width();
        int darkPixels = 0;
        for (int y = 0; y <= 2 * line + u; ++y)
            for (int x = 0; x < shot.width() / 2; ++x)
                if (dark(shot.pixel(x, y))) {
                    first = std::min(first, x);
                    ++darkPixels;
                }
        EXPECT_GT(darkPixels, 100 * u * u);
        EXPECT_GE(first, 6 * u);
        EXPECT_LE(first, 10 * u);

        // Grey up to the caption, the frame's face just before it.
        EXPECT_EQ(at(shot, 0, line), "#808080");
        EXPECT_EQ(at(shot, 5 * u, line), "#808080");
        EXPECT_EQ(at(shot, 6 * u, line), "#c0c0c0");
        EXPECT_EQ(at(shot, 6 * u, line + u), "#c0c0c0"); // its highlight broken too
        EXPECT_EQ(at(shot, 5 * u, line + u), "#ffffff");
    }
}

// Every control that sets no colour shows the classic face; one that sets its own keeps it.
TEST(FacePixels, ControlsWithoutAColourShowTheClassicFace) {
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        Desk d(QSize(640 * zoom, 480 * zoom));
        d.rt.registerForm("plain", [](tk::Runtime& r) { return std::make_unique<Plain>(r); });
        d.rt.start("plain");
        tk::Form* f = d.rt.find("plain");
        auto shot = [&](const char* name) {
            return d.host.widgetOf(*f->find(name))->grab().toImage();
        };
        const int u = zoom;
        const struct {
            const char* control;
            QPoint where; // away from edges, marks and text
            const char* colour;
        } cases[] = {
            {"frame", {50, 50}, "#c0c0c0"}, {"button", {5, 20}, "#c0c0c0"},
            {"button", {95, 5}, "#c0c0c0"}, {"check", {95, 10}, "#c0c0c0"},
            {"check", {60, 2}, "#c0c0c0"},  {"label", {50, 10}, "#c0c0c0"},
            {"box", {50, 50}, "#c0c0c0"},   {"green", {5, 20}, "#00c000"},
        };
        for (const auto& c : cases)
            EXPECT_EQ(at(shot(c.control), c.where.x() * u, c.where.y() * u), c.colour)
                << c.control << " at " << c.where.x() << ", " << c.where.y();

        // A button's raised edge: white above and left, black below and right.
        const QImage button = shot("button");
        EXPECT_EQ(at(button, 10 * u, 0), "#ffffff");
        EXPECT_EQ(at(button, 0, 10 * u), "#ffffff");
        EXPECT_EQ(at(button, 10 * u, button.height() - 1), "#000000");
        EXPECT_EQ(at(button, button.width() - 1, 10 * u), "#000000");
    }
}

// The chooser on a folder fourteen levels down, holding a picture with a long name: the path
// button keeps the file name and shows the whole path in a tooltip, the file list shows a cut
// name whole in a tooltip, and the deepest folder's name still shows in the directory list.
TEST(LongNames, StayReadableInTheChooser) {
    Folder folder;
    std::string deep = folder.path();
    for (int k = 1; k <= 14; ++k)
        deep = tk::joinPath(deep, "dossier_" + std::string(k < 10 ? "0" : "") + std::to_string(k));
    QDir().mkpath(QString::fromStdString(deep));
    const std::string name = "une_photo_de_vacances_au_bord_de_la_mer_avec_un_nom_tres_long.bmp";
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(200, 0, 0));
    red.save(QString::fromStdString(tk::joinPath(deep, name)), "BMP");
    red.save(QString::fromStdString(tk::joinPath(deep, "court.bmp")), "BMP");
    TestDisk disk;
    disk.start = deep;

    Desk d;
    d.rt.setFileSystem(disk);
    d.rt.start("recherche");
    tk::Form* chooser = d.rt.find("recherche");
    ASSERT_NE(chooser, nullptr);
    auto widget = [&](const char* n) { return d.host.widgetOf(*chooser->find(n)); };
    auto* files = qobject_cast<QListWidget*>(widget("Fichier"));
    auto* dirs = qobject_cast<QListWidget*>(widget("Répertoire"));
    auto* nomfic = qobject_cast<QPushButton*>(widget("nomfic"));
    ASSERT_TRUE(files && dirs && nomfic);
    ASSERT_EQ(files->count(), 2);

    // Tooltips only on the rows that are cut.
    const QRect shortRow = files->visualItemRect(files->item(0));
    const QRect longRow = files->visualItemRect(files->item(1));
    EXPECT_EQ(tipAt(files->viewport(), shortRow.center()), "");
    EXPECT_EQ(tipAt(files->viewport(), longRow.center()), QString::fromStdString(name));

    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, longRow.center());
    const std::string full = tk::joinPath(deep, name);
    ASSERT_EQ(d.state.nom_fichier, full);
    EXPECT_EQ(nomfic->text().toStdString(), full);
    EXPECT_EQ(tipAt(nomfic, nomfic->rect().center()).toStdString(), full);

    // The deepest folder's row holds a name's worth of text, not an ellipsis alone.
    const int last = dirs->count() - 1;
    EXPECT_EQ(dirs->item(last)->text().trimmed(), "dossier_14");
    EXPECT_EQ(tipAt(dirs->viewport(), dirs->visualItemRect(dirs->item(last)).center()), "");
    const QImage shot = dirs->viewport()->grab().toImage();
    const QRect row = dirs->visualItemRect(dirs->item(last)).intersected(shot.rect());
    int textColumns = 0;
    for (int x = row.left(); x <= row.right(); ++x) {
        bool any = false;
        for (int y = row.top(); y <= row.bottom(); ++y)
            any = any || qGray(shot.pixel(x, y)) > 200; // white text on the highlight
        textColumns += any;
    }
    EXPECT_GT(textColumns, 30);
}

// What the platform's style draws for the game grows with the zoom like everything else: the
// check box's square and the lists' scroll bars are twice as large at zoom 2.
TEST(ZoomedStyle, CheckSquareAndScrollBarsGrowWithTheZoom) {
    int square[3] = {};
    int scrollBar[3] = {};
    for (int zoom : {1, 2}) {
        Desk d(QSize(640 * zoom, 480 * zoom));
        d.rt.registerForm("plain", [](tk::Runtime& r) { return std::make_unique<Plain>(r); });
        d.rt.start("plain");
        QWidget* check = d.host.widgetOf(*d.rt.find("plain")->find("check"));
        QStyleOptionButton option;
        option.initFrom(check);
        square[zoom] =
            check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check).width();
        Desk chooser(QSize(640 * zoom, 480 * zoom));
        chooser.rt.start("recherche");
        auto* files = chooser.widget<QAbstractScrollArea>("recherche", "Fichier");
        ASSERT_NE(files, nullptr);
        scrollBar[zoom] = files->verticalScrollBar()->sizeHint().width();
    }
    EXPECT_GT(square[1], 0);
    EXPECT_EQ(square[2], 2 * square[1]);
    EXPECT_GT(scrollBar[1], 0);
    EXPECT_EQ(scrollBar[2], 2 * scrollBar[1]);
}

// A window manager that reparents a frameless window may tell Qt it stands at 0, 0: a box
// centred on it would land in the screen's corner. The window stands where the game put it
// when a box opens over it.
TEST(BoxOwner, AFramelessOwnerIsWhereTheGamePutItWhenABoxOpens) {
    Desk d;
    d.rt.start("probe");
    QWidget* w = d.window("probe");
    const QPoint placed = w->pos();
    ASSERT_NE(placed, QPoint(0, 0));
    w->move(0, 0); // what the window manager told Qt
    BoxSeen seen;
    QPoint ownerAt;
    QTimer::singleShot(0, [&] { ownerAt = w->pos(); });
    pressWhenOpen("OK", seen, &d);
    d.rt.msgBox("Deplacement interdit", tk::Buttons::OkStop, "erreur");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.owner, w);
    EXPECT_EQ(ownerAt, placed);
}

// Qt centres a box on its owner at the size Qt would give it; the box then takes the size its
// lines need (here some 800 pixels where Qt would give 400) and is centred again. Qt puts the
// frame's corner 10 pixels left of the centre, for a frame it does not know.
TEST(BoxOwner, ABoxIsCentredOnItsOwnerAtItsOwnSize) {
    Desk d(QSize(1600, 1200));
    d.rt.start("probe");
    BoxSeen seen;
    pressWhenOpen("OK", seen, &d);
    d.rt.msgBox("Fichier du jeu /opt/jeux/bt2/assets/taq1_tile4.bmp : image manquante.",
                tk::Buttons::OkStop, "erreur");
    ASSERT_TRUE(seen.shown);
    EXPECT_NEAR(seen.frame.center().x(), d.window("probe")->frameGeometry().center().x(), 10);
}
