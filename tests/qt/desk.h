// desk.h: the desktop host on a made-up screen and clock, with a small window to poke at.
#pragma once

#include "app/windows.h"
#include "game/shared_state.h"
#include "qt/qt_host.h"
#include "toolkit/runtime.h"

#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

// A 2 x 2 picture whose four pixels tell its corners apart.
inline QImage fourColours() {
    QImage q(2, 2, QImage::Format_RGB32);
    q.setPixel(0, 0, qRgb(255, 0, 0));
    q.setPixel(1, 0, qRgb(0, 255, 0));
    q.setPixel(0, 1, qRgb(0, 0, 255));
    q.setPixel(1, 1, qRgb(255, 255, 255));
    return q;
}

// A borderless window with one control of each kind that takes clicks, kept out of the task
// bar, at a fixed place (it does not centre itself).
class Probe : public tk::Form {
  public:
    Probe(tk::Runtime& rt, const std::string& name) : Form(rt, name) {
        using tk::ControlKind;
        setLeft(1500);
        setTop(750);
        setWidth(3000);
        setHeight(2250);
        setBorder(tk::BorderStyle::None);
        setShowInTaskbar(false);
        setBackColor(0x000000);

        go = &add(ControlKind::CommandButton, "go", 0, nullptr, 1500, 150, 1200, 450);
        go->setCaption("Vas-y");
        go->onClick = [this](int) { ++goClicks; };
        hidden = &add(ControlKind::CommandButton, "hidden", 0, nullptr, 1500, 750, 1200, 450);
        hidden->setVisible(false);
        hidden->onClick = [this](int) { ++hiddenClicks; };
        check = &add(ControlKind::CheckBox, "check", 0, nullptr, 1500, 1350, 1200, 300);
        check->setCaption("bmp");
        check->onClick = [this](int) { valuesSeen.push_back(check->value()); };
        pics = addArray(ControlKind::Image, "pic", 0, 2, nullptr, 45, 60, 600, 600);
        pics[0].move(45, 900, 600, 600);
        pics[0].setStretch(true);
        for (int k = 0; k < 2; ++k) {
            pics[k].setPicture(tk::Picture{fourColours()});
            pics[k].onClick = [this](int index) { picClicks.push_back(index); };
        }
        addTimer("tick", 200, [this] { ++ticks; });
    }

    tk::Control* go;
    tk::Control* hidden;
    tk::Control* check;
    tk::ControlArray pics;
    int goClicks = 0;
    int hiddenClicks = 0;
    int ticks = 0;
    std::vector<int> valuesSeen;
    std::vector<int> picClicks;
};

// The game's windows and two probes on the desktop host, on a screen of the given size and a
// clock that only moves when the test moves it.
struct Desk {
    explicit Desk(QSize screenPx = {640, 480})
        : assets(TAQUIN_ASSET_DIR), host(screenPx, [this] { return clock; }),
          rt(host, sequence, assets) {
        host.attach(rt);
        registerWindows(rt, state);
        for (const char* name : {"probe", "other"})
            rt.registerForm(name,
                            [name](tk::Runtime& r) { return std::make_unique<Probe>(r, name); });
    }

    Probe& probe(const char* name = "probe") { return *static_cast<Probe*>(rt.find(name)); }
    QWidget* window(const char* name) {
        tk::Form* f = rt.find(name);
        return f ? host.windowOf(*f) : nullptr;
    }
    // The widget of a loaded window's control, as the class the frontend makes of it; null when
    // the window, the control or a widget of that class is not there.
    template <class W> W* widget(const char* form, const char* control) {
        tk::Form* f = rt.find(form);
        tk::Control* c = f ? f->find(control) : nullptr;
        return c ? qobject_cast<W*>(host.widgetOf(*c)) : nullptr;
    }
    // A player's click on a row of a list.
    static void clickRow(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    std::int64_t clock = 0;
    SharedState state;
    tk::FixedSequence sequence;
    tk::AssetStore assets;
    qtui::QtHost host;
    tk::Runtime rt;
};

// What a box showed, and the button pressed in it.
struct BoxSeen {
    bool shown = false;
    QString title;
    QString text;       // its text, the lines the box broke joined again
    QStringList lines;  // its text's lines as the box shows them
    int widestLine = 0; // the pixel width of the longest of them
    QMargins margins;   // the box's margins around its contents
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    std::vector<std::string> windowsOnScreen;
    QPointer<QWidget> owner;  // the box's parent window
    bool active = false;      // the box became the active window
    QRect frame;              // the box's outer rectangle
    QRect screen;             // the part of its screen a window may take
    bool wordsFit = false;    // every word of its text fits the width of the text's label
    bool ownerShown = false;  // its parent window was on screen while it was open
    QSize size;               // the box's inside
    QRect textRect;           // where its text's label lies in it
    QSize iconSize;           // its icon's picture
    QSize buttonSize;         // its first button
    bool buttonIcons = false; // a button carries an icon
    int fontPixels = 0;       // the pixel size of its text's font
};

// Presses the button captioned `button` in the next box as soon as it is open.
void pressWhenOpen(const QString& button, BoxSeen& seen, Desk* desk = nullptr);
