// metafile_layout.cpp: the font of a text record and where its characters go.
#include "metafile_layout.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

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

TextLayout layOutText(const DecodedText& text, const QFontMetricsF& fm, const TextSpacing& spacing,
                      int align, int options) {
    TextLayout out;
    const size_t count = text.chars.size();
    const std::vector<double>* dx = spacing.perByte;
    // Advances in pixels: the file's own spacing when it gives one, a value a byte, so a
    // double-byte character moves by the sum of its two.
    std::vector<double> adv(count), shift(count, 0.0);
    for (size_t i = 0, byte = 0; i < count; byte += static_cast<size_t>(text.bytes[i]), ++i) {
        if (dx && byte < dx->size()) {
            double logical = 0;
            for (size_t b = byte; b < byte + static_cast<size_t>(text.bytes[i]) && b < dx->size();
                 ++b)
                logical += (*dx)[b];
            adv[i] = std::min(std::abs(logical) * spacing.pixelsPerUnit, kCoordLimit);
        } else {
            adv[i] = fm.horizontalAdvance(text.chars[i]);
        }
        // An accent standing alone (MT Extra's arrows and bars, which equation files place
        // over a letter themselves) has no letter to sit on: its glyph, drawn back over the
        // character before it, is moved to start where the file puts it, and without the
        // file's spacing it takes its own width.
        if (text.chars[i].size() == 1 && text.chars[i].at(0).isMark()) {
            const QRectF ink = fm.boundingRect(text.chars[i].at(0)); // the glyph's own box
            shift[i] = -ink.left();
            if (!(dx && byte < dx->size()))
                adv[i] = std::max(adv[i], ink.width());
        }
        out.width += adv[i];
    }
    switch (align & kTaHorizontal) {
    case kTaRight:
        out.left = -out.width;
        break;
    case kTaCenter:
        out.left = -out.width / 2;
        break;
    default:
        break;
    }
    out.baseline = fm.ascent();
    if ((align & kTaVertical) == kTaBaseline)
        out.baseline = 0;
    else if (align & kTaBottom)
        out.baseline = -fm.descent();
    out.cell = QRectF(out.left, out.baseline - fm.ascent(), out.width, fm.height());
    const bool rtlReading = (options & kEtoRtlReading) || (align & kTaRtlReading);
    if (rtlReading || hasRightToLeft(text)) {
        // Hebrew and Arabic are stored in reading order; the system reorders them by the
        // bidirectional algorithm and joins Arabic letters, which takes the whole string at
        // once. The file's spacing, spread evenly between the characters, keeps the string as
        // wide as it says.
        out.whole = true;
        for (const QString& c : text.chars)
            out.all += c;
        const double natural = fm.horizontalAdvance(out.all);
        if (dx && natural > 0 && std::abs(out.width - natural) >= 0.5)
            out.letterSpacing = (out.width - natural) / static_cast<double>(count);
        out.direction = rtlReading ? Qt::RightToLeft : Qt::LeftToRight;
        return out;
    }
    out.x.resize(count);
    double pen = out.left;
    for (size_t i = 0; i < count; ++i) {
        out.x[i] = pen + shift[i];
        pen += adv[i];
    }
    return out;
}

} // namespace tk::wmf
