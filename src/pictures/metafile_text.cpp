// metafile_text.cpp: the code pages of metafile text, decoded by Qt's converters (ICU).
#include "metafile_text.h"

namespace tk::wmf {

namespace {

constexpr int kMacRoman = 10000;

const char* converterName(int codePage) {
    switch (codePage) {
    case 437:
        return "IBM437";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1361:
        return "windows-1361";
    case kMacRoman:
        return "macintosh";
    default:
        return nullptr; // 1250 to 1258 below
    }
}

// Whether a byte starts a two-byte character in a double-byte code page.
bool isLeadByte(int codePage, unsigned char b) {
    switch (codePage) {
    case 932:
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950:
        return b >= 0x81 && b <= 0xFE;
    case 1361:
        return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    default:
        return false;
    }
}

bool isDoubleByte(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 ||
           codePage == 1361;
}

// What a symbol font's byte shows, empty where it shows nothing we know.
QString symbolText(SymbolFont font, unsigned char byte) {
    const char32_t c = symbolCharacter(font, byte);
    return c ? QString::fromUcs4(&c, 1) : QString();
}

// An empty string with room for `n` bytes' characters.
DecodedText reserved(std::int64_t n) {
    DecodedText out;
    out.chars.reserve(static_cast<size_t>(n));
    out.bytes.reserve(static_cast<size_t>(n));
    return out;
}

// A symbol font's text in a single-byte code page: each byte through the font's table.
DecodedText bySymbolTable(const char* p, std::int64_t n, SymbolFont symbols) {
    DecodedText out = reserved(n);
    out.symbols = symbols;
    for (std::int64_t i = 0; i < n; ++i) {
        out.chars.push_back(symbolText(symbols, static_cast<unsigned char>(p[i])));
        out.bytes.push_back(1);
    }
    return out;
}

// Adds a character that took `bytes` of the record. A combining mark (Thai tone marks, the
// accents of code page 1258) is drawn with the letter before it: alone, the shaper would place
// it apart or box it on a dotted circle.
void append(DecodedText* out, QString piece, int bytes) {
    if (!out->chars.empty() && !piece.isEmpty() && QChar::isMark(piece.at(0).unicode())) {
        out->chars.back() += piece;
        out->bytes.back() += bytes;
        return;
    }
    out->chars.push_back(std::move(piece));
    out->bytes.push_back(bytes);
}

// A symbol font's glyphs sit at U+F000 plus their code, where a double-byte code page's
// user-defined area can name them (LibreOffice writes its symbols so); its single bytes are the
// codes themselves.
void symbolsOfTheCodePage(DecodedText* text) {
    for (QString& c : text->chars) {
        const char16_t u = c.size() == 1 ? c.at(0).unicode() : 0;
        if ((u > 0 && u < 0x80) || (u >= 0xF020 && u <= 0xF0FF))
            c = symbolText(text->symbols, static_cast<unsigned char>(u & 0xFF));
    }
}

} // namespace

int codePageOf(int charset) {
    switch (charset) {
    case kMacCharset:
        return kMacRoman;
    case kShiftJisCharset:
        return 932;
    case kHangulCharset:
        return 949;
    case kJohabCharset:
        return 1361;
    case kGb2312Charset:
        return 936;
    case kChineseBig5Charset:
        return 950;
    case kGreekCharset:
        return 1253;
    case kTurkishCharset:
        return 1254;
    case kVietnameseCharset:
        return 1258;
    case kHebrewCharset:
        return 1255;
    case kArabicCharset:
        return 1256;
    case kBalticCharset:
        return 1257;
    case kRussianCharset:
        return 1251;
    case kThaiCharset:
        return 874;
    case kEastEuropeCharset:
        return 1250;
    case kOemCharset:
        return 437;
    default:
        return 1252;
    }
}

QStringDecoder* TextDecoder::decoderFor(int codePage) {
    auto found = decoders_.find(codePage);
    if (found == decoders_.end()) {
        const char* known = converterName(codePage);
        const QByteArray name =
            known ? QByteArray(known) : "windows-" + QByteArray::number(codePage);
        auto decoder = std::make_unique<QStringDecoder>(name.constData());
        if (!decoder->isValid())
            decoder.reset(); // a code page this build cannot convert: read as 1252
        found = decoders_.emplace(codePage, std::move(decoder)).first;
    }
    return found->second.get();
}

DecodedText TextDecoder::decode(const char* p, std::int64_t n, int charset, const QString& face) {
    const SymbolFont symbols = symbolFontOf(face);
    const int codePage = codePageOf(charset);
    if (symbols != SymbolFont::None && !isDoubleByte(codePage))
        return bySymbolTable(p, n, symbols);
    DecodedText out = byCodePage(p, n, codePage);
    out.symbols = symbols;
    if (symbols != SymbolFont::None)
        symbolsOfTheCodePage(&out);
    return out;
}

DecodedText TextDecoder::byCodePage(const char* p, std::int64_t n, int codePage) {
    DecodedText out = reserved(n);
    QStringDecoder* decoder = codePage == 1252 ? nullptr : decoderFor(codePage);
    for (std::int64_t i = 0; i < n;) {
        const int take =
            i + 1 < n && isLeadByte(codePage, static_cast<unsigned char>(p[i])) ? 2 : 1;
        QString piece =
            decoder ? decoder->decode(QByteArrayView(p + i, take)) : fromWindows1252(p + i, take);
        if (decoder) // a lead byte left alone at the end must not reach the next string
            decoder->resetState();
        i += take;
        append(&out, std::move(piece), take);
    }
    return out;
}

QString fromWindows1252(const char* p, std::int64_t n) {
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString s;
    s.reserve(static_cast<qsizetype>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        const auto c = static_cast<std::uint8_t>(p[i]);
        s.append(c >= 0x80 && c < 0xA0 ? QChar(high[c - 0x80]) : QChar(c));
    }
    return s;
}

} // namespace tk::wmf
