// menu.h: the main menu's pictures: miniatures of the boards and the no-entry sign.
#pragma once

#include "boards.h"
#include "paint.h"
#include "sink.h"

#include <utility>

namespace art {

// A board window laid out in twips, painted at 15 twips a pixel and then shrunk to a miniature.
class WindowSketch {
  public:
    // The canvas is the window's size at 15 twips a pixel, rounded (3990 x 4650 twips gives 266 x
    // 310). The painter is opened on `img_`, so `img_` must be declared before `p_`. Smooth pixmap
    // filtering makes stretched pictures filter rather than repeat pixels.
    WindowSketch(double widthTwips, double heightTwips, QColor ground)
        : img_(canvas(px(widthTwips), px(heightTwips), ground)), p_(&img_) {
        p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }

    // Unlike `button`, the twips are divided without rounding, so a fill's edges may fall between
    // pixels.
    void fill(double left, double top, double w, double h, QColor colour) {
        p_.fillRect(QRectF(left / 15, top / 15, w / 15, h / 15), colour);
    }
    // A picture in a control of the given size (stretched to it, as an image control can be).
    void picture(const QImage& image, double left, double top, double w, double h) {
        p_.drawImage(QRectF(left / 15, top / 15, w / 15, h / 15), image);
    }
    // The picture keeps its own pixel size; only its position is converted from twips.
    void picture(const QImage& image, double left, double top) {
        p_.drawImage(QPointF(left / 15, top / 15), image);
    }
    // A command button with its caption.
    void button(double left, double top, double w, double h, const QString& caption) {
        // The box is rounded to whole pixels because `bevelBox` takes an integer rectangle.
        const QRect r(px(left), px(top), px(w), px(h));
        bevelBox(p_, r, kGrey, 2);
        paintText(p_, QRectF(r).adjusted(4, 4, -4, -4), caption, {QColor(0, 0, 0)}, 0.45, 0.8, 0.5,
                  0.01);
    }
    // This ends the painter, so nothing can be drawn on the sketch afterwards; call it once, last.
    // The aspect ratio is ignored, so 266 x 310 pixels shrink to exactly 80 x 98.
    QImage miniature(int w, int h) {
        p_.end();
        return img_.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

  private:
    // For example, 4035 twips is 269 pixels.
    static int px(double twips) { return static_cast<int>(std::lround(twips / 15)); }
    QImage img_;
    QPainter p_;
};

// The cells of a numbered board of side n, `order[cell]` the tile shown there (0: the hole).
inline void numberedCells(WindowSketch& w, const Sink& in, const QString& prefix, int n,
                          double pitch, double cell, const std::vector<int>& order) {
    // `order` must hold at least n*n entries, one per cell in reading order.
    for (int c = 0; c < n * n; ++c) {
        // The hole is left as the window's ground.
        if (order[c] == 0)
            continue;
        const QImage& tile = in.get(QString("%1_tile%2.bmp").arg(prefix).arg(order[c]));
        // Cell c sits at column c % n and row c / n, so for n = 3 and pitch 1320, cell 5 is at
        // (2640, 1320). A cell larger than the pitch makes neighbouring tiles overlap.
        w.picture(tile, (c % n) * pitch, (c / n) * pitch, cell, cell);
    }
}

inline std::vector<int> solvedOrder(int n) {
    // Tiles 1 to n*n-1 fill the cells in reading order; the last cell keeps 0, the hole. For n = 3
    // that is 1..8, 0.
    std::vector<int> order(n * n);
    for (int c = 0; c + 1 < n * n; ++c)
        order[c] = c + 1;
    return order;
}

// A deal that a player could have reached: the hole wanders by slides from the solved board.
inline std::vector<int> wanderedOrder(int n, int slides, std::uint32_t seed) {
    std::vector<int> order = solvedOrder(n);
    Rng rng(seed);
    // The hole starts in the last cell; `previous` of -1 leaves the first slide free.
    int hole = n * n - 1, previous = -1;
    for (int i = 0; i < slides; ++i) {
        const int r = hole / n, c = hole % n;
        std::vector<int> next;
        if (r > 0)
            next.push_back(hole - n);
        if (r < n - 1)
            next.push_back(hole + n);
        if (c > 0)
            next.push_back(hole - 1);
        if (c < n - 1)
            next.push_back(hole + 1);
        int to;
        // A slide straight back to the previous cell is refused, so no slide undoes the one before
        // it. For n of 2 or more every cell has at least two neighbours, so another choice always
        // exists.
        do
            to = next[rng.below(static_cast<int>(next.size()))];
        while (to == previous);
        // Each step only slides a neighbour into the hole, so the deal stays reachable from the
        // solved board.
        std::swap(order[hole], order[to]);
        previous = hole;
        hole = to;
    }
    return order;
}

inline QImage noEntrySign() {
    QImage img = canvas(95, 95, kGrey);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c(47.5, 47.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow disc is drawn first so the sign covers all of it but a crescent at the lower
    // right.
    p.drawEllipse(c + QPointF(2, 2), 45, 45); // it stands a little off the frame
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(90, 0, 0), 1));
    p.drawEllipse(c, 45, 45);
    // Shifting the gradient's centre up and left puts the red's highlight there.
    QRadialGradient red(c - QPointF(14, 16), 70);
    red.setColorAt(0, QColor(255, 60, 50));
    red.setColorAt(1, QColor(190, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(c, 42, 42);
    p.setBrush(QColor(0, 0, 0, 60));
    // The bar's shadow sits 2 pixels right of and below the white bar drawn over it.
    p.drawRoundedRect(QRectF(19, 42, 60, 15), 2, 2);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(17, 40, 61, 15), 2, 2);
    return img;
}

// Every tile and button picture is read back from `out`, so those must already have been put
// there.
inline void drawMenuPictures(Sink& out) {
    {
        WindowSketch w(3990, 4650, Qt::black);
        numberedCells(w, out, "taq1", 3, 1320, 1365, solvedOrder(3));
        w.fill(0, 4035, 3990, 630, kGrey);
        // The negative left lets the picture start just outside the window.
        w.picture(out.get("taq1_quit.bmp"), -30, 4035);
        w.picture(out.get("taq1_melange.bmp"), 1050, 4035);
        w.button(3330, 4035, 675, 615, "0");
        out.put("mini_taq1.bmp", w.miniature(80, 98));
    }
    {
        WindowSketch w(4080, 4755, kGrey);
        w.button(3465, 4125, 660, 630, "0");
        numberedCells(w, out, "taq1dur", 4, 1020, 1065, solvedOrder(4));
        w.picture(out.get("taq1dur_quit.bmp"), 0, 4110);
        w.picture(out.get("taq1dur_melange.bmp"), 1050, 4095);
        out.put("mini_dur.bmp", w.miniature(80, 98));
    }
    {
        WindowSketch w(4095, 4680, Qt::black);
        w.button(945, 4110, 765, 615, "0");
        for (int k = 1; k <= 8; ++k) {
            const int cell = k - 1;
            const QImage& piece = out.get(QString("xtaquin_piece%1.bmp").arg(k));
            w.picture(piece, (cell % 3) * 1365, (cell / 3) * 1365, 1350, k == 2 ? 1380 : 1350);
        }
        // The menu shows the photograph whole but for its centre.
        w.fill(1365, 1365, 1350, 1350, Qt::black);
        // A 90 x 90 crop from (180, 180) of the photograph is stretched into the bottom-right
        // cell.
        w.picture(out.get("photo_small").copy(180, 180, 90, 90), 2730, 2730, 1350, 1350);
        w.picture(out.get("xtaquin_quit.bmp"), 3075, 4110);
        w.picture(out.get("xtaquin_melange.bmp"), 1695, 4110);
        out.put("mini_xtaquin.bmp", w.miniature(80, 96));
    }
    {
        WindowSketch w(4695, 5295, Qt::black);
        w.button(2640, 4680, 885, 630, "0");
        numberedCells(w, out, "taq1tresdur", 5, 930, 960, solvedOrder(5));
        w.picture(out.get("taq1tresdur_melange.bmp"), 1140, 4650);
        w.picture(out.get("taq1tresdur_quit.bmp"), 3540, 4650);
        out.put("mini_tresdur.bmp", w.miniature(80, 98));
    }
    out.put("no_entry.bmp", noEntrySign());
    {
        WindowSketch w(5625, 6270, Qt::black);
        w.button(4490, 5670, 1170, 645, "0");
        // With a fixed seed and `Rng`, the 400-slide deal is the same on every run.
        numberedCells(w, out, "taqenfer", 6, 945, 960, wanderedOrder(6, 400, 6));
        w.picture(out.get("taqenfer_quit.bmp"), 0, 5670);
        w.picture(out.get("taqenfer_melange.bmp"), 1575, 5670);
        out.put("mini_enfer.bmp", w.miniature(80, 98));
    }
}

} // namespace art
