// zoom_style.cpp: a proxy of the platform's style that draws what it draws at zoom 1, `zoom`
// times larger.
#include "qt/zoom_style.h"

#include "qt/fonts.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>

namespace qtui {
namespace {

// Sizes of the style that grow with the zoom: check marks, scroll bars, a box's icon, margins
// and spacing, a tooltip's frame.
bool grows(QStyle::PixelMetric metric) {
    switch (metric) {
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin:
    case QStyle::PM_MessageBoxIconSize:
    case QStyle::PM_LayoutLeftMargin:
    case QStyle::PM_LayoutTopMargin:
    case QStyle::PM_LayoutRightMargin:
    case QStyle::PM_LayoutBottomMargin:
    case QStyle::PM_LayoutHorizontalSpacing:
    case QStyle::PM_LayoutVerticalSpacing:
        return true;
    default:
        return false;
    }
}

// Complex controls whose every part (frame, buttons, arrows) is drawn at zoom 1 and blown up,
// pixels repeated: the style draws their arrows at a fixed size otherwise.
bool blownUp(QStyle::ComplexControl control) {
    return control == QStyle::CC_ScrollBar || control == QStyle::CC_ComboBox;
}

// Calls `work` with a copy of `option` of the given size, at the origin.
template <class Work> auto atZoomOne(const QStyleOptionComplex* option, QSize size, Work work) {
    if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
        QStyleOptionSlider small(*slider);
        small.rect = QRect(QPoint(), size);
        return work(small);
    }
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
        QStyleOptionComboBox small(*combo);
        small.rect = QRect(QPoint(), size);
        return work(small);
    }
    QStyleOptionComplex small(*option);
    small.rect = QRect(QPoint(), size);
    return work(small);
}

// Work the style does at zoom 1 on behalf of a control it blows up. While any is under way,
// every size the platform's style asks the style for is its zoom-1 one. Such work nests (the
// drawing of a scroll bar asks for the rectangles of its parts), so each piece is counted for
// as long as it lasts.
class WorkAtOne {
  public:
    bool underWay() const { return pieces_ > 0; }

    // One piece of the work, under way while this lives.
    class Piece {
      public:
        explicit Piece(WorkAtOne& work) : work_(work) { ++work_.pieces_; }
        ~Piece() { --work_.pieces_; }
        Piece(const Piece&) = delete;
        Piece& operator=(const Piece&) = delete;

      private:
        WorkAtOne& work_;
    };

  private:
    int pieces_ = 0;
};

class ZoomStyle final : public QProxyStyle {
  public:
    explicit ZoomStyle(int zoom) : zoom_(zoom) {}

    int zoom() const { return zoom_; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        if (plain() || base <= 0)
            return base;
        // The tooltip's margin is one pixel more than its frame: both grow.
        if (metric == PM_ToolTipLabelFrameWidth)
            return (base + 1) * zoom_ - 1;
        return grows(metric) ? base * zoom_ : base;
    }

    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption* option,
                      const QWidget* widget) const override {
        const int base =
            QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget);
        return plain() || base <= 0 ? base : base * zoom_;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        if (plain() || type != CT_PushButton)
            return QProxyStyle::sizeFromContents(type, option, contents, widget);
        // A box's button: its zoom-1 size (margins, least width) for contents shrunk back.
        const WorkAtOne::Piece piece(workAtOne_);
        return QProxyStyle::sizeFromContents(type, option, shrink(contents), widget) * zoom_;
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (plain() || !blownUp(control))
            return QProxyStyle::subControlRect(control, option, part, widget);
        const WorkAtOne::Piece piece(workAtOne_);
        return atZoomOne(
            option, shrink(option->rect.size()), [&](const QStyleOptionComplex& small) {
                const QRect r = QProxyStyle::subControlRect(control, &small, part, widget);
                return QRect(r.topLeft() * zoom_, r.size() * zoom_)
                    .translated(option->rect.topLeft())
                    .intersected(option->rect);
            });
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (plain() || !blownUp(control)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const WorkAtOne::Piece piece(workAtOne_);
        atZoomOne(option, shrink(option->rect.size()), [&](const QStyleOptionComplex& small) {
            drawBlownUp(painter, option->rect, [&](QPainter* p) {
                QProxyStyle::drawComplexControl(control, &small, p, widget);
            });
            return 0;
        });
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (plain() || element != PE_PanelTipLabel) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // A tooltip's panel and frame, drawn at zoom 1 and blown up.
        QStyleOption small(*option);
        small.rect = QRect(QPoint(), shrink(option->rect.size()));
        const WorkAtOne::Piece piece(workAtOne_);
        drawBlownUp(painter, option->rect,
                    [&](QPainter* p) { QProxyStyle::drawPrimitive(element, &small, p, widget); });
    }

  private:
    // Sizes as the platform's style has them: at zoom 1, or working for a blown-up control.
    bool plain() const { return zoom_ == 1 || workAtOne_.underWay(); }

    QSize shrink(QSize size) const {
        return QSize((size.width() + zoom_ - 1) / zoom_, (size.height() + zoom_ - 1) / zoom_);
    }

    // What `draw` paints at zoom 1 over the shrunk `target`, blown up onto `target` with its
    // pixels repeated.
    template <class Draw>
    void drawBlownUp(QPainter* painter, const QRect& target, Draw draw) const {
        QImage image(shrink(target.size()), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            draw(&p);
        }
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->setClipRect(target, Qt::IntersectClip);
        painter->drawImage(QRect(target.topLeft(), image.size() * zoom_), image);
        painter->restore();
    }

    int zoom_;
    // Drawing is const to Qt, and it is while drawing that the style does this work.
    mutable WorkAtOne workAtOne_;
};

// The zoom of the application's style: the platform's own style draws at 1.
int styleZoom() {
    const auto* style = dynamic_cast<const ZoomStyle*>(QApplication::style());
    return style ? style->zoom() : 1;
}

} // namespace

QFont boxFont(int zoom) {
    QFont f = fontFor(tk::Font{}, 1);
    f.setPixelSize(f.pixelSize() * std::max(1, zoom));
    return f;
}

void useZoom(int zoom) {
    if (zoom != styleZoom()) {
        // The application owns its style and deletes the one it had.
        QApplication::setStyle(new ZoomStyle(zoom));
    }
    // After the style, which brings the platform's fonts back.
    QToolTip::setFont(boxFont(zoom));
}

} // namespace qtui
