// file_system.cpp: the real disk for the file lists, paths, mount points, patterns and order.
#include "toolkit/file_system.h"

#include <QChar>
#include <QCollator>
#include <QDir>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <system_error>

namespace tk {

namespace {

namespace fs = std::filesystem;

std::u32string folded(const std::string& text) {
    const QList<uint> points = QString::fromStdString(text).toCaseFolded().toUcs4();
    return std::u32string(points.begin(), points.end());
}

// "*" takes any run, "?" one character; a later "*" replaces the fallback of an earlier one,
// so the match is linear in practice and never exponential.
bool wildcard(const std::u32string& pattern, const std::u32string& name) {
    size_t p = 0, n = 0;
    size_t star = std::u32string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            resume = n;
        } else if (star != std::u32string::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// A run of digits in a name: where its significant digits start, past any leading zeros, and
// where it ends.
struct Number {
    size_t first = 0, end = 0;
    size_t digits() const { return end - first; }
};

// The run of digits at `at`; inline, as the sort's every comparison of two numbers scans them.
inline Number numberAt(const std::u32string& s, size_t at) {
    Number n{at, at};
    while (n.first < s.size() && s[n.first] == U'0')
        ++n.first;
    n.end = n.first;
    while (n.end < s.size() && isDigit(s[n.end]))
        ++n.end;
    return n;
}

// Two numbers by their value: the longer run of significant digits is the larger number, and
// runs of one length go by their first digit that differs.
int compareNumbers(const std::u32string& a, Number x, const std::u32string& b, Number y) {
    if (x.digits() != y.digits())
        return x.digits() < y.digits() ? -1 : 1;
    for (size_t k = 0; k < x.digits(); ++k)
        if (a[x.first + k] != b[y.first + k])
            return a[x.first + k] < b[y.first + k] ? -1 : 1;
    return 0;
}

// The next part of each name compared, both moved past it: a run of digits each when both
// start one, else a character each.
int compareNext(const std::u32string& a, size_t& i, const std::u32string& b, size_t& j) {
    if (isDigit(a[i]) && isDigit(b[j])) {
        const Number x = numberAt(a, i), y = numberAt(b, j);
        i = x.end;
        j = y.end;
        return compareNumbers(a, x, b, y);
    }
    const char32_t c = a[i++], d = b[j++];
    if (c == d)
        return 0;
    return c < d ? -1 : 1;
}

// Negative, zero or positive as a is before, tied with or after b: runs of digits compare as
// numbers, other characters one by one, and a name that ends first comes first.
int naturalCompare(const std::u32string& a, const std::u32string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (const int c = compareNext(a, i, b, j); c != 0)
            return c;
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

// /proc/mounts writes blanks, tabs, new lines and backslashes in a path as octal escapes.
std::string unescapeMount(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                out.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Sorts the names by one key each, `compare` giving negative, zero or positive; names whose
// keys tie go by their bytes, so the order never depends on the sort's whims.
template <typename Key, typename Compare>
void sortByKeys(std::vector<std::string>& names, const std::vector<Key>& keys, Compare compare) {
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (int c = compare(keys[a], keys[b]); c != 0)
            return c < 0;
        return names[a] < names[b];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (size_t k : order)
        sorted.push_back(std::move(names[k]));
    names = std::move(sorted);
}

// The locale a name stands for, when it stands for one that collates.
std::optional<QLocale> collatingLocale(const std::string& name) {
    if (name.empty() || name == "C" || name == "POSIX")
        return std::nullopt;
    QLocale locale(QString::fromStdString(name));
    if (locale.language() == QLocale::C)
        return std::nullopt;
    return locale;
}

} // namespace

std::string normalPath(const std::string& path, const std::string& base) {
    std::vector<std::string> parts;
    auto walk = [&](const std::string& text) {
        std::istringstream in(text);
        std::string part;
        while (std::getline(in, part, '/')) {
            if (part.empty() || part == ".")
                continue;
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
                continue;
            }
            parts.push_back(part);
        }
    };
    if (path.empty() || path[0] != '/')
        walk(base);
    walk(path);
    std::string out;
    for (const auto& part : parts)
        out += "/" + part;
    return out.empty() ? "/" : out;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

std::vector<std::string> userMounts(const std::string& mountsText) {
    static const std::set<std::string> pseudo = {
        "autofs",
        "binfmt_misc",
        "bpf",
        "cgroup",
        "cgroup2",
        "configfs",
        "debugfs",
        "devpts",
        "devtmpfs",
        "efivarfs",
        "fuse.gvfsd-fuse",
        "fuse.portal",
        "fusectl",
        "hugetlbfs",
        "mqueue",
        "nsfs",
        "proc",
        "pstore",
        "ramfs",
        "rpc_pipefs",
        "securityfs",
        "selinuxfs",
        "sysfs",
        "tmpfs",
        "tracefs",
    };
    std::vector<std::string> out;
    std::istringstream lines(mountsText);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, point, type;
        if (!(fields >> device >> point >> type))
            continue;
        point = normalPath(unescapeMount(point));
        if (pseudo.count(type))
            continue;
        if (!startsWith(point, "/media/") && !startsWith(point, "/run/media/") &&
            !startsWith(point, "/mnt/"))
            continue;
        if (std::find(out.begin(), out.end(), point) == out.end())
            out.push_back(point);
    }
    return out;
}

NamePattern::NamePattern(const std::string& text) {
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ';')) {
        const size_t first = part.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const size_t last = part.find_last_not_of(" \t");
        parts_.push_back(folded(part.substr(first, last - first + 1)));
    }
}

bool NamePattern::matches(const std::string& name) const {
    if (parts_.empty())
        return false;
    const std::u32string n = folded(name);
    return std::any_of(parts_.begin(), parts_.end(),
                       [&](const std::u32string& p) { return wildcard(p, n); });
}

void sortNaturally(std::vector<std::string>& names, const std::string& locale) {
    const std::optional<QLocale> collating = collatingLocale(locale);
    if (!collating) {
        std::vector<std::u32string> keys;
        keys.reserve(names.size());
        for (const auto& name : names)
            keys.push_back(folded(name));
        sortByKeys(names, keys, naturalCompare);
        return;
    }
    QCollator collator(*collating);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // One key per name: a large folder costs one collation pass, then byte comparisons.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const auto& name : names)
        keys.push_back(collator.sortKey(QString::fromStdString(name)));
    sortByKeys(names, keys,
               [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b); });
}

void sortNaturally(std::vector<std::string>& names) {
    sortNaturally(names, collationLocale());
}

std::string collationLocale() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            std::string name(value);
            return name.substr(0, name.find_first_of(".@"));
        }
    }
    return {};
}

std::string DiskFileSystem::home() {
    return normalPath(QDir::homePath().toStdString());
}

std::string DiskFileSystem::currentDirectory() const {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (!ec) {
        const std::string dir = normalPath(here.string());
        if (fs::directory_iterator(here, ec); !ec)
            return dir;
    }
    const std::string h = home();
    if (fs::directory_iterator(fs::path(h), ec); !ec)
        return h;
    return "/";
}

std::vector<std::string> DiskFileSystem::volumes() const {
    std::vector<std::string> out = {"/"};
    const std::string h = home();
    if (h != "/" && isDirectory(h))
        out.push_back(h);
    std::ifstream in("/proc/mounts");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> mounts = userMounts(text.str());
    sortNaturally(mounts);
    for (auto& m : mounts)
        if (std::find(out.begin(), out.end(), m) == out.end())
            out.push_back(std::move(m));
    return out;
}

bool DiskFileSystem::isDirectory(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(fs::path(path), ec);
}

std::optional<std::vector<std::string>> DiskFileSystem::list(const std::string& dir, Entries which,
                                                             const NameFilter& wanted) const {
    std::error_code ec;
    fs::directory_iterator it(fs::path(dir), ec);
    if (ec)
        return std::nullopt;
    std::vector<std::string> names;
    // The entry's type comes from the directory itself; only links are looked up.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        if (!wanted(name))
            continue;
        std::error_code typeError;
        const bool keep = which == Entries::Directories ? it->is_directory(typeError)
                                                        : it->is_regular_file(typeError);
        if (keep && !typeError)
            names.push_back(std::move(name));
    }
    return names;
}

const FileSystem& diskFileSystem() {
    static const DiskFileSystem disk;
    return disk;
}

} // namespace tk
