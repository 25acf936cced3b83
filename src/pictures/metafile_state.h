// metafile_state.h: what a metafile's records set and select: the drawing objects, their
// table, the device context's state and its mapping of logical units to pixels.
#pragma once

#include "metafile_bounds.h"
#include "metafile_records.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>

#include <memory>
#include <set>
#include <vector>

namespace tk::wmf {

inline constexpr double kCoordLimit = 1 << 20; // pixels; the canvas is at most 16384 a side
inline constexpr double kPixelsPerInch = 1440.0 / 15.0;

struct Pen {
    int style = 0; // solid
    double width = 0;
    QRgb colour = qRgb(0, 0, 0);

    // The ends and corners its style asks for; round unless it says otherwise.
    Qt::PenCapStyle cap() const;
    Qt::PenJoinStyle join() const;
};

struct Brush {
    enum Kind { Solid, Null, Hatched, Pattern } kind = Solid;
    QRgb colour = qRgb(255, 255, 255);
    int hatch = 0;
    QImage pattern;
    // A one-bit device pattern: its 0 bits show the text colour and its 1 bits the background
    // colour of the moment it paints, not those of its making.
    bool monochrome = false;
};

struct Font {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false, underline = false, strikeOut = false;
    int charset = 0;        // picks the code page of the text
    int pitchAndFamily = 0; // the pitch in the low bits, the kind of face in the high ones
    QString face;
};

struct Region {
    std::vector<QRect> rects; // logical units, right and bottom excluded
};

struct Object {
    enum Kind { Pen, Brush, Font, Palette, Region, Other } kind = Other;
    wmf::Pen pen;
    wmf::Brush brush;
    wmf::Font font;
    QList<QRgb> palette;
    wmf::Region region;
};

struct State {
    int mapMode = kMmAnisotropic; // the frame's window is mapped onto the whole picture
    double winOrgX = 0, winOrgY = 0, winExtX = 1, winExtY = 1;
    double vpOrgX = 0, vpOrgY = 0, vpExtX = 1, vpExtY = 1;
    // Where the picture's frame puts device point (0, 0) on the canvas, and how much a frame
    // too large for the bounds is shrunk to fit them; no record changes either.
    double shiftX = 0, shiftY = 0;
    double fit = 1;
    QRgb bkColour = qRgb(255, 255, 255);
    bool bkOpaque = true;
    QRgb textColour = qRgb(0, 0, 0);
    int textAlign = 0;
    bool winding = false;
    int rop2 = kR2CopyPen;
    Pen pen;
    Brush brush;
    Font font;
    QList<QRgb> palette;
    double curX = 0, curY = 0;
    bool clipped = false;
    QRegion clip;
};

// Logical units to device pixels, as the map mode, window and viewport say.
void scales(const State& st, double* sx, double* sy);
QPointF toDevice(const State& st, double x, double y);
double deviceLength(const State& st, double v, bool horizontal);
// The selected font's height in pixels; a font under a pixel high is the system font, 16.
double fontPixels(const State& st);
bool isFlipped(const State& st);
// A rectangle given by two corners, right and bottom excluded as the system draws them.
QRectF deviceRect(const State& st, double l, double t, double r, double b);

// Applies a record that sets the map mode, a window or a viewport; false for any other record.
bool mapRecord(State* st, std::uint16_t function, const Params& r);

// The states SaveDC keeps, at most the limits' saved states.
class SavedStates {
  public:
    static constexpr const char* kTooMany = "Métafichier endommagé : trop d'états sauvegardés.";
    explicit SavedStates(const MetafileLimits& limits) : most_(limits.savedStates) {}
    // False past the bound: the file is refused, as any file past one of its bounds.
    bool save(const State& st);
    // A positive level counts from the first save, a negative one back from the last; false,
    // and the state left as it is, when there is no such level.
    bool restore(int level, State* st);

  private:
    std::vector<State> saved_;
    int most_;
};

// The object table: objects take the lowest free index, as the system numbers them, within the
// limits' objects and live pattern pixels.
class ObjectTable {
  public:
    enum class Added { Yes, TableFull, TooManyPatterns };
    explicit ObjectTable(const MetafileLimits& limits)
        : most_(limits.objects), mostPatternPixels_(limits.livePatternPixels) {}
    Added add(Object object);
    Object* at(std::uint32_t index);
    void remove(std::uint32_t index);

  private:
    std::vector<std::unique_ptr<Object>> objects_;
    std::set<int> free_;
    std::int64_t livePattern_ = 0;
    int most_;
    std::int64_t mostPatternPixels_;
};

} // namespace tk::wmf
