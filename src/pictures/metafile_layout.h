// metafile_layout.h: a text record's font and the place of each of its characters, worked out
// before anything is painted: the painter only draws what this says.
#pragma once

#include "metafile_state.h"
#include "metafile_text.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <vector>

namespace tk::wmf {

// The font a text record draws with, `pixels` high as the record's font says (its cell's
// height when positive): the symbol family for a symbol font's text, else the record's face.
// A face that does not ask for the symbol character set is never drawn with a symbol font:
// where the system would resolve it to one (a face it lacks, matched by name to dingbats), a
// text face of the kind the record names (serif, sans serif, monospace) takes its place.
QFont textFont(const Font& font, SymbolFont symbols, double pixels);

// Where a string's characters go, in pixels from the record's reference point, along the
// string's baseline (before any rotation by the escapement).
struct TextLayout {
    double width = 0;    // the string's advance
    double left = 0;     // where its first character starts, as the alignment puts it
    double baseline = 0; // the baseline's height, as the alignment puts it
    QRectF cell;         // the string's cell, filled in the opaque background mode
    // Left to right: where each character is drawn from (its pen position, but for an accent
    // standing alone, moved so that its glyph starts there). Right to left (Hebrew, Arabic): the
    // whole string, reordered and joined by the shaper, from `left`, in the given direction, its
    // letters spread by `letterSpacing` so that it keeps the width the file's spacing gives.
    std::vector<double> x;
    // An accent of a symbol font standing alone (MT Extra's arrows and bars, which equation
    // files place over letters themselves) is drawn where that font has its ink, on the
    // baseline: its glyph lowered by `drop` and stretched across by `stretch` from x. One a
    // character, or none when the string has no such accent.
    struct Accent {
        double drop = 0;
        double stretch = 1;
    };
    std::vector<Accent> accents;
    bool whole = false;
    QString all;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    double letterSpacing = 0;
};

// The spacing a text record gives: one logical value a byte, `pixelsPerUnit` pixels each.
struct TextSpacing {
    const std::vector<double>* perByte = nullptr; // null: the font's own advances
    double pixelsPerUnit = 1;
};

// Lays out a decoded string in `font`, as the alignment bits (kTa*) and the extended options
// (kEto*) say. Paints nothing.
TextLayout layOutText(const DecodedText& text, const QFont& font, const TextSpacing& spacing,
                      int align, int options);

// The outline of a whole string as QPainter::drawText draws it from (0, 0) on its baseline in
// the given base direction, for painting where Qt would smooth its glyphs: large glyphs drawn
// scaled or turned are filled by their outline, antialiased whatever the font asks.
QPainterPath textOutline(const QString& text, const QFont& font, Qt::LayoutDirection direction);

} // namespace tk::wmf
