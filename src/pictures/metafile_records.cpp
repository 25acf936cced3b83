// metafile_records.cpp: reads the metafile's headers and checks its records before any drawing.
#include "metafile_records.h"

#include "metafile_bounds.h"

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

const char* checkRecords(QByteArrayView bytes, std::int64_t first, Survey* survey) {
    for (std::int64_t at = first; at + 6 <= bytes.size();) {
        const std::int64_t words = le::u32(bytes.data() + at);
        const auto function = static_cast<std::uint16_t>(le::u16(bytes.data() + at + 4));
        if (words < 3)
            return "Métafichier endommagé : enregistrement de longueur nulle.";
        if (words * 2 > bytes.size() - at)
            return "Métafichier incomplet ou endommagé : un enregistrement dépasse la fin du "
                   "fichier.";
        if (++survey->records > kMaxMetafileRecords)
            return "Métafichier trop complexe : trop d'enregistrements.";
        if (function == kEof)
            return nullptr;
        const Params r(bytes.data() + at + 6, words * 2 - 6);
        if (function == kSetWindowExt && !survey->sawWindowExt && r.s(0) != 0 && r.s(1) != 0) {
            survey->sawWindowExt = true;
            survey->winExtX = r.s(1);
            survey->winExtY = r.s(0);
        } else if (function == kSetViewportExt && !survey->sawViewportExt && r.s(0) != 0 &&
                   r.s(1) != 0) {
            survey->sawViewportExt = true;
            survey->vpExtX = r.s(1);
            survey->vpExtY = r.s(0);
        } else if (function == kSetMapMode && survey->mapMode == 0 && r.u(0) >= kMmText &&
                   r.u(0) <= kMmAnisotropic) {
            survey->mapMode = static_cast<int>(r.u(0));
        } else if (function == kSetWindowOrg && !survey->sawWindowOrg) {
            survey->sawWindowOrg = true;
            survey->winOrgX = r.s(1);
            survey->winOrgY = r.s(0);
        }
        at += words * 2;
    }
    return kTruncated;
}

} // namespace tk::wmf
