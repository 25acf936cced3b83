// control_views.cpp: frames, pictures, buttons, labels, check boxes and file lists as Qt widgets.
#include "qt/control_views.h"

#include "qt/fonts.h"
#include "toolkit/file_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

#include <limits>

namespace qtui {

namespace {

QColor colour(tk::Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

void setRole(QWidget* w, QPalette::ColorRole role, std::optional<tk::Rgb> rgb, tk::Rgb fallback) {
    QPalette p = w->palette();
    QColor c = colour(rgb.value_or(fallback));
    if (p.color(role) != c) {
        p.setColor(role, c);
        w->setPalette(p);
    }
}

// The font a view last took, so that a sync leaves an unchanged font alone instead of building
// it again and having Qt resolve it against the widget's inherited one.
class ShownFont {
  public:
    void apply(QWidget* w, const tk::Font& font, int zoom) {
        if (zoom == zoom_ && font == font_)
            return;
        w->setFont(fontFor(font, zoom));
        font_ = font;
        zoom_ = zoom;
    }

  private:
    tk::Font font_;
    int zoom_ = 0; // no font taken yet
};

// Widgets whose look Qt's style draws (lists, the drive list's button, scroll bars) take the
// classic face where the style asks for the window or button colour; a list's inside stays
// the white of an edit area.
void classicFace(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour(kButtonFace));
    p.setColor(QPalette::Button, colour(kButtonFace));
    w->setPalette(p);
}

// Shows `full` as the tooltip of a help event when the text drawn was cut, and hides any
// tooltip otherwise. Always handles the event.
void tipIfCut(QEvent* e, bool cut, const QString& full, QWidget* w) {
    auto* help = static_cast<QHelpEvent*>(e);
    if (cut) {
        QToolTip::showText(help->globalPos(), full, w);
    } else {
        QToolTip::hideText();
        e->ignore();
    }
}

// Mouse handling of the widgets Qt gives no click of their own: a left press, then the release
// over the widget, is one click.
template <class Base> class Clickable : public Base, public ControlView {
  public:
    using Base::Base;
    QWidget* widget() override { return this; }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            e->accept();
        else
            Base::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint())) {
            e->accept();
            // The click may unload this window: nothing of this widget is touched after it.
            if (onClick)
                onClick();
            return;
        }
        Base::mouseReleaseEvent(e);
    }
};

// A line `unit` pixels wide around the inside of `r`; sides that miss `dirty` (the part being
// repainted) are left out, as a move repaints only the strips its neighbours uncover.
void outline(QPainter& p, const QRect& r, QColor c, int unit, const QRect& dirty = QRect()) {
    const QRect sides[] = {QRect(r.left(), r.top(), r.width(), unit),
                           QRect(r.left(), r.top(), unit, r.height()),
                           QRect(r.left(), r.bottom() - unit + 1, r.width(), unit),
                           QRect(r.right() - unit + 1, r.top(), unit, r.height())};
    for (const QRect& side : sides)
        if (dirty.isNull() || dirty.intersects(side))
            p.fillRect(side, c);
}

// One ring of a 3D edge, `inset` pixels inside `r`: lit above and left, shaded below and right.
void bevel(QPainter& p, const QRect& r, int inset, QColor topLeft, QColor bottomRight, int unit) {
    const QRect e = r.adjusted(inset, inset, -inset, -inset);
    p.fillRect(QRect(e.left(), e.top(), e.width(), unit), topLeft);
    p.fillRect(QRect(e.left(), e.top(), unit, e.height()), topLeft);
    p.fillRect(QRect(e.left(), e.bottom() - unit + 1, e.width(), unit), bottomRight);
    p.fillRect(QRect(e.right() - unit + 1, e.top(), unit, e.height()), bottomRight);
}

// A sunken edge two pixels deep, as picture boxes have.
void drawSunken(QPainter& p, const QRect& r, int unit) {
    bevel(p, r, 0, QColor(128, 128, 128), QColor(255, 255, 255), unit);
    bevel(p, r, unit, QColor(0, 0, 0), colour(kButtonFace), unit);
}

// A frame: its colour, an etched line and its caption on the line at the top left, in the
// frame's own font, the line broken behind the text, as frames look on the classic 3D desktop.
class FrameView final : public Clickable<QWidget> {
  public:
    // It fills itself, so Qt need not paint the window beneath it.
    explicit FrameView(QWidget* parent) : Clickable(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void sync(const tk::Control& c, const Scale& s) override {
        const QColor back = colour(c.backColor().value_or(kButtonFace));
        const QColor fore = colour(c.foreColor().value_or(0x000000));
        const QString caption = QString::fromStdString(c.caption());
        // A frame may cover the whole window: repaint it only when it changed.
        if (back == back_ && fore == fore_ && c.border() == border_ && s.zoom == unit_ &&
            caption == caption_ && (caption.isEmpty() || c.font() == font_))
            return;
        back_ = back;
        fore_ = fore;
        font_ = c.font();
        border_ = c.border();
        unit_ = s.zoom;
        caption_ = caption;
        if (!caption_.isEmpty())
            captionFont_ = fontFor(c.font(), s.zoom);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), back_);
        const QFontMetrics fm(captionFont_);
        // The line runs through the middle of the caption's height.
        const int top = caption_.isEmpty() ? 0 : std::max(0, fm.height() / 2 - unit_);
        if (border_) {
            // An etched line: a shadow with a highlight one pixel further in and out.
            QRect r = rect().adjusted(0, top, -unit_, -unit_);
            outline(p, r.translated(unit_, unit_), Qt::white, unit_);
            outline(p, r, QColor(128, 128, 128), unit_);
        }
        if (caption_.isEmpty())
            return;
        const int left = 7 * unit_;
        const QString shown = fm.elidedText(caption_, Qt::ElideRight, width() - 2 * left);
        // The text's own background, a pixel wider on each side, breaks the line.
        p.fillRect(QRect(left - unit_, 0, fm.horizontalAdvance(shown) + 2 * unit_, fm.height()),
                   back_);
        p.setFont(captionFont_);
        p.setPen(fore_);
        p.drawText(QRect(left, 0, width() - left, fm.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    }

  private:
    QColor back_ = colour(kButtonFace);
    QColor fore_ = Qt::black;
    bool border_ = true;
    int unit_ = 1;
    QString caption_;
    tk::Font font_;
    QFont captionFont_;
};

// Image controls and picture boxes. A picture shows at its own size from the top left, each
// pixel of the picture a square of `zoom` pixels, never smoothed; a stretched one fills the
// control. A drawing read at the zoom's resolution (its ratio is the zoom) is copied one to
// one.
class PictureView final : public Clickable<QWidget> {
  public:
    PictureView(bool box, QWidget* parent) : Clickable(parent), box_(box) {}

    void sync(const tk::Control& c, const Scale& s) override {
        const QImage& image = c.picture().image;
        const QColor back = colour(c.backColor().value_or(kButtonFace));
        // A cell that only moved is repainted by Qt at its new place already.
        if (image.cacheKey() == image_.cacheKey() && c.picture().ratio == ratio_ &&
            c.stretch() == stretch_ && (box_ && c.border()) == border_ &&
            (!box_ && c.border()) == line_ && back == back_ && s.zoom == zoom_)
            return;
        image_ = image; // shares the pixels
        ratio_ = std::max(c.picture().ratio, 1);
        stretch_ = c.stretch();
        border_ = box_ && c.border();
        line_ = !box_ && c.border();
        back_ = back;
        zoom_ = s.zoom;
        update();
    }
    QPoint insideOrigin() const override {
        int b = border_ ? 2 * zoom_ : 0;
        return {b, b};
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        const QRect dirty = e->rect();
        QPainter p(this);
        if (box_)
            p.fillRect(rect(), back_);
        // A picture box's sunken edge is two pixels deep; an image's border is one black line.
        int b = border_ ? 2 * zoom_ : line_ ? zoom_ : 0;
        QRect inside = rect().adjusted(b, b, -b, -b);
        if (!image_.isNull() && dirty.intersects(inside)) {
            const QRect target =
                stretch_ ? inside : QRect(inside.topLeft(), image_.size() * zoom_ / ratio_);
            // Clipping costs a region per paint: only a picture larger than its box needs it.
            const bool clip = !inside.contains(target);
            if (clip) {
                p.save();
                p.setClipRect(inside);
            }
            p.drawImage(target, image_);
            if (clip)
                p.restore();
        }
        if (border_)
            drawSunken(p, rect(), zoom_);
        if (line_)
            outline(p, rect(), Qt::black, zoom_, dirty);
    }

  private:
    bool box_;
    QImage image_;
    int ratio_ = 1;
    bool stretch_ = false;
    bool border_ = false;
    bool line_ = false;
    QColor back_ = colour(kButtonFace);
    int zoom_ = 1;
};

// A short Latin text fits when even its widest letter, taken as often as it has letters, fits:
// the counter's caption changes at every move, and laying it out to elide it costs more than
// the rest of the move.
bool surelyFits(const QString& text, const QFontMetrics& fm, int width) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0250) // past Latin: another font may draw it, wider
            return false;
    return static_cast<qint64>(text.size()) * fm.maxWidth() <= width;
}

// A command button drawn as on the classic 3D desktop: the face, a raised edge that sinks
// while pressed, and the caption centred; a caption too long for the button keeps its end
// (a path keeps its file name) and shows whole in a tooltip.
class ButtonView final : public QPushButton, public ControlView {
  public:
    explicit ButtonView(QWidget* parent) : QPushButton(parent) {
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, [this] {
            if (onClick)
                onClick();
        });
    }
    QWidget* widget() override { return this; }
    void sync(const tk::Control& c, const Scale& s) override {
        setText(QString::fromStdString(c.caption()));
        font_.apply(this, c.font(), s.zoom);
        unit_ = s.zoom;
        setRole(this, QPalette::Button, c.backColor(), kButtonFace);
        setRole(this, QPalette::ButtonText, c.foreColor(), 0x000000);
    }

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            tipIfCut(e, shown() != text(), text(), this);
            return true;
        }
        return QPushButton::event(e);
    }

    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const int u = unit_;
        const QRect r = rect();
        p.fillRect(r, palette().color(QPalette::Button));
        const QColor shadow(128, 128, 128);
        const bool down = isDown();
        if (down) {
            outline(p, r, Qt::black, u);
            bevel(p, r, u, shadow, palette().color(QPalette::Button), u);
        } else {
            bevel(p, r, 0, Qt::white, Qt::black, u);
            bevel(p, r, u, palette().color(QPalette::Button), shadow, u);
        }

        QRect inside = textArea();
        if (down)
            inside.translate(u, u);
        // A neighbour's move may uncover only the edge: the caption needs no drawing then.
        // (A tall font may reach above and below the text area, never past its sides.)
        if (!e->region().intersects(QRect(inside.left(), r.top(), inside.width() + u, r.height())))
            return;
        p.setFont(font());
        const int flags = Qt::AlignCenter | Qt::TextSingleLine;
        const QString& caption = shown();
        if (isEnabled()) {
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(inside, flags, caption);
        } else {
            // Greyed text: a light copy one pixel down and right under the shadow colour.
            p.setPen(Qt::white);
            p.drawText(inside.translated(u, u), flags, caption);
            p.setPen(shadow);
            p.drawText(inside, flags, caption);
        }
        if (hasFocus() && !caption.isEmpty()) {
            QRect focus = fontMetrics()
                              .boundingRect(inside, flags, caption)
                              .adjusted(-2 * u, -u, 2 * u, u)
                              .intersected(r.adjusted(3 * u, 3 * u, -3 * u, -3 * u));
            p.setPen(QPen(Qt::black, u, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(focus.adjusted(0, 0, -u, -u));
        }
    }

  private:
    QRect textArea() const { return rect().adjusted(3 * unit_, 2 * unit_, -3 * unit_, -2 * unit_); }
    // The caption as drawn, worked out again only when the text, the font or the width changed:
    // a board's counter is repainted at every move.
    const QString& shown() const {
        const int width = textArea().width();
        if (text() != shownFor_ || width != shownWidth_ || font() != shownFont_) {
            shown_ = surelyFits(text(), fontMetrics(), width)
                         ? text()
                         : fontMetrics().elidedText(text(), Qt::ElideLeft, width);
            shownFor_ = text();
            shownWidth_ = width;
            shownFont_ = font();
        }
        return shown_;
    }
    mutable QString shown_;
    mutable QString shownFor_;
    mutable int shownWidth_ = -1;
    mutable QFont shownFont_;

    ShownFont font_;
    int unit_ = 1;
};

class LabelView final : public Clickable<QLabel> {
  public:
    explicit LabelView(QWidget* parent) : Clickable(parent) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }
    void sync(const tk::Control& c, const Scale& s) override {
        setText(QString::fromStdString(c.caption()));
        font_.apply(this, c.font(), s.zoom);
        setRole(this, QPalette::WindowText, c.foreColor(), 0x000000);
        setAutoFillBackground(!c.transparent());
        if (!c.transparent())
            setRole(this, QPalette::Window, c.backColor(), kButtonFace);
        Qt::Alignment h = c.alignment() == tk::Align::Right    ? Qt::AlignRight
                          : c.alignment() == tk::Align::Center ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
        setAlignment(h | Qt::AlignTop);
    }

  private:
    ShownFont font_;
};

// The check mark follows the control's value only: a click is handed to the game, which
// toggles the value and raises the click, and the next repaint shows the new mark.
class CheckView final : public QCheckBox, public ControlView {
  public:
    explicit CheckView(QWidget* parent) : QCheckBox(parent) {
        // A button fills with its Button colour by default; a check box shows its back colour.
        setBackgroundRole(QPalette::Window);
        setAutoFillBackground(true);
        connect(this, &QCheckBox::clicked, [this] {
            if (onClick)
                onClick();
        });
    }
    QWidget* widget() override { return this; }
    void sync(const tk::Control& c, const Scale& s) override {
        setText(QString::fromStdString(c.caption()));
        font_.apply(this, c.font(), s.zoom);
        setTristate(c.value() == 2);
        setCheckState(c.value() == 1   ? Qt::Checked
                      : c.value() == 2 ? Qt::PartiallyChecked
                                       : Qt::Unchecked);
        setRole(this, QPalette::WindowText, c.foreColor(), 0x000000);
        setRole(this, QPalette::Window, c.backColor(), kButtonFace);
        // Caption on the left of the box when aligned right.
        setLayoutDirection(c.alignment() == tk::Align::Right ? Qt::RightToLeft : Qt::LeftToRight);
    }

  protected:
    void nextCheckState() override {}

  private:
    ShownFont font_;
};

// The rows a list view shows, copied from the list only when they changed: a directory of
// ten thousand pictures is copied once, not at every repaint of its window.
class RowCopy {
  public:
    // True when the rows changed since the last copy.
    bool stale(const tk::ListControl& list) const { return list.revision() != revision_; }
    void copied(const tk::ListControl& list) { revision_ = list.revision(); }

  private:
    std::uint64_t revision_ = std::numeric_limits<std::uint64_t>::max();
};

// The drive list: a drop-down list; choosing an entry asks the game for that drive.
class DriveListView final : public QComboBox, public ControlView {
  public:
    explicit DriveListView(QWidget* parent) : QComboBox(parent) {
        classicFace(this);
        connect(this, &QComboBox::activated, [this](int row) {
            if (onPick)
                onPick(row);
        });
    }
    QWidget* widget() override { return this; }
    void sync(const tk::Control& c, const Scale& s) override {
        const auto& list = dynamic_cast<const tk::ListControl&>(c);
        QSignalBlocker quiet(this);
        if (rows_.stale(list)) {
            clear();
            for (const auto& row : list.rows())
                addItem(QString::fromStdString(row.text));
            rows_.copied(list);
        }
        setCurrentIndex(list.currentRow());
        font_.apply(this, c.font(), s.zoom);
    }

  private:
    RowCopy rows_;
    ShownFont font_;
};

// The directory list's rows carry their depth as leading blanks. However deep the folder, the
// indent takes at most a third of the row, so the name always shows.
qsizetype indentOf(const QString& row) {
    qsizetype blanks = 0;
    while (blanks < row.size() && row[blanks] == QLatin1Char(' '))
        ++blanks;
    return blanks;
}
QString cappedIndent(const QString& row, const QFontMetrics& fm, int rowWidth) {
    const qsizetype blanks = indentOf(row);
    const int blank = std::max(1, fm.horizontalAdvance(QLatin1Char(' ')));
    const qsizetype most = rowWidth / 3 / blank;
    return blanks > most ? row.mid(blanks - most) : row;
}

class RowDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        QRect shown = option->rect;
        if (auto* view = qobject_cast<const QAbstractItemView*>(option->widget))
            shown = shown.intersected(view->viewport()->rect());
        option->text = cappedIndent(option->text, option->fontMetrics, shown.width());
    }
};

// The directory and file lists. A directory opens on a double click (or Enter); a file is
// picked by a click or by moving onto it with the keys. The highlighted row is always the
// game's, so a choice the game refuses shows nothing changed.
class RowListView final : public QListWidget, public ControlView {
  public:
    RowListView(bool directories, QWidget* parent)
        : QListWidget(parent), directories_(directories) {
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (directories)
            setItemDelegate(new RowDelegate(this));
        classicFace(this);
        if (directories)
            connect(this, &QListWidget::itemActivated,
                    [this](QListWidgetItem* item) { pick(row(item)); });
        else
            connect(this, &QListWidget::itemClicked,
                    [this](QListWidgetItem* item) { pick(row(item)); });
    }
    QWidget* widget() override { return this; }
    void sync(const tk::Control& c, const Scale& s) override {
        const auto& list = dynamic_cast<const tk::ListControl&>(c);
        QSignalBlocker quiet(this);
        if (rows_.stale(list)) {
            clear();
            QStringList texts;
            texts.reserve(static_cast<qsizetype>(list.rows().size()));
            for (const auto& row : list.rows())
                texts << QString(row.depth * 2, QLatin1Char(' ')) +
                             QString::fromStdString(row.text);
            addItems(texts);
            rows_.copied(list);
        }
        setCurrentRow(list.currentRow());
        if (list.currentRow() >= 0)
            scrollToItem(item(list.currentRow()));
        font_.apply(this, c.font(), s.zoom);
    }

  protected:
    // A row whose name is cut shows it whole in a tooltip.
    bool viewportEvent(QEvent* e) override {
        if (e->type() != QEvent::ToolTip)
            return QListWidget::viewportEvent(e);
        QListWidgetItem* it = itemAt(static_cast<QHelpEvent*>(e)->pos());
        bool cut = false;
        QString name;
        if (it) {
            // A row is as wide as its text; the list shows what lies inside its viewport.
            const QRect r = visualItemRect(it).intersected(viewport()->rect());
            const QString text =
                directories_ ? cappedIndent(it->text(), fontMetrics(), r.width()) : it->text();
            // The style's text margins, as the delegate lays the row out.
            const int margin =
                style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
            cut = fontMetrics().horizontalAdvance(text) > r.width() - 2 * margin;
            name = it->text();
            if (directories_)
                name.remove(0, indentOf(name));
        }
        tipIfCut(e, cut, name, viewport());
        return true;
    }

    void keyPressEvent(QKeyEvent* e) override {
        const int before = currentRow();
        QListWidget::keyPressEvent(e);
        if (!directories_ && currentRow() != before && currentRow() >= 0)
            pick(currentRow());
    }

  private:
    void pick(int row) {
        // The choice may unload this window: nothing of this widget is touched after it.
        if (onPick)
            onPick(row);
    }

    bool directories_;
    RowCopy rows_;
    ShownFont font_;
};

} // namespace

ControlView* makeView(tk::ControlKind kind, QWidget* parent) {
    switch (kind) {
    case tk::ControlKind::Frame:
        return new FrameView(parent);
    case tk::ControlKind::Image:
        return new PictureView(false, parent);
    case tk::ControlKind::PictureBox:
        return new PictureView(true, parent);
    case tk::ControlKind::CommandButton:
        return new ButtonView(parent);
    case tk::ControlKind::Label:
        return new LabelView(parent);
    case tk::ControlKind::CheckBox:
        return new CheckView(parent);
    case tk::ControlKind::DriveList:
        return new DriveListView(parent);
    case tk::ControlKind::DirList:
        return new RowListView(true, parent);
    case tk::ControlKind::FileList:
        return new RowListView(false, parent);
    }
    return new FrameView(parent);
}

} // namespace qtui
