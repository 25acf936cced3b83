// file_lists_test.cpp: the rules the file lists share: patterns, order, paths and volumes.
#include "toolkit/file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Wildcards match whole names, letters without regard to case; an empty pattern matches
// nothing at all.
TEST(FileLists, PatternsMatchWholeNamesWithoutRegardToCase) {
    const struct {
        const char* pattern;
        std::string name;
        bool matches;
    } cases[] = {
        {"*.bmp", "photo.bmp", true},
        {"*.bmp", "PHOTO.BMP", true},
        {"*.bmp", "Vacances.Bmp", true},
        {"*.bmp", "photo.bmp.txt", false},
        {"*.bmp", "photobmp", false},
        {"*.bmp", "bmp", false},
        {"*.bmp;*.wmf", "plan.WMF", true},
        {"*.bmp;*.wmf", "plan.wmz", false},
        {"*.wmf", "photo.bmp", false},
        {"", "photo.bmp", false},
        {" ; ", "photo.bmp", false},
        {" *.bmp ;", "photo.bmp", true},
        {"*.b?p", "photo.bmp", true},
        {"*.b?p", "photo.bp", false},
        {"ph*o*.bmp", "photo-2.bmp", true},
        {"*", "sans extension", true},
        {"*.bmp", "\xC3\xA9t\xC3\xA9.BMP", true},      // été.BMP
        {"\xC3\xA9*", "\xC3\x89T\xC3\x89.bmp", true},  // é* matches ÉTÉ.bmp
        {"*a*a*a*a*a*b", std::string(60, 'a'), false}, // no exponential backtracking
    };
    for (const auto& c : cases)
        EXPECT_EQ(tk::NamePattern(c.pattern).matches(c.name), c.matches)
            << '"' << c.pattern << "\" on \"" << c.name << '"';
}

// A file manager's order: case does not count, and numbers go by their value.
TEST(FileLists, NamesSortAsAFileManagerShowsThem) {
    std::vector<std::string> names = {"photo10.bmp", "Zebre.bmp",  "photo2.bmp",
                                      "album.BMP",   "Photo1.bmp", "b.wmf",
                                      "photo02.bmp", "10.bmp",     "9.bmp"};
    tk::sortNaturally(names);
    const std::vector<std::string> expected = {"9.bmp",      "10.bmp",      "album.BMP",
                                               "b.wmf",      "Photo1.bmp",  "photo02.bmp",
                                               "photo2.bmp", "photo10.bmp", "Zebre.bmp"};
    EXPECT_EQ(names, expected);
}

// One separator between a directory and a name, at the root as anywhere else; paths are made
// whole, relative ones from a base.
TEST(FileLists, PathsJoinWithExactlyOneSeparator) {
    EXPECT_EQ(tk::joinPath("/", "photo.bmp"), "/photo.bmp");
    EXPECT_EQ(tk::joinPath("/home/marie", "photo.bmp"), "/home/marie/photo.bmp");
    const struct {
        const char* path;
        const char* base;
        const char* normal;
    } cases[] = {
        {"/", "/x", "/"},
        {"//", "/x", "/"},
        {"/home//marie/", "/", "/home/marie"},
        {"/home/./marie/../paul", "/", "/home/paul"},
        {"/..", "/", "/"},
        {"..", "/home/marie", "/home"},
        {"images", "/home/marie", "/home/marie/images"},
        {"", "/home/marie", "/home/marie"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tk::normalPath(c.path, c.base), c.normal) << c.path << " from " << c.base;
}

// The drive list offers what a player would pick: media and the player's own mounts, never
// the system's pseudo and memory file systems, nor the system's own partitions.
TEST(FileLists, VolumesAreWhatAPlayerWouldPick) {
    const std::string mounts = "sysfs /sys sysfs rw 0 0\n"
                               "proc /proc proc rw 0 0\n"
                               "/dev/sda2 / ext4 rw 0 0\n"
                               "/dev/sda1 /boot/efi vfat rw 0 0\n"
                               "tmpfs /run tmpfs rw 0 0\n"
                               "/dev/sdb1 /media/marie/CLE\\040USB vfat rw 0 0\n"
                               "/dev/sr0 /run/media/paul/CDROM iso9660 ro 0 0\n"
                               "server:/photos /mnt/photos nfs4 rw 0 0\n"
                               "tmpfs /mnt/ramdisk tmpfs rw 0 0\n"
                               "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
                               "/dev/sdb1 /media/marie/CLE\\040USB vfat rw 0 0\n"
                               "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw 0 0\n"
                               "broken line\n";
    const std::vector<std::string> expected = {"/media/marie/CLE USB", "/run/media/paul/CDROM",
                                               "/mnt/photos"};
    EXPECT_EQ(tk::userMounts(mounts), expected);
}
