// picture_shrink.cpp: exact area averaging, in whole numbers, a source row at a time.
#include "picture_shrink.h"

#include <algorithm>

namespace tk {

// Along one side, a source pixel i spans [i * to, (i + 1) * to) and a result pixel j spans
// [j * from, (j + 1) * from): both sides then measure from * to, and every overlap is whole.
std::vector<RowShrinker::Span> RowShrinker::spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    const std::int64_t n = from, m = to;
    for (std::int64_t j = 0; j < m; ++j) {
        Span& s = out[static_cast<size_t>(j)];
        const std::int64_t start = j * n, end = (j + 1) * n;
        s.first = static_cast<int>(start / m);
        s.last = static_cast<int>((end + m - 1) / m - 1);
        s.firstWeight = static_cast<std::uint32_t>(std::min((s.first + 1) * m, end) - start);
        s.lastWeight = static_cast<std::uint32_t>(end - std::max(s.last * m, start));
    }
    return out;
}

RowShrinker::RowShrinker(QSize from, QSize to)
    : from_(from), to_(to), across_(spans(from.width(), to.width())),
      row_(static_cast<size_t>(to.width()) * 3), out_(to, QImage::Format_RGB32) {}

void RowShrinker::sumAcross(const QRgb* row) {
    const std::uint32_t unit = static_cast<std::uint32_t>(to_.width());
    std::uint32_t* o = row_.data();
    for (const Span& s : across_) {
        const QRgb a = row[s.first];
        std::uint32_t r = qRed(a) * s.firstWeight, g = qGreen(a) * s.firstWeight,
                      b = qBlue(a) * s.firstWeight;
        if (s.last > s.first) {
            std::uint32_t ri = 0, gi = 0, bi = 0;
            for (int x = s.first + 1; x < s.last; ++x) {
                const QRgb p = row[x];
                ri += qRed(p), gi += qGreen(p), bi += qBlue(p);
            }
            const QRgb z = row[s.last];
            r += ri * unit + qRed(z) * s.lastWeight;
            g += gi * unit + qGreen(z) * s.lastWeight;
            b += bi * unit + qBlue(z) * s.lastWeight;
        }
        o[0] = r, o[1] = g, o[2] = b;
        o += 3;
    }
}

RowShrinker::Pending& RowShrinker::pending(int y) {
    for (Pending& p : pending_)
        if (p.y == y)
            return p;
    for (Pending& p : pending_) {
        if (p.y < 0) {
            p.y = y;
            p.weight = 0;
            p.sums.assign(row_.size(), 0);
            return p;
        }
    }
    // Rows out of order: the result row furthest along is finished as it stands, so that the
    // shrinker never holds more than two rows whatever it is given.
    Pending& p = pending_[pending_[0].weight >= pending_[1].weight ? 0 : 1];
    finish(p);
    return pending(y);
}

// Rounded down, as Qt's smooth scaling rounds: at the board's factors most pixels then come out
// as the board showed them before it read its pictures shrunk.
void RowShrinker::finish(Pending& p) {
    const std::uint64_t total = std::uint64_t(from_.width()) * std::uint64_t(from_.height());
    auto* o = reinterpret_cast<QRgb*>(out_.scanLine(p.y));
    const std::uint64_t* s = p.sums.data();
    for (int x = 0; x < to_.width(); ++x, s += 3)
        o[x] = qRgb(static_cast<int>(s[0] / total), static_cast<int>(s[1] / total),
                    static_cast<int>(s[2] / total));
    p.y = -1;
}

void RowShrinker::addRow(int y, const QRgb* row) {
    if (out_.isNull() || y < 0 || y >= from_.height())
        return;
    sumAcross(row);
    // Source row y spans [y * to, (y + 1) * to) down; result row Y spans [Y * from, ...).
    const std::int64_t n = from_.height(), m = to_.height();
    const std::int64_t top = y * m, bottom = (y + 1) * m;
    for (std::int64_t Y = top / n; Y * n < bottom && Y < m; ++Y) {
        const std::uint64_t weight =
            static_cast<std::uint64_t>(std::min(bottom, (Y + 1) * n) - std::max(top, Y * n));
        Pending& p = pending(static_cast<int>(Y));
        for (size_t i = 0; i < row_.size(); ++i)
            p.sums[i] += weight * row_[i];
        p.weight += weight;
        if (p.weight == static_cast<std::uint64_t>(n))
            finish(p);
    }
}

QImage shrinkImage(const QImage& image, QSize to) {
    if (!shrinks(image.size(), to))
        return image;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    RowShrinker shrinker(rgb.size(), to);
    if (!shrinker.ok())
        return {};
    for (int y = 0; y < rgb.height(); ++y)
        shrinker.addRow(y, reinterpret_cast<const QRgb*>(rgb.constScanLine(y)));
    return shrinker.take();
}

} // namespace tk
