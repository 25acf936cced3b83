// startup_bench.cpp: how soon the splash paints and how much memory the game holds once the menu
// is up, against a bare Qt window of the splash's size, each case in a fresh process.
//
//   startup_bench [runs]    runs each case in turn, `runs` times (default 15), prints medians
//   startup_bench game      one game start (child)
//   startup_bench bare      one bare window (child)
#include "app/game_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One clock for parent and children, so that a child's paint is measured from the moment
// the parent started it.
long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long rssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Calls `then` at the first paint of any widget of the top-level window named `window`.
class FirstPaint : public QObject {
  public:
    FirstPaint(QString window, std::function<void()> then)
        : window_(std::move(window)), then_(std::move(then)) {}

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && then_) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->window()->objectName() == window_) {
                auto then = std::move(then_);
                then_ = nullptr;
                then();
            }
        }
        return false;
    }

  private:
    QString window_;
    std::function<void()> then_;
};

// Presses OK in every box that opens (the menu's notice).
class BoxAnswerer : public QObject {
  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(o))
                QTimer::singleShot(0, box, [box] {
                    for (QAbstractButton* b : box->buttons())
                        if (b->text() == QLatin1String("OK"))
                            b->click();
                });
        return false;
    }
};

int runGame(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    std::int64_t skipped = 0;
    // As the game does: the install is checked while Qt starts.
    const std::string assets = TAQUIN_ASSET_DIR;
    auto check =
        std::async(std::launch::async, [&] { return qtui::GameApp::checkInstall(assets); });
    QApplication app(argc, argv);
    if (std::string problem = check.get(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    qtui::GameApp game(assets, screen ? screen->size() : QSize(640, 480),
                       [&] { return clock.elapsed() + skipped; });

    long long paintNs = 0;
    long splashRss = 0;
    BoxAnswerer answerer;
    FirstPaint menu("TAQINTRO", [&] {
        std::printf("paint_ns %lld\nsplash_rss_kb %ld\nrss_kb %ld\n", paintNs, splashRss, rssKb());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    FirstPaint splash("introduction", [&] {
        paintNs = monotonicNs();
        splashRss = rssKb();
        // The eight seconds of the cartoon are not what is measured: jump over them.
        skipped += 8000;
        game.host().timersChanged();
        app.installEventFilter(&answerer);
        app.installEventFilter(&menu);
    });
    app.installEventFilter(&splash);
    game.start();
    return app.exec();
}

int runBare(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setObjectName("bare");
    w.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    w.setFixedSize(187, 187); // 2805 twips
    QPalette p = w.palette();
    p.setColor(QPalette::Window, Qt::black);
    w.setPalette(p);
    w.setAutoFillBackground(true);
    FirstPaint paint("bare", [&] {
        std::printf("paint_ns %lld\nsplash_rss_kb %ld\nrss_kb %ld\n", monotonicNs(), rssKb(),
                    rssKb());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    app.installEventFilter(&paint);
    w.show();
    return app.exec();
}

struct Sample {
    double startMs = 0;
    long splashRssKb = 0;
    long rssKb = 0;
};

bool runChild(const char* self, const char* mode, Sample& out) {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const long long t0 = monotonicNs();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        // Qt's notes about the offscreen platform would drown the figures; run a case by
        // hand ("startup_bench game") to see them.
        if (int null = open("/dev/null", O_WRONLY); null >= 0)
            dup2(null, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(self, self, mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long paintNs = 0;
    if (std::sscanf(text.c_str(), "paint_ns %lld\nsplash_rss_kb %ld\nrss_kb %ld", &paintNs,
                    &out.splashRssKb, &out.rssKb) != 3 ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    out.startMs = double(paintNs - t0) / 1e6;
    return true;
}

template <class T> T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int runParent(const char* self, int runs) {
    std::vector<Sample> game, bare;
    for (int i = 0; i < runs; ++i)
        for (const char* mode : {"bare", "game"}) {
            Sample s;
            if (!runChild(self, mode, s)) {
                std::fprintf(stderr, "the %s case failed\n", mode);
                return 1;
            }
            (std::strcmp(mode, "game") == 0 ? game : bare).push_back(s);
        }
    auto startOf = [](const std::vector<Sample>& v) {
        std::vector<double> t;
        for (const Sample& s : v)
            t.push_back(s.startMs);
        return t;
    };
    auto rssOf = [](const std::vector<Sample>& v, bool splash) {
        std::vector<long> r;
        for (const Sample& s : v)
            r.push_back(splash ? s.splashRssKb : s.rssKb);
        return r;
    };
    const double gameStart = median(startOf(game)), bareStart = median(startOf(bare));
    const long gameRss = median(rssOf(game, false)), bareRss = median(rssOf(bare, false));
    const long splashRss = median(rssOf(game, true));
    const double ratio = gameStart / bareStart;
    auto least = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("runs per case: %d (medians, offscreen platform)\n", runs);
    std::printf("start to first paint: game %.1f ms, bare window %.1f ms, ratio %.2f (target <= "
                "1.20: %s)\n",
                gameStart, bareStart, ratio, ratio <= 1.2 ? "met" : "MISSED");
    std::printf("fastest start: game %.1f ms, bare window %.1f ms, ratio %.2f\n",
                least(startOf(game)), least(startOf(bare)),
                least(startOf(game)) / least(startOf(bare)));
    std::printf("resident memory: game %.1f MiB with the menu up (%.1f MiB at the splash), bare "
                "window %.1f MiB (target < 32 MiB: %s)\n",
                gameRss / 1024.0, splashRss / 1024.0, bareRss / 1024.0,
                gameRss < 32 * 1024 ? "met" : "MISSED");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "game") == 0)
        return runGame(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0)
        return runBare(argc, argv);
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return 1;
    self[n] = '\0';
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    return runParent(self, runs);
}
