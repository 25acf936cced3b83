// metafile_state.cpp: the object table and the mapping of logical units to pixels.
#include "metafile_state.h"

#include "metafile_bounds.h"
#include "metafile_read.h"

#include <algorithm>
#include <cmath>

namespace tk::wmf {

// Only the end-cap field of the style is looked at. Any value other than square or flat, including
// 0, gives a round cap.
Qt::PenCapStyle Pen::cap() const {
    const int cap = style & kPsEndCap;
    return cap == kPsEndCapSquare ? Qt::SquareCap
           : cap == kPsEndCapFlat ? Qt::FlatCap
                                  : Qt::RoundCap;
}

// Likewise, any join field other than bevel or miter, including 0, gives a round join.
Qt::PenJoinStyle Pen::join() const {
    const int join = style & kPsJoin;
    return join == kPsJoinBevel   ? Qt::BevelJoin
           : join == kPsJoinMiter ? Qt::MiterJoin
                                  : Qt::RoundJoin;
}

namespace {

// Logical units to device pixels under the map mode, before the frame's fit.
void modeScales(const State& st, double* sx, double* sy) {
    switch (st.mapMode) {
    // In text mode one logical unit is one pixel with y pointing down; returning here skips the
    // sign flip below.
    case kMmText:
        *sx = *sy = 1;
        return;
    // For example, under LoMetric 254 logical units span kPixelsPerInch pixels. The y scale is
    // then made the negative of x after the switch.
    case kMmLoMetric:
        *sx = kPixelsPerInch / 254.0;
        break;
    case kMmHiMetric:
        *sx = kPixelsPerInch / 2540.0;
        break;
    case kMmLoEnglish:
        *sx = kPixelsPerInch / 100.0;
        break;
    case kMmHiEnglish:
        *sx = kPixelsPerInch / 1000.0;
        break;
    case kMmTwips:
        *sx = kPixelsPerInch / 1440.0;
        break;
    // Both axes take the smaller ratio's magnitude but keep their own signs. For example, a
    // viewport extent of 200,-100 over a window of 100,100 gives ax 2 and ay -1, so m is 1, sx is
    // 1 and sy is -1.
    case kMmIsotropic: {
        const double ax = st.vpExtX / st.winExtX, ay = st.vpExtY / st.winExtY;
        const double m = std::min(std::abs(ax), std::abs(ay));
        *sx = ax < 0 ? -m : m;
        *sy = ay < 0 ? -m : m;
        return;
    }
    // Every other mode scales each axis by its own viewport-to-window ratio.
    default:
        *sx = st.vpExtX / st.winExtX;
        *sy = st.vpExtY / st.winExtY;
        return;
    }
    *sy = -*sx; // the metric and english modes count upwards
}

} // namespace

void scales(const State& st, double* sx, double* sy) {
    modeScales(st, sx, sy);
    *sx *= st.fit;
    *sy *= st.fit;
}

// The window origin is subtracted in logical units, while the viewport origin is scaled only by
// fit and then shifted. For example, in text mode with fit 1 and no shift, window origin 10 and
// viewport origin 5 take x=30 to 25.
QPointF toDevice(const State& st, double x, double y) {
    double sx, sy;
    scales(st, &sx, &sy);
    const double dx = (x - st.winOrgX) * sx + st.vpOrgX * st.fit + st.shiftX;
    const double dy = (y - st.winOrgY) * sy + st.vpOrgY * st.fit + st.shiftY;
    return {std::clamp(dx, -kCoordLimit, kCoordLimit), std::clamp(dy, -kCoordLimit, kCoordLimit)};
}

double deviceLength(const State& st, double v, bool horizontal) {
    double sx, sy;
    scales(st, &sx, &sy);
    // The sign is dropped, so a flipped axis still gives a positive length, capped at kCoordLimit.
    return std::min(std::abs(v * (horizontal ? sx : sy)), kCoordLimit);
}

double fontPixels(const State& st) {
    const double h = deviceLength(st, st.font.height, false);
    // A height under one pixel, including a font height of 0, falls back to 16 pixels.
    return h < 1 ? 16 : h;
}

bool isFlipped(const State& st) {
    double sx, sy;
    scales(st, &sx, &sy);
    // This is true when exactly one axis runs backwards. The metric and english modes give true,
    // and text mode gives false.
    return (sx < 0) != (sy < 0);
}

QRectF deviceRect(const State& st, double l, double t, double r, double b) {
    const QPointF a = toDevice(st, l, t), c = toDevice(st, r, b);
    // The corners are rounded to whole pixels and ordered, so a reversed box still yields a
    // non-negative size. For example, left 10 and right 2 in text mode with fit 1 give x 2 and
    // width 8.
    const double x0 = std::round(std::min(a.x(), c.x())), x1 = std::round(std::max(a.x(), c.x()));
    const double y0 = std::round(std::min(a.y(), c.y())), y1 = std::round(std::max(a.y(), c.y()));
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Kept within what a 16-bit extent can say, so scales stay finite and non-zero.
void scaleExtent(const ScaleRecord& r, double* ex, double* ey) {
    // A record with any zero term leaves both extents untouched. Otherwise an extent of 100 scaled
    // by 3/2 becomes 150. The clamp and the 1e-9 floor keep the later divisions in modeScales
    // finite.
    if (!r.valid())
        return;
    *ex = std::clamp(*ex * r.xNum / r.xDen, -1e9, 1e9);
    *ey = std::clamp(*ey * r.yNum / r.yDen, -1e9, 1e9);
    if (std::abs(*ex) < 1e-9)
        *ex = 1e-9;
    if (std::abs(*ey) < 1e-9)
        *ey = 1e-9;
}

} // namespace

// Every mapping record returns true, even one whose data is ignored, so dispatchRecord hands it to
// no other handler. Only other functions return false.
bool mapRecord(State* st, std::uint16_t function, const Params& r) {
    switch (function) {
    case kSetMapMode:
        if (const MapModeRecord m = MapModeRecord::read(r); m.known())
            st->mapMode = m.mode;
        return true;
    case kSetWindowOrg: {
        const PointRecord p = PointRecord::read(r);
        st->winOrgX = p.x;
        st->winOrgY = p.y;
        return true;
    }
    case kSetWindowExt:
        if (const ExtentRecord e = ExtentRecord::read(r); e.valid()) {
            st->winExtX = e.x;
            st->winExtY = e.y;
        }
        return true;
    case kSetViewportOrg: {
        const PointRecord p = PointRecord::read(r);
        st->vpOrgX = p.x;
        st->vpOrgY = p.y;
        return true;
    }
    case kSetViewportExt:
        if (const ExtentRecord e = ExtentRecord::read(r); e.valid()) {
            st->vpExtX = e.x;
            st->vpExtY = e.y;
        }
        return true;
    // Offsets add to the current origin, so two OffsetWindowOrg records of 5 move it by 10.
    case kOffsetWindowOrg: {
        const PointRecord p = PointRecord::read(r);
        st->winOrgX += p.x;
        st->winOrgY += p.y;
        return true;
    }
    case kOffsetViewportOrg: {
        const PointRecord p = PointRecord::read(r);
        st->vpOrgX += p.x;
        st->vpOrgY += p.y;
        return true;
    }
    case kScaleWindowExt:
        scaleExtent(ScaleRecord::read(r), &st->winExtX, &st->winExtY);
        return true;
    case kScaleViewportExt:
        scaleExtent(ScaleRecord::read(r), &st->vpExtX, &st->vpExtY);
        return true;
    default:
        return false;
    }
}

bool SavedStates::save(const State& st) {
    // Past most_ saved states the save fails and the stack is left as it was.
    if (saved_.size() >= static_cast<size_t>(most_))
        return false;
    saved_.push_back(st);
    return true;
}

bool SavedStates::restore(int level, State* st) {
    size_t keep;
    if (level < 0) {
        // Level is widened before it is negated, so INT_MIN does not overflow. For example, with
        // three states saved, -1 restores the last one and keeps two, while 1 restores the first
        // and keeps none. A level of 0, or one beyond the count, fails and changes nothing.
        if (static_cast<size_t>(-static_cast<std::int64_t>(level)) > saved_.size())
            return false;
        keep = saved_.size() - static_cast<size_t>(-static_cast<std::int64_t>(level));
    } else {
        if (level == 0 || static_cast<size_t>(level) > saved_.size())
            return false;
        keep = static_cast<size_t>(level) - 1;
    }
    *st = saved_[keep];
    saved_.resize(keep);
    return true;
}

ObjectTable::Added ObjectTable::add(Object object) {
    int at;
    // A freed slot is reused before the table grows, so indexes stay within most_.
    if (!free_.empty()) {
        at = *free_.begin();
        free_.erase(free_.begin());
    } else if (objects_.size() < static_cast<size_t>(most_)) {
        at = static_cast<int>(objects_.size());
        objects_.emplace_back();
    } else {
        return Added::TableFull; // the object is not made, as on the system
    }
    if (object.kind == Object::Brush && !object.brush.pattern.isNull()) {
        // The pixels of every live brush's pattern are summed against mostPatternPixels_.
        livePattern_ += object.brush.pattern.width() * std::int64_t(object.brush.pattern.height());
        if (livePattern_ > mostPatternPixels_)
            return Added::TooManyPatterns;
    }
    objects_[static_cast<size_t>(at)] = std::make_unique<Object>(std::move(object));
    return Added::Yes;
}

Object* ObjectTable::at(std::uint32_t index) {
    // An index past the table, or one whose object was deleted, gives null.
    return index < objects_.size() ? objects_[index].get() : nullptr;
}

void ObjectTable::remove(std::uint32_t index) {
    Object* o = at(index);
    // An unknown or already deleted index does nothing, so a repeated delete neither subtracts its
    // pattern's pixels twice nor frees its slot twice.
    if (!o)
        return;
    if (o->kind == Object::Brush && !o->brush.pattern.isNull())
        livePattern_ -= o->brush.pattern.width() * std::int64_t(o->brush.pattern.height());
    objects_[index].reset();
    free_.insert(static_cast<int>(index));
}

} // namespace tk::wmf
