// custom_boards_test.cpp: the numbered and picture boards the player makes in the editor.
#include "custom/EDITEUR2.h"
#include "custom/editeur3.h"
#include "driver.h"
#include "file_fixtures.h"
#include "fine_edges.h"
#include "game/texts.h"
#include "gui_application.h"
#include "picture_files.h"
#include "pictures/picture_shrink.h"
#include "puzzle.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// --- a row-by-row solver, as a patient player solves a large board ---

// The board as places: homes[p] is the home place of the cell standing at place p; the hole's
// home is the last place. A step brings a few cells to their homes at once by a breadth-first
// search over the places of the hole and of those cells alone, never entering a place already
// finished; the others ride along.
class RowByRowSolver {
  public:
    RowByRowSolver(std::vector<int> homes, int n) : homes_(std::move(homes)), n_(n) {
        done_.assign(homes_.size(), false);
    }

    // The places the player clicks, in order; nothing when the board cannot be solved.
    std::optional<std::vector<int>> solve() {
        const int n = n_;
        for (int r = 0; r + 2 < n; ++r) {
            for (int c = 0; c + 2 < n; ++c)
                if (!bring({r * n + c}))
                    return std::nullopt;
            if (!bring({r * n + n - 2, r * n + n - 1}))
                return std::nullopt;
        }
        for (int c = 0; c + 2 < n; ++c)
            if (!bring({(n - 2) * n + c, (n - 1) * n + c}))
                return std::nullopt;
        if (!bring({(n - 2) * n + n - 2, (n - 2) * n + n - 1, (n - 1) * n + n - 2}))
            return std::nullopt;
        return clicks_;
    }

  private:
    int placeOf(int home) const {
        for (size_t p = 0; p < homes_.size(); ++p)
            if (homes_[p] == home)
                return static_cast<int>(p);
        return -1;
    }

    // A state packs the hole's place and the cells' places, six bits each.
    bool bring(const std::vector<int>& cells) {
        const int hole = static_cast<int>(homes_.size()) - 1;
        std::vector<int> start = {placeOf(hole)};
        for (int c : cells)
            start.push_back(placeOf(c));
        auto pack = [](const std::vector<int>& s) {
            std::uint32_t key = 0;
            for (int v : s)
                key = key * 64 + static_cast<std::uint32_t>(v);
            return key;
        };
        auto goal = [&](const std::vector<int>& s) {
            for (size_t i = 0; i < cells.size(); ++i)
                if (s[i + 1] != cells[i])
                    return false;
            return true;
        };
        std::unordered_map<std::uint32_t, std::pair<std::uint32_t, int>> from; // key: parent, click
        std::unordered_map<std::uint32_t, std::vector<int>> states;
        std::deque<std::uint32_t> queue;
        const std::uint32_t first = pack(start);
        from[first] = {first, -1};
        states[first] = start;
        queue.push_back(first);
        std::optional<std::uint32_t> found;
        while (!queue.empty() && !found) {
            const std::uint32_t key = queue.front();
            queue.pop_front();
            const std::vector<int> s = states[key];
            if (goal(s)) {
                found = key;
                break;
            }
            const int h = s[0];
            const int steps[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
            for (const auto& d : steps) {
                const int row = h / n_ + d[0], col = h % n_ + d[1];
                if (row < 0 || row >= n_ || col < 0 || col >= n_)
                    continue;
                const int q = row * n_ + col;
                if (done_[static_cast<size_t>(q)])
                    continue;
                std::vector<int> next = s;
                next[0] = q;
                for (size_t i = 1; i < next.size(); ++i)
                    if (next[i] == q)
                        next[i] = h;
                const std::uint32_t nk = pack(next);
                if (from.count(nk))
                    continue;
                from[nk] = {key, q};
                states[nk] = next;
                queue.push_back(nk);
            }
        }
        if (!found)
            return false;
        std::vector<int> path;
        for (std::uint32_t k = *found; from[k].second != -1; k = from[k].first)
            path.push_back(from[k].second);
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            const int h = placeOf(hole);
            std::swap(homes_[static_cast<size_t>(h)], homes_[static_cast<size_t>(*it)]);
            clicks_.push_back(*it);
        }
        for (int c : cells)
            done_[static_cast<size_t>(c)] = true;
        return true;
    }

    std::vector<int> homes_;
    int n_;
    std::vector<bool> done_;
    std::vector<int> clicks_;
};

const TileBoard& boardOf(Game& g, const std::string& name) {
    return dynamic_cast<const TileBoard&>(g.form(name));
}

// Solves the open custom board through a player's clicks and returns how many it took. Cell
// k's home is place k, so the cell standing at a place is that place's home.
int playToTheEnd(Game& g, const std::string& name, const std::string& cells) {
    const TileBoard& board = boardOf(g, name);
    const int n = board.record().n;
    std::vector<int> homes = homesByPlace(board);
    auto clicks = RowByRowSolver(homes, n).solve();
    if (!clicks) {
        ADD_FAILURE() << "no solution for " << g.board(name);
        return 0;
    }
    for (int place : *clicks) {
        const int cell = homesByPlace(board)[static_cast<size_t>(place)];
        g.click(name, cells, cell);
    }
    return static_cast<int>(clicks->size());
}

QRgb blockColour(int col, int row) {
    return qRgb(40 + 30 * col, 40 + 30 * row, 200);
}

// Draws that no board accepts, so the deal leaves every cell home.
std::vector<float> rejectedDraws(int count = 100) {
    return std::vector<float>(static_cast<size_t>(count), 0.995f);
}

// The editor's way to a numbered board: numbers, a count button, a size button, "OK".
void openNumbered(Game& g, const std::string& countButton, int size) {
    g.startAt("editeur1");
    g.click("editeur1", "NUMEROTATION");
    g.click("editeur1", countButton);
    g.click("editeur1", "Command2", size);
    g.click("editeur1", "Command1");
}

const QTemporaryDir& pictures() {
    static QTemporaryDir dir;
    return dir;
}

// The disk as the chooser sees it: opening on the folder of the tests' pictures.
TestDisk& disk() {
    static TestDisk d = [] {
        TestDisk made;
        made.start = tk::normalPath(pictures().path().toStdString());
        return made;
    }();
    return d;
}

// A picture file for the picture board: `w` x `h` pixels in blocks of `n` x `n` colours, so
// that a piece's middle tells which block of the picture it shows.
std::string writePicture(const QTemporaryDir& dir, int w, int h, int n = 1) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, blockColour(x * n / w, y * n / h));
    const std::string path = dir.filePath(QString("image_%1x%2.bmp").arg(w).arg(h)).toStdString();
    if (!img.save(QString::fromStdString(path), "BMP"))
        ADD_FAILURE() << "cannot write " << path;
    return path;
}

// Straight to a picture board, as "Lancer" shows it once the editor has set the count and
// picture mode and the chooser the file.
void openPicture(Game& g, const std::string& path, int n) {
    g.state.cote_grille = n;
    g.state.case_vide = n * n - 1;
    g.state.mode_image = 1;
    g.state.nom_fichier = path;
    g.startAt("editeur3");
}

// The two custom boards, opened the player's way with a side of n: the editor, and for the
// picture board the chooser on the tests' pictures.
struct Board {
    const char* name;
    const char* cells;
    std::function<void(Game&, int n)> open;
};

const Board kBoards[] = {
    {"EDITEUR2", "BT",
     [](Game& g, int n) {
         const char* counts[] = {"NB9", "nb16", "nb25", "nb36", "nb49"};
         openNumbered(g, counts[n - 3], n - 2);
     }},
    {"editeur3", "Picture1",
     [](Game& g, int n) {
         const char* counts[] = {"NB9", "nb16", "nb25", "nb36", "nb49"};
         const std::string file = writePicture(pictures(), 40 * n, 30 * n);
         g.rt.setFileSystem(disk());
         g.startAt("editeur1");
         g.click("editeur1", "IMAGE");
         g.click("editeur1", counts[n - 3]);
         g.click("editeur1", "Command1");
         g.pick("recherche", "Fichier", file.substr(file.rfind('/') + 1));
         g.click("recherche", "Lancer");
     }},
};

} // namespace

// The layout fills the window's inside exactly, cells a pitch square each from the top left;
// the buttons beyond the board stay hidden at the corner; the window is centred on its size.
TEST(NumberedBoard, LayoutFromTheEditorsChoices) {
    struct Case {
        const char* count;
        int size, n;
        float pitch, width, height;
    };
    const Case cases[] = {
        {"NB9", 1, 3, 540, 1700, 1990},
        {"nb16", 3, 4, 750, 3080, 3370},
        {"nb49", 5, 7, 960, 6800, 7090},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Game g;
        g.scriptRandom(rejectedDraws());
        openNumbered(g, c.count, c.size);
        ASSERT_EQ(g.onlyWindow(), "EDITEUR2");
        const tk::Form& f = g.form("EDITEUR2");
        EXPECT_EQ(f.caption(), "VOTRE TAQUIN");
        EXPECT_EQ(f.width(), c.width);
        EXPECT_EQ(f.height(), c.height);
        EXPECT_EQ(f.clientWidth(), c.n * c.pitch);
        EXPECT_EQ(f.clientHeight(), c.n * c.pitch);
        EXPECT_EQ(f.top(), 3600 - c.height / 2);
        EXPECT_EQ(f.left(), 4800 - c.width / 2);
        const int e = c.n * c.n - 1;
        for (int k = 0; k < 50; ++k) {
            const tk::Control& cell = g.control("EDITEUR2", "BT", k);
            if (k > e) {
                EXPECT_FALSE(cell.visible()) << k;
                EXPECT_EQ(cell.left(), 0);
                EXPECT_EQ(cell.top(), 0);
                continue;
            }
            EXPECT_EQ(cell.visible(), k != e) << k;
            EXPECT_EQ(cell.caption(), tk::Str(k));
            EXPECT_EQ(cell.width(), c.pitch);
            EXPECT_EQ(cell.height(), c.pitch);
            EXPECT_EQ(cell.left(), (k % c.n) * c.pitch);
            EXPECT_EQ(cell.top(), (k / c.n) * c.pitch);
        }
        EXPECT_FALSE(g.control("EDITEUR2", "melange").visible());
        EXPECT_EQ(g.beeps(), 0);
    }
}

// The pieces are the picture's size over n, halves to even, and the cells and the window
// follow them; each cell shows its own block of the picture, the hidden last one included.
TEST(PictureBoard, PiecesAndLayoutFromThePicture) {
    struct Case {
        int widthPx, heightPx, n;
        int piece_w, piece_h;
    };
    const Case cases[] = {
        {300, 200, 3, 1500, 1000}, // 4500 x 3000 twips
        {102, 98, 4, 382, 368},    // 1530 / 4 = 382.5 goes down to 382, 1470 / 4 = 367.5 up
        {140, 140, 7, 300, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.widthPx) + "x" + std::to_string(c.heightPx));
        Game g;
        g.scriptRandom(rejectedDraws());
        openPicture(g, writePicture(pictures(), c.widthPx, c.heightPx, c.n), c.n);
        ASSERT_EQ(g.onlyWindow(), "editeur3");
        EXPECT_EQ(g.state.largeur_case, c.piece_w);
        EXPECT_EQ(g.state.hauteur_case, c.piece_h);
        const tk::Form& f = g.form("editeur3");
        EXPECT_EQ(f.width(), 80 + c.n * c.piece_w);
        EXPECT_EQ(f.height(), 370 + c.n * c.piece_h);
        EXPECT_EQ(f.top(), 3600 - f.height() / 2);
        const int e = c.n * c.n - 1;
        for (int k = 0; k < 50; ++k) {
            const tk::Control& cell = g.control("editeur3", "Picture1", k);
            if (k > e) {
                EXPECT_FALSE(cell.visible());
                EXPECT_TRUE(cell.picture().isNull());
                continue;
            }
            EXPECT_EQ(cell.visible(), k != e) << k;
            EXPECT_EQ(cell.width(), c.piece_w);
            EXPECT_EQ(cell.height(), c.piece_h);
            EXPECT_EQ(cell.left(), (k % c.n) * c.piece_w) << k;
            EXPECT_EQ(cell.top(), (k / c.n) * c.piece_h) << k;
            const QImage& piece = cell.picture().image;
            ASSERT_FALSE(piece.isNull()) << k;
            EXPECT_EQ(piece.pixel(piece.width() / 2, piece.height() / 2),
                      blockColour(k % c.n, k / c.n))
                << k;
        }
    }
}

// A picture whose board would overflow the screen is shrunk by the one factor that makes the
// board fit; one whose board would be under an inch on its shorter side is enlarged by the
// smallest whole factor that reaches it, or the largest that still fits; any other keeps its
// exact size. The pieces then follow the picture the board holds.
TEST(PictureBoard, PictureIsBroughtToTheScreen) {
    struct Case {
        const char* what;
        int widthPx, heightPx, n;
        tk::ScreenSize screen; // twips
        int shownW, shownH;    // the picture the board is cut from, pixels
    };
    const tk::ScreenSize vga{640 * 15, 480 * 15};
    const tk::ScreenSize xga{1024 * 15, 768 * 15};
    const Case cases[] = {
        // A 4:3 photo shrinks to the same sizes from 1200 x 900 as from a phone's 4000 x 3000.
        {"a 4:3 photo at 1024 x 768", 1200, 900, 3, xga, 991, 743},
        {"a 4:3 photo, 1280 x 1024 at zoom 2", 1200, 900, 3, {640 * 15, 512 * 15}, 634, 476},
        {"a 4:3 photo, 1280 x 960 at zoom 2", 1200, 900, 3, vga, 607, 455},
        {"a board exactly the screen's size", 600, 400, 3, {9080, 6370}, 600, 400},
        {"a twip too wide", 600, 400, 3, {9079, 6370}, 599, 399},
        // 15000 / 7 rounds up to 2143 a piece, a twip past the screen: one pixel less.
        {"pieces rounded past the edge", 2000, 100, 7, {15080, 11520}, 999, 50},
        {"4500 x 3000 twips, well inside", 300, 200, 3, vga, 300, 200},
        {"an inch across and down", 91, 72, 3, vga, 91, 72},
        {"a pixel short across", 90, 72, 3, vga, 180, 144},
        {"a pixel short down", 91, 71, 3, vga, 182, 142},
        {"two pixels on 7 x 7", 2, 2, 7, vga, 92, 92},
        {"a line, enlarged only as far as it fits", 200, 1, 3, vga, 600, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.host.setScreen(c.screen);
        g.scriptRandom(rejectedDraws());
        openPicture(g, writePicture(pictures(), c.widthPx, c.heightPx, c.n), c.n);
        ASSERT_EQ(g.onlyWindow(), "editeur3");
        const QImage& shown = g.control("editeur3", "Picture2").picture().image;
        EXPECT_EQ(shown.width(), c.shownW);
        EXPECT_EQ(shown.height(), c.shownH);
        const long long pieceW = tk::roundHalfEven(15.0 * c.shownW / c.n);
        const long long pieceH = tk::roundHalfEven(15.0 * c.shownH / c.n);
        EXPECT_EQ(g.state.largeur_case, pieceW);
        EXPECT_EQ(g.state.hauteur_case, pieceH);
        const tk::Form& f = g.form("editeur3");
        EXPECT_EQ(f.width(), 80 + c.n * pieceW);
        EXPECT_EQ(f.height(), 370 + c.n * pieceH);
        EXPECT_LE(f.width(), c.screen.width);
        EXPECT_LE(f.height(), c.screen.height);
        EXPECT_GE(f.left(), 0);
        EXPECT_GE(f.top(), 0);
        // Each cell still shows its own block of the picture, where it has room for blocks.
        if (c.widthPx < 10 * c.n || c.heightPx < 10 * c.n)
            continue;
        for (int k = 0; k + 1 < c.n * c.n; ++k) {
            const QImage& piece = g.control("editeur3", "Picture1", k).picture().image;
            ASSERT_FALSE(piece.isNull()) << k;
            EXPECT_EQ(piece.pixel(piece.width() / 2, piece.height() / 2),
                      blockColour(k % c.n, k / c.n))
                << k;
        }
    }
}

// Shrinking is smooth (fine stripes blend to grey); enlarging repeats pixels (each becomes a
// square of its own colour); a picture that fits is the file's picture, pixel for pixel.
TEST(PictureBoard, ShrunkSmoothEnlargedSharpOtherwiseUntouched) {
    Folder folder;
    QImage stripes(1300, 100, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QImage dots(2, 2, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)};
    for (int k = 0; k < 4; ++k)
        dots.setPixel(k % 2, k / 2, colours[k]);
    QImage fits(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < fits.height(); ++y)
        for (int x = 0; x < fits.width(); ++x)
            fits.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 256));

    {
        Game g;
        g.scriptRandom(rejectedDraws());
        openPicture(g, folder.bitmap("raies.bmp", stripes), 3);
        const QImage& shown = g.control("editeur3", "Picture2").picture().image;
        ASSERT_LT(shown.width(), stripes.width());
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        EXPECT_GT(middle.red(), 60);
        EXPECT_LT(middle.red(), 195);
        // Read at the size it is shown, it is the file's picture averaged down, pixel for pixel.
        EXPECT_EQ(shown, tk::shrinkImage(stripes, shown.size()));
    }
    {
        Game g;
        g.scriptRandom(rejectedDraws());
        openPicture(g, folder.bitmap("points.bmp", dots), 7);
        const QImage& shown = g.control("editeur3", "Picture2").picture().image;
        ASSERT_EQ(shown.width(), 92);
        for (int y = 0; y < 92; ++y)
            for (int x = 0; x < 92; ++x)
                ASSERT_EQ(shown.pixel(x, y), colours[(y / 46) * 2 + x / 46]) << x << "," << y;
    }
    {
        Game g;
        g.scriptRandom(rejectedDraws());
        openPicture(g, folder.bitmap("juste.bmp", fits), 3);
        EXPECT_EQ(g.control("editeur3", "Picture2").picture().image,
                  fits.convertToFormat(QImage::Format_RGB32));
    }
}

// On a screen that doubles the windows, a drawing is read at the screen's resolution and cut
// into the same pieces: every size in twips (the picture brought to the screen, the pieces,
// the cells, the window) is the one of zoom 1, and the pieces are as fine as the screen.
TEST(PictureBoard, AtZoom2ADrawingMakesTheSamePiecesFiner) {
    ensureApplication();
    const struct {
        const char* what;
        int w, h, n;
    } cases[] = {
        {"fits as it is", 300, 200, 3},
        {"pieces rounded to whole twips", 102, 98, 4},
        {"shrunk to the screen", 1200, 900, 3},
        {"enlarged to an inch", 30, 20, 3},
    };
    struct Sizes {
        float pictureW, pictureH, formW, formH;
        int pieceW, pieceH;
        bool operator==(const Sizes&) const = default;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string drawing = picfiles::sketch(
            c.w, c.h, c.n, [](int col, int row) { return blockColour(col, row) & 0xFFFFFFu; });
        Folder folder;
        const std::string file =
            folder.write("dessin.wmf", QByteArray(drawing.data(), qsizetype(drawing.size())));
        Sizes sizes[2];
        for (int zoom : {1, 2}) {
            SCOPED_TRACE(zoom);
            Game g;
            g.host.setPixelRatio(zoom);
            g.scriptRandom(rejectedDraws());
            openPicture(g, file, c.n);
            ASSERT_EQ(g.onlyWindow(), "editeur3");
            const tk::Control& whole = g.control("editeur3", "Picture2");
            EXPECT_EQ(whole.picture().ratio, zoom);
            sizes[zoom - 1] = {whole.width(),
                               whole.height(),
                               g.form("editeur3").width(),
                               g.form("editeur3").height(),
                               g.state.largeur_case,
                               g.state.hauteur_case};
            int mixed = 0;
            for (int k = 0; k < c.n * c.n; ++k) {
                const tk::Control& cell = g.control("editeur3", "Picture1", k);
                EXPECT_EQ(cell.width(), g.state.largeur_case) << k;
                EXPECT_EQ(cell.height(), g.state.hauteur_case) << k;
                const tk::Picture& piece = cell.picture();
                EXPECT_EQ(piece.ratio, zoom) << k;
                mixed += mixedSquares(piece.image, zoom);
                // Room enough for each block's middle to show its own colour.
                if (c.w >= 100) {
                    const QImage& p = piece.image;
                    EXPECT_EQ(p.pixel(p.width() / 2, p.height() / 2), blockColour(k % c.n, k / c.n))
                        << k;
                }
            }
            EXPECT_EQ(mixed > 0, zoom == 2);
        }
        EXPECT_TRUE(sizes[1] == sizes[0])
            << sizes[1].pieceW << " x " << sizes[1].pieceH << " against " << sizes[0].pieceW
            << " x " << sizes[0].pieceH;
    }
}

// A picture whose pieces would not fit in 16 bits is refused with a message, and one just
// within them makes a board: nothing wraps round. A file that is no picture, a pipe or a
// device is refused too.
// Either way the board never opens, the editor's choices stand, and the chooser comes back.
TEST(PictureBoard, PictureThatMakesNoBoard) {
    QTemporaryDir dir;
    const std::string notAPicture = dir.filePath("lettre.bmp").toStdString();
    {
        QFile f(QString::fromStdString(notAPicture));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Cher ami, ceci n'est pas une image.");
    }
    // A pipe would hold the game until a writer came; a device would pour bytes for ever.
    const std::string pipe = dir.filePath("tuyau.bmp").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int n;
        const char* refusal; // the start of the box's text, or null when the board opens
    };
    const Case cases[] = {
        {writePicture(dir, 6600, 2), 3, texte::kImageTropGrande},  // 33000 twips a piece
        {writePicture(dir, 2, 15300), 7, texte::kImageTropGrande}, // 32786 down
        {writePicture(dir, 6553, 2), 3, nullptr},                  // 32765 across
        {notAPicture, 3, texte::kImageIllisible},
        {dir.filePath("absente.bmp").toStdString(), 3, texte::kImageIllisible},
        {pipe, 3, texte::kImageIllisible},
        {"/dev/zero", 3, texte::kImageIllisible},
        {"/dev/urandom", 3, texte::kImageIllisible},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Game g;
        // A screen that takes each picture as it is, and no more than once over.
        g.host.setScreen({150'000, 240'000});
        g.state.largeur_case = 645;
        g.state.hauteur_case = 645;
        if (c.refusal)
            g.answer(tk::Answer::Ok);
        openPicture(g, c.path, c.n);
        if (!c.refusal) {
            EXPECT_EQ(g.onlyWindow(), "editeur3");
            EXPECT_EQ(g.state.largeur_case, 32765);
            continue;
        }
        ASSERT_EQ(g.boxes().size(), 1u);
        EXPECT_EQ(g.lastBox().text.rfind(c.refusal, 0), 0u) << g.lastBox().text;
        EXPECT_EQ(g.lastBox().title, "VOTRE TAQUIN");
        EXPECT_EQ(g.lastBox().buttons, tk::Buttons::OkStop);
        EXPECT_FALSE(g.loaded("editeur3"));
        EXPECT_EQ(g.onlyWindow(), "recherche");
        EXPECT_EQ(g.state.largeur_case, 645);
        EXPECT_EQ(g.state.hauteur_case, 645);
        EXPECT_EQ(g.state.mode_image, 1);
        EXPECT_EQ(g.beeps(), 0);
    }
}

// The numbered board's draws act from 0 to e, the hole's own draw with a beep and no move;
// the picture board's stop below e. Higher draws are silent. The window is already on the
// screen for every draw of its deal.
TEST(CustomBoards, DealAcceptsItsDrawsWithTheWindowShown) {
    struct Case {
        const Board& board;
        int beeps;
        const char* dealt;
    };
    // 0.08 draws the hole, 0.085 rounds to 8 as well (halves to even), 0.09 draws 9, 0.04
    // exchanges cell 4 with the hole, which the mend puts right with cells 0 and 1.
    const Case cases[] = {
        {kBoards[0], 3, "1 0 2 / 3 . 5 / 6 7 4"},
        {kBoards[1], 1, "1 0 2 / 3 . 5 / 6 7 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board.name);
        struct WatchingSource : tk::RandomSource {
            Game* g = nullptr;
            const char* window = nullptr;
            ScriptedRandom inner;
            std::vector<bool> shownAtDraw;
            float next() override {
                shownAtDraw.push_back(g->displayed(window));
                return inner.next();
            }
        } source;
        Game g;
        source.g = &g;
        source.window = c.board.name;
        std::vector<float> draws = {0.08f, 0.085f, 0.09f, 0.04f};
        const std::vector<float> rest = rejectedDraws(96);
        draws.insert(draws.end(), rest.begin(), rest.end());
        source.inner.push(draws);
        g.rt.setRandom(source);
        c.board.open(g, 3);
        EXPECT_EQ(g.beeps(), c.beeps);
        EXPECT_EQ(g.board(c.board.name), c.dealt);
        ASSERT_EQ(source.shownAtDraw.size(), 100u);
        for (bool shown : source.shownAtDraw)
            EXPECT_TRUE(shown);
        EXPECT_EQ(g.state.nb_coups, 0);
    }
}

// A deal that leaves every cell home says nothing until the player clicks: a forbidden first
// click shows the forbidden-move box and then the solved box with a count of 0; a legal first
// click simply moves.
TEST(CustomBoards, DealLeftHomeWaitsForTheFirstClick) {
    for (const Board& b : kBoards) {
        SCOPED_TRACE(b.name);
        {
            Game g;
            g.scriptRandom(rejectedDraws());
            b.open(g, 3);
            EXPECT_TRUE(g.boxes().empty());
            g.answer({tk::Answer::Ok, tk::Answer::Yes});
            g.click(b.name, b.cells, 0);
            ASSERT_EQ(g.boxes().size(), 2u);
            EXPECT_EQ(g.boxes()[0].text, "Deplacement interdit");
            EXPECT_EQ(g.boxes()[0].buttons, tk::Buttons::OkStop);
            EXPECT_EQ(g.boxes()[0].title, "erreur");
            EXPECT_EQ(g.boxes()[1].text, solvedSentence(0));
            EXPECT_EQ(g.boxes()[1].buttons, tk::Buttons::YesNo);
            EXPECT_EQ(g.boxes()[1].title, "fin");
            EXPECT_EQ(g.state.coup_interdit, 1);
        }
        {
            Game g;
            g.scriptRandom(rejectedDraws());
            b.open(g, 3);
            g.click(b.name, b.cells, 5);
            EXPECT_TRUE(g.boxes().empty());
            EXPECT_EQ(g.board(b.name), "0 1 2 / 3 4 . / 6 7 5");
            EXPECT_EQ(g.state.nb_coups, 1);
        }
    }
}

// Wide, flat cells move by their own pitches: H across, V down; a diagonal cell is refused.
TEST(PictureBoard, WideFlatCellsMoveByTheirOwnPitches) {
    Game g;
    g.scriptRandom(rejectedDraws());
    openPicture(g, writePicture(pictures(), 600, 100), 3); // cells 3000 x 500
    g.arrange("editeur3", "0 1 2 / 3 . 5 / 6 7 4");
    const tk::Control& hole = g.control("editeur3", "Picture1", 8);
    ASSERT_EQ(hole.top(), 500);
    ASSERT_EQ(hole.left(), 3000);
    for (int neighbour : {1, 5, 7, 3}) {
        SCOPED_TRACE(neighbour);
        g.click("editeur3", "Picture1", neighbour);
        EXPECT_EQ(g.control("editeur3", "Picture1", neighbour).top(), 500);
        EXPECT_EQ(g.control("editeur3", "Picture1", neighbour).left(), 3000);
        g.click("editeur3", "Picture1", neighbour);
        EXPECT_EQ(g.board("editeur3"), "0 1 2 / 3 . 5 / 6 7 4");
    }
    EXPECT_EQ(g.state.nb_coups, 8);
    g.answer(tk::Answer::Ok);
    g.click("editeur3", "Picture1", 2);
    EXPECT_EQ(g.lastBox().text, "Deplacement interdit");
    EXPECT_EQ(g.board("editeur3"), "0 1 2 / 3 . 5 / 6 7 4");
    EXPECT_EQ(g.state.nb_coups, 8);
}

// Yes deals the same board again in the same window and the count starts again from 0; No,
// like the close box at any moment, closes the board and brings the menu back.
TEST(CustomBoards, SolvedBoxAnswersAndClosing) {
    for (const Board& b : kBoards) {
        SCOPED_TRACE(b.name);
        Game g;
        g.scriptRandom(rejectedDraws());
        b.open(g, 4);
        g.click(b.name, b.cells, 11); // up into the hole, then back down: solved in 2
        g.answer(tk::Answer::Yes);
        g.click(b.name, b.cells, 11);
        ASSERT_EQ(g.boxes().size(), 1u);
        EXPECT_EQ(g.lastBox().text, solvedSentence(2));
        EXPECT_EQ(g.onlyWindow(), b.name);
        EXPECT_EQ(g.state.nb_coups, 0);
        EXPECT_GT(g.beeps(), 0);
        EXPECT_NE(g.board(b.name), "0 1 2 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 .");

        g.close(b.name);
        EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
        EXPECT_EQ(g.boxes().size(), 1u);
    }
    for (const Board& b : kBoards) {
        SCOPED_TRACE(b.name);
        Game g;
        g.scriptRandom(rejectedDraws());
        b.open(g, 3);
        g.click(b.name, b.cells, 7);
        g.answer(tk::Answer::No);
        g.click(b.name, b.cells, 7);
        EXPECT_EQ(g.lastBox().text, solvedSentence(2));
        EXPECT_FALSE(g.loaded(b.name));
        EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
        EXPECT_EQ(g.state.mode_image, 0);
    }
}

// The deal never leaves a board that slides cannot solve, on either board, at any size.
TEST(CustomBoards, EveryDealIsSolvable) {
    for (const Board& b : kBoards) {
        for (int n = 3; n <= 7; ++n) {
            SCOPED_TRACE(std::string(b.name) + " " + std::to_string(n));
            Game g;
            b.open(g, n);
            auto& board = dynamic_cast<TileBoard&>(g.form(b.name));
            auto deal = [&] {
                if (auto* numbered = dynamic_cast<EDITEUR2*>(&board))
                    numbered->melange_Click();
                else
                    dynamic_cast<editeur3&>(board).melange_Click();
            };
            for (int k = 0; k < 40; ++k) {
                if (k > 0)
                    g.rt.dispatch(deal);
                ASSERT_TRUE(solvableByInversions(homesByPlace(board), n))
                    << "deal " << k << ": " << g.board(b.name);
            }
        }
    }
}

// Whole games: a 5 x 5 numbered board and a 4 x 4 picture board, each dealt and solved
// through the player's clicks, end in the solved box with the count of those clicks.
TEST(CustomBoards, PlayToTheSolvedBox) {
    struct Case {
        const Board& board;
        int n;
    };
    for (const Case& c : {Case{kBoards[0], 5}, Case{kBoards[1], 4}}) {
        SCOPED_TRACE(c.board.name);
        Game g;
        c.board.open(g, c.n);
        g.answer(tk::Answer::No);
        const int moves = playToTheEnd(g, c.board.name, c.board.cells);
        EXPECT_GT(moves, 0);
        ASSERT_EQ(g.boxes().size(), 1u);
        EXPECT_EQ(g.lastBox().text, solvedSentence(moves));
        EXPECT_EQ(g.onlyWindow(), "TAQINTRO");
    }
}
