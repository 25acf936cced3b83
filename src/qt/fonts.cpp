// fonts.cpp: font substitutes and their pixel sizes.
#include "qt/fonts.h"

#include "pictures/twips.h"

#include <QtMath>

namespace qtui {

namespace {
struct Substitute {
    const char* name;
    const char* family;
    QFont::StyleHint hint;
    bool forceBold;
};

// The last row stands for every name not listed: a plain sans-serif.
constexpr Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans", QFont::SansSerif, false},
    {"MS Sans Serif", "Liberation Sans", QFont::SansSerif, false},
    {"Times New Roman", "Liberation Serif", QFont::Serif, false},
    // Display faces the desktop does not carry: a heavy serif keeps their weight.
    {"Vineta BT", "DejaVu Serif", QFont::Serif, true},
    {"Normande BT", "Liberation Serif", QFont::Serif, true},
    {nullptr, "Liberation Sans", QFont::SansSerif, false},
};

const Substitute& substituteFor(const std::string& name) {
    const Substitute* s = kSubstitutes;
    for (; s->name; ++s)
        if (QString::fromStdString(name).compare(QLatin1String(s->name), Qt::CaseInsensitive) == 0)
            break;
    return *s;
}
} // namespace

QString familyFor(const std::string& name) {
    return QLatin1String(substituteFor(name).family);
}

QFont fontFor(const tk::Font& font, int zoom) {
    const Substitute& s = substituteFor(font.name);
    QFont f(QLatin1String(s.family));
    f.setStyleHint(s.hint);
    // A point is 20 twips and a pixel 15 at the design's 96 dpi.
    int pixels = qRound(font.points * 20.0f / tk::kTwipsPerPixel * float(zoom));
    f.setPixelSize(pixels < 1 ? 1 : pixels);
    f.setBold(font.bold || s.forceBold);
    f.setItalic(font.italic);
    return f;
}

} // namespace qtui
