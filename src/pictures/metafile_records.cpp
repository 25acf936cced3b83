// metafile_records.cpp: reads the metafile's headers and checks its records before any drawing.
#include "metafile_records.h"

#include "metafile_bounds.h"
#include "metafile_read.h"

namespace tk::wmf {

namespace {
const char* const kTruncated = "Métafichier incomplet : le fichier est tronqué.";
const char* const kDamaged = "Métafichier endommagé ou d'un type inconnu.";
} // namespace

bool hasPlaceableKey(QByteArrayView bytes) {
    return bytes.size() >= 4 && le::u32(bytes.data()) == kPlaceableKey;
}

bool standardHeaderAt(QByteArrayView b, std::int64_t at) {
    if (b.size() < at + kHeaderBytes)
        return false;
    const char* p = b.data() + at;
    const std::uint32_t type = le::u16(p), words = le::u16(p + 2), version = le::u16(p + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

// When the first four bytes hold the placeable key, the 22-byte placeable header supplies the
// picture's box as signed words at offsets 6 to 12 and its units per inch at 14, and the standard
// header is then looked for right after it. Otherwise the standard header is looked for at the
// recordsAt the caller's Header already holds.
const char* readHeader(QByteArrayView bytes, Header* h) {
    if (hasPlaceableKey(bytes)) {
        if (bytes.size() < kPlaceableBytes)
            return kTruncated;
        const char* p = bytes.data();
        h->placeable = true;
        h->left = le::s16(p + 6);
        h->top = le::s16(p + 8);
        h->right = le::s16(p + 10);
        h->bottom = le::s16(p + 12);
        h->inch = static_cast<int>(le::u16(p + 14));
        h->recordsAt = kPlaceableBytes;
    }
    if (!standardHeaderAt(bytes, h->recordsAt))
        return bytes.size() < h->recordsAt + kHeaderBytes ? kTruncated : kDamaged;
    return nullptr;
}

// Only the first usable value of each kind is kept. For example, SetWindowExt 0,100 followed by
// 200,100 keeps 200,100, because the zero extent is not valid and so never sets sawWindowExt.
void Survey::note(std::uint16_t function, const Params& r) {
    switch (function) {
    case kSetWindowExt:
        if (const ExtentRecord e = ExtentRecord::read(r); !sawWindowExt && e.valid()) {
            sawWindowExt = true;
            winExtX = e.x;
            winExtY = e.y;
        }
        break;
    case kSetViewportExt:
        if (const ExtentRecord e = ExtentRecord::read(r); !sawViewportExt && e.valid()) {
            sawViewportExt = true;
            vpExtX = e.x;
            vpExtY = e.y;
        }
        break;
    case kSetMapMode:
        // A mapMode of 0 means no mode has been seen yet, since the known modes start at 1.
        if (const MapModeRecord m = MapModeRecord::read(r); mapMode == 0 && m.known())
            mapMode = m.mode;
        break;
    case kSetWindowOrg:
        if (!sawWindowOrg) {
            const PointRecord p = PointRecord::read(r);
            sawWindowOrg = true;
            winOrgX = p.x;
            winOrgY = p.y;
        }
        break;
    default:
        break;
    }
}

const char* checkRecords(QByteArrayView bytes, std::int64_t first, const MetafileLimits& limits,
                         Survey* survey) {
    // Each record opens with a 4-byte word count and a 2-byte function. A tail shorter than 6
    // bytes ends the loop, and a file that never reached the end record is reported as truncated.
    for (std::int64_t at = first; at + 6 <= bytes.size();) {
        const std::int64_t words = le::u32(bytes.data() + at);
        const auto function = static_cast<std::uint16_t>(le::u16(bytes.data() + at + 4));
        // Fewer than 3 words cannot hold the record's own prefix, and a length of 0 would leave
        // `at` where it is forever.
        if (words < 3)
            return "Métafichier endommagé : enregistrement de longueur nulle.";
        // The word count is at most 2^32-1, so doubling it cannot overflow the 64-bit comparison
        // against the bytes left.
        if (words * 2 > bytes.size() - at)
            return "Métafichier incomplet ou endommagé : un enregistrement dépasse la fin du "
                   "fichier.";
        // The end record is counted against the limit too.
        if (++survey->records > limits.records)
            return "Métafichier trop complexe : trop d'enregistrements.";
        if (function == kEof)
            return nullptr;
        survey->note(function, Params(bytes.data() + at + 6, words * 2 - 6));
        at += words * 2;
    }
    return kTruncated;
}

} // namespace tk::wmf
