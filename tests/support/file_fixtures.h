// file_fixtures.h: real files in a temporary folder for the chooser's lists, and the disk as
// a test chooses to see it.
#pragma once

#include "toolkit/file_system.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// The real disk, opening where the test says, offering the volumes it says. A directory in
// `unreadable` fails to be read (the tests may run as root, who can read every directory);
// `vanished` lists names in a directory that are not on the disk (files removed since the
// list was read).
class TestDisk : public tk::DiskFileSystem {
  public:
    TestDisk() = default;
    // Opening on `dir`, which is also a volume beside the root.
    explicit TestDisk(const std::string& dir) : start(dir), drives{"/", dir} {}

    std::string start = "/";
    std::vector<std::string> drives = {"/"};
    std::set<std::string> unreadable;
    std::map<std::string, std::vector<std::string>> vanished;

    std::string currentDirectory() const override { return start; }
    std::vector<std::string> volumes() const override { return drives; }
    std::optional<std::vector<std::string>> list(const std::string& dir, Entries which,
                                                 const NameFilter& wanted) const override {
        if (unreadable.count(dir))
            return std::nullopt;
        auto names = DiskFileSystem::list(dir, which, wanted);
        if (names && which == Entries::Files)
            if (auto it = vanished.find(dir); it != vanished.end())
                for (const auto& name : it->second)
                    if (wanted(name))
                        names->push_back(name);
        return names;
    }
};

// A folder of files for one test, removed afterwards.
class Folder {
  public:
    Folder() { dir_.setAutoRemove(true); }

    // The folder's own path as the lists show it (no separator at the end).
    std::string path() const { return tk::normalPath(dir_.path().toStdString()); }
    std::string at(const std::string& name) const { return tk::joinPath(path(), name); }

    std::string mkdir(const std::string& name) const {
        QDir().mkpath(QString::fromStdString(at(name)));
        return at(name);
    }
    std::string write(const std::string& name, const QByteArray& bytes) const {
        QFile f(QString::fromStdString(at(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return at(name);
    }
    // A named pipe, or a link to `target` (a device, say), in place of whatever had the name.
    std::string fifo(const std::string& name) const {
        std::remove(at(name).c_str());
        return ::mkfifo(at(name).c_str(), 0600) == 0 ? at(name) : std::string();
    }
    std::string link(const std::string& name, const std::string& target) const {
        std::remove(at(name).c_str());
        return ::symlink(target.c_str(), at(name).c_str()) == 0 ? at(name) : std::string();
    }
    // A bitmap file of `image`.
    std::string bitmap(const std::string& name, const QImage& image) const {
        image.save(QString::fromStdString(at(name)), "BMP");
        return at(name);
    }
    // A plain bitmap of one colour.
    std::string bitmap(const std::string& name, int w, int h, QRgb colour) const {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        return bitmap(name, image);
    }

  private:
    QTemporaryDir dir_;
};
