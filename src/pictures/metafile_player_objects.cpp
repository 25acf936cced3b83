// metafile_player_objects.cpp: the player's object table: the making of pens, brushes, fonts,
// palettes and regions, their selection and deletion, and the palette's entries.
#include "metafile_player.h"

#include "metafile_bounds.h"

#include <algorithm>

namespace tk::wmf {

bool Player::create(Object object) {
    if (!spend(1))
        return false;
    if (objects_.add(std::move(object)) == ObjectTable::Added::TooManyPatterns)
        return refuse("Métafichier trop gourmand en motifs.");
    return true; // a full table makes no object, as on the system
}

bool Player::createPen(const PenRecord& r) {
    Object o;
    o.kind = Object::Pen;
    o.pen.style = r.style;
    o.pen.width = r.width;
    o.pen.colour = rgb(r.colour);
    return create(std::move(o));
}

bool Player::createBrush(const BrushRecord& r) {
    Object o;
    o.kind = Object::Brush;
    o.brush.colour = rgb(r.colour);
    o.brush.hatch = r.hatch;
    o.brush.kind = r.style == kBsNull      ? Brush::Null
                   : r.style == kBsHatched ? Brush::Hatched
                                           : Brush::Solid; // patterns come by their own records
    return create(std::move(o));
}

bool Player::createDibPattern(const DibPatternRecord& r) {
    Object o;
    o.kind = Object::Brush;
    o.brush.pattern = embeddedBitmap(r.dib, limits_.patternPixels, r.paletteIndexes);
    if (o.brush.pattern.isNull())
        return false;
    o.brush.kind = Brush::Pattern;
    return create(std::move(o));
}

// The old device-dependent pattern: one bit a pixel, its colours those of the moment it paints,
// or the device's own 24 or 32-bit colours, blue first. One whose colours index the display's
// palette, which the file does not hold, paints black.
bool Player::createOldPattern(const OldPatternRecord& r) {
    if (r.form == OldPatternRecord::Damaged)
        return refuse(kBadBitmap);
    if (r.form == OldPatternRecord::Unread) {
        Object o;
        o.kind = Object::Brush;
        o.brush.colour = qRgb(0, 0, 0);
        return create(std::move(o));
    }
    if (!spend(4.0 * r.width * r.height))
        return false;
    Object o;
    o.kind = Object::Brush;
    o.brush.kind = Brush::Pattern;
    o.brush.monochrome = r.bitsPerPixel == 1;
    QImage& image = o.brush.pattern;
    image =
        QImage(r.width, r.height, o.brush.monochrome ? QImage::Format_Mono : QImage::Format_RGB32);
    if (image.isNull())
        return refuse(kBadBitmap);
    const auto* bits = reinterpret_cast<const std::uint8_t*>(r.bits);
    const int bytesPerPixel = r.bitsPerPixel / 8;
    for (int y = 0; y < r.height; ++y) {
        const std::uint8_t* row = bits + y * r.stride;
        if (o.brush.monochrome) {
            std::copy(row, row + (r.width + 7) / 8, image.scanLine(y));
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < r.width; ++x) {
            const std::uint8_t* p = row + x * bytesPerPixel;
            out[x] = qRgb(p[2], p[1], p[0]);
        }
    }
    return create(std::move(o));
}

bool Player::createFont(const FontRecord& r) {
    Object o;
    o.kind = Object::Font;
    o.font = r.font;
    return create(std::move(o));
}

bool Player::createPalette(const PaletteRecord& r) {
    Object o;
    o.kind = Object::Palette;
    o.palette = r.colours;
    return spend(static_cast<double>(r.colours.size())) && create(std::move(o));
}

bool Player::createRegion(const RegionRecord& r) {
    Object o; // a malformed region is kept as a slot, so later indexes still match
    if (r.valid) {
        o.kind = Object::Region;
        o.region = r.region;
    }
    return spend(static_cast<double>(r.wordsRead)) && create(std::move(o));
}

bool Player::selectObject(const WordRecord& r) {
    const Object* o = objects_.at(r.value);
    if (!o)
        return spend(1);
    switch (o->kind) {
    case Object::Pen:
        st_.pen = o->pen;
        break;
    case Object::Brush:
        st_.brush = o->brush;
        break;
    case Object::Font:
        st_.font = o->font;
        break;
    default:
        break; // a region is selected by SelectClipRegion, a palette by SelectPalette
    }
    return spend(1);
}

bool Player::deleteObject(const WordRecord& r) {
    objects_.remove(r.value);
    return spend(1);
}

bool Player::selectPalette(const WordRecord& r) {
    const Object* o = objects_.at(r.value);
    if (o && o->kind == Object::Palette)
        st_.palette = o->palette;
    return spend(1);
}

bool Player::setPalEntries(const PaletteRecord& r) {
    const auto count = static_cast<std::int64_t>(r.colours.size());
    for (std::int64_t i = 0; i < count && r.start + i < limits_.paletteEntries; ++i) {
        if (st_.palette.size() <= r.start + i)
            st_.palette.resize(static_cast<qsizetype>(r.start + i + 1), qRgb(0, 0, 0));
        st_.palette[static_cast<qsizetype>(r.start + i)] = r.colours[static_cast<qsizetype>(i)];
    }
    return spend(static_cast<double>(count));
}

} // namespace tk::wmf
