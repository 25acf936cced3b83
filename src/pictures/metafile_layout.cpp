// metafile_layout.cpp: the font of a text record and where its characters go.
#include "metafile_layout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tk::wmf {

namespace {

// The kinds of face a font record names in its high bits, and its fixed pitch.
constexpr int kFixedPitch = 0x01;
constexpr int kFamilyBits = 0xF0;
constexpr int kFamilyRoman = 0x10;
constexpr int kFamilyModern = 0x30;

// Whether the family the system gives for `font` is a symbol font, which draws its symbols at
// the codes of letters (Qt tells it by its symbol character map).
bool resolvesToSymbols(const QFont& font) {
    return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Symbol);
}

// A text face of the kind the record names, left to the system's own choice of that kind. The
// style hint carries the font's strategy along: set alone, it would smooth the stand-in.
void useTextFaceOfItsKind(QFont* font, int pitchAndFamily) {
    const int family = pitchAndFamily & kFamilyBits;
    const QFont::StyleStrategy strategy = font->styleStrategy();
    if (family == kFamilyModern || (pitchAndFamily & kFixedPitch)) {
        font->setFamily(QStringLiteral("monospace"));
        font->setStyleHint(QFont::Monospace, strategy);
    } else if (family == kFamilyRoman) {
        font->setFamily(QStringLiteral("serif"));
        font->setStyleHint(QFont::Serif, strategy);
    } else {
        font->setFamily(QStringLiteral("sans-serif"));
        font->setStyleHint(QFont::SansSerif, strategy);
    }
}

// The file's spacing for a character that starts at `byte` and takes `bytes` of them, in
// pixels: the sum of its bytes' values, so that a double-byte character moves by both. None
// where the file gives no spacing.
std::optional<double> fileAdvance(const TextSpacing& spacing, size_t byte, int bytes) {
    const std::vector<double>* dx = spacing.perByte;
    if (!dx || byte >= dx->size())
        return std::nullopt;
    const size_t end = std::min(byte + static_cast<size_t>(bytes), dx->size());
    double logical = 0;
    for (size_t b = byte; b < end; ++b)
        logical += (*dx)[b];
    return std::min(std::abs(logical) * spacing.pixelsPerUnit, kCoordLimit);
}

// One character on the line: how far it moves the pen, where its glyph is drawn from its pen
// position, and for a symbol font's accent, how its glyph is lowered and stretched.
struct Placed {
    double advance = 0;
    double shift = 0;
    std::optional<TextLayout::Accent> accent;
};

// A glyph's ink by its outline, as it is drawn stretched: its box at the font's size, which
// hinting can put a pixel off, would be as many pixels off as the stretch is wide. Null when
// the font has no glyph for it.
QRectF outlineInk(const QFont& font, QChar mark) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(mark));
    return glyphs.size() == 1 && glyphs[0] != 0 ? raw.pathForGlyph(glyphs[0]).boundingRect()
                                                : QRectF();
}

// An accent standing alone has no letter to sit on: its glyph, which the font draws back over
// the character before it, is moved to start at its pen position, and without the file's
// spacing it takes its own width. A symbol font's accent (MT Extra's) is drawn as that font
// has it: its ink on the baseline, across the advance the file's spacing gives it.
Placed placeAccent(QChar mark, const QFont& font, const QFontMetricsF& fm,
                   std::optional<double> fromFile, bool symbolFont, Placed p) {
    QRectF ink = fm.boundingRect(mark); // the glyph's own box
    double stretch = 1;
    if (symbolFont && fromFile && *fromFile > 0) {
        const QRectF outline = outlineInk(font, mark);
        ink = outline.width() > 0 ? outline : ink;
        stretch = ink.width() > 0 ? *fromFile / ink.width() : 1;
    }
    p.shift = -ink.left() * stretch;
    if (!fromFile)
        p.advance = std::max(p.advance, ink.width());
    if (symbolFont)
        p.accent = TextLayout::Accent{-ink.bottom(), stretch};
    return p;
}

// Each character's advance, the file's spacing where it gives one, else the font's own; and
// where its glyph goes.
std::vector<Placed> placeEach(const DecodedText& text, const QFont& font, const QFontMetricsF& fm,
                              const TextSpacing& spacing) {
    std::vector<Placed> placed(text.chars.size());
    const bool symbolFont = text.symbols != SymbolFont::None;
    size_t byte = 0;
    for (size_t i = 0; i < placed.size(); byte += static_cast<size_t>(text.bytes[i]), ++i) {
        const QString& c = text.chars[i];
        const std::optional<double> fromFile = fileAdvance(spacing, byte, text.bytes[i]);
        Placed p;
        p.advance = fromFile ? *fromFile : fm.horizontalAdvance(c);
        const bool alone = c.size() == 1 && c.at(0).isMark();
        placed[i] = alone ? placeAccent(c.at(0), font, fm, fromFile, symbolFont, p) : p;
    }
    return placed;
}

// Where the string starts from its reference point, as the horizontal alignment says.
double alignedLeft(double width, int align) {
    switch (align & kTaHorizontal) {
    case kTaRight:
        return -width;
    case kTaCenter:
        return -width / 2;
    default:
        return 0;
    }
}

// The baseline's height below the reference point, as the vertical alignment says.
double alignedBaseline(const QFontMetricsF& fm, int align) {
    if ((align & kTaVertical) == kTaBaseline)
        return 0;
    if (align & kTaBottom)
        return -fm.descent();
    return fm.ascent();
}

// Left to right: each character from its pen position, its glyph moved as it needs.
void layOutEach(const std::vector<Placed>& placed, TextLayout* out) {
    out->x.resize(placed.size());
    double pen = out->left;
    for (size_t i = 0; i < placed.size(); ++i) {
        out->x[i] = pen + placed[i].shift;
        pen += placed[i].advance;
        if (placed[i].accent && out->accents.empty())
            out->accents.resize(placed.size());
        if (placed[i].accent)
            out->accents[i] = *placed[i].accent;
    }
}

// Hebrew and Arabic are stored in reading order; the system reorders them by the bidirectional
// algorithm and joins Arabic letters, which takes the whole string at once. The file's spacing,
// spread evenly between the characters, keeps the string as wide as it says.
void layOutWhole(const DecodedText& text, const QFontMetricsF& fm, const TextSpacing& spacing,
                 Qt::LayoutDirection direction, TextLayout* out) {
    out->whole = true;
    for (const QString& c : text.chars)
        out->all += c;
    const double natural = fm.horizontalAdvance(out->all);
    if (spacing.perByte && natural > 0 && std::abs(out->width - natural) >= 0.5)
        out->letterSpacing = (out->width - natural) / static_cast<double>(text.chars.size());
    out->direction = direction;
}

bool hasRightToLeft(const DecodedText& text) {
    for (const QString& c : text.chars)
        for (const QChar q : c)
            if (q.direction() == QChar::DirR || q.direction() == QChar::DirAL)
                return true;
    return false;
}

} // namespace

QFont textFont(const Font& f, SymbolFont symbols, double px) {
    QFont font(symbols != SymbolFont::None ? QString::fromLatin1(kSymbolFamily)
               : f.face.isEmpty()          ? QStringLiteral("Arial")
                                           : f.face);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? 400 : f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    if (symbols == SymbolFont::None && f.charset != kSymbolCharset && resolvesToSymbols(font))
        useTextFaceOfItsKind(&font, f.pitchAndFamily);
    if (f.height > 0) {
        // A positive height is the character cell's (ascent and descent), not the
        // characters' own: the font is smaller by its internal leading.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(
                std::max(1, static_cast<int>(std::lround(font.pixelSize() * px / cell))));
    }
    return font;
}

TextLayout layOutText(const DecodedText& text, const QFont& font, const TextSpacing& spacing,
                      int align, int options) {
    TextLayout out;
    const QFontMetricsF fm(font);
    const std::vector<Placed> placed = placeEach(text, font, fm, spacing);
    for (const Placed& p : placed)
        out.width += p.advance;
    out.left = alignedLeft(out.width, align);
    out.baseline = alignedBaseline(fm, align);
    out.cell = QRectF(out.left, out.baseline - fm.ascent(), out.width, fm.height());
    const bool rtlReading = (options & kEtoRtlReading) || (align & kTaRtlReading);
    if (rtlReading || hasRightToLeft(text))
        layOutWhole(text, fm, spacing, rtlReading ? Qt::RightToLeft : Qt::LeftToRight, &out);
    else
        layOutEach(placed, &out);
    return out;
}

QPainterPath textOutline(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
    // A string takes the direction of its first strong letter: a mark of the direction asked
    // for leads it. The mark has no width of its own but takes the letter spacing, which moves
    // a string read left to right by as much.
    const bool rightToLeft = direction == Qt::RightToLeft;
    QPainterPath path;
    path.addText(QPointF(rightToLeft ? 0 : -font.letterSpacing(), 0), font,
                 QChar(rightToLeft ? 0x200F : 0x200E) + text);
    return path;
}

} // namespace tk::wmf
