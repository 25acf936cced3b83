// metafile.cpp: the metafile player's entry points: recognising a metafile, sizing its picture
// and having its records played onto a white canvas.
#include "metafile.h"

#include "metafile_frame.h"
#include "metafile_player.h"
#include "metafile_records.h"

namespace tk {

bool isMetafile(QByteArrayView bytes) {
    return wmf::hasPlaceableKey(bytes) || wmf::standardHeaderAt(bytes, 0);
}

PictureLoad decodeMetafile(QByteArrayView bytes, int ratio, const MetafileLimits& limits) {
    if (bytes.size() > limits.bytes)
        return PictureLoad::failure("Métafichier trop volumineux.");
    wmf::Header h;
    if (const char* why = wmf::readHeader(bytes, &h))
        return PictureLoad::failure(why);
    const std::int64_t first = h.recordsAt + wmf::kHeaderBytes;

    // Every record's length is checked, and the picture sized, before any pixel memory is
    // taken.
    wmf::Survey survey;
    if (const char* why = wmf::checkRecords(bytes, first, limits, &survey))
        return PictureLoad::failure(why);

    if (h.placeable && h.inch == 0)
        return PictureLoad::failure("Métafichier endommagé ou d'un type inconnu.");
    wmf::Frame frame;
    if (const char* why = wmf::frameOf(bytes, h, survey, limits, &frame))
        return PictureLoad::failure(why);

    // The records are played in pixels of the picture; Qt's device pixel ratio draws each of
    // them as ratio x ratio pixels of the canvas.
    ratio = wmf::finestRatio(frame, ratio, limits);
    QImage canvas(frame.width * ratio, frame.height * ratio, QImage::Format_RGB32);
    if (canvas.isNull())
        return PictureLoad::failure("Métafichier trop grand pour être affiché.");
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(kPictureFill);
    const std::string why = wmf::playRecords(&canvas, frame.initial, bytes, first, limits);
    if (!why.empty())
        return PictureLoad::failure(why);
    canvas.setDevicePixelRatio(1); // the picture says its ratio; Qt is not to apply it again
    return PictureLoad{Picture{std::move(canvas), ratio}, {}};
}

} // namespace tk
