// control.cpp: control properties and the picture box's painting.
#include "toolkit/control.h"

#include "pictures/twips.h"
#include "toolkit/form.h"

#include <QPainter>

namespace tk {

// Frames and picture boxes start with a border; every other kind starts without one.
Control::Control(Form& form, ControlKind kind, std::string name, int index, Control* container)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index), container_(container) {
    if (kind == ControlKind::Frame || kind == ControlKind::PictureBox)
        border_ = true;
}

// Every setter ends here, so each call counts one change and asks the form to repaint, even when
// the value is the same as before.
void Control::changed() {
    ++changes_;
    form_.markDirty();
}

void Control::setLeft(float v) {
    left_ = v;
    changed();
}
void Control::setTop(float v) {
    top_ = v;
    changed();
}
void Control::setWidth(float v) {
    width_ = v;
    changed();
}
void Control::setHeight(float v) {
    height_ = v;
    changed();
}
// Sets all four sides and then counts a single change, rather than four.
void Control::move(float left, float top, float width, float height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed();
}

void Control::setCaption(std::string text) {
    caption_ = std::move(text);
    changed();
}

void Control::setVisible(bool v) {
    visible_ = v;
    changed();
}

// Walks up the chain of containers; a control whose container is null is the last one checked.
bool Control::effectivelyVisible() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_)
            return false;
    return true;
}

void Control::setEnabled(bool v) {
    enabled_ = v;
    changed();
}
void Control::setFont(Font f) {
    font_ = std::move(f);
    changed();
}
void Control::setForeColor(Rgb c) {
    fore_ = c;
    changed();
}
void Control::setBackColor(Rgb c) {
    back_ = c;
    changed();
}
void Control::setTransparent(bool v) {
    transparent_ = v;
    changed();
}
void Control::setAlignment(Align a) {
    align_ = a;
    changed();
}

// The size is refitted before the change is counted, so the host sees the new picture together
// with its new size.
void Control::setPicture(Picture p) {
    picture_ = std::move(p);
    fitToPicture();
    changed();
}
void Control::setStretch(bool v) {
    stretch_ = v;
    changed();
}
// A border changes an auto-sized box by 4 pixels' worth of twips in each direction, so the box is
// refitted.
void Control::setBorder(bool v) {
    border_ = v;
    fitToPicture();
    changed();
}
void Control::setAutoSize(bool v) {
    autoSize_ = v;
    fitToPicture();
    changed();
}

// A picture box that sizes itself takes its picture's size plus its border (2 pixels a side).
void Control::fitToPicture() {
    // Has no effect unless auto size is on and there is a picture. The frame adds 2 pixels on each
    // side, in twips.
    if (!autoSize_ || picture_.isNull())
        return;
    float frame = border_ ? 4 * kTwipsPerPixel : 0.0f;
    width_ = picture_.widthTwips() + frame;
    height_ = picture_.heightTwips() + frame;
}

void Control::paintPicture(const Picture& src, float dx, float dy, float dw, float dh, float sx,
                           float sy, float sw, float sh) {
    if (src.isNull())
        return;
    // The box's own picture holds as many pixels to a pixel of the picture as the source, so
    // that equal sizes in twips copy one to one.
    const int ratio = src.ratio;
    // Rebuilds the box's own picture as an RGB32 canvas at the source's ratio when it is empty, in
    // another format, or at another ratio. The old image is redrawn scaled by ratio / old ratio;
    // going from ratio 1 to ratio 2, for example, doubles it.
    if (picture_.isNull() || picture_.image.format() != QImage::Format_RGB32 ||
        picture_.ratio != ratio) {
        // The canvas size comes from the box's twips and is never less than 1 by 1 pixel; it is
        // filled with the back colour, or the face colour when none is set.
        int w = static_cast<int>(width_ * static_cast<float>(ratio) / kTwipsPerPixel);
        int h = static_cast<int>(height_ * static_cast<float>(ratio) / kTwipsPerPixel);
        QImage canvas(w > 0 ? w : 1, h > 0 ? h : 1, QImage::Format_RGB32);
        canvas.fill(back_.value_or(kFaceColour));
        if (!picture_.isNull()) {
            QPainter p(&canvas);
            const QImage& had = picture_.image;
            p.drawImage(QRectF(0, 0, static_cast<double>(had.width()) * ratio / picture_.ratio,
                               static_cast<double>(had.height()) * ratio / picture_.ratio),
                        had);
        }
        picture_ = Picture{canvas, ratio};
    }
    // Only what lies inside the source is read: clip the source rectangle to it, and the
    // target rectangle with it.
    const float px = kTwipsPerPixel / static_cast<float>(ratio);
    QRectF source(sx / px, sy / px, sw / px, sh / px);
    QRectF target(dx / px, dy / px, dw / px, dh / px);
    QRectF inside = source.intersected(QRectF(0, 0, src.image.width(), src.image.height()));
    // An empty overlap, or a source with no width or height, returns without drawing and without
    // counting a change.
    if (inside.isEmpty() || source.width() <= 0 || source.height() <= 0)
        return;
    // The target is moved by the part clipped off the source, times the scale. For example, a
    // source starting at -10 px, 50 px wide, into a 100 px target gives kx = 2, so the target's
    // left edge moves right by 20.
    double kx = target.width() / source.width();
    double ky = target.height() / source.height();
    QRectF clippedTarget(target.left() + (inside.left() - source.left()) * kx,
                         target.top() + (inside.top() - source.top()) * ky, inside.width() * kx,
                         inside.height() * ky);
    QPainter painter(&picture_.image);
    painter.drawImage(clippedTarget, src.image, inside);
    changed();
}

void Control::setCursor(Picture icon) {
    cursor_ = std::move(icon);
    changed();
}

// An equal value returns before anything happens, so no click fires. A new value counts a change
// and then raises the click with this control's index.
void Control::setValue(int v) {
    if (v == value_)
        return;
    value_ = v;
    changed();
    if (onClick)
        onClick(index_);
}

// A check box toggles through setValue, which raises the click itself. Every other kind calls the
// handler directly, and a control without a handler does nothing.
void Control::playerClick() {
    if (kind_ == ControlKind::CheckBox) {
        setValue(value_ == 0 ? 1 : 0);
        return;
    }
    if (onClick)
        onClick(index_);
}

} // namespace tk
