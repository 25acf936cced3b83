// repaint_test.cpp: a move repaints the two cells and the counter, and changes made from code
// after a window is on screen still reach its widgets.
#include "desk.h"
#include "paint_recorder.h"

#include "file_fixtures.h"

#include <QApplication>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace {

QRect inWindow(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// A region as its rectangles, for the failure messages.
std::string rectangles(const QRegion& region) {
    std::ostringstream os;
    for (const QRect& r : region)
        os << " (" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
    return os.str();
}

// A window with a title, a button, a label, and a picture box holding an image.
class Sample : public tk::Form {
  public:
    explicit Sample(tk::Runtime& rt) : Form(rt, "sample") {
        using tk::ControlKind;
        setLeft(1500);
        setTop(750);
        setWidth(4500);
        setHeight(3750);
        setCaption("Un");
        setBorder(tk::BorderStyle::FixedSingle);
        button = &add(ControlKind::CommandButton, "button", 0, nullptr, 150, 150, 1200, 450);
        button->setCaption("Avant");
        label = &add(ControlKind::Label, "label", 0, nullptr, 150, 750, 1200, 300);
        label->setCaption("Texte");
        box = &add(ControlKind::PictureBox, "box", 0, nullptr, 1500, 150, 1500, 1500);
        box->setBackColor(0xFFFFFF);
        inner = &add(ControlKind::Image, "inner", 0, box, 150, 150, 300, 300);
        inner->setPicture(tk::Picture{fourColours()});
    }
    tk::Control* button;
    tk::Control* label;
    tk::Control* box;
    tk::Control* inner;
};

} // namespace

// Each change made by the game after the window is up reaches the widgets at the next repaint,
// among the controls that did not change: the host redoes only what changed, and must not miss
// a kind of change.
TEST(Repaint, ChangesFromCodeReachTheWidgets) {
    Desk d;
    d.rt.registerForm("sample", [](tk::Runtime& r) { return std::make_unique<Sample>(r); });
    d.rt.start("sample");
    auto& f = *static_cast<Sample*>(d.rt.find("sample"));
    QWidget* window = d.host.windowOf(f);
    ASSERT_NE(window, nullptr);
    auto widget = [&](const tk::Control* c) { return d.host.widgetOf(*c); };
    ASSERT_EQ(widget(f.inner)->pos(), QPoint(12, 12)); // 10 pixels inside a 2-pixel edge

    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    } cases[] = {
        {"window caption", [&] { f.setCaption("Deux"); },
         [&] { return window->windowTitle() == "Deux"; }},
        {"window moved", [&] { f.setLeft(3000); }, [&] { return window->pos().x() == 200; }},
        {"button caption", [&] { f.button->setCaption("Après"); },
         [&] { return static_cast<QPushButton*>(widget(f.button))->text() == "Après"; }},
        {"button disabled", [&] { f.button->setEnabled(false); },
         [&] { return !widget(f.button)->isEnabled(); }},
        {"label hidden", [&] { f.label->setVisible(false); },
         [&] { return !widget(f.label)->isVisible(); }},
        {"label font",
         [&] {
             f.label->setFont({"Arial", 12, true});
         },
         [&] { return widget(f.label)->font().bold(); }},
        {"picture painted into the box",
         [&] { f.box->paintPicture(tk::Picture{red}, 0, 0, 30, 30, 0, 0, 30, 30); },
         [&] {
             const QImage shot = widget(f.box)->grab().toImage();
             return shot.pixelColor(2, 2) == QColor(255, 0, 0) &&
                    shot.pixelColor(4, 4) == QColor(255, 255, 255);
         }},
        {"cursor", [&] { f.inner->setCursor(tk::Picture{fourColours()}); },
         [&] { return widget(f.inner)->testAttribute(Qt::WA_SetCursor); }},
        // The box loses its edge: what it holds moves with its inside, though unchanged itself.
        {"container's edge", [&] { f.box->setBorder(false); },
         [&] { return widget(f.inner)->pos() == QPoint(10, 10); }},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.shown()) << c.what;
        d.rt.dispatch(c.change);
        EXPECT_TRUE(c.shown()) << c.what;
    }
}

// The player picks a directory that cannot be read: the game refuses and leaves its list as it
// was, and the list shows the game's row again, not the one the player's double click chose.
TEST(Repaint, ARefusedChoiceShowsTheGamesRowAgain) {
    Folder folder;
    const std::string closed = folder.mkdir("Ferme");
    TestDisk disk(folder.path());
    disk.unreadable = {closed};
    Desk d;
    d.rt.setFileSystem(disk);
    d.rt.start("recherche");
    auto* dirs = d.widget<QListWidget>("recherche", "Répertoire");
    ASSERT_NE(dirs, nullptr);
    const int gamesRow = dirs->currentRow();
    const int last = dirs->count() - 1;
    ASSERT_EQ(dirs->item(last)->text().trimmed(), "Ferme");
    ASSERT_NE(gamesRow, last);

    BoxSeen seen;
    pressWhenOpen("OK", seen);
    const QPoint ferme = dirs->visualItemRect(dirs->item(last)).center();
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, ferme); // a double click's first half
    QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {}, ferme);

    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(dirs->currentRow(), gamesRow);
}

TEST(Repaint, AMoveOnLevel5RepaintsTheTwoCellsAndTheCounterOnly) {
    Desk d;
    d.rt.start("TRESX");
    tk::Form& board = *d.rt.find("TRESX");
    QWidget* window = d.host.windowOf(board);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();

    const tk::Control& hole = *board.find("IMAGE1", 0);
    tk::Control* tile = nullptr;
    for (int k = 1; k < 49 && !tile; ++k) {
        tk::Control* c = board.find("IMAGE1", k);
        const float dt = std::abs(c->top() - hole.top());
        const float dl = std::abs(c->left() - hole.left());
        if ((dt == 915 && dl == 0) || (dt == 0 && dl == 915))
            tile = c;
    }
    ASSERT_NE(tile, nullptr);
    QWidget* tileWidget = d.host.widgetOf(*tile);
    QWidget* counter = d.host.widgetOf(*board.find("COMPTEUR"));
    const QRect from = inWindow(tileWidget);
    const int movesBefore = d.state.nb_coups;

    PaintRecorder painted;
    QTest::mouseClick(tileWidget, Qt::LeftButton);
    QCoreApplication::processEvents();

    ASSERT_EQ(d.state.nb_coups, movesBefore + 1);
    const QRect to = inWindow(tileWidget);
    ASSERT_NE(from, to);
    ASSERT_EQ(static_cast<QPushButton*>(counter)->text().toStdString(), tk::Str(d.state.nb_coups));
    const QRegion expected = QRegion(from) + QRegion(to) + QRegion(inWindow(counter));
    EXPECT_EQ(painted.region, expected)
        << "painted" << rectangles(painted.region) << ", expected" << rectangles(expected);
}
