// assets.h: the game's shipped pictures, found beside the game and decoded when first asked for.
#pragma once

#include "pictures/picture.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tk {

// A shipped picture that is missing or unreadable: the install is broken and the game stops.
class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The game's shipped pictures, decoded the first time a window asks for them.
class AssetStore {
  public:
    explicit AssetStore(std::string directory) : dir_(std::move(directory)) {}

    const std::string& directory() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Throws AssetError naming the file when it cannot be decoded.
    const Picture& get(const std::string& name);

    // Checks that each file exists and can be read, without decoding it; the message of the
    // first failure names the file, empty when all are fine.
    std::string verify(const std::vector<std::string>& names) const;

  private:
    std::string dir_;
    std::map<std::string, Picture> cache_;
};

} // namespace tk
