// metafile_text.h: the bytes of a metafile's text records turned into Unicode, by the code page
// the font's character set names or through a symbol font's table.
#pragma once

#include "symbol_fonts.h"

#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tk::wmf {

// Font character sets.
enum Charset : int {
    kAnsiCharset = 0,
    kDefaultCharset = 1,
    kSymbolCharset = 2,
    kMacCharset = 77,
    kShiftJisCharset = 128,
    kHangulCharset = 129,
    kJohabCharset = 130,
    kGb2312Charset = 134,
    kChineseBig5Charset = 136,
    kGreekCharset = 161,
    kTurkishCharset = 162,
    kVietnameseCharset = 163,
    kHebrewCharset = 177,
    kArabicCharset = 178,
    kBalticCharset = 186,
    kRussianCharset = 204,
    kThaiCharset = 222,
    kEastEuropeCharset = 238,
    kOemCharset = 255,
};

// A text record's string, one entry a character with the combining marks that follow it: what
// it shows and how many of the record's bytes it took (two for a double-byte character, one
// more for each mark), so that per-byte spacing can follow it.
struct DecodedText {
    std::vector<QString> chars;
    std::vector<int> bytes;
    SymbolFont symbols = SymbolFont::None; // drawn with kSymbolFamily when not None
};

// Decodes text records; keeps one converter a code page.
class TextDecoder {
  public:
    DecodedText decode(const char* p, std::int64_t n, int charset, const QString& face);

  private:
    // Text in a code page, a character a byte or two, its combining marks with their letter.
    DecodedText byCodePage(const char* p, std::int64_t n, int codePage);
    QStringDecoder* decoderFor(int codePage);
    std::map<int, std::unique_ptr<QStringDecoder>> decoders_;
};

// The code page a character set names; 1252 for those it does not know.
int codePageOf(int charset);

// A 1252 code page string, the usual text of these files, to Unicode.
QString fromWindows1252(const char* p, std::int64_t n);

} // namespace tk::wmf
