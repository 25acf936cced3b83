// metafile_player.cpp: replays metafile records onto a QPainter, mapping logical units to
// pixels itself so that no coordinate the file makes up can reach Qt unbounded. Here: the
// player's making, the device context's state records and the clip.
#include "metafile_player.h"

#include <QGuiApplication>

namespace tk::wmf {

// Builds the player and keeps the device context's state: each state record updates st_ and
// charges work through spend, which refuses once the limit is passed. The clip is kept in canvas
// pixels in st_.clip and pushed to the painter by applyClip after every change. playRecords makes
// one Player and hands each record to dispatchRecord through forEachRecord, returning the player's
// error when that reports false.
Player::Player(QImage* canvas, const State& initial, const MetafileLimits& limits)
    : limits_(limits), painter_(canvas), st_(initial), saved_(limits), objects_(limits) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setRenderHint(QPainter::NonCosmeticBrushPatterns);
    const double ratio = canvas->devicePixelRatio();
    canvasRect_ = QRect(QPoint(0, 0), canvas->deviceIndependentSize().toSize());
    // A ratio of 2 gives pens a width of 1, one picture pixel; at ratio 1 the width 0 is Qt's
    // cosmetic one-pixel pen.
    thinPen_ = ratio > 1 ? 1 : 0;
    // Ratio 2 gives 4, so each unit of work counts the four canvas pixels one picture pixel
    // covers.
    workScale_ = ratio * ratio;
    // Fonts are usable only under a QGuiApplication, not a plain core application.
    haveFonts_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QColor Player::colour(std::uint32_t ref) const {
    if ((ref >> 24) == kPaletteIndexRef) {
        const std::uint32_t i = ref & 0xffff;
        return i < static_cast<std::uint32_t>(st_.palette.size()) ? QColor(st_.palette[i])
                                                                  : QColor(Qt::black);
    }
    // Otherwise the low byte is red: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(static_cast<int>(ref & 0xff), static_cast<int>((ref >> 8) & 0xff),
                  static_cast<int>((ref >> 16) & 0xff));
}

bool Player::saveDc() {
    if (!saved_.save(st_))
        return refuse(SavedStates::kTooMany);
    return spend(1);
}

bool Player::restoreDc(const RestoreRecord& r) {
    // The clip is pushed only when a state was restored, since that replaces st_ and its clip.
    if (saved_.restore(r.level, &st_))
        applyClip();
    return spend(1);
}

bool Player::setBkColour(const ColourRecord& r) {
    st_.bkColour = rgb(r.ref);
    return spend(1);
}

bool Player::setBkMode(const WordRecord& r) {
    st_.bkOpaque = r.value == kOpaque;
    return spend(1);
}

bool Player::setTextColour(const ColourRecord& r) {
    st_.textColour = rgb(r.ref);
    return spend(1);
}

bool Player::setTextAlign(const WordRecord& r) {
    st_.textAlign = static_cast<int>(r.value);
    return spend(1);
}

bool Player::setPolyFillMode(const WordRecord& r) {
    st_.winding = r.value == kWinding;
    return spend(1);
}

bool Player::setRop2(const WordRecord& r) {
    // Out-of-range values are ignored, keeping the previous operation.
    if (r.value >= kR2Black && r.value <= kR2White)
        st_.rop2 = static_cast<int>(r.value);
    return spend(1);
}

bool Player::selectClipRegion(const WordRecord& r) {
    const Object* o = objects_.at(r.value);
    // A missing or non-region object clears the clip.
    if (!o || o->kind != Object::Region) {
        st_.clipped = false;
        st_.clip = QRegion();
        applyClip();
        return spend(1);
    }
    // The work charged grows with the square of the rectangle count: 16 rectangles cost 16*16/8+1
    // = 33.
    if (!spend(static_cast<double>(o->region.rects.size()) * o->region.rects.size() / 8 + 1))
        return false;
    QRegion clip;
    for (const QRect& q : o->region.rects)
        clip += devRect(q.left(), q.top(), q.right() + 1, q.bottom() + 1).toRect();
    st_.clip = clip.intersected(canvasRect_);
    st_.clipped = true;
    applyClip();
    return true;
}

void Player::applyClip() {
    if (st_.clipped)
        painter_.setClipRegion(st_.clip);
    else
        painter_.setClipping(false);
}

bool Player::clipBy(const LogicalBox& b, bool intersect) {
    // Unclipped, the base is the whole canvas, so an exclusion cuts from it.
    const QRegion base = st_.clipped ? st_.clip : QRegion(canvasRect_);
    if (!spend(static_cast<double>(base.rectCount()) * 4))
        return false;
    const QRect rect = devRect(b.left, b.top, b.right, b.bottom).toRect();
    st_.clip = intersect ? base.intersected(rect) : base.subtracted(rect);
    st_.clipped = true;
    applyClip();
    return true;
}

std::string playRecords(QImage* canvas, const State& initial, QByteArrayView bytes,
                        std::int64_t first, const MetafileLimits& limits) {
    Player player(canvas, initial, limits);
    if (!forEachRecord(bytes, first, [&](std::uint16_t function, const Params& r) {
            return dispatchRecord(player, function, r);
        }))
        return player.error();
    return {};
}

} // namespace tk::wmf
