// picture.cpp: reading pictures from files and the cache of shipped pictures.
#include "toolkit/picture.h"

#include <QImageReader>

#include <fstream>

namespace tk {

Picture loadPicture(const std::string& path, std::string* error) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString().toStdString();
        return {};
    }
    return Picture{std::move(image)};
}

const Picture& AssetStore::get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end())
        return it->second;
    std::string why;
    Picture picture = loadPicture(path(name), &why);
    if (picture.isNull())
        throw AssetError("Fichier du jeu illisible : " + path(name) + " (" + why + ")");
    return cache_.emplace(name, std::move(picture)).first->second;
}

std::string AssetStore::verify(const std::vector<std::string>& names) const {
    for (const auto& name : names) {
        std::ifstream in(path(name), std::ios::binary);
        char first = 0;
        if (!in || !in.get(first))
            return "Fichier du jeu manquant ou illisible : " + path(name);
    }
    return {};
}

} // namespace tk
