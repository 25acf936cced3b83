// picture_metafile_text_test.cpp: metafile text in every character set and in the symbol fonts.
#include "gui_application.h"
#include "picture_files.h"
#include "pictures/metafile.h"
#include "pictures/metafile_layout.h"
#include "pictures/metafile_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>

using namespace picfiles;

namespace {

QString joined(const tk::wmf::DecodedText& t) {
    QString s;
    for (const QString& c : t.chars)
        s += c;
    return s;
}

// A 200 x 100 picture, a logical unit a pixel, red text in a 40 pixel font (or as high as
// `height` says: negative, the characters' own height; positive, their cell's).
Wmf textFile(const char* face, int charset, int height = -40) {
    Wmf w;
    w.rec(fn::SetMapMode, {8});
    w.rec(fn::SetWindowExt, {100, 200});
    w.rec(fn::SetBkMode, {1});
    w.rec(fn::SetTextColor, {lo(colorRef(0xFF0000)), hi(colorRef(0xFF0000))});
    w.raw(fn::CreateFontIndirect, fontParams(height, face, charset)).rec(fn::SelectObject, {0});
    return w;
}

void textOut(Wmf& w, int x, int y, const std::string& bytes) {
    w.raw(fn::TextOut, textOutParams(bytes, x, y));
}

QImage play(const Wmf& w) {
    const std::string file = w.file();
    const tk::PictureLoad load =
        tk::decodeMetafile(QByteArrayView(file.data(), static_cast<qsizetype>(file.size())));
    EXPECT_TRUE(load.ok()) << load.error;
    return load.picture.image;
}

// One line of text at (10, 20), spaced by the file when dx is given.
QImage textPicture(const char* face, int charset, const std::string& bytes,
                   const std::vector<int>& dx = {}) {
    ensureApplication();
    Wmf w = textFile(face, charset);
    std::string text;
    if (dx.empty()) {
        textOut(w, 10, 20, bytes);
    } else {
        for (int v : {20, 10, static_cast<int>(bytes.size()), 0})
            put16(text, static_cast<std::uint32_t>(v));
        text += bytes;
        if (text.size() % 2)
            text.push_back('\0');
        for (int v : dx)
            put16(text, static_cast<std::uint32_t>(v));
        w.raw(fn::ExtTextOut, text);
    }
    return play(w);
}

int inked(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

} // namespace

// The font's character set picks the code page; double-byte code pages take a lead byte and
// its follower as one character.
TEST(PictureMetafileText, CharacterSetsPickTheCodePage) {
    const struct {
        int charset;
        std::string bytes;
        const char16_t* expected;
        std::vector<int> widths;
    } cases[] = {
        {0, "\x80\xE9", u"€é", {1, 1}},
        {1, "\x80", u"€", {1}},
        {77, "\x8E", u"é", {1}},
        {128,
         "\x82\xA0"
         "A\x83\x41",
         u"あAア",
         {2, 1, 2}},
        {129, "\xB0\xA1", u"가", {2}},
        {134, "\xC4\xE3", u"你", {2}},
        {136, "\xA4\xA4", u"中", {2}},
        {161, "\xE1\xE2", u"αβ", {1, 1}},
        {162, "\xFE\xF0", u"şğ", {1, 1}},
        {163, "\xF5", u"ơ", {1}},
        {177, "\xE0", u"א", {1}},
        {178, "\xC7", u"ا", {1}},
        {186, "\xE0", u"ą", {1}},
        {204, "\xCF\xF0\xE8", u"При", {1, 1, 1}},
        {222, "\xA1", u"ก", {1}},
        // Combining marks stay with their letter, their bytes' spacing with it.
        {222, "\xB7\xD5\xE8", u"ที่", {3}},
        {163, "a\xEC", u"a\u0301", {2}},
        {238, "\xB9\xE8", u"ąč", {1, 1}},
        {255, "\x82\xC4", u"é─", {1, 1}},
    };
    tk::wmf::TextDecoder decoder;
    for (const auto& c : cases) {
        const tk::wmf::DecodedText t = decoder.decode(
            c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()), c.charset, "Arial");
        EXPECT_EQ(joined(t), QString::fromUtf16(c.expected)) << c.charset;
        EXPECT_EQ(t.bytes, c.widths) << c.charset;
    }
    // A lead byte cut off at the end of one string does not swallow the next one's first.
    decoder.decode("\x82", 1, 128, "Arial");
    EXPECT_EQ(joined(decoder.decode("AB", 2, 128, "Arial")), QString("AB"));
}

// Symbol, Wingdings and MT Extra show symbols at the codes of letters.
TEST(PictureMetafileText, SymbolFontsShowTheirSymbols) {
    const struct {
        const char* face;
        std::string bytes;
        const char16_t* expected;
    } cases[] = {
        {"Symbol", "a\xB3p", u"α≥π"},
        {"SYMBOL", "\xD6\xE6", u"√⎛"},
        // The radical extender, Wingdings' Windows logo and MT Extra's brace pieces show nothing.
        {"Symbol", "`", u""},
        {"Wingdings", "\xFF", u""},
        {"MT Extra", "1", u""},
        // Wingdings reach past the basic plane, and its digits are the sans serif ones.
        {"Wingdings", "J\xFC", u"☺✓"},
        {"Wingdings", "0\x81\xF5\xF6", u"🗀➀⬁⬀"},
        {"MT Extra", "lK(", u"ℓ…⌣"},
        // Its accents stand alone: equation files place them over a letter themselves.
        {"MT Extra", "v", u"\u20D1"},
    };
    tk::wmf::TextDecoder decoder;
    for (const auto& c : cases) {
        const tk::wmf::DecodedText t =
            decoder.decode(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()), 2, c.face);
        EXPECT_EQ(joined(t), QString::fromUtf16(c.expected)) << c.face;
        EXPECT_NE(t.symbols, tk::wmf::SymbolFont::None) << c.face;
    }
    // Under a double-byte character set the code page names the symbols: U+F04A (0x83BA in
    // Big5's user-defined area) is Wingdings' 0x4A, a single byte its own code.
    const tk::wmf::DecodedText big5 = decoder.decode("\x83\xBA"
                                                     "J",
                                                     3, 136, "Wingdings");
    EXPECT_EQ(joined(big5), QString::fromUtf16(u"☺☺"));
    EXPECT_EQ(big5.bytes, (std::vector<int>{2, 1}));

    // Drawn: Symbol's "a" is the alpha of a Greek string in the symbol family, not a letter a.
    const QImage alpha = textPicture("Symbol", 2, "a");
    EXPECT_GT(inked(alpha), 20);
    EXPECT_EQ(alpha, textPicture(tk::wmf::kSymbolFamily, 161, "\xE1"));
    EXPECT_NE(alpha, textPicture("Arial", 0, "a"));
    EXPECT_GT(inked(textPicture("Wingdings", 2, "J")), 20);
}

// Text in other scripts reaches the picture through the system's fonts.
TEST(PictureMetafileText, OtherScriptsAreDrawn) {
    EXPECT_GT(inked(textPicture("Arial", 204, "\xCF\xF0\xE8")), 20);
    EXPECT_GT(inked(textPicture("Arial", 161, "\xE1\xE2")), 20);
}

// The file's spacing is a value a byte: a double-byte character moves by its two values.
TEST(PictureMetafileText, DoubleByteCharactersTakeBothSpacings) {
    const QImage image = textPicture("Arial", 128, "\x82\xA0I", {50, 50, 0});
    auto redIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = x0; x < x1; ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        return n;
    };
    EXPECT_GT(redIn(108, 130), 20); // the I at 10 + 100
    EXPECT_EQ(redIn(56, 105), 0);
}

// Hebrew is stored in reading order and shown right to left: of alef then bet, the bet comes
// first on the line and the alef after it, each glyph whole.
TEST(PictureMetafileText, RightToLeftTextIsShownInItsOrder) {
    ensureApplication();
    Wmf pair = textFile("Arial", 177);
    textOut(pair, 10, 20, "\xE0\xE1");
    QFont font("Arial");
    font.setPixelSize(40);
    font.setStyleStrategy(QFont::NoAntialias);
    const int bet = static_cast<int>(
        std::lround(QFontMetricsF(font).horizontalAdvance(QString::fromUtf16(u"ב"))));
    Wmf apart = textFile("Arial", 177);
    textOut(apart, 10, 20, "\xE1");
    textOut(apart, 10 + bet, 20, "\xE0");
    const QImage shown = play(pair);
    EXPECT_GT(inked(shown), 40);
    EXPECT_EQ(shown, play(apart));

    // With the file's spacing of 60 a character the pair spans 120 pixels: the alef, second on
    // the line, lies past the first 60.
    const QImage spaced = textPicture("Arial", 177, "\xE0\xE1", {60, 60});
    auto inkIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < spaced.height(); ++y)
            for (int x = x0; x < x1; ++x)
                n += (spaced.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    EXPECT_GT(inkIn(70, 130), 20);
    EXPECT_EQ(inkIn(130, 200), 0);
}

// A positive font height is the character cell's, ascent and descent: the characters
// themselves are that much smaller than under the same negative height.
TEST(PictureMetafileText, PositiveHeightIsTheCell) {
    ensureApplication();
    QFont font("Arial");
    font.setPixelSize(60);
    font.setStyleStrategy(QFont::NoAntialias);
    const double cell = QFontMetricsF(font).height();
    ASSERT_GT(cell, 60);
    const int em = static_cast<int>(std::lround(60 * 60 / cell));
    Wmf byCell = textFile("Arial", 0, 60), byEm = textFile("Arial", 0, -em),
        same = textFile("Arial", 0, -60);
    for (Wmf* w : {&byCell, &byEm, &same})
        textOut(*w, 10, 20, "Hg");
    const QImage shown = play(byCell);
    EXPECT_GT(inked(shown), 100);
    EXPECT_EQ(shown, play(byEm));
    EXPECT_NE(shown, play(same));
}

// MT Extra's accent, alone in its record as equation files write it, is drawn where the file
// puts it: a harpoon at (10, 20) starts there, not back over the letter before it; the layout
// moves it by as much as its glyph reaches back.
TEST(PictureMetafileText, AnAccentStandingAloneIsDrawnInItsPlace) {
    const QImage harpoon = textPicture("MT Extra", 2, "v");
    int inkedLeft = 200, inkedRight = -1;
    for (int y = 0; y < harpoon.height(); ++y)
        for (int x = 0; x < harpoon.width(); ++x)
            if ((harpoon.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                inkedLeft = std::min(inkedLeft, x);
                inkedRight = std::max(inkedRight, x);
            }
    EXPECT_GT(inked(harpoon), 10);
    EXPECT_GE(inkedLeft, 8);
    EXPECT_LE(inkedLeft, 14);
    EXPECT_LE(inkedRight, 60);
    // Laid out: moved right by how far its glyph reaches left, and as wide as its glyph.
    QFont font(tk::wmf::kSymbolFamily);
    font.setPixelSize(40);
    const QFontMetricsF fm(font);
    tk::wmf::TextDecoder decoder;
    const tk::wmf::DecodedText accent = decoder.decode("v", 1, 2, "MT Extra");
    const QRectF ink = fm.boundingRect(joined(accent).at(0));
    const tk::wmf::TextLayout l = layOutText(accent, fm, {}, 0, 0);
    ASSERT_EQ(l.x.size(), 1u);
    EXPECT_DOUBLE_EQ(l.x[0], -ink.left());
    EXPECT_DOUBLE_EQ(l.width, std::max(ink.width(), fm.horizontalAdvance(joined(accent))));
}

namespace {

// An installed symbol font, as ghostscript's dingbats; empty when there is none.
QString symbolFamily() {
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
            return family;
    return {};
}

} // namespace

// A face that does not ask for the symbol character set is never drawn with a symbol font: a
// face the system lacks and matches by name to dingbats ("Impact" on a system with
// ghostscript's fonts) is drawn in a text face of the kind the record names.
TEST(PictureMetafileText, ATextFaceIsNeverDrawnWithASymbolFont) {
    ensureApplication();
    const QString dingbats = symbolFamily();
    if (dingbats.isEmpty())
        GTEST_SKIP() << "no symbol font installed here";
    auto resolved = [](const QString& face, int charset, int pitchAndFamily) {
        tk::wmf::Font f;
        f.face = face;
        f.charset = charset;
        f.pitchAndFamily = pitchAndFamily;
        const QFont font = textFont(f, tk::wmf::SymbolFont::None, 40);
        return std::pair{font.family(), QFontInfo(font).family()};
    };
    // Asking for the symbol character set keeps the face.
    EXPECT_EQ(resolved(dingbats, 2, 0).second, dingbats);
    // Else a text face of the record's kind: serif (0x10), sans serif (0x20), fixed (0x30).
    const struct {
        int pitchAndFamily;
        const char* family;
    } kinds[] = {{0x10, "serif"},
                 {0x20, "sans-serif"},
                 {0x30, "monospace"},
                 {0x01, "monospace"},
                 {0, "sans-serif"}};
    for (const auto& k : kinds) {
        const auto [asked, shown] = resolved(dingbats, 0, k.pitchAndFamily);
        EXPECT_EQ(asked, QString::fromLatin1(k.family)) << k.pitchAndFamily;
        EXPECT_FALSE(QFontDatabase::writingSystems(shown).contains(QFontDatabase::Symbol))
            << shown.toStdString();
    }
    // An installed text face is kept as it is.
    EXPECT_EQ(resolved("DejaVu Sans", 0, 0x10).first, QString("DejaVu Sans"));

    // Drawn: the letters of the text face, not the dingbats, with hard edges as every other
    // text: no pixel but the text's red and the background's white.
    const std::string face = dingbats.toStdString();
    const QImage shown = textPicture(face.c_str(), 0, "Hg");
    EXPECT_GT(inked(shown), 20);
    EXPECT_NE(shown, textPicture(face.c_str(), 2, "Hg"));
    int blended = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y) & 0xFFFFFF;
            blended += c != 0xFF0000 && c != 0xFFFFFF;
        }
    EXPECT_EQ(blended, 0);
}

// The layout places the characters without painting: by the font's advances or the file's
// spacing, as the alignment says, right-to-left strings whole.
TEST(PictureMetafileText, LayoutPlacesEachCharacterWithoutPainting) {
    ensureApplication();
    tk::wmf::TextDecoder decoder;
    QFont font("DejaVu Sans");
    font.setPixelSize(40);
    const QFontMetricsF fm(font);
    const tk::wmf::DecodedText hg = decoder.decode("Hg", 2, 0, "Arial");
    const double h = fm.horizontalAdvance("H"), g = fm.horizontalAdvance("g");
    const std::vector<double> spacing = {30, 50};
    const struct {
        const char* name;
        const std::vector<double>* dx;
        int align;
        std::vector<double> x;
        double width, baseline;
    } cases[] = {
        {"left, top: the font's advances", nullptr, 0, {0, h}, h + g, fm.ascent()},
        {"right, baseline", nullptr, 0x02 | 0x18, {-(h + g), -g}, h + g, 0},
        {"centre, bottom",
         nullptr,
         0x06 | 0x08,
         {-(h + g) / 2, h - (h + g) / 2},
         h + g,
         -fm.descent()},
        {"the file's spacing, half a pixel a unit", &spacing, 0, {0, 15}, 40, fm.ascent()},
    };
    for (const auto& c : cases) {
        const tk::wmf::TextLayout l = layOutText(hg, fm, {c.dx, 0.5}, c.align, 0);
        EXPECT_FALSE(l.whole) << c.name;
        ASSERT_EQ(l.x.size(), 2u) << c.name;
        EXPECT_DOUBLE_EQ(l.x[0], c.x[0]) << c.name;
        EXPECT_DOUBLE_EQ(l.x[1], c.x[1]) << c.name;
        EXPECT_DOUBLE_EQ(l.width, c.width) << c.name;
        EXPECT_DOUBLE_EQ(l.baseline, c.baseline) << c.name;
        EXPECT_DOUBLE_EQ(l.cell.width(), c.width) << c.name;
    }
    // A Thai tone mark goes with its letter: one character, one advance.
    EXPECT_EQ(layOutText(decoder.decode("\xA1\xE8", 2, 222, "Arial"), fm, {}, 0, 0).x.size(), 1u);
    // Hebrew, or any string read right to left, is laid out whole; the file's spacing is
    // spread between its letters.
    const tk::wmf::DecodedText hebrew = decoder.decode("\xE0\xE1", 2, 177, "Arial");
    const std::vector<double> wide = {60, 60};
    const tk::wmf::TextLayout rtl = layOutText(hebrew, fm, {&wide, 1}, 0, 0);
    EXPECT_TRUE(rtl.whole);
    EXPECT_EQ(rtl.direction, Qt::LeftToRight);
    EXPECT_DOUBLE_EQ(rtl.width, 120);
    EXPECT_NEAR(rtl.letterSpacing, (120 - fm.horizontalAdvance(rtl.all)) / 2, 1e-9);
    EXPECT_EQ(layOutText(hg, fm, {}, 0x100, 0).direction, Qt::RightToLeft);
    EXPECT_EQ(layOutText(hg, fm, {}, 0, 0x80).direction, Qt::RightToLeft);
}
