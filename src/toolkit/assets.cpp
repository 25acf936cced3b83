// assets.cpp: the cache of shipped pictures and the check of an install.
#include "toolkit/assets.h"

namespace tk {

// Returns the cached picture when there is one, and decodes only on a miss. A failed decode throws
// before anything is stored, so a later call tries again. The reference returned stays valid
// because inserting into a std::map never moves existing entries.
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

// Stops at the first file that fails and names it. It never decodes or touches the cache, which is
// why it can be const.
std::string AssetStore::verify(const std::vector<std::string>& names) const {
    for (const auto& name : names)
        if (std::string why = checkPictureFile(path(name)); !why.empty())
            return "Fichier du jeu " + path(name) + " : " + why + ".";
    return {};
}

} // namespace tk
