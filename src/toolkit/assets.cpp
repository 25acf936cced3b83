// assets.cpp: the cache of shipped pictures and the check of an install.
#include "toolkit/assets.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tk {

const Picture& AssetStore::get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end())
        return it->second;
    std::string why;
    Picture picture = loadPicture(path(name), &why);
    if (picture.isNull())
        throw AssetError("Fichier du jeu " + path(name) + " : " + why + ".");
    return cache_.emplace(name, std::move(picture)).first->second;
}

std::string AssetStore::verify(const std::vector<std::string>& names) const {
    for (const auto& name : names) {
        // One byte read through the bare system calls: cheap enough for every file at start.
        const int fd = ::open(path(name).c_str(), O_RDONLY | O_CLOEXEC);
        const bool missing = fd < 0 && (errno == ENOENT || errno == ENOTDIR);
        char first = 0;
        const bool readable = fd >= 0 && ::read(fd, &first, 1) == 1;
        if (fd >= 0)
            ::close(fd);
        if (!readable)
            return "Fichier du jeu " + path(name) +
                   (missing ? " : image manquante." : " : image illisible.");
    }
    return {};
}

} // namespace tk
