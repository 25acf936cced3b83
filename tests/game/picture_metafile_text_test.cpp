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
#include <QRect>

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

// Text at (x, y) with no options, each character's advance given by the file.
void extTextOut(Wmf& w, int x, int y, const std::string& bytes, const std::vector<int>& dx) {
    std::string p;
    for (int v : {y, x, static_cast<int>(bytes.size()), 0})
        put16(p, static_cast<std::uint32_t>(v));
    p += bytes;
    if (p.size() % 2)
        p.push_back('\0');
    for (int v : dx)
        put16(p, static_cast<std::uint32_t>(v));
    w.raw(fn::ExtTextOut, p);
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
    if (dx.empty())
        textOut(w, 10, 20, bytes);
    else
        extTextOut(w, 10, 20, bytes, dx);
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

// Metafile text has hard edges, as every line of the drawing: at a finer ratio and turned by
// its escapement too, where Qt would smooth large glyphs, and read right to left. Each picture
// holds only the text's red and the background's white.
TEST(PictureMetafileText, TextKeepsHardEdgesAtEveryRatioAndAngle) {
    ensureApplication();
    const struct {
        const char* name;
        int charset, escapement;
        std::string bytes;
    } cases[] = {
        {"Latin", 0, 0, "Hg"},
        {"turned by 30 degrees", 0, 300, "Hg"},
        {"Hebrew", 177, 0, "\xE0\xE1"},
    };
    for (const auto& c : cases)
        for (int ratio : {1, 2, 3}) {
            Wmf w = textFile("Arial", c.charset, -60);
            std::string font = fontParams(-60, "Arial", c.charset);
            font[4] = static_cast<char>(c.escapement & 0xFF);
            font[5] = static_cast<char>(c.escapement >> 8);
            w.raw(fn::CreateFontIndirect, font).rec(fn::SelectObject, {1});
            textOut(w, 20, 30, c.bytes);
            const std::string file = w.file();
            const tk::PictureLoad load = tk::decodeMetafile(
                QByteArrayView(file.data(), static_cast<qsizetype>(file.size())), ratio);
            ASSERT_TRUE(load.ok()) << load.error;
            const QImage& image = load.picture.image;
            int red = 0, blended = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y) & 0xFFFFFF;
                    red += p == 0xFF0000;
                    blended += p != 0xFF0000 && p != 0xFFFFFF;
                }
            EXPECT_GT(red, 300 * ratio * ratio) << c.name << " at " << ratio;
            EXPECT_EQ(blended, 0) << c.name << " at " << ratio;
        }
}

// A positive font height is the character cell's, ascent and descent: the characters
// themselves are that much smaller than under the same negative height. Arial is Liberation
// Sans here, whose cell is 1854 + 434 units of its 2048 to the em: a cell of 60 pixels is an
// em of 54.
TEST(PictureMetafileText, PositiveHeightIsTheCell) {
    ensureApplication();
    ASSERT_EQ(QFontInfo(QFont("Arial")).family(), QString("Liberation Sans"));
    EXPECT_EQ(std::lround(60 * 2048 / (1854.0 + 434)), 54);
    Wmf byCell = textFile("Arial", 0, 60), byEm = textFile("Arial", 0, -54),
        same = textFile("Arial", 0, -60);
    for (Wmf* w : {&byCell, &byEm, &same})
        textOut(*w, 10, 20, "Hg");
    const QImage shown = play(byCell);
    EXPECT_GT(inked(shown), 100);
    EXPECT_EQ(shown, play(byEm));
    EXPECT_NE(shown, play(same));
}

// MT Extra's accent, alone in its record as equation files write it, is drawn where the file
// puts it, as MT Extra has it: its ink from the pen position on, just above the baseline, as
// wide as the file's spacing makes it, else as its glyph. Its stand-in is Symbola's harpoon,
// whose ink spans 0.52 em from 0.51 em left of its origin, between 0.74 and 0.62 em above the
// baseline; Symbola's ascent is 0.93 em. At 40 pixels, from (10, 20) at the top: its ink from
// x = 10, 21 pixels wide, its bottom row on the baseline at y = 20 + 37.
TEST(PictureMetafileText, AnAccentStandingAloneIsDrawnInItsPlace) {
    auto inkBox = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QImage harpoon = textPicture("MT Extra", 2, "v");
    const QRect ink = inkBox(harpoon);
    EXPECT_GT(inked(harpoon), 10);
    EXPECT_NEAR(ink.left(), 10, 1);
    EXPECT_NEAR(ink.width(), 21, 2);
    EXPECT_NEAR(ink.bottom(), 56, 1);
    EXPECT_NEAR(ink.height(), 5, 2);
    // The file's spacing of 60 stretches it from 10 to 70.
    const QRect spaced = inkBox(textPicture("MT Extra", 2, "v", {60}));
    EXPECT_NEAR(spaced.left(), 10, 1);
    EXPECT_NEAR(spaced.right(), 69, 2);
    EXPECT_NEAR(spaced.bottom(), 56, 1);

    // Laid out: from the pen position by the 0.51 em its glyph reaches back, 0.52 em wide,
    // lowered by the 0.62 em its ink stands above the baseline.
    QFont font(tk::wmf::kSymbolFamily);
    font.setPixelSize(40);
    const QFontMetricsF fm(font);
    tk::wmf::TextDecoder decoder;
    const tk::wmf::TextLayout l = layOutText(decoder.decode("v", 1, 2, "MT Extra"), font, {}, 0, 0);
    ASSERT_EQ(l.x.size(), 1u);
    ASSERT_EQ(l.accents.size(), 1u);
    EXPECT_NEAR(l.x[0], 0.51 * 40, 1.5);
    EXPECT_NEAR(l.width, 0.52 * 40, 1.5);
    EXPECT_NEAR(l.accents[0].drop, 0.62 * 40, 1.5);
    EXPECT_DOUBLE_EQ(l.accents[0].stretch, 1);
}

// An equation file's vector arrows: capitals in Times New Roman italic, 352 units high on a
// baseline at y = 704, and over them MT Extra's harpoon (0x76), 960 units high, in the default
// character set, from a current position at y = 347 on its baseline, one harpoon over each pair
// by the file's spacing. MT Extra draws it just above that baseline: between the picture's top
// and the capitals' top, across each pair. A window of 2000 x 900 units drawn in 400 x 180
// pixels, at a ratio of 1 and 3.
TEST(PictureMetafileText, EquationArrowsLieOverTheirCapitals) {
    ensureApplication();
    Wmf w;
    w.rec(fn::SetMapMode, {8});
    w.rec(fn::SetWindowExt, {900, 2000});
    w.rec(fn::SetViewportExt, {180, 400});
    w.rec(fn::SetBkMode, {1});
    std::string italic = fontParams(-352, "Times New Roman");
    italic[10] = 1; // lfItalic
    w.raw(fn::CreateFontIndirect, italic).rec(fn::SelectObject, {0});
    w.rec(fn::SetTextAlign, {24}); // baseline
    w.rec(fn::MoveTo, {704, 100});
    w.rec(fn::SetTextAlign, {25}); // baseline, from the current position
    extTextOut(w, 0, 0, "ABCD", {220, 220, 220, 220});
    w.rec(fn::SetTextColor, {lo(colorRef(0xFF0000)), hi(colorRef(0xFF0000))});
    w.raw(fn::CreateFontIndirect, fontParams(-960, "MT Extra", 1)).rec(fn::SelectObject, {1});
    w.rec(fn::MoveTo, {347, 100});
    extTextOut(w, 0, 0, "vv", {440, 440});
    const std::string file = w.file();
    for (int ratio : {1, 3}) {
        const tk::PictureLoad load = tk::decodeMetafile(
            QByteArrayView(file.data(), static_cast<qsizetype>(file.size())), ratio);
        ASSERT_TRUE(load.ok()) << load.error;
        const QImage& image = load.picture.image;
        ASSERT_EQ(image.size(), QSize(400 * ratio, 180 * ratio));
        int capitalsTop = image.height(), redBelow = 0, redLeft = image.width(), redRight = -1;
        int overPair[2] = {0, 0}, blended = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                if (c == 0)
                    capitalsTop = std::min(capitalsTop, y);
                blended += c != 0 && c != 0xFF0000 && c != 0xFFFFFF;
            }
        EXPECT_EQ(blended, 0) << ratio; // stretched, the arrows keep hard edges too
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFF0000)
                    continue;
                redBelow += y >= capitalsTop;
                redLeft = std::min(redLeft, x);
                redRight = std::max(redRight, x);
                // The pairs span 100 to 540 and 540 to 980 units: 20 to 108 and 108 to 196
                // pixels.
                ++overPair[x < 108 * ratio ? 0 : 1];
            }
        // The capitals' top is near y = 470 units, 94 pixels.
        EXPECT_NEAR(capitalsTop, 94 * ratio, 6 * ratio) << ratio;
        EXPECT_EQ(redBelow, 0) << ratio;
        EXPECT_GT(overPair[0], 20 * ratio * ratio) << ratio;
        EXPECT_GT(overPair[1], 20 * ratio * ratio) << ratio;
        EXPECT_NEAR(redLeft, 20 * ratio, 2 * ratio) << ratio;
        EXPECT_NEAR(redRight, 196 * ratio, 2 * ratio) << ratio;
    }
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
        const tk::wmf::TextLayout l = layOutText(hg, font, {c.dx, 0.5}, c.align, 0);
        EXPECT_FALSE(l.whole) << c.name;
        ASSERT_EQ(l.x.size(), 2u) << c.name;
        EXPECT_DOUBLE_EQ(l.x[0], c.x[0]) << c.name;
        EXPECT_DOUBLE_EQ(l.x[1], c.x[1]) << c.name;
        EXPECT_DOUBLE_EQ(l.width, c.width) << c.name;
        EXPECT_DOUBLE_EQ(l.baseline, c.baseline) << c.name;
        EXPECT_DOUBLE_EQ(l.cell.width(), c.width) << c.name;
    }
    // A Thai tone mark goes with its letter: one character, one advance.
    EXPECT_EQ(layOutText(decoder.decode("\xA1\xE8", 2, 222, "Arial"), font, {}, 0, 0).x.size(), 1u);
    // Hebrew, or any string read right to left, is laid out whole; the file's spacing is
    // spread between its letters.
    const tk::wmf::DecodedText hebrew = decoder.decode("\xE0\xE1", 2, 177, "Arial");
    const std::vector<double> wide = {60, 60};
    const tk::wmf::TextLayout rtl = layOutText(hebrew, font, {&wide, 1}, 0, 0);
    EXPECT_TRUE(rtl.whole);
    EXPECT_EQ(rtl.direction, Qt::LeftToRight);
    EXPECT_DOUBLE_EQ(rtl.width, 120);
    EXPECT_NEAR(rtl.letterSpacing, (120 - fm.horizontalAdvance(rtl.all)) / 2, 1e-9);
    EXPECT_EQ(layOutText(hg, font, {}, 0x100, 0).direction, Qt::RightToLeft);
    EXPECT_EQ(layOutText(hg, font, {}, 0, 0x80).direction, Qt::RightToLeft);
}
