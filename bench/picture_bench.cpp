// picture_bench.cpp: a 4000 x 3000 bitmap loaded and cut into board pieces, against reading the
// same file and copying it once; an 8000 x 8000 bitmap previewed and opened on the learning
// board, against reading it once; the picture board's load of both, shrunk to the screen, as
// it was and as it is; and a metafile of 10,000 records, played for zoom 1 and 2. Targets: the
// 4000 x 3000 load within 1.5 times the read and copy, its peak memory under 3 times the decoded
// picture.
#include "picture_files.h"
#include "pictures/metafile.h"
#include "pictures/picture.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// A 24-bit bottom-up bitmap of width x height pixels, written once into the temporary folder.
std::string writeBitmap(int width, int height) {
    const std::string p = QDir::tempPath().toStdString() + "/taquin_bench_" +
                          std::to_string(width) + "x" + std::to_string(height) + ".bmp";
    std::string header = "BM";
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4, pixels = stride * height;
    picfiles::put32(header, 54 + pixels);
    picfiles::put32(header, 0);
    picfiles::put32(header, 54);
    for (std::uint32_t v : {40u, std::uint32_t(width), std::uint32_t(height)})
        picfiles::put32(header, v);
    picfiles::put16(header, 1);
    picfiles::put16(header, 24);
    for (int i = 0; i < 6; ++i)
        picfiles::put32(header, 0);
    std::string row(stride, '\0');
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<char>(x * 7 + y);
            row[3 * x + 1] = static_cast<char>(y * 3);
            row[3 * x + 2] = static_cast<char>(x ^ y);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return p;
}

const std::string& bigBitmap() {
    static const std::string path = writeBitmap(kWidth, kHeight);
    return path;
}

const std::string& hugeBitmap() {
    static const std::string path = writeBitmap(8000, 8000);
    return path;
}

// Peak resident memory since the last reset, in bytes (Linux: VmHWM, reset through clear_refs).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
double peakBytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0;
}
double currentBytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

// The whole file into memory, then one copy of it: the yardstick.
void BM_ReadAndCopyOnce(benchmark::State& state) {
    const QString path = QString::fromStdString(bigBitmap());
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        QByteArray copy(bytes.constData(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
}

// Paints the rectangle of the picture at (x, y) one to one into a fresh piece.
QImage piece(const QImage& from, int x, int y, int w, int h) {
    QImage p(w, h, QImage::Format_RGB32);
    p.fill(Qt::black);
    QPainter painter(&p);
    painter.drawImage(QPoint(0, 0), from, QRect(x, y, w, h));
    return p;
}

// Loads the bitmap; then cuts nothing (0), the learning board's nine 950-twip pieces of the top
// left corner (9), or the whole picture into a 7 x 7 board (49).
void BM_LoadBitmap(benchmark::State& state) {
    const std::string path = bigBitmap();
    const int pieces = static_cast<int>(state.range(0));
    double peak = 0, before = 0;
    for (auto _ : state) {
        before = currentBytes();
        resetPeak();
        tk::PictureLoad load = tk::loadPictureFile(path);
        if (!load.ok()) {
            state.SkipWithError(load.error.c_str());
            return;
        }
        std::vector<QImage> cut;
        const QImage& image = load.picture.image;
        if (pieces == 9) {
            const int side = 64; // 950 twips, whole pixels
            for (int k = 0; k < 9; ++k)
                cut.push_back(piece(image, (k % 3) * 950 / 15, (k / 3) * 950 / 15, side, side));
        } else if (pieces == 49) {
            const int w = kWidth / 7, h = kHeight / 7;
            for (int k = 0; k < 49; ++k)
                cut.push_back(piece(image, (k % 7) * w, (k / 7) * h, w, h));
        }
        benchmark::DoNotOptimize(cut.data());
        peak = peakBytes() - before;
    }
    const double decoded = double(kWidth) * kHeight * 4;
    state.counters["peak_MiB"] = peak / (1 << 20);
    state.counters["peak_per_decoded"] = peak / decoded;
}

// Runs `work` in a fresh process, so that its peak resident memory is its own: the seconds
// it took, what it kept (bytes, from `work`), and the kernel's high-water mark of the child in
// KiB, or -1 when the child failed.
long inChild(const std::function<bool(double* kept)>& work, double* seconds, double* kept) {
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const auto start = std::chrono::steady_clock::now();
        double keptBytes = 0;
        if (!work(&keptBytes))
            ::_exit(1);
        const double result[2] = {
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            keptBytes};
        const ssize_t wrote = ::write(fds[1], result, sizeof result);
        ::_exit(wrote == sizeof result ? 0 : 1);
    }
    ::close(fds[1]);
    double result[2] = {0, 0};
    const ssize_t got = ::read(fds[0], result, sizeof result);
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (got != sizeof result || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    *seconds = result[0];
    *kept = result[1];
    return usage.ru_maxrss; // KiB
}

// Times `work` in a fresh process per iteration, its peak less that of a child that does
// nothing.
void measureInChild(benchmark::State& state, const std::function<bool(double* kept)>& work) {
    double seconds = 0, kept = 0, peak = 0;
    for (auto _ : state) {
        double idleSeconds = 0, idleKept = 0;
        const long idle = inChild([](double*) { return true; }, &idleSeconds, &idleKept);
        const long used = inChild(work, &seconds, &kept);
        if (idle < 0 || used < 0) {
            state.SkipWithError("the child failed");
            return;
        }
        state.SetIterationTime(seconds);
        peak = static_cast<double>(used - idle) * 1024.0;
    }
    state.counters["peak_MiB"] = peak / (1 << 20);
    state.counters["kept_MiB"] = kept / (1 << 20);
}

// The 8000 x 8000 bitmap, each run in a fresh process: 0 reads the file once, 1 loads the
// whole picture (what the preview used to keep), 2 previews it in the chooser's 190 x 169
// pixel box, 3 opens the learning board (the top-left 190 x 190 pixels, cut into nine pieces).
void BM_Huge8000(benchmark::State& state) {
    const std::string path = hugeBitmap();
    const int what = static_cast<int>(state.range(0));
    measureInChild(state, [&](double* kept) {
        if (what == 0) {
            QFile f(QString::fromStdString(path));
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            benchmark::DoNotOptimize(bytes.data());
            return true;
        }
        const QSize keep = what == 1   ? QSize()
                           : what == 2 ? tk::pixelsCovering(2850, 2535)
                                       : tk::pixelsCovering(2850, 2850);
        const tk::PictureLoad load = tk::loadPictureFile(path, keep);
        if (!load.ok())
            return false;
        std::vector<QImage> cut;
        if (what == 3)
            for (int k = 0; k < 9; ++k)
                cut.push_back(
                    piece(load.picture.image, (k % 3) * 950 / 15, (k / 3) * 950 / 15, 64, 64));
        benchmark::DoNotOptimize(cut.data());
        *kept = static_cast<double>(load.picture.image.sizeInBytes());
        return true;
    });
}

// The size the picture board shows a picture at on a 1024 x 768 screen: the one factor that
// fits its board (80 + width by 370 + height twips) on the screen.
QSize boardSize(QSize natural) {
    const double f = std::min((1024 * 15 - 80) / (15.0 * natural.width()),
                              (768 * 15 - 370) / (15.0 * natural.height()));
    if (f >= 1)
        return natural;
    return QSize(std::max(1, static_cast<int>(natural.width() * f)),
                 std::max(1, static_cast<int>(natural.height() * f)));
}

// The picture board's load of a 4000 x 3000 or 8000 x 8000 bitmap at 1024 x 768 (991 x 743
// and 743 x 743 pixels), each run in a fresh process, cut into nine pieces: before (0), the
// whole picture decoded, then shrunk by Qt's smooth scaling; now (1), read at the size shown.
void BM_BoardLoad(benchmark::State& state) {
    const std::string path = state.range(0) == 8000 ? hugeBitmap() : bigBitmap();
    const bool now = state.range(1) == 1;
    measureInChild(state, [&](double* kept) {
        tk::PictureLoad load;
        if (now) {
            load = tk::loadPictureFileShrunk(path, boardSize);
        } else {
            load = tk::loadPictureFile(path);
            if (load.ok())
                load.picture.image = load.picture.image
                                         .scaled(boardSize(load.picture.image.size()),
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                         .convertToFormat(QImage::Format_RGB32);
        }
        if (!load.ok())
            return false;
        const QImage& image = load.picture.image;
        std::vector<QImage> cut;
        const int w = image.width() / 3, h = image.height() / 3;
        for (int k = 0; k < 9; ++k)
            cut.push_back(piece(image, (k % 3) * w, (k / 3) * h, w, h));
        benchmark::DoNotOptimize(cut.data());
        *kept = static_cast<double>(image.sizeInBytes());
        return true;
    });
}

std::string tenThousandRecords() {
    using namespace picfiles;
    Wmf w;
    w.rec(fn::SetMapMode, {8});
    w.rec(fn::SetWindowOrg, {0, 0});
    w.rec(fn::SetWindowExt, {2850, 2850});
    int records = 3;
    for (int i = 0; records < 10'000; ++i) {
        const int x = (i * 37) % 2600, y = (i * 91) % 2600;
        switch (i % 5) {
        case 0:
            solidBrush(w, static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF);
            w.rec(fn::SelectObject, {0});
            w.rec(fn::Rectangle, {y + 200, x + 200, y, x});
            w.rec(fn::DeleteObject, {0});
            records += 4;
            break;
        case 1:
            w.rec(fn::Ellipse, {y + 150, x + 250, y, x});
            ++records;
            break;
        case 2:
            w.rec(fn::Polyline, {4, x, y, x + 100, y + 40, x + 30, y + 200, x + 240, y + 120});
            ++records;
            break;
        case 3:
            w.rec(fn::Polygon, {3, x, y, x + 200, y, x + 100, y + 180});
            ++records;
            break;
        default:
            w.rec(fn::Pie, {y, x + 250, y + 125, x + 250, y + 250, x + 250, y, x});
            ++records;
            break;
        }
    }
    return w.file(1440, 0, 0, 2850, 2850);
}

// Played for a screen at zoom 1 and 2 (four times the pixels).
void BM_Metafile10000Records(benchmark::State& state) {
    const std::string file = tenThousandRecords();
    const int ratio = static_cast<int>(state.range(0));
    for (auto _ : state) {
        tk::PictureLoad load =
            tk::decodeMetafile(QByteArrayView(file.data(), qsizetype(file.size())), ratio);
        if (!load.ok()) {
            state.SkipWithError(load.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(load.picture.image.constBits());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

} // namespace

BENCHMARK(BM_ReadAndCopyOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBitmap)->Arg(0)->Arg(9)->Arg(49)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Huge8000)
    ->ArgName("read0_whole1_preview2_board3")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardLoad)
    ->ArgNames({"side", "now"})
    ->ArgsProduct({{4000, 8000}, {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Metafile10000Records)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(bigBitmap().c_str());
    std::remove(hugeBitmap().c_str());
    return 0;
}
