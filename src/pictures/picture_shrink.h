// picture_shrink.h: a picture averaged down to a smaller size, a row at a time.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

namespace tk {

// Shrinks a picture of size `from` to size `to` (no larger on either side) as its rows come:
// each pixel of the result is the exact average of the area of the picture it covers, each
// source pixel weighing by the part of it inside that area, rounded down to a whole level. The
// sums are whole numbers, so the result does not depend on the order the rows come in: a
// bottom-up file gives the same picture as a top-down one. Rows may come in either order, but
// one way only; then only the two result rows a source row can reach are held, besides the
// result itself.
class RowShrinker {
  public:
    RowShrinker(QSize from, QSize to);

    // False when the result could not be allocated.
    bool ok() const { return !out_.isNull(); }
    // Row `y` of the picture, `from.width()` opaque pixels.
    void addRow(int y, const QRgb* row);
    // The result, RGB32; complete once every row was added.
    QImage take() { return std::move(out_); }

  private:
    // The source pixels a result pixel covers across, first to last: the first and last weigh
    // `firstWeight` and `lastWeight`, those between the result's width.
    struct Span {
        int first = 0, last = 0;
        std::uint32_t firstWeight = 0, lastWeight = 0;
    };
    struct Pending {
        int y = -1; // result row, -1 when free
        std::uint64_t weight = 0;
        std::vector<std::uint64_t> sums; // red, green, blue per result pixel
    };
    static std::vector<Span> spans(int from, int to);
    void sumAcross(const QRgb* row);
    Pending& pending(int y);
    void finish(Pending& p);

    QSize from_, to_;
    std::vector<Span> across_;
    std::vector<std::uint32_t> row_; // the current source row, summed across
    Pending pending_[2];
    QImage out_;
};

// The whole picture shrunk through a RowShrinker, top row first; RGB32. A `to` that is not
// smaller on one side or is larger on either returns the picture as it is.
QImage shrinkImage(const QImage& image, QSize to);

// Whether a picture of size `from` shown at `to` is shrunk: smaller on a side, larger on none.
inline bool shrinks(QSize from, QSize to) {
    return to.width() >= 1 && to.height() >= 1 && to.width() <= from.width() &&
           to.height() <= from.height() && to != from;
}

} // namespace tk
