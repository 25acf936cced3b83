// boards.h: the numbered tiles and the QUIT and MELANGE pictures of the built-in boards.
#pragma once

#include "paint.h"
#include "sink.h"

namespace art {

inline const QColor kBeige(226, 206, 158);
inline const QColor kGrey(192, 192, 192);

// Colours strong enough to read on grey or beige, one for each digit 0 to 9.
inline const std::vector<QColor> kDigitColours = {
    QColor(120, 40, 190), QColor(220, 20, 20), QColor(20, 60, 230), QColor(0, 150, 40),
    QColor(245, 125, 0),  QColor(210, 0, 200), QColor(0, 150, 160), QColor(150, 80, 20),
    QColor(20, 20, 140),  QColor(170, 160, 0),
};

// One colour per character, taken from the digit it shows.
inline std::vector<QColor> perDigit(const QString& text, const std::vector<QColor>& palette) {
    std::vector<QColor> out;
    for (QChar ch : text)
        out.push_back(palette[static_cast<size_t>(ch.digitValue()) % palette.size()]);
    return out;
}

// The rainbow of the MELANGE pictures, one colour per letter.
inline const std::vector<QColor> kMelangeColours = {
    QColor(225, 20, 20), QColor(20, 70, 235), QColor(0, 160, 40),  QColor(250, 190, 0),
    QColor(210, 0, 200), QColor(0, 185, 205), QColor(245, 120, 0),
};

inline void drawLevel1(Sink& out) {
    const std::vector<QColor> colours = {
        QColor(150, 235, 140), // 0, light green, never seen
        QColor(225, 15, 15),   QColor(0, 165, 30),  QColor(0, 200, 210), QColor(250, 135, 0),
        QColor(20, 50, 235),   QColor(250, 225, 0), QColor(220, 0, 210), QColor(130, 180, 255),
    };
    for (int k = 0; k <= 8; ++k)
        out.put(QString("taq1_tile%1.bmp").arg(k),
                numberTile(91, 91, kBeige, 6, QString::number(k), {colours[k]}, 0.68));
    out.put("taq1_quit.bmp", wordButton(70, 40, kGrey, 3, "QUIT", {QColor(250, 135, 0)}));
    out.put("taq1_melange.bmp", wordButton(92, 40, kGrey, 3, "MELANGE", kMelangeColours));
}

inline void drawLevel2(Sink& out) {
    const std::vector<QColor> colours = {
        QColor(0, 160, 40),   QColor(220, 20, 20), QColor(20, 60, 230), QColor(0, 150, 40),
        QColor(245, 125, 0),  QColor(210, 0, 200), QColor(0, 150, 160), QColor(150, 80, 20),
        QColor(120, 40, 190), QColor(235, 210, 0), QColor(20, 20, 140), QColor(230, 60, 120),
        QColor(60, 170, 0),   QColor(0, 110, 200), QColor(190, 40, 0),  QColor(100, 0, 120),
    };
    for (int k = 0; k <= 15; ++k) {
        int w = 71, h = 71;
        if (k == 1)
            h = 70;
        if (k == 6)
            w = 70;
        out.put(QString("taq1dur_tile%1.bmp").arg(k),
                numberTile(w, h, kGrey, 5, QString::number(k), {colours[k]}, 0.62));
    }
    out.put("taq1dur_quit.bmp", wordButton(71, 42, kGrey, 3, "QUIT", {QColor(0, 175, 40)}));
    out.put("taq1dur_melange.bmp", wordButton(92, 43, kGrey, 3, "MELANGE", kMelangeColours));
}

inline void drawLevel3Buttons(Sink& out) {
    out.put("xtaquin_quit.bmp", wordButton(70, 40, kGrey, 3, "QUIT", {QColor(215, 0, 205)}));
    out.put("xtaquin_melange.bmp", wordButton(92, 40, kGrey, 3, "MELANGE", {QColor(0, 0, 0)}));
}

inline void drawLevel4(Sink& out) {
    for (int k = 0; k <= 24; ++k) {
        const QString text = QString::number(k);
        out.put(QString("taq1tresdur_tile%1.bmp").arg(k),
                numberTile(64, 64, kGrey, 4, text, perDigit(text, kDigitColours), 0.6));
    }
    out.put("taq1tresdur_melange.bmp", wordButton(99, 43, kGrey, 3, "MELANGE", kMelangeColours));
    out.put("taq1tresdur_quit.bmp", wordButton(77, 43, kGrey, 3, "QUIT", {QColor(215, 0, 205)}));
}

inline void drawLevel6(Sink& out) {
    // The same digits as level 4 but turned round the palette, so the two boards do not look alike.
    std::vector<QColor> palette;
    for (size_t i = 0; i < kDigitColours.size(); ++i)
        palette.push_back(kDigitColours[(i + 3) % kDigitColours.size()]);
    for (int k = 0; k <= 35; ++k) {
        const QString text = QString::number(k);
        out.put(QString("taqenfer_tile%1.bmp").arg(k),
                numberTile(64, 64, kBeige, 4, text, perDigit(text, palette), 0.6));
    }
    out.put("taqenfer_quit.bmp", wordButton(108, 40, kBeige, 3, "QUIT", {QColor(215, 20, 20)}));
    out.put("taqenfer_melange.bmp", wordButton(120, 42, kBeige, 3, "MELANGE", kMelangeColours));
}

} // namespace art
