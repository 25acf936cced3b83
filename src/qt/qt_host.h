// qt_host.h: the desktop host: the game's windows as real Qt windows, its boxes, beep and timers.
#pragma once

#include "qt/scale.h"
#include "toolkit/host.h"

#include <QCursor>
#include <QSize>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tk {
class Control;
class Form;
class Runtime;
} // namespace tk

class QWidget;

namespace qtui {

class ControlView;
class FormWindow;

// The box of a broken install, over `owner` or alone, on the game's screen of `screenPx`
// pixels. Every box of the game stands over its parent, the game's window in front, and takes
// the focus; one without a parent stands alone, raised and active. A box is its zoom-1 self
// blown up by the zoom: font, icon, buttons, margins and where its lines break, at blanks; a
// word too wide for the box keeps its two ends with an ellipsis between. Returns once the box
// is answered.
void criticalBox(QWidget* owner, const QString& text, QSize screenPx);

class QtHost final : public tk::Host {
  public:
    using Clock = std::function<std::int64_t()>;

    // `screenPx` is the screen the windows are centred on; `clock` gives the runtime's
    // milliseconds. The runtime is attached once it exists, since it is built on this host.
    QtHost(QSize screenPx, Clock clock);
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    void attach(tk::Runtime& runtime) { runtime_ = &runtime; }
    int zoom() const { return scale_.zoom; }

    // The window of a displayed form and the widget of one of its controls, or null.
    QWidget* windowOf(const tk::Form& form) const;
    QWidget* widgetOf(const tk::Control& control) const;

    // Non-zero once the game has stopped on a broken install.
    int exitCode() const { return exitCode_; }
    // Whether a broken install is told in a box too; by default only where a display is
    // reachable (offscreen and minimal platforms have nobody to press a button).
    void setFatalBox(bool shown) { fatalBox_ = shown; }

    tk::Answer messageBox(const tk::MessageBox& box) override;
    void beep() override;
    tk::ScreenSize screenSize() const override;
    int pixelRatio() const override { return scale_.zoom; }
    std::int64_t now() const override { return clock_(); }
    void display(tk::Form& form) override;
    void forget(tk::Form& form) override;
    void refresh() override;
    void timersChanged() override;
    void quit() override;
    void fatal(const std::string& message) override;
    void beginBusy() override;
    void endBusy() override;

  private:
    // A window's life. It shows its form, on screen or hidden as the form is, from its making
    // until the form is unloaded. A window then on screen parts: it stays there, showing
    // nothing new and taking no click, until the next window shows or the event ends; the
    // next window's load (a player's picture read) thus runs under the wait pointer over the
    // window the player was looking at, not over the bare desktop, and a box that load opens
    // (a picture spoilt since it was chosen) stands over that window until it is answered,
    // never alone on an empty screen. Then, or at once for a window not on screen, it is
    // gone: handed to Qt, which deletes it once the event loop turns (the click or tick that
    // unloaded the form may still be inside one of its widgets); the host deletes whatever Qt
    // has not deleted by the time the host itself goes.
    enum class Life { Showing, Parting, Gone };
    struct Window;
    friend class FormWindow;

    // The window showing `form`, or null.
    Window* find(const tk::Form& form) const;
    Window& create(tk::Form& form);
    // The form of the window at `it` was unloaded: the window parts if it is on screen, else
    // it is gone.
    void endShowing(std::vector<std::unique_ptr<Window>>::iterator it);
    // The parting windows go: hidden now, deleted by Qt once the event loop turns.
    void closeParting();
    // Each part redoes only what changed since it last ran: the window's own properties, then
    // each control's.
    void sync(Window& w);
    void syncWindow(Window& w);
    void syncControls(Window& w);
    void setCursor(QWidget* widget, std::int64_t& shownKey, const QImage& icon);
    void clicked(const ControlView* view);
    void picked(const ControlView* view, int row);
    bool closeRequested(const FormWindow* window);
    // The game's window in front, which owns the boxes: the one showing that was made last
    // and is on screen, else the parting window that parted last (the next window is still
    // loading); null when none shows.
    FormWindow* windowInFront() const;

    Scale scale_;
    QSize screenPx_;
    Clock clock_;
    tk::Runtime* runtime_ = nullptr;
    // The windows the host made, each with its life (a gone window's record leaves once Qt
    // has deleted the window, when the next window is made): those showing in the order they
    // were made, among themselves, and the others in the order their forms were unloaded.
    std::vector<std::unique_ptr<Window>> windows_;
    QTimer timer_;
    // The shipped icons as cursors, made once: a board's cells all share one.
    std::map<std::int64_t, QCursor> cursors_;
    bool quitting_ = false;
    bool fatalBox_;
    int exitCode_ = 0;
};

} // namespace qtui
