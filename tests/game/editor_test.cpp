// editor_test.cpp: the editor's choices and the "OK" that opens the numbered board or the chooser.
#include "driver.h"
#include "file_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A player's click on the editor by what the button shows.
void press(Game& g, const std::string& what) {
    static const std::map<std::string, std::pair<std::string, int>> buttons = {
        {"NUMEROTATION", {"NUMEROTATION", 0}},
        {"IMAGES", {"IMAGE", 0}},
        {"9", {"NB9", 0}},
        {"16", {"nb16", 0}},
        {"25", {"nb25", 0}},
        {"36", {"nb36", 0}},
        {"49", {"nb49", 0}},
        {"1", {"Command2", 1}},
        {"2", {"Command2", 2}},
        {"3", {"Command2", 3}},
        {"4", {"Command2", 4}},
        {"5", {"Command2", 5}},
        {"OK", {"Command1", 0}},
    };
    const auto& [name, index] = buttons.at(what);
    g.click("editeur1", name, index);
}

struct EditorCase {
    std::vector<std::string> clicks;
    std::string opens; // "" when the editor stays, untouched by the last "OK"
    int case_vide, cote_grille, largeur_case, hauteur_case, mode_image;
};

std::string describe(const std::vector<std::string>& clicks) {
    std::string out;
    for (const auto& c : clicks)
        out += (out.empty() ? "" : ", ") + c;
    return out;
}

} // namespace

// Every sequence of choices ends either in the board, in the chooser for a picture board, or
// in nothing at all: no box, no sound, the editor still there.
TEST(Editor, SequencesOfChoices) {
    const std::vector<EditorCase> cases = {
        {{"OK"}, "", 0, 0, 0, 0, 0},
        {{"9", "16", "1", "5", "OK"}, "", 0, 0, 0, 0, 0}, // nothing enabled yet
        {{"IMAGES", "16", "OK"}, "recherche", 15, 4, 0, 0, 1},
        {{"NUMEROTATION", "3", "OK"}, "", 0, 0, 750, 750, 0},
        {{"NUMEROTATION", "3", "OK", "25", "OK"}, "EDITEUR2", 24, 5, 750, 750, 0},
        {{"NUMEROTATION", "9", "OK"}, "", 8, 3, 0, 0, 0},
        {{"IMAGES", "16", "NUMEROTATION", "1", "OK"}, "EDITEUR2", 15, 4, 540, 540, 0},
        {{"NUMEROTATION", "9", "2", "IMAGES", "OK"}, "", 8, 3, 645, 645, 0},
        {{"NUMEROTATION", "9", "2", "IMAGES", "9", "OK"}, "recherche", 8, 3, 645, 645, 1},
        {{"NUMEROTATION", "9", "2", "IMAGES", "9", "NUMEROTATION", "OK"}, "", 8, 3, 645, 645, 0},
        {{"NUMEROTATION", "9", "2", "IMAGES", "9", "NUMEROTATION", "2", "OK"},
         "EDITEUR2",
         8,
         3,
         645,
         645,
         0},
        {{"IMAGES", "49", "5", "OK"}, "recherche", 48, 7, 0, 0, 1}, // sizes hidden
        {{"NUMEROTATION", "16", "49", "5", "1", "OK"}, "EDITEUR2", 48, 7, 540, 540, 0},
        {{"NUMEROTATION", "36", "4", "OK"}, "EDITEUR2", 35, 6, 855, 855, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.clicks));
        Folder folder;
        TestDisk disk;
        disk.start = folder.path();
        Game g;
        g.rt.setFileSystem(disk);
        g.startAt("editeur1");
        for (const auto& what : c.clicks)
            press(g, what);
        EXPECT_EQ(g.onlyWindow(), c.opens.empty() ? "editeur1" : c.opens);
        EXPECT_TRUE(g.boxes().empty());
        EXPECT_EQ(g.state.case_vide, c.case_vide);
        EXPECT_EQ(g.state.cote_grille, c.cote_grille);
        EXPECT_EQ(g.state.largeur_case, c.largeur_case);
        EXPECT_EQ(g.state.hauteur_case, c.hauteur_case);
        EXPECT_EQ(g.state.mode_image, c.mode_image);
    }
}

// The menu's "EDITEUR" opens the editor, centred. The size buttons are one array from 1 to 5, each
// a square of the size it gives; the sample takes the size chosen last and keeps its corner, the
// count display the count chosen last.
TEST(Editor, DisplaysFollowTheLastChoice) {
    Game g;
    g.startAt("TAQINTRO");
    g.click("TAQINTRO", "Command8");
    ASSERT_EQ(g.onlyWindow(), "editeur1");
    EXPECT_EQ(g.form("editeur1").top(), 3600 - 6015 / 2.0f);
    EXPECT_EQ(g.form("editeur1").left(), 4800 - 6885 / 2.0f);
    EXPECT_THROW(g.control("editeur1", "Command2", 0), std::logic_error);
    const float sides[] = {540, 645, 750, 855, 960};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(g.control("editeur1", "Command2", k).width(), sides[k - 1]);
        EXPECT_EQ(g.control("editeur1", "Command2", k).height(), sides[k - 1]);
        EXPECT_EQ(g.control("editeur1", "Command2", k).caption(), std::to_string(k));
    }
    tk::Control& count = g.control("editeur1", "Command8");
    tk::Control& sample = g.control("editeur1", "Command9");
    EXPECT_FALSE(count.visible());
    EXPECT_FALSE(sample.visible());

    for (const char* what : {"NUMEROTATION", "16", "49", "5", "1"})
        press(g, what);
    EXPECT_EQ(count.caption(), "49");
    EXPECT_TRUE(count.visible());
    EXPECT_TRUE(sample.visible());
    EXPECT_EQ(sample.width(), 540);
    EXPECT_EQ(sample.height(), 540);
    EXPECT_EQ(sample.left(), 3675);
    EXPECT_EQ(sample.top(), 210);

    // Pictures hide the sizes, the sample and the count, but leave the frame and the sizes'
    // enabled state; numbers bring the sizes back and leave the displays as they are.
    press(g, "IMAGES");
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(g.control("editeur1", "Command2", k).visible());
        EXPECT_TRUE(g.control("editeur1", "Command2", k).enabled());
    }
    EXPECT_TRUE(g.control("editeur1", "Frame2").visible());
    EXPECT_FALSE(count.visible());
    EXPECT_FALSE(sample.visible());
    press(g, "25");
    press(g, "NUMEROTATION");
    EXPECT_TRUE(g.control("editeur1", "Command2", 3).visible());
    EXPECT_TRUE(count.visible());
    EXPECT_EQ(count.caption(), "25");
    EXPECT_FALSE(sample.visible());
}
