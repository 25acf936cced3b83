// qt_host.h: the desktop host: the game's windows as real Qt windows, its boxes, beep and timers.
#pragma once

#include "qt/scale.h"
#include "toolkit/host.h"

#include <QCursor>
#include <QPointer>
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

class QMessageBox;
class QWidget;

namespace qtui {

class ControlView;
class FormWindow;

// Shows `text` in a modal box over the box's parent, the game's window in front, so that the
// box stands above that window and takes the focus; a box without a parent stands alone,
// raised and active. On the game's screen of `screenPx` pixels, the box is its zoom-1 self
// blown up by the zoom: font, icon, buttons, margins and where its lines wrap. Words too wide
// for a box on that screen keep their two ends with an ellipsis between. Returns once the box
// is answered.
void runBox(QMessageBox& box, const QString& text, QSize screenPx);
// The box of a broken install, over `owner` or alone.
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
    // The game's window in front, which owns the boxes: the one opened last that is on
    // screen, else the window that just gave way to one still loading; null when none shows.
    QWidget* boxOwner() const;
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
    struct Window;
    friend class FormWindow;

    Window* find(const tk::Form& form) const;
    Window& create(tk::Form& form);
    // Each part redoes only what changed since it last ran: the window's own properties, then
    // each control's.
    void sync(Window& w);
    void syncWindow(Window& w);
    void syncControls(Window& w);
    void setCursor(QWidget* widget, std::int64_t& shownKey, const QImage& icon);
    void clicked(const ControlView* view);
    void picked(const ControlView* view, int row);
    bool closeRequested(const FormWindow* window);
    // The box owner, at the place the game gave it, for a box to be centred on.
    QWidget* ownerForBox() const;
    void drop(std::vector<std::unique_ptr<Window>>::iterator it);
    void part();

    Scale scale_;
    QSize screenPx_;
    Clock clock_;
    tk::Runtime* runtime_ = nullptr;
    std::vector<std::unique_ptr<Window>> windows_;
    QTimer timer_;
    // The shipped icons as cursors, made once: a board's cells all share one.
    std::map<std::int64_t, QCursor> cursors_;
    std::vector<QPointer<QWidget>> dying_; // forgotten windows not yet deleted by Qt
    // Windows of forms just unloaded, left on screen until the next window shows or the event
    // ends: the next window's load (a player's picture read) then runs under the wait pointer
    // over the window the player was looking at, not over the bare desktop, and a box that
    // load opens (a picture spoilt since it was chosen) stands over that window until it is
    // answered, never alone on an empty screen.
    std::vector<QPointer<QWidget>> parting_;
    bool quitting_ = false;
    bool fatalBox_;
    int exitCode_ = 0;
};

} // namespace qtui
