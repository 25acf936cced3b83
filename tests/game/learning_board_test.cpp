// learning_board_test.cpp: the learning board: its cut of the picture, its deal, its reset,
// its answers, a whole game from the chooser, and a picture that went bad after its preview.
#include "custom/VOTRE.h"
#include "driver.h"
#include "file_fixtures.h"
#include "fine_edges.h"
#include "game/texts.h"
#include "gui_application.h"
#include "picture_files.h"
#include "puzzle.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kHome = "0 1 2 / 3 4 5 / 6 7 .";
const QRgb kFace = 0xFF000000u | tk::kFaceColour;
const QRgb kOutside = qRgb(255, 255, 255);

// Draws of 10, which the board never accepts: the deal leaves every cell home.
std::vector<float> rejectedDraws(int count = 100) {
    return std::vector<float>(static_cast<size_t>(count), 0.995f);
}

// The colour of square (col, row) of the board's 190 x 190 pixel cut.
QRgb square(int col, int row) {
    return qRgb(40 + 60 * col, 40 + 60 * row, 120);
}

// `w` x `h` pixels: the nine squares of the cut (2850 twips is 190 pixels, a square 63 1/3),
// and white beyond them.
QImage squares(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x < 190 && y < 190 ? square(x * 3 / 190, y * 3 / 190) : kOutside);
    return img;
}

// The board opened straight on a picture, as "Lancer" opens it; the deal left home unless the
// test deals itself.
struct Learning {
    Folder folder;
    Game g;

    void open(const QImage& picture, const std::vector<float>& draws = rejectedDraws()) {
        openFile(folder.bitmap("image.bmp", picture), draws);
    }
    void openFile(const std::string& path, const std::vector<float>& draws = rejectedDraws()) {
        g.state.nom_fichier = path;
        g.scriptRandom(draws);
        g.startAt("VOTRE");
    }
    VOTRE& board() const { return dynamic_cast<VOTRE&>(g.form("VOTRE")); }
    QRgb at(int cell, int x, int y) const {
        return board().Picture1[cell].picture().image.pixel(x, y);
    }
};

} // namespace

// The window, its cells at home with the hole hidden, its bar, and the two controls that lie
// past its right edge; no counter anywhere.
TEST(LearningBoard, Design) {
    Learning l;
    l.open(squares(190, 190));
    ASSERT_EQ(l.g.onlyWindow(), "VOTRE");
    const VOTRE& w = l.board();
    EXPECT_EQ(w.caption(), "Votre image");
    EXPECT_EQ(w.width(), 2850);
    EXPECT_EQ(w.height(), 3735);
    EXPECT_EQ(w.top(), 3600 - 3735 / 2.0f);
    EXPECT_EQ(w.left(), 4800 - 2850 / 2.0f);
    EXPECT_EQ(w.border(), tk::BorderStyle::None);
    EXPECT_FALSE(w.showInTaskbar());
    EXPECT_EQ(w.backColor(), 0x000000u);
    EXPECT_FALSE(w.icon().isNull());
    EXPECT_EQ(l.g.board("VOTRE"), kHome);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(w.Picture1[k].kind(), tk::ControlKind::PictureBox);
        EXPECT_EQ(w.Picture1[k].width(), 960);
        EXPECT_EQ(w.Picture1[k].height(), 960);
        EXPECT_EQ(w.Picture1[k].container(), w.Frame1);
        EXPECT_EQ(w.Picture1[k].visible(), k != 8) << k;
    }
    EXPECT_EQ(w.melange_->caption(), "MELANGE");
    EXPECT_EQ(w.Picture2->left(), 3045);
    EXPECT_EQ(w.Picture2->width(), 2850);
    EXPECT_EQ(w.Picture2->height(), 2850);
    EXPECT_GE(w.Image2->left(), w.width());
    EXPECT_EQ(w.Picture2->container(), nullptr);
    for (const auto& c : w.controls())
        EXPECT_NE(c->kind(), tk::ControlKind::Label) << c->name();
    EXPECT_EQ(l.g.state.nb_coups, 0);
    EXPECT_TRUE(l.g.boxes().empty());
}

// Cell k shows the 950-twip square at (950 (k mod 3), 950 (k div 3)) of the picture at its own
// size: a larger picture is cropped to its top-left 2850 twips, a smaller one leaves the
// cells' own background where it ends. The hidden cell is painted too.
TEST(LearningBoard, CutsTheTopLeftSquareOneToOne) {
    for (QSize size : {QSize(190, 190), QSize(400, 300)}) {
        SCOPED_TRACE(size.width());
        Learning l;
        l.open(squares(size.width(), size.height()));
        // No more of the picture is kept than the cut reads.
        EXPECT_EQ(l.board().Picture2->picture().image.size(), QSize(190, 190));
        for (int k = 0; k < 9; ++k) {
            const QImage& piece = l.board().Picture1[k].picture().image;
            ASSERT_EQ(piece.size(), QSize(64, 64)) << k;
            EXPECT_EQ(l.at(k, 31, 31), square(k % 3, k / 3)) << k;
            // What shows inside the cell's frame never comes from beyond the cut.
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x)
                    ASSERT_NE(piece.pixel(x, y), kOutside) << k << " at " << x << "," << y;
        }
    }

    // 100 x 80 pixels: cell 0 whole, cells 1, 3 and 4 in part, the others background only.
    Learning l;
    QImage small(100, 80, QImage::Format_RGB32);
    small.fill(qRgb(10, 90, 10));
    l.open(small);
    const QRgb P = qRgb(10, 90, 10);
    const struct {
        int cell, x, y;
        QRgb colour;
    } probes[] = {
        {0, 5, 5, P},       {0, 58, 58, P},     {1, 30, 10, P},   {1, 45, 10, kFace},
        {3, 10, 10, P},     {3, 10, 25, kFace}, {4, 10, 10, P},   {4, 45, 45, kFace},
        {2, 30, 30, kFace}, {5, 5, 5, kFace},   {6, 5, 5, kFace}, {7, 5, 5, kFace},
        {8, 5, 5, kFace},
    };
    for (const auto& p : probes)
        EXPECT_EQ(l.at(p.cell, p.x, p.y), p.colour) << p.cell << " at " << p.x << "," << p.y;
}

// The deal accepts draws 0 to 8: a draw of 8 is the hole itself, which beeps and moves
// nothing; draws of 9 and 10 make no sound. It ends with the count at 0.
TEST(LearningBoard, DealAcceptsDrawsUpToTheHole) {
    const struct {
        std::vector<float> first;
        int beeps;
        const char* dealt;
    } cases[] = {
        {{0.8f}, 1, kHome},
        {{0.9f, 0.95f}, 0, kHome},
        {{0.7f}, 1, "0 1 2 / 3 4 5 / 6 . 7"},
        // Cell 0 alone into the hole cannot be solved: the mend has cells 0 and 1 trade places.
        {{0.0f, 0.8f}, 2, ". 0 2 / 3 4 5 / 6 7 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dealt);
        std::vector<float> draws = c.first;
        draws.resize(100, 0.995f);
        Learning l;
        l.g.state.nb_coups = 7;
        l.open(squares(190, 190), draws);
        EXPECT_EQ(l.g.beeps(), c.beeps);
        EXPECT_EQ(l.g.state.nb_coups, 0);
        EXPECT_EQ(l.g.board("VOTRE"), c.dealt);
    }
}

// The reset puts any arrangement home and the count to 0, silently; from there a legal click
// counts 1, and a forbidden one shows its box and then the solved box with a count of 0.
TEST(LearningBoard, ResetPutsEveryCellHome) {
    Learning l;
    l.open(squares(190, 190));
    l.g.arrange("VOTRE", "4 0 2 / . 3 5 / 6 1 7");
    l.g.state.nb_coups = 5;
    l.g.click("VOTRE", "Image3");
    EXPECT_EQ(l.g.board("VOTRE"), kHome);
    EXPECT_EQ(l.g.state.nb_coups, 0);
    EXPECT_TRUE(l.g.boxes().empty());
    EXPECT_EQ(l.g.beeps(), 0);

    l.g.click("VOTRE", "Picture1", 7);
    EXPECT_EQ(l.g.board("VOTRE"), "0 1 2 / 3 4 5 / 6 . 7");
    EXPECT_EQ(l.g.state.nb_coups, 1);

    l.g.click("VOTRE", "Image3");
    l.g.answer({tk::Answer::Ok, tk::Answer::No});
    l.g.click("VOTRE", "Picture1", 0);
    ASSERT_EQ(l.g.boxes().size(), 2u);
    EXPECT_EQ(l.g.boxes()[0].text, "Deplacement interdit");
    EXPECT_EQ(l.g.boxes()[0].title, "erreur");
    EXPECT_EQ(l.g.boxes()[0].buttons, tk::Buttons::OkStop);
    EXPECT_EQ(l.g.boxes()[1].text, solvedSentence(0));
    EXPECT_EQ(l.g.boxes()[1].title, "fin");
    EXPECT_EQ(l.g.onlyWindow(), "TAQINTRO");
}

// Both answers of the solved box put the count to 0 and close the board: Yes opens a fresh
// chooser, No the menu. The leave picture goes to the menu and leaves the count alone.
TEST(LearningBoard, AnswersAndLeave) {
    const struct {
        tk::Answer answer;
        const char* next;
    } cases[] = {{tk::Answer::Yes, "recherche"}, {tk::Answer::No, "TAQINTRO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        Learning l;
        l.open(squares(190, 190));
        const std::string picked = l.g.state.nom_fichier;
        l.g.arrange("VOTRE", "0 1 2 / 3 4 5 / 6 . 7");
        l.g.answer(c.answer);
        l.g.click("VOTRE", "Picture1", 7);
        EXPECT_EQ(l.g.lastBox().text, solvedSentence(1));
        EXPECT_EQ(l.g.lastBox().buttons, tk::Buttons::YesNo);
        EXPECT_EQ(l.g.state.nb_coups, 0);
        EXPECT_FALSE(l.g.loaded("VOTRE"));
        EXPECT_EQ(l.g.onlyWindow(), c.next);
        EXPECT_EQ(l.g.state.nom_fichier, picked);
        if (c.answer == tk::Answer::Yes) {
            EXPECT_FALSE(l.g.control("recherche", "Lancer").enabled());
            EXPECT_EQ(l.g.control("recherche", "nomfic").caption(), "");
        }
    }

    Learning l;
    l.open(squares(190, 190));
    l.g.arrange("VOTRE", "0 1 2 / 3 4 . / 6 7 5");
    l.g.click("VOTRE", "Picture1", 4);
    ASSERT_EQ(l.g.state.nb_coups, 1);
    l.g.click("VOTRE", "Image1");
    EXPECT_EQ(l.g.onlyWindow(), "TAQINTRO");
    EXPECT_EQ(l.g.state.nb_coups, 1);
    EXPECT_TRUE(l.g.boxes().empty());
}

// The shuffle button deals afresh from where the cells stand, and no deal is one that slides
// cannot solve.
TEST(LearningBoard, EveryDealIsSolvable) {
    Learning l;
    l.g.state.nom_fichier = l.folder.bitmap("image.bmp", squares(190, 190));
    l.g.startAt("VOTRE");
    VOTRE& board = l.board();
    for (int k = 0; k < 60; ++k) {
        if (k > 0)
            l.g.click("VOTRE", "melange");
        ASSERT_TRUE(solvableByInversions(homesByPlace(board), 3))
            << "deal " << k << ": " << l.g.board("VOTRE");
        EXPECT_EQ(l.g.state.nb_coups, 0);
    }
}

// A whole game, the player's way: the menu, the chooser on a folder, a pick, "Lancer", the
// game's own deal solved click by click, the solved box with that count, and Yes back to the
// chooser.
TEST(LearningBoard, PlayAWholeGameFromTheMenu) {
    Folder folder;
    folder.bitmap("vacances.bmp", squares(240, 200));
    TestDisk disk;
    disk.start = folder.path();
    Game g;
    g.rt.setFileSystem(disk);
    g.startAt("TAQINTRO");
    g.click("TAQINTRO", "autre");
    g.pick("recherche", "Fichier", "vacances.bmp");
    g.click("recherche", "Lancer");
    ASSERT_EQ(g.onlyWindow(), "VOTRE");
    EXPECT_GT(g.beeps(), 0);

    const auto& board = dynamic_cast<const VOTRE&>(g.form("VOTRE"));
    const auto solution = solve3x3(homesByPlace(board));
    ASSERT_TRUE(solution.has_value()) << g.board("VOTRE");
    ASSERT_GT(solution->size(), 0u) << "the deal left the board solved";
    g.answer(tk::Answer::Yes);
    for (int place : *solution) {
        ASSERT_TRUE(g.boxes().empty()) << "solved early";
        // Cell k's home is place k: the cell standing at a place is that place's home.
        g.click("VOTRE", "Picture1", homesByPlace(board)[static_cast<size_t>(place)]);
    }
    ASSERT_EQ(g.boxes().size(), 1u);
    EXPECT_EQ(g.lastBox().text, solvedSentence(solution->size()));
    EXPECT_EQ(g.state.nb_coups, 0);
    EXPECT_EQ(g.onlyWindow(), "recherche");
    EXPECT_EQ(g.state.nom_fichier, folder.at("vacances.bmp"));
}

// On a screen that doubles the windows, a drawing is cut at the screen's resolution: the same
// 950-twip squares of it, each cell's piece as fine as the screen, its line stepping by the
// screen's pixel.
TEST(LearningBoard, AtZoom2ADrawingIsCutFinerInTheSameSquares) {
    ensureApplication();
    const std::string drawing = picfiles::sketch(
        190, 190, 3, [](int col, int row) { return square(col, row) & 0xFFFFFFu; });
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        Learning l;
        l.g.host.setPixelRatio(zoom);
        l.openFile(
            l.folder.write("dessin.wmf", QByteArray(drawing.data(), qsizetype(drawing.size()))));
        ASSERT_EQ(l.g.onlyWindow(), "VOTRE");
        const tk::Picture& whole = l.board().Picture2->picture();
        EXPECT_EQ(whole.ratio, zoom);
        EXPECT_EQ(whole.image.size(), QSize(190, 190) * zoom);
        EXPECT_EQ(l.board().Picture2->width(), 2850);
        EXPECT_EQ(l.board().Picture2->height(), 2850);
        int mixed = 0;
        for (int k = 0; k < 9; ++k) {
            const tk::Picture& piece = l.board().Picture1[k].picture();
            EXPECT_EQ(piece.ratio, zoom) << k;
            ASSERT_EQ(piece.image.size(), QSize(64, 64) * zoom) << k;
            // Each square ends where it ends at zoom 1: 63 1/3 pixels of the picture.
            EXPECT_EQ(l.at(k, 31 * zoom, 55 * zoom), square(k % 3, k / 3)) << k;
            EXPECT_EQ(l.at(k, 60 * zoom, 55 * zoom), square(k % 3, k / 3)) << k;
            EXPECT_EQ(l.at(k, 64 * zoom - 1, 55 * zoom), kFace) << k;
            mixed += mixedSquares(piece.image, zoom);
        }
        EXPECT_EQ(mixed > 50, zoom == 2) << mixed;
    }
}

// A picture that went bad between its preview and "Lancer" (overwritten, removed, or a pipe
// or a device put behind its name) opens no board: a box, then the chooser again, and nothing
// dealt.
TEST(LearningBoard, PictureThatWentBadSinceItsPreview) {
    const struct {
        const char* what;
        std::function<void(const Folder&)> spoil;
    } cases[] = {
        {"overwritten", [](const Folder& f) { f.write("photo.bmp", "plus une image"); }},
        {"removed",
         [](const Folder& f) { QFile::remove(QString::fromStdString(f.at("photo.bmp"))); }},
        // None may hold the game: a pipe would wait for a writer, a device pour for ever.
        {"replaced by a pipe", [](const Folder& f) { ASSERT_FALSE(f.fifo("photo.bmp").empty()); }},
        {"replaced by a link to /dev/zero",
         [](const Folder& f) { ASSERT_FALSE(f.link("photo.bmp", "/dev/zero").empty()); }},
        {"replaced by a link to /dev/urandom",
         [](const Folder& f) { ASSERT_FALSE(f.link("photo.bmp", "/dev/urandom").empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        folder.bitmap("photo.bmp", squares(190, 190));
        TestDisk disk;
        disk.start = folder.path();
        Game g;
        g.rt.setFileSystem(disk);
        g.startAt("TAQINTRO");
        g.click("TAQINTRO", "autre");
        g.pick("recherche", "Fichier", "photo.bmp");
        c.spoil(folder);
        g.answer(tk::Answer::Ok);
        g.click("recherche", "Lancer");
        ASSERT_EQ(g.boxes().size(), 1u);
        EXPECT_EQ(g.lastBox().title, "Votre image");
        EXPECT_EQ(g.lastBox().buttons, tk::Buttons::OkStop);
        EXPECT_EQ(g.lastBox().text.rfind(texte::kImageIllisible, 0), 0u) << g.lastBox().text;
        EXPECT_FALSE(g.loaded("VOTRE"));
        EXPECT_FALSE(g.loaded("TAQINTRO"));
        EXPECT_EQ(g.onlyWindow(), "recherche");
        EXPECT_FALSE(g.control("recherche", "Lancer").enabled());
        EXPECT_EQ(g.beeps(), 0);
        EXPECT_EQ(g.state.nom_fichier, folder.at("photo.bmp"));
    }
}
