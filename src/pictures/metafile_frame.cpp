// metafile_frame.cpp: sizes a metafile's picture: the placeable header's box, else the window
// the records set, read as pixels, else the bounds of what they draw.
#include "pictures/metafile_frame.h"

#include "pictures/metafile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk::wmf {

namespace {

// Grows a box over the device points of what the records draw.
class BoundsPass {
  public:
    bool record(std::uint16_t function, const Params& r) {
        if (mapRecord(&st_, function, r))
            return true;
        switch (function) {
        case kSaveDC:
            if (saved_.size() < static_cast<size_t>(kMaxSavedStates))
                saved_.push_back(st_);
            break;
        case kRestoreDC: {
            const int n = r.s(0);
            const size_t back = n < 0 ? static_cast<size_t>(-n) : 0;
            const size_t keep = n < 0 ? saved_.size() - std::min(back, saved_.size())
                                      : static_cast<size_t>(std::max(n, 1)) - 1;
            if ((n < 0 && back <= saved_.size()) || (n > 0 && keep < saved_.size())) {
                st_ = saved_[keep];
                saved_.resize(keep);
            }
            break;
        }
        case kSetTextAlign:
            st_.textAlign = static_cast<int>(r.u(0));
            break;
        case kCreateFontIndirect: {
            Object o;
            o.kind = Object::Font;
            o.font.height = r.s(0);
            objects_.add(std::move(o));
            break;
        }
        case kCreatePenIndirect:
        case kCreateBrushIndirect:
        case kDibCreatePatternBrush:
        case kCreatePatternBrush:
        case kCreatePalette:
        case kCreateRegion:
            objects_.add(Object{}); // holds its index, so later fonts are numbered right
            break;
        case kSelectObject:
            if (const Object* o = objects_.at(r.u(0)); o && o->kind == Object::Font)
                st_.font = o->font;
            break;
        case kDeleteObject:
            objects_.remove(r.u(0));
            break;
        case kMoveTo:
            st_.curX = r.s(1);
            st_.curY = r.s(0);
            break;
        case kLineTo:
            add(st_.curX, st_.curY);
            st_.curX = r.s(1);
            st_.curY = r.s(0);
            add(st_.curX, st_.curY);
            break;
        case kPolyline:
        case kPolygon: {
            const std::int64_t n = std::min<std::int64_t>(r.u(0), (r.words() - 1) / 2);
            for (std::int64_t i = 0; i < n; ++i)
                add(r.s(1 + 2 * i), r.s(2 + 2 * i));
            break;
        }
        case kPolyPolygon: {
            const std::int64_t polys = r.u(0);
            for (std::int64_t k = 1 + polys; r.has(1 + polys) && k + 1 < r.words(); k += 2)
                add(r.s(k), r.s(k + 1));
            break;
        }
        case kRectangle:
        case kEllipse:
            box(r.s(3), r.s(2), r.s(1), r.s(0));
            break;
        case kRoundRect:
            box(r.s(5), r.s(4), r.s(3), r.s(2));
            break;
        case kArc:
        case kPie:
        case kChord:
            box(r.s(7), r.s(6), r.s(5), r.s(4));
            break;
        case kPatBlt:
            box(r.s(5), r.s(4), r.s(5) + r.s(3), r.s(4) + r.s(2));
            break;
        case kDibBitBlt:
            if (r.words() == 9)
                box(r.s(8), r.s(7), r.s(8) + r.s(6), r.s(7) + r.s(5));
            else
                box(r.s(7), r.s(6), r.s(7) + r.s(5), r.s(6) + r.s(4));
            break;
        case kDibStretchBlt:
            if (r.words() == 11)
                box(r.s(10), r.s(9), r.s(10) + r.s(8), r.s(9) + r.s(7));
            else
                box(r.s(9), r.s(8), r.s(9) + r.s(7), r.s(8) + r.s(6));
            break;
        case kStretchDib:
            box(r.s(10), r.s(9), r.s(10) + r.s(8), r.s(9) + r.s(7));
            break;
        case kTextOut: {
            const std::int64_t len = r.u(0), padded = (len + 1) / 2;
            if (r.has(1 + padded + 2))
                text(r.s(2 + padded), r.s(1 + padded), len);
            break;
        }
        case kExtTextOut: {
            const std::int64_t len = r.u(2);
            if ((r.u(3) & (kEtoOpaque | kEtoClipped)) != 0 && r.has(8))
                box(r.s(4), r.s(5), r.s(6), r.s(7));
            text(r.s(1), r.s(0), len);
            break;
        }
        default:
            break;
        }
        return true;
    }
    QRectF bounds() const { return any_ ? QRectF(QPointF(x0_, y0_), QPointF(x1_, y1_)) : QRectF(); }

  private:
    void addDevice(QPointF p) {
        if (!any_) {
            x0_ = x1_ = p.x();
            y0_ = y1_ = p.y();
            any_ = true;
            return;
        }
        x0_ = std::min(x0_, p.x());
        x1_ = std::max(x1_, p.x());
        y0_ = std::min(y0_, p.y());
        y1_ = std::max(y1_, p.y());
    }
    void add(double x, double y) { addDevice(toDevice(st_, x, y)); }
    void box(double l, double t, double r, double b) {
        add(l, t);
        add(r, b);
    }
    // Text is measured without fonts: its cell is the font's height high and, on average,
    // half that wide a character, placed as the alignment says.
    void text(double x, double y, std::int64_t chars) {
        if (st_.textAlign & kTaUpdateCp) {
            x = st_.curX;
            y = st_.curY;
        }
        const QPointF at = toDevice(st_, x, y);
        double h = deviceLength(st_, st_.font.height, false);
        if (h < 1)
            h = 16; // the system font's height
        const double w = std::min(static_cast<double>(chars) * h / 2, kCoordLimit);
        const int horizontal = st_.textAlign & kTaHorizontal;
        const double left = horizontal == kTaRight ? -w : horizontal == kTaCenter ? -w / 2 : 0;
        const int vertical = st_.textAlign & kTaVertical;
        const double top = vertical == kTaBaseline ? -h * 0.8 : vertical == kTaBottom ? -h : 0;
        addDevice(at + QPointF(left, top));
        addDevice(at + QPointF(left + w, top + h));
    }

    State st_;
    std::vector<State> saved_;
    ObjectTable objects_;
    bool any_ = false;
    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

} // namespace

QRectF drawnBounds(QByteArrayView bytes, std::int64_t first) {
    BoundsPass pass;
    forEachRecord(bytes, first, [&](std::uint16_t function, const Params& r) {
        return pass.record(function, r);
    });
    return pass.bounds();
}

namespace {

// A drawing is made of lines, not pixels: one whose frame is larger than the bounds is drawn
// smaller, by the one factor that brings it within them, rather than refused.
double fitting(double w, double h) {
    const double side = std::min(static_cast<double>(kMaxMetafileSide) / std::max(w, h), 1.0);
    const double area = std::min(std::sqrt(static_cast<double>(kMaxMetafilePixels) / (w * h)), 1.0);
    return std::min(side, area);
}

} // namespace

int finestRatio(const Frame& frame, int wanted) {
    if (frame.initial.fit < 1)
        return 1;
    int ratio = std::clamp(wanted, 1, kMaxMetafileSide);
    const std::int64_t w = frame.width, h = frame.height;
    while (ratio > 1 && (w * ratio > kMaxMetafileSide || h * ratio > kMaxMetafileSide ||
                         w * h * ratio * ratio > kMaxMetafilePixels))
        --ratio;
    return ratio;
}

const char* frameOf(QByteArrayView bytes, const Header& h, const Survey& survey, Frame* frame) {
    State& initial = frame->initial;
    double w, hgt; // pixels
    const int mode = survey.mapMode != 0 ? survey.mapMode : kMmAnisotropic;
    const bool windowed =
        h.placeable || ((mode == kMmIsotropic || mode == kMmAnisotropic) && survey.sawWindowExt);
    if (h.placeable) {
        // The bounding box, at the header's units per inch.
        initial.winOrgX = h.left;
        initial.winOrgY = h.top;
        initial.winExtX = h.right - h.left;
        initial.winExtY = h.bottom - h.top;
        w = std::abs(initial.winExtX) * 1440.0 / h.inch / kTwipsPerPixel;
        hgt = std::abs(initial.winExtY) * 1440.0 / h.inch / kTwipsPerPixel;
    } else if (windowed) {
        // The first window, at the size of the first viewport, else a logical unit a pixel.
        initial.winOrgX = survey.winOrgX;
        initial.winOrgY = survey.winOrgY;
        initial.winExtX = survey.winExtX;
        initial.winExtY = survey.winExtY;
        w = std::abs(survey.sawViewportExt ? survey.vpExtX : survey.winExtX);
        hgt = std::abs(survey.sawViewportExt ? survey.vpExtY : survey.winExtY);
    } else {
        // No window to go by: the box of what the records draw, moved to the corner.
        const QRectF drawn = drawnBounds(bytes, h.recordsAt + kHeaderBytes);
        double x0 = 0, y0 = 0;
        if (drawn.isNull()) {
            w = hgt = kDefaultMetafileTwips / kTwipsPerPixel;
        } else {
            x0 = std::floor(drawn.left());
            y0 = std::floor(drawn.top());
            w = std::max(1.0, std::ceil(drawn.right()) - x0);
            hgt = std::max(1.0, std::ceil(drawn.bottom()) - y0);
        }
        initial.fit = fitting(w, hgt);
        initial.shiftX = -x0 * initial.fit;
        initial.shiftY = -y0 * initial.fit;
    }
    if (windowed) {
        if (initial.winExtX == 0 || initial.winExtY == 0)
            return "Métafichier sans dimensions : son cadre est vide.";
        w = std::max(1.0, std::round(w));
        hgt = std::max(1.0, std::round(hgt));
        initial.vpExtX = w;
        initial.vpExtY = hgt;
        initial.fit = fitting(w, hgt);
    }
    frame->width = static_cast<int>(std::clamp(std::floor(w * initial.fit), 1.0, 1e9));
    frame->height = static_cast<int>(std::clamp(std::floor(hgt * initial.fit), 1.0, 1e9));
    return nullptr;
}

} // namespace tk::wmf
