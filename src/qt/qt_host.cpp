// qt_host.cpp: forms become top-level widgets, controls their children; boxes, beep and the timer.
#include "qt/qt_host.h"

#include "qt/control_views.h"
#include "qt/zoom_style.h"
#include "toolkit/runtime.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <unordered_map>

namespace qtui {

// A game window. Its close box asks the game, which unloads the form and so destroys this
// window through forget(); Qt's own closing is refused.
class FormWindow final : public QWidget {
  public:
    explicit FormWindow(QtHost& host) : host_(host) { setAutoFillBackground(true); }

    // Puts the window's outer corner where the game places it.
    void place(QPoint at) {
        place_ = at;
        move(at);
    }
    // A frameless window cannot be dragged: it stands where the game put it, whatever Qt last
    // heard from the window manager (which may report a reparented window at 0, 0), so a box
    // centred on it lands on it.
    void holdPlace() {
        if (place_ && (windowFlags() & Qt::FramelessWindowHint) && pos() != *place_)
            move(*place_);
    }

  protected:
    void closeEvent(QCloseEvent* e) override {
        if (host_.closeRequested(this))
            e->accept();
        else
            e->ignore();
    }

  private:
    QtHost& host_;
    std::optional<QPoint> place_;
};

struct QtHost::Window {
    // What the window's widgets last took from the game, so that a repaint redoes only what
    // changed since: a move on a 7 x 7 board touches two cells and the counter of its 52
    // controls, and Qt then repaints just their rectangles.
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
    struct Item {
        const tk::Control* control;
        ControlView* view;
        ControlView* container; // the view holding this one; null on the window itself
        std::int64_t cursorKey = -1;
        std::uint64_t changes = kNever; // the control's change count last synced
        QPoint origin = {};             // the container's inside origin it was placed from
    };
    Life life = Life::Showing;
    tk::Form* form = nullptr; // null once the window no longer shows it
    QPointer<FormWindow> widget;
    Qt::WindowFlags flags;
    std::vector<Item> items;
    std::unordered_map<const tk::Control*, ControlView*> views;
    std::int64_t iconKey = -1;
    std::int64_t cursorKey = -1;
    std::uint64_t changes = kNever; // the form's own change count last synced
    // Where the window was last put: the player may drag a window with a title bar, and a
    // repaint must not snap it back unless the game itself moves it.
    std::optional<QPoint> placed;
};

namespace {

// `window`, put back where the game placed it (see FormWindow::holdPlace), to own a box that
// is centred on it.
QWidget* heldInPlace(FormWindow* window) {
    if (window)
        window->holdPlace();
    return window;
}

Qt::WindowFlags flagsFor(const tk::Form& f) {
    // Qt::Tool keeps a window out of the task bar on every platform.
    Qt::WindowFlags flags = f.showInTaskbar() ? Qt::Window : Qt::Tool;
    if (f.border() == tk::BorderStyle::None)
        return flags | Qt::FramelessWindowHint;
    // Fixed single: a title with the caption and a close box, nothing to minimise or maximise.
    return flags | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

QString boxText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Offscreen and minimal platforms have nobody to press a button.
bool canAsk() {
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

} // namespace

QtHost::QtHost(QSize screenPx, Clock clock)
    : scale_{zoomFor(screenPx)}, screenPx_(screenPx), clock_(std::move(clock)),
      fatalBox_(canAsk()) {
    useZoom(scale_.zoom);
    // The game decides when it ends: between the splash and the menu no window is open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (runtime_ && !quitting_)
            runtime_->tick();
    });
}

QtHost::~QtHost() {
    timer_.stop();
    for (auto& w : windows_)
        delete w->widget.data();
}

QtHost::Window* QtHost::find(const tk::Form& form) const {
    for (const auto& w : windows_)
        if (w->life == Life::Showing && w->form == &form)
            return w.get();
    return nullptr;
}

QWidget* QtHost::windowOf(const tk::Form& form) const {
    Window* w = find(form);
    return w ? w->widget : nullptr;
}

QWidget* QtHost::widgetOf(const tk::Control& control) const {
    Window* w = find(control.form());
    if (!w)
        return nullptr;
    auto it = w->views.find(&control);
    return it == w->views.end() ? nullptr : it->second->widget();
}

QtHost::Window& QtHost::create(tk::Form& form) {
    // Windows Qt has deleted leave the list first.
    std::erase_if(windows_, [](const auto& w) { return w->life == Life::Gone && !w->widget; });
    auto w = std::make_unique<Window>();
    w->form = &form;
    w->widget = new FormWindow(*this);
    w->widget->setObjectName(QString::fromStdString(form.name()));
    windows_.push_back(std::move(w));
    return *windows_.back();
}

void QtHost::endShowing(std::vector<std::unique_ptr<Window>>::iterator it) {
    Window& w = **it;
    // Nothing of the form is kept: it is going.
    w.form = nullptr;
    w.items.clear();
    w.views.clear();
    // The click or tick that unloaded the form may still be inside one of these widgets. A
    // window on screen goes once it parts: a box may stand over it until then.
    if (w.widget->isVisible()) {
        w.life = Life::Parting;
    } else {
        w.life = Life::Gone;
        w.widget->deleteLater();
    }
    std::rotate(it, it + 1, windows_.end());
}

void QtHost::closeParting() {
    for (auto& w : windows_)
        if (w->life == Life::Parting) {
            w->life = Life::Gone;
            if (w->widget) {
                w->widget->hide();
                w->widget->deleteLater();
            }
        }
}

void QtHost::display(tk::Form& form) {
    Window* w = find(form);
    sync(w ? *w : create(form));
    form.clearDirty();
    closeParting(); // the window that gave way to this one goes once it shows
}

void QtHost::forget(tk::Form& form) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) {
        return w->life == Life::Showing && w->form == &form;
    });
    if (it != windows_.end())
        endShowing(it);
}

void QtHost::refresh() {
    // The window that gave way goes at the end of the event; a repaint within it (before a
    // box) leaves it on screen.
    if (!runtime_ || !runtime_->inEvent())
        closeParting();
    if (!runtime_)
        return;
    // A form hidden before its unload is never forgotten: its window goes once the form is
    // no longer loaded. The runtime destroys forms just before it refreshes, never between.
    const std::vector<tk::Form*> loaded = runtime_->loadedForms();
    for (auto it = windows_.begin(); it != windows_.end();) {
        if ((*it)->life == Life::Showing &&
            std::find(loaded.begin(), loaded.end(), (*it)->form) == loaded.end()) {
            endShowing(it);
            it = windows_.begin();
        } else {
            ++it;
        }
    }
    for (auto& w : windows_)
        if (w->life == Life::Showing && w->form->dirty()) {
            sync(*w);
            w->form->clearDirty();
        }
}

void QtHost::sync(Window& w) {
    syncWindow(w);
    syncControls(w);
    w.widget->setVisible(w.form->visible());
}

void QtHost::syncWindow(Window& w) {
    const tk::Form& f = *w.form;
    if (f.changeCount() == w.changes)
        return;
    w.changes = f.changeCount();
    FormWindow* win = w.widget;
    const Qt::WindowFlags flags = flagsFor(f);
    if (flags != w.flags) {
        win->setWindowFlags(flags); // hides the window; shown again by sync
        w.flags = flags;
    }
    win->setWindowTitle(QString::fromStdString(f.caption()));
    win->setFixedSize(std::max(1, scale_.extent(f.clientWidth())),
                      std::max(1, scale_.extent(f.clientHeight())));
    // Left and Top place the outer edge, title bar and border included.
    const QPoint place(scale_.px(f.left()), scale_.px(f.top()));
    if (place != w.placed) {
        win->place(place);
        w.placed = place;
    }
    QPalette palette = win->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(f.backColor().value_or(kButtonFace)));
    win->setPalette(palette);
    const QImage& icon = f.icon().image;
    if (icon.cacheKey() != w.iconKey) {
        w.iconKey = icon.cacheKey();
        win->setWindowIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
    }
    setCursor(win, w.cursorKey, f.cursor().image);
}

void QtHost::syncControls(Window& w) {
    const auto& controls = w.form->controls();
    // Controls are only ever added; each new one is stacked above those before it.
    for (size_t i = w.items.size(); i < controls.size(); ++i) {
        const tk::Control& c = *controls[i];
        ControlView* container = nullptr;
        if (c.container())
            if (auto it = w.views.find(c.container()); it != w.views.end())
                container = it->second;
        ControlView* view = makeView(c.kind(), container ? container->widget() : w.widget);
        view->widget()->setObjectName(QString::fromStdString(c.name()));
        view->widget()->setProperty("index", c.index());
        view->onClick = [this, view] { clicked(view); };
        view->onPick = [this, view](int row) { picked(view, row); };
        w.items.push_back({&c, view, container});
        w.views[&c] = view;
    }
    // Containers come before what they hold, so a container's inside is up to date by the
    // time its controls are placed from it.
    for (auto& item : w.items) {
        const tk::Control& c = *item.control;
        const QPoint origin = item.container ? item.container->insideOrigin() : QPoint();
        if (c.changeCount() == item.changes && origin == item.origin)
            continue;
        item.changes = c.changeCount();
        item.origin = origin;
        QWidget* widget = item.view->widget();
        // Qt repaints the old and the new rectangle of a widget that moves, nothing more.
        widget->setGeometry(
            scale_.rect(c.left(), c.top(), c.width(), c.height()).translated(origin));
        item.view->sync(c, scale_);
        widget->setEnabled(c.enabled());
        setCursor(widget, item.cursorKey, c.cursor().image);
        widget->setVisible(c.visible());
    }
}

void QtHost::setCursor(QWidget* widget, std::int64_t& shownKey, const QImage& icon) {
    if (icon.cacheKey() == shownKey)
        return;
    shownKey = icon.cacheKey();
    if (icon.isNull()) {
        widget->unsetCursor();
        return;
    }
    auto cached = cursors_.find(shownKey);
    if (cached == cursors_.end()) {
        QPixmap pixmap = QPixmap::fromImage(icon.scaled(icon.size() * scale_.zoom));
        cached =
            cursors_.emplace(shownKey, QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2))
                .first;
    }
    widget->setCursor(cached->second);
}

void QtHost::clicked(const ControlView* view) {
    if (!runtime_ || quitting_)
        return;
    for (auto& w : windows_)
        for (auto& item : w->items)
            if (item.view == view) {
                // The form may be unloaded by this click: nothing found here is used after it.
                runtime_->click(*w->form, const_cast<tk::Control&>(*item.control));
                return;
            }
}

void QtHost::picked(const ControlView* view, int row) {
    if (!runtime_ || quitting_)
        return;
    for (auto& w : windows_)
        for (auto& item : w->items)
            if (item.view == view) {
                // The list may already show the row chosen, which the game can refuse without
                // changing the list: the next repaint puts the game's row back whatever it did.
                item.changes = Window::kNever;
                // The form may be unloaded by this choice: nothing found here is used after it.
                runtime_->pick(*w->form, const_cast<tk::Control&>(*item.control), row);
                return;
            }
}

bool QtHost::closeRequested(const FormWindow* window) {
    if (quitting_)
        return true;
    if (!runtime_ || runtime_->inModalBox())
        return false;
    for (auto& w : windows_)
        if (w->life == Life::Showing && w->widget == window) {
            runtime_->closeBox(*w->form);
            break;
        }
    return false;
}

FormWindow* QtHost::windowInFront() const {
    // The window made last is the one in front: the loading screen is the only moment two
    // show, and the board it opens comes after it.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->life == Life::Showing && (*it)->widget->isVisible())
            return (*it)->widget;
    // None yet: the next window is still loading, and the one it replaces is still on screen.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->life == Life::Parting && (*it)->widget && (*it)->widget->isVisible())
            return (*it)->widget;
    return nullptr;
}

namespace {

// The breaks the box puts in a line too long for it: the line separator, which a label breaks
// at as it does at a line feed, so that the game's own line breaks stay apart from the box's.
constexpr QChar kBoxBreak = QChar::LineSeparator;

// The lines of `text` as a box whose text is `width` pixels wide shows them: each line of the
// game's broken at its blanks, as many words on a line as fit; a word wider than the box (a
// long path) keeps its two ends with an ellipsis between.
QString breakLines(const QString& text, const QFontMetrics& fm, int width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QString broken;
        QString current;
        bool first = true;
        for (QString word : line.split(QLatin1Char(' '))) {
            if (fm.horizontalAdvance(word) > width)
                word = fm.elidedText(word, Qt::ElideMiddle, width);
            if (first) {
                current = word;
                first = false;
            } else if (QString longer = current + QLatin1Char(' ') + word;
                       fm.horizontalAdvance(longer) <= width) {
                current = longer;
            } else {
                broken += current + kBoxBreak;
                current = word;
            }
        }
        line = broken + current;
    }
    return lines.join(QLatin1Char('\n'));
}

QLabel* textLabel(QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// A message box that lays its text out itself. Qt's own box never grows past 1000 pixels (less
// on a small screen) and past that wraps its text anywhere in a label narrower than its lines,
// which would cut a box's text from zoom 3 on. This one breaks the lines itself (`setLines`) and,
// after each time Qt sizes it, takes the size its lines and margins need: as wide as the longest
// line with the same margin on the right as on the left, as high as its lines.
class GameBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

    // Shows `text` with its lines broken where they would be at zoom 1 on this screen, grown
    // with the zoom: at half the screen's width, at most 500 pixels times the zoom, for the
    // whole box.
    void setLines(const QString& text, int wrapWidth) {
        QLabel* label = textLabel(*this);
        if (!label || !layout()) {
            setText(text);
            return;
        }
        // The room beside the text (margins, icon, the spacer by it): what the layout needs
        // around a label of a known width.
        label->setWordWrap(false);
        label->setMinimumWidth(wrapWidth);
        layout()->activate();
        const int room = layout()->totalMinimumSize().width() - wrapWidth;
        label->setMinimumWidth(0);
        setText(breakLines(text, label->fontMetrics(), std::max(1, wrapWidth - room)));
    }

  protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::LayoutRequest)
            return QMessageBox::event(e);
        // Qt's box would size itself by its own limits, then this one by its lines: resized
        // twice on every request, a box over the splash ended in the screen's corner under
        // openbox. Its lines alone size it.
        const bool done = QDialog::event(e);
        fitLines();
        return done;
    }
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        const QSize sized = size();
        fitLines();
        // Qt centred the box on its owner at the size Qt gave it: centred again, as Qt does it.
        if (size() != sized && !e->spontaneous() && !testAttribute(Qt::WA_Moved)) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);
        }
    }

  private:
    // After Qt's sizing: the lines as they are broken, and the box as large as they need. A
    // box Qt made wider (for a long title) stays so.
    void fitLines() {
        QLabel* label = textLabel(*this);
        if (!label || !layout() || !isVisible())
            return;
        label->setWordWrap(false);
        layout()->activate();
        const QSize need = layout()->totalMinimumSize();
        setFixedSize(std::max(width(), need.width()), need.height());
        // As Qt does after sizing a box: the label's change asks for a layout that would
        // size it again.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
};

// Qt lays a box out for zoom 1: its spacer beside the text keeps its pixels and its icon has no
// larger picture than the style's. At a larger zoom both grow, so the box is its zoom-1 self
// blown up.
void growToZoom(QMessageBox& box, int zoom) {
    if (zoom <= 1)
        return;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    for (int i = 0; i < grid->count(); ++i)
        if (QSpacerItem* spacer = grid->itemAt(i)->spacerItem())
            spacer->changeSize(spacer->sizeHint().width() * zoom, spacer->sizeHint().height(),
                               QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The style's icon may have no picture that large: its zoom-1 picture, pixels repeated.
    if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        const QPixmap small = icon->pixmap();
        const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        if (!small.isNull() && small.width() < side)
            icon->setPixmap(
                small.scaled(small.size() * zoom, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    grid->invalidate();
}

// Shows `text` in a modal box over the box's parent, the game's window in front, so that the
// box stands above that window and takes the focus; a box without a parent stands alone,
// raised and active. On the game's screen of `screenPx` pixels, the box is its zoom-1 self
// blown up by the zoom: font, icon, buttons, margins and where its lines break. Returns once
// the box is answered.
void runBox(GameBox& box, const QString& text, QSize screenPx) {
    const int zoom = zoomFor(screenPx);
    growToZoom(box, zoom);
    box.setLines(text, std::min(screenPx.width() / 2, 500 * zoom));
    box.setWindowModality(Qt::ApplicationModal);
    // A title and a close box, as message boxes have: nothing to minimise or maximise, which
    // some window managers would otherwise offer.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    // Once the box is up: in front and with the focus, whether it has an owner or not.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    box.exec();
}

// A box of plain text over `owner`, on the heap, in the game's box font: should its owner go
// while it is open, the box goes with it, which the pointer tells.
QPointer<GameBox> newBox(QWidget* owner, const QString& title, QMessageBox::Icon icon, int zoom) {
    QPointer<GameBox> box = new GameBox(owner);
    box->setFont(boxFont(zoom));
    box->setWindowTitle(title);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(icon);
    return box;
}

// The OK button as every box of the game has it: a caption, no icon.
QPushButton* addOk(QMessageBox& box) {
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    return ok;
}

} // namespace

void criticalBox(QWidget* owner, const QString& text, QSize screenPx) {
    QPointer<GameBox> box =
        newBox(owner, QStringLiteral("taquin"), QMessageBox::Critical, zoomFor(screenPx));
    addOk(*box);
    runBox(*box, text, screenPx);
    delete box.data();
}

tk::Answer QtHost::messageBox(const tk::MessageBox& box) {
    const tk::Answer fallback = box.buttons == tk::Buttons::YesNo ? tk::Answer::No : tk::Answer::Ok;
    if (quitting_)
        return fallback;
    // A window that gave way stays under the box, which belongs to it: a window that fails to
    // load (a picture spoilt since it was chosen) tells it over the window the player was
    // looking at, not over an empty screen.
    QPointer<GameBox> mb =
        newBox(heldInPlace(windowInFront()), QString::fromStdString(box.title),
               box.buttons == tk::Buttons::OkStop ? QMessageBox::Critical : QMessageBox::NoIcon,
               scale_.zoom);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    if (box.buttons == tk::Buttons::YesNo) {
        yes = mb->addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
        no = mb->addButton(QStringLiteral("Non"), QMessageBox::NoRole);
        mb->setDefaultButton(yes);
    } else {
        addOk(*mb);
    }
    runBox(*mb, boxText(box.text), screenPx_);
    if (!mb)
        return fallback;
    // The game may have been told to end while the box was open: the box just goes.
    const QAbstractButton* pressed = mb->clickedButton();
    const tk::Answer answer = quitting_ || !pressed ? fallback
                              : pressed == yes      ? tk::Answer::Yes
                              : pressed == no       ? tk::Answer::No
                                                    : tk::Answer::Ok;
    delete mb.data();
    return answer;
}

void QtHost::beep() {
    QApplication::beep();
}

tk::ScreenSize QtHost::screenSize() const {
    // Whole pixels of the zoomed screen, so that centring lands on the same pixels.
    return {float(screenPx_.width() / scale_.zoom) * tk::kTwipsPerPixel,
            float(screenPx_.height() / scale_.zoom) * tk::kTwipsPerPixel};
}

void QtHost::timersChanged() {
    std::optional<std::int64_t> due = runtime_ && !quitting_ ? runtime_->nextDue() : std::nullopt;
    if (!due) {
        timer_.stop();
        return;
    }
    std::int64_t wait = std::clamp<std::int64_t>(*due - now(), 0, INT_MAX);
    timer_.start(static_cast<int>(wait));
}

void QtHost::quit() {
    quitting_ = true;
    closeParting();
    timer_.stop();
    // exit() leaves every running event loop, an open box's included, without closing windows
    // (quit() would ask them, and they refuse).
    QCoreApplication::exit(exitCode_);
}

void QtHost::fatal(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    exitCode_ = 1;
    quitting_ = true;
    timer_.stop();
    // The box stands over the window the player was looking at; the windows go after it.
    if (fatalBox_)
        criticalBox(heldInPlace(windowInFront()), QString::fromStdString(message), screenPx_);
    closeParting();
    for (auto& w : windows_)
        if (w->life == Life::Showing)
            w->widget->hide();
    QCoreApplication::exit(exitCode_);
}

// The wait pointer over every window of the game until the work is done.
void QtHost::beginBusy() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtHost::endBusy() {
    QApplication::restoreOverrideCursor();
}

} // namespace qtui
