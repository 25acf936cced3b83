// metafile_player_text.cpp: the player's text records.
#include "metafile_player.h"

#include "metafile_bounds.h"

#include <QFont>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk::wmf {

// Text: decoded, its font chosen and its characters placed (metafile_layout.h), then painted.
bool Player::drawText(const TextRecord& record) {
    const DecodedText text =
        text_.decode(record.bytes, record.length, st_.font.charset, st_.font.face);
    const size_t count = text.chars.size();
    if (!spend(static_cast<double>(count)))
        return false;
    const QRectF box = record.hasBox() ? devRect(record.box.left, record.box.top, record.box.right,
                                                 record.box.bottom)
                                       : QRectF();
    if (record.options & kEtoOpaque) {
        if (!spend(visibleArea(box)))
            return false;
        painter_.fillRect(box, QColor(st_.bkColour));
    }
    if (!haveFonts_ || count == 0)
        return true;
    const double px = std::min(fontPixels(st_), static_cast<double>(limits_.side));
    const QFont font = textFont(st_.font, text.symbols, px);
    std::vector<double> dx;
    if (record.hasSpacing()) {
        dx.reserve(static_cast<size_t>(record.length));
        for (std::int64_t i = 0; i < record.length; ++i)
            dx.push_back(record.spacing.s(i));
    }
    double sx, sy;
    scales(&sx, &sy);
    const TextLayout layout = layOutText(text, font, {dx.empty() ? nullptr : &dx, std::abs(sx)},
                                         st_.textAlign, record.options);
    if (!spend((layout.width + px) * px * 2))
        return false;
    if (st_.bkOpaque && !spend(layout.cell.width() * layout.cell.height()))
        return false;
    return paintText(text, font, layout, record, box);
}

namespace {

// A string laid out whole (right to left), its letters spread as the layout says.
void drawWhole(QPainter* painter, const TextLayout& layout, const QFont& font, QColor colour,
               bool outlines) {
    QFont spaced = font;
    if (layout.letterSpacing != 0)
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, layout.letterSpacing);
    painter->setFont(spaced);
    painter->setLayoutDirection(layout.direction);
    const QPointF at(layout.left, layout.baseline);
    if (outlines)
        painter->fillPath(textOutline(layout.all, spaced, layout.direction).translated(at), colour);
    else
        painter->drawText(at, layout.all);
}

// A string character by character, each where the layout puts it; a symbol font's accent
// lowered and stretched to where that font has its ink.
void drawEach(QPainter* painter, const DecodedText& text, const TextLayout& layout,
              const QFont& font, QColor colour, bool outlines) {
    painter->setFont(font);
    for (size_t i = 0; i < text.chars.size(); ++i) {
        if (text.chars[i].isEmpty())
            continue;
        const TextLayout::Accent accent =
            layout.accents.empty() ? TextLayout::Accent{} : layout.accents[i];
        const QPointF at(layout.x[i], layout.baseline + accent.drop);
        if (!outlines && accent.stretch == 1) {
            painter->drawText(at, text.chars[i]);
            continue;
        }
        QPainterPath glyph;
        glyph.addText(QPointF(), font, text.chars[i]);
        painter->fillPath(QTransform(accent.stretch, 0, 0, 1, at.x(), at.y()).map(glyph), colour);
    }
}

} // namespace

bool Player::paintText(const DecodedText& text, const QFont& font, const TextLayout& layout,
                       const TextRecord& record, const QRectF& box) {
    const bool fromCurrent = (st_.textAlign & kTaUpdateCp) != 0;
    painter_.save();
    if (record.options & kEtoClipped)
        painter_.setClipRect(box, st_.clipped ? Qt::IntersectClip : Qt::ReplaceClip);
    painter_.translate(fromCurrent ? dev(st_.curX, st_.curY) : dev(record.x, record.y));
    if (st_.font.escapement != 0)
        painter_.rotate(-st_.font.escapement / 10.0 * (flipped() ? -1 : 1));
    if (st_.bkOpaque)
        painter_.fillRect(layout.cell, QColor(st_.bkColour));
    // The text's own cell is filled above; Qt's opaque mode would box each glyph again.
    painter_.setBackgroundMode(Qt::TransparentMode);
    const QColor colour(st_.textColour);
    painter_.setPen(colour);
    // Qt smooths large glyphs it draws scaled or turned (at a ratio above 1, by the escapement,
    // a stretched accent): those are filled by their outline, with the hard edges of all other
    // text.
    const bool outlines = painter_.deviceTransform().type() > QTransform::TxTranslate;
    if (layout.whole)
        drawWhole(&painter_, layout, font, colour, outlines);
    else
        drawEach(&painter_, text, layout, font, colour, outlines);
    painter_.restore();
    if (fromCurrent) {
        double sx, sy;
        scales(&sx, &sy);
        if (sx != 0 && (st_.textAlign & kTaHorizontal) == 0)
            st_.curX += layout.width / sx;
    }
    return true;
}

} // namespace tk::wmf
