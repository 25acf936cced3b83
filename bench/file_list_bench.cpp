// file_list_bench.cpp: the chooser's lists on a folder of 10,000 files: reading it into the file
// and directory lists, and the file list's widget taking the new rows. Target: the whole of a
// directory change well under a tenth of a second, the pause a player would notice.
#include "qt/control_views.h"
#include "toolkit/file_lists.h"
#include "toolkit/runtime.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// 10,000 entries: pictures of both kinds in both cases, other files, and folders.
const QTemporaryDir& bigFolder() {
    static QTemporaryDir dir;
    static bool made = [] {
        for (int k = 0; k < 10'000; ++k) {
            const char* ext = k % 4 == 0 ? "BMP" : k % 4 == 1 ? "bmp" : k % 4 == 2 ? "wmf" : "txt";
            if (k % 50 == 49) {
                QDir(dir.path()).mkdir(QString("Dossier %1").arg(k));
                continue;
            }
            QFile f(dir.filePath(QString("photo %1.%2").arg(k).arg(ext)));
            if (f.open(QIODevice::WriteOnly))
                f.write("x");
        }
        return true;
    }();
    (void)made;
    return dir;
}

class NullHost : public tk::Host {
  public:
    tk::Answer messageBox(const tk::MessageBox&) override { return tk::Answer::Ok; }
    void beep() override {}
    tk::ScreenSize screenSize() const override { return {9600, 7200}; }
    std::int64_t now() const override { return 0; }
    void display(tk::Form&) override {}
    void forget(tk::Form&) override {}
    void refresh() override {}
    void timersChanged() override {}
    void quit() override {}
    void fatal(const std::string&) override {}
};

class Lists : public tk::Form {
  public:
    explicit Lists(tk::Runtime& rt) : Form(rt, "lists") {
        files = &addControl<tk::FileList>("Fichier", 0, nullptr, 0, 0, 1932, 2160, rt.fileSystem());
        dirs =
            &addControl<tk::DirList>("Repertoire", 0, nullptr, 0, 0, 1935, 1830, rt.fileSystem());
        files->setPattern("*.bmp;*.wmf");
    }
    tk::FileList* files;
    tk::DirList* dirs;
};

struct Setup {
    NullHost host;
    tk::FixedSequence random;
    tk::AssetStore assets{"."};
    tk::Runtime rt{host, random, assets};
    Lists lists{rt};
};

// A directory change as the chooser makes it: the directory list, then the file list.
void BM_OpenFolderOf10000(benchmark::State& state) {
    Setup s;
    const std::string big = bigFolder().path().toStdString();
    const std::string other = QDir::tempPath().toStdString();
    size_t listed = 0;
    for (auto _ : state) {
        s.lists.dirs->setPath(big);
        s.lists.files->setFileName(big);
        listed = s.lists.files->rows().size();
        state.PauseTiming();
        s.lists.dirs->setPath(other);
        s.lists.files->setFileName(other);
        state.ResumeTiming();
    }
    state.counters["files listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_OpenFolderOf10000)->Unit(benchmark::kMillisecond);

// The file list's widget taking 7,350 new rows.
void BM_ShowFolderOf10000(benchmark::State& state) {
    Setup s;
    s.lists.files->setFileName(bigFolder().path().toStdString());
    std::unique_ptr<qtui::ControlView> view(qtui::makeView(tk::ControlKind::FileList, nullptr));
    bool wmf = false;
    for (auto _ : state) {
        state.PauseTiming();
        wmf = !wmf;
        s.lists.files->setPattern(wmf ? "*.wmf;*.bmp" : "*.bmp;*.wmf"); // same rows, new copy
        state.ResumeTiming();
        view->sync(*s.lists.files, qtui::Scale{1});
    }
    state.counters["rows"] = static_cast<double>(s.lists.files->rows().size());
}
BENCHMARK(BM_ShowFolderOf10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
