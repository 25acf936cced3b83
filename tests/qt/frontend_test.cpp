// frontend_test.cpp: the game's windows as real Qt windows: place, clicks, boxes, timers, pixels.
#include "desk.h"

#include "qt/fonts.h"
#include "qt/scale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

// Polls with one-shot timers for the next message box, records what it shows, then presses the
// named button. The caller must arm it before the call that opens the box: that call blocks in the
// box's modal loop, and the timers fire inside that loop. The recording and clicking come at the
// end, after the early return, so they run only once a box is found.
void pressWhenOpen(const QString& button, BoxSeen& seen, Desk* desk) {
    // Shared by every rescheduled copy of the poll, so they all count the same attempts. After 500
    // misses at 1 ms apiece the chain stops and `seen.shown` stays false.
    auto attempts = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=, &seen] {
        // Only a `QMessageBox` counts; any other modal widget, or none, means polling again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (++*attempts < 500)
                QTimer::singleShot(1, *poll);
            return;
        }
        seen.shown = true;
        seen.title = box->windowTitle();
        // The box breaks a line too long for it with the line separator.
        seen.text = QString(box->text()).replace(QChar::LineSeparator, QLatin1Char(' '));
        seen.lines = QString(box->text())
                         .replace(QChar::LineSeparator, QLatin1Char('\n'))
                         .split(QLatin1Char('\n'));
        seen.margins = box->layout()->contentsMargins();
        seen.icon = box->icon();
        seen.owner = box->parentWidget();
        seen.ownerShown = seen.owner && seen.owner->isVisible();
        seen.size = box->size();
        if (auto* icon = box->findChild<QLabel*>("qt_msgboxex_icon_label");
            icon && icon->isVisible())
            seen.iconSize = icon->pixmap().size();
        if (!box->buttons().isEmpty())
            seen.buttonSize = box->buttons().first()->size();
        // Spins the event loop for up to a second until the box is the active window. The frame
        // and screen are read only after this wait.
        seen.active = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 1000);
        seen.frame = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        // The label holding exactly the box's text is its message label; its font then measures
        // the widest line and checks that no single word is wider than the label.
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == box->text()) {
                seen.textRect = label->geometry();
                seen.fontPixels = QFontInfo(label->font()).pixelSize();
                for (const QString& line : seen.lines)
                    seen.widestLine =
                        std::max(seen.widestLine, label->fontMetrics().horizontalAdvance(line));
                seen.wordsFit = true;
                for (const QString& word : seen.text.split(QRegularExpression("\\s")))
                    seen.wordsFit = seen.wordsFit &&
                                    label->fontMetrics().horizontalAdvance(word) <= label->width();
            }
        // Windows on screen are listed only when a `Desk` was passed in.
        if (desk)
            for (tk::Form* f : desk->rt.loadedForms())
                if (QWidget* w = desk->host.windowOf(*f); w && w->isVisible())
                    seen.windowsOnScreen.push_back(f->name());
        // If no button bears the wanted caption, the box is closed with result 0 instead of being
        // clicked. When two buttons share the caption, the last one wins.
        QAbstractButton* target = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            seen.buttonIcons = seen.buttonIcons || !b->icon().isNull();
            if (b->text() == button)
                target = b;
        }
        if (target)
            QTest::mouseClick(target, Qt::LeftButton);
        else
            box->done(0);
        poll->operator=(nullptr); // the chain ends: drop the self-reference
    };
    // Delay 0: the first look happens as soon as an event loop runs, normally the box's own loop.
    QTimer::singleShot(0, *poll);
}

// The cases agree with the smaller of width/640 and height/480, rounded down, and never below 1.
// For example, 1920 x 1080 gives 3 and 2.25, so 2; 3840 x 2160 gives 6 and 4.5, so 4; 320 x 200
// still gives 1.
TEST(Zoom, IsTheLargestWholeFactorThatFitsTheScreen) {
    struct Case {
        QSize screen;
        int zoom;
    } cases[] = {{{640, 480}, 1},   {{800, 600}, 1},   {{1280, 960}, 2},  {{1920, 1080}, 2},
                 {{1280, 1024}, 2}, {{2560, 1440}, 3}, {{3840, 2160}, 4}, {{320, 200}, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(qtui::zoomFor(c.screen), c.zoom) << c.screen.width() << "x" << c.screen.height();
}

TEST(Window, MenuIsATopLevelWindowWhoseFrameSitsAtItsCentredPlace) {
    Desk d;
    // Marks the notice as seen, the value the notice leaves after it is answered, so `start` shows
    // the menu without a box to press.
    d.state.avis_vu = 1;
    d.rt.start("TAQINTRO");

    QWidget* w = d.window("TAQINTRO");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "INTRODUCTION");
    // The inside is the outer 4935 x 5295 twips less the frame's 80 across and 370 down.
    EXPECT_EQ(w->size(), QSize(qRound(4855 / 15.0), qRound(4925 / 15.0)));
    // Equal minimum and maximum sizes mean the player cannot resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // Centred on 640 x 480: Left 2332.5, Top 952.5 twips, the frame's outer corner.
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(156, 64));
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(f & Qt::FramelessWindowHint);
    EXPECT_FALSE(w->windowIcon().isNull());

    auto* editeur =
        qobject_cast<QPushButton*>(d.host.widgetOf(*d.rt.find("TAQINTRO")->find("Command8")));
    ASSERT_NE(editeur, nullptr);
    EXPECT_EQ(editeur->text(), "EDITEUR");
    EXPECT_TRUE(editeur->font().bold());
    EXPECT_EQ(editeur->window(), w);
    // In the frame at 0, 0: the same pixels relative to the window's inside.
    EXPECT_EQ(editeur->mapTo(w, QPoint(0, 0)), QPoint(144, 312));
    EXPECT_EQ(editeur->size(), QSize(71, 29));
}

TEST(Window, BorderlessWindowKeepsOutOfTheTaskBarAtItsExactPlace) {
    Desk d(QSize(1280, 960));
    d.rt.start("probe");

    QWidget* w = d.window("probe");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // Probe's 1500, 750, 3000, 2250 twips are 100, 50, 200, 150 pixels, doubled by the zoom.
    EXPECT_EQ(w->geometry(), QRect(200, 100, 400, 300)); // zoom 2
    // The game is told the unzoomed 640 x 480 screen in twips, whatever the real screen's size.
    EXPECT_EQ(d.host.screenSize().width, 640 * 15.0f);
    EXPECT_EQ(d.host.screenSize().height, 480 * 15.0f);
}

TEST(Window, PlayersDragHoldsUntilTheGameMovesTheWindowItself) {
    Desk d;
    d.rt.start("probe");
    QWidget* w = d.window("probe");
    Probe& p = d.probe();

    w->move(10, 20); // as the window manager does when the player drags it
    p.go->setCaption("Encore");
    // A refresh for an unrelated change must not put the window back where the game last placed
    // it.
    d.host.refresh();
    EXPECT_EQ(w->pos(), QPoint(10, 20));

    p.setLeft(3000);
    d.host.refresh();
    // The game's own move wins: 3000 twips is 200 pixels, and Top stays 750, which is 50.
    EXPECT_EQ(w->pos(), QPoint(200, 50));
}

TEST(Click, PlayersClickOnAMenuButtonUnloadsTheMenuAndOpensTheLoadingScreen) {
    Desk d;
    d.state.avis_vu = 1;
    d.rt.start("TAQINTRO");
    QPointer<QWidget> menu = d.window("TAQINTRO");
    QWidget* taquin = d.host.widgetOf(*d.rt.find("TAQINTRO")->find("Command1"));
    ASSERT_NE(taquin, nullptr);

    QTest::mouseClick(taquin, Qt::LeftButton);

    EXPECT_EQ(d.rt.find("TAQINTRO"), nullptr);
    EXPECT_EQ(d.state.niveau, 1);
    ASSERT_NE(d.window("atente"), nullptr);
    EXPECT_TRUE(d.window("atente")->isVisible());
    EXPECT_FALSE(d.rt.ended());
    // The menu's widget is deleted later, not at unload; delivering the pending deferred deletes
    // is what clears the guarded pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull());
}

TEST(Click, ImagesButtonsAndCheckBoxesTakeRealClicksOnceEach) {
    Desk d;
    d.rt.start("probe");
    Probe& p = d.probe();
    auto widget = [&](tk::Control& c) { return d.host.widgetOf(c); };

    QTest::mouseClick(widget(*p.go), Qt::LeftButton);
    EXPECT_EQ(p.goClicks, 1);

    // pic(1) is 600 twips, or 40 pixels, square, so 20, 20 falls inside it.
    QTest::mouseClick(widget(p.pics[1]), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(widget(p.pics[0]), Qt::LeftButton);
    EXPECT_EQ(p.picClicks, (std::vector<int>{1, 0}));
    // A right click is no click.
    QTest::mouseClick(widget(p.pics[1]), Qt::RightButton);
    EXPECT_EQ(p.picClicks.size(), 2u);

    // The game toggles the value, not Qt: each click raises the handler once with the new
    // value, and the mark follows.
    auto* check = qobject_cast<QCheckBox*>(widget(*p.check));
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(p.valuesSeen, (std::vector<int>{1}));
    EXPECT_TRUE(check->isChecked());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(p.valuesSeen, (std::vector<int>{1, 0}));
    EXPECT_FALSE(check->isChecked());

    // Hidden or disabled controls take nothing.
    EXPECT_FALSE(widget(*p.hidden)->isVisible());
    // The click lands on the window where the hidden button would be; the hidden widget must not
    // take it.
    QTest::mouseClick(d.window("probe"), Qt::LeftButton, {},
                      widget(*p.hidden)->geometry().center());
    EXPECT_EQ(p.hiddenClicks, 0);
    p.go->setEnabled(false);
    // The refresh carries the disabled state over to the widget.
    d.host.refresh();
    QTest::mouseClick(widget(*p.go), Qt::LeftButton);
    EXPECT_EQ(p.goClicks, 1);
}

TEST(Click, CloseBoxUnloadsOnlyItsWindow) {
    Desk d;
    d.rt.start("probe");
    d.rt.dispatch([&] { d.rt.show("other"); });
    QPointer<QWidget> w = d.window("probe");
    ASSERT_FALSE(w.isNull());

    // `close()` returns false because the close event is refused, yet the runtime still unloads
    // the form.
    EXPECT_FALSE(w->close()); // the game unloads the form; Qt's own close is refused

    EXPECT_EQ(d.rt.find("probe"), nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(d.window("other")->isVisible());
    EXPECT_FALSE(d.rt.ended());
}

TEST(Box, ShowsTitleLinesIconAndFrenchButtonsAndReturnsThePressedOne) {
    struct Case {
        tk::Buttons buttons;
        const char* press;
        tk::Answer answer;
        QMessageBox::Icon icon;
        QStringList offered;
    } cases[] = {
        {tk::Buttons::Ok, "OK", tk::Answer::Ok, QMessageBox::NoIcon, {"OK"}},
        {tk::Buttons::OkStop, "OK", tk::Answer::Ok, QMessageBox::Critical, {"OK"}},
        {tk::Buttons::YesNo, "Oui", tk::Answer::Yes, QMessageBox::NoIcon, {"Oui", "Non"}},
        {tk::Buttons::YesNo, "Non", tk::Answer::No, QMessageBox::NoIcon, {"Oui", "Non"}},
    };
    Desk d;
    for (const Case& c : cases) {
        BoxSeen seen;
        pressWhenOpen(c.press, seen);
        // The game's "\r" arrives in the box as a line break, as the expected text shows.
        tk::Answer a = d.rt.msgBox("bravo!!!! en 12 coups\ron recommence ??", c.buttons, "fin");
        ASSERT_TRUE(seen.shown) << c.press;
        EXPECT_EQ(a, c.answer) << c.press;
        EXPECT_EQ(seen.title, "fin");
        EXPECT_EQ(seen.text, "bravo!!!! en 12 coups\non recommence ??");
        EXPECT_EQ(seen.icon, c.icon) << c.press;
        EXPECT_EQ(seen.buttons, c.offered) << c.press;
    }
}

TEST(Box, MenuNoticeIsAnsweredBeforeTheMenuComesOnScreen) {
    Desk d;
    BoxSeen seen;
    pressWhenOpen("OK", seen, &d);

    d.rt.start("TAQINTRO");

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "INFO ");
    EXPECT_EQ(seen.text, QString::fromUtf8("POUR CE PROGRAMME  !\nla configuration\n"
                                           "du bureau doit \xC3\xAAtre de 640/480."));
    // The notice comes up while no window of the game is on screen.
    EXPECT_TRUE(seen.windowsOnScreen.empty());
    EXPECT_EQ(d.state.avis_vu, 1);
    ASSERT_NE(d.window("TAQINTRO"), nullptr);
    EXPECT_TRUE(d.window("TAQINTRO")->isVisible());
}

TEST(Timer, DueTimerTicksThroughTheEventLoop) {
    Desk d;
    d.rt.start("probe");
    Probe& p = d.probe();

    // 199 ms is short of the timer's 200 ms interval, so one pass of the event loop must not tick
    // it.
    d.clock = 199;
    // The host checks the fake clock only when told the timers changed.
    d.host.timersChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(p.ticks, 0);

    d.clock = 200;
    d.host.timersChanged();
    // At exactly 200 the tick comes through the event loop, so the test waits for it, for up to 5
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.ticks == 1; }, 5000));
}

TEST(Pixels, PicturesShowAtTheirPlaceWithSharpPixelsAtEveryZoom) {
    for (int zoom : {1, 2, 3}) {
        Desk d(QSize(640 * zoom, 480 * zoom));
        d.rt.start("probe");
        QImage shot = d.window("probe")->grab().toImage();
        // `at` reads the first device pixel of a logical pixel and `lastAt` its last one; matching
        // colours at both show that no blending happened at the zoom.
        auto at = [&](int x, int y) { return QColor(shot.pixel(x * zoom, y * zoom)).name(); };
        auto lastAt = [&](int x, int y) {
            return QColor(shot.pixel(x * zoom + zoom - 1, y * zoom + zoom - 1)).name();
        };
        // pic(1), unstretched at 45, 60 twips: pixels 3..4 across, 4..5 down.
        EXPECT_EQ(at(3, 4), "#ff0000") << zoom;
        EXPECT_EQ(lastAt(3, 4), "#ff0000") << zoom;
        EXPECT_EQ(at(4, 4), "#00ff00") << zoom;
        EXPECT_EQ(at(3, 5), "#0000ff") << zoom;
        EXPECT_EQ(lastAt(4, 5), "#ffffff") << zoom;
        EXPECT_EQ(at(5, 4), "#000000") << zoom; // the window's black beyond the picture
        // pic(0), stretched over 40 x 40 pixels at 3, 60.
        EXPECT_EQ(at(3, 60), "#ff0000") << zoom;
        EXPECT_EQ(at(22, 60), "#ff0000") << zoom;
        EXPECT_EQ(at(23, 60), "#00ff00") << zoom;
        EXPECT_EQ(lastAt(42, 99), "#ffffff") << zoom;
        EXPECT_EQ(at(43, 99), "#000000") << zoom;
    }
}

TEST(Fonts, GameFontsComeOutInInstalledFacesAtTheDesignsPixelSize) {
    struct Case {
        const char* name;
        const char* family;
    } cases[] = {{"Arial", "Liberation Sans"},
                 {"MS Sans Serif", "Liberation Sans"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Vineta BT", "DejaVu Serif"},
                 {"Normande BT", "Liberation Serif"}};
    for (const Case& c : cases) {
        // Asked for 9.75 points, not bold, at zoom 2.
        QFont f = qtui::fontFor({c.name, 9.75f, false}, 2);
        EXPECT_EQ(QFontInfo(f).family(), c.family) << c.name;
        EXPECT_EQ(f.pixelSize(), 26) << c.name; // 9.75 pt = 13 px at 96 dpi, twice
    }
    // Vineta BT comes out bold even though bold was not asked for.
    EXPECT_TRUE(qtui::fontFor({"Vineta BT", 9.75f, false}, 1).bold());
}

TEST(Fatal, AnUnreadablePictureStopsTheGameWithAMessageNamingIt) {
    // The threadsafe style runs the death test in a freshly started copy of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Desk d;
            d.host.setFatalBox(false); // nobody would press it on a real display
            d.rt.registerForm("broken", [](tk::Runtime& r) {
                auto f = std::make_unique<Probe>(r, "broken");
                f->setIcon(r.asset("absent.png"));
                return f;
            });
            d.rt.start("broken");
            std::exit(d.rt.ended() && !d.rt.find("broken") ? d.host.exitCode() : 7);
        },
        testing::ExitedWithCode(1), "absent.png : image manquante");
}

// A shipped picture that cannot be shown is told in the game's words: missing or damaged,
// never the picture reader's English.
TEST(Fatal, AShippedPicturesFaultIsToldInFrench) {
    QTemporaryDir dir;
    QFile damaged(dir.filePath("flag.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A real PNG signature followed by junk, so the file is found but cannot be read.
    damaged.write("\x89PNG\r\n\x1a\n pas une image");
    damaged.close();
    tk::AssetStore store(dir.path().toStdString());
    auto why = [&](const std::string& name) {
        try {
            store.get(name);
        } catch (const tk::AssetError& e) {
            return std::string(e.what());
        }
        // An empty result means the picture loaded.
        return std::string();
    };
    EXPECT_EQ(why("absent.png"),
              "Fichier du jeu " + store.path("absent.png") + " : image manquante.");
    EXPECT_EQ(why("flag.png"), "Fichier du jeu " + store.path("flag.png") +
                                   " : image endommag\xC3\xA9"
                                   "e.");
    // Cut short after their headers, as a copy that stopped half way leaves them.
    for (const char* name : {"splash0.bmp", "stop.png"}) {
        QFile shipped(QString(TAQUIN_ASSET_DIR) + "/" + name);
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QFile cut(dir.filePath(name));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        // The first half of a shipped file keeps its header and loses the rest.
        cut.write(shipped.read(shipped.size() / 2));
        cut.close();
        EXPECT_EQ(why(name), "Fichier du jeu " + store.path(name) +
                                 " : image endommag\xC3\xA9"
                                 "e.");
    }
    // Given a damaged name and a missing one, `verify` is expected to report the missing one.
    EXPECT_EQ(store.verify({"flag.png", "absent.png"}),
              "Fichier du jeu " + store.path("absent.png") + " : image manquante.");
}
