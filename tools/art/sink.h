// sink.h: where the drawn pictures go: written to disk and kept for the pictures made from others.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace art {

class Sink {
  public:
    explicit Sink(QString directory) : dir_(std::move(directory)) {}

    // Bitmaps are written as 24-bit BMP, icons as PNG with their transparency.
    void put(const QString& name, const QImage& image) {
        const bool bmp = name.endsWith(".bmp");
        const QImage stored = bmp ? image.convertToFormat(QImage::Format_RGB888)
                                  : image.convertToFormat(QImage::Format_ARGB32);
        const QString path = QDir(dir_).filePath(name);
        if (!stored.save(path, bmp ? "BMP" : "PNG"))
            throw std::runtime_error("cannot write " + path.toStdString());
        images_[name] = stored;
        std::printf("%-28s %3d x %3d\n", name.toUtf8().constData(), stored.width(),
                    stored.height());
    }

    // A picture that other pictures are made from but that does not ship by itself.
    void keep(const QString& name, const QImage& image) { images_[name] = image; }

    // A picture drawn earlier in this run.
    const QImage& get(const QString& name) const {
        auto it = images_.find(name);
        if (it == images_.end())
            throw std::logic_error("not drawn yet: " + name.toStdString());
        return it->second;
    }

  private:
    QString dir_;
    std::map<QString, QImage> images_;
};

} // namespace art
