// busy_test.cpp: the wait pointer while a player's picture is read, and the normal one in boxes.
#include "driver.h"
#include "file_fixtures.h"
#include "toolkit/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

} // namespace

// Every load of a player's picture, readable or not, is one busy spell; the box that tells of
// an unreadable one comes after the spell, with the normal pointer, and nothing stays busy.
TEST(Busy, EveryLoadOfAPlayersPictureShowsTheGameBusy) {
    Folder folder;
    const std::string good = folder.bitmap("bon.bmp", 90, 90, qRgb(10, 120, 200));
    const std::string bad = folder.write("faux.bmp", "Cher ami, ceci n'est pas une image.");
    TestDisk disk(folder.path());

    const struct {
        const char* what;
        std::function<void(Game&, const std::string&)> load;
    } cases[] = {
        {"the chooser's preview",
         [](Game& g, const std::string& file) {
             g.startAt("recherche");
             g.pick("recherche", "Fichier", file.substr(file.rfind('/') + 1));
         }},
        {"the learning board",
         [](Game& g, const std::string& file) {
             g.state.nom_fichier = file;
             g.startAt("VOTRE");
         }},
        {"the picture board",
         [](Game& g, const std::string& file) {
             g.state.cote_grille = 3;
             g.state.case_vide = 8;
             g.state.mode_image = 1;
             g.state.nom_fichier = file;
             g.startAt("editeur3");
         }},
    };
    for (const auto& c : cases) {
        for (bool readable : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (readable ? ", readable" : ", unreadable"));
            Game g;
            g.rt.setFileSystem(disk);
            if (!readable)
                g.answer(tk::Answer::Ok);
            c.load(g, readable ? good : bad);
            EXPECT_EQ(g.boxes().size(), readable ? 0u : 1u);
            EXPECT_EQ(g.host.busyLog(),
                      readable ? (Log{"busy", "idle"}) : (Log{"busy", "idle", "box"}));
            EXPECT_FALSE(g.host.busy());
        }
    }
}

// Busy spells nest into one; a box in the middle of one lifts it for the box and takes it up
// again after, so the player answers with the normal pointer.
TEST(Busy, BoxInTheMiddleOfABusySpellHasTheNormalPointer) {
    Game g;
    g.startAt("TAQINTRO");
    g.answer(tk::Answer::Ok);
    g.rt.dispatch([&] {
        const tk::Busy outer(g.rt);
        { const tk::Busy inner(g.rt); }
        EXPECT_TRUE(g.host.busy());
        const tk::Busy inner(g.rt);
        g.rt.msgBox("Un instant", tk::Buttons::Ok, "essai");
        EXPECT_TRUE(g.host.busy());
    });
    EXPECT_EQ(g.host.busyLog(), (Log{"busy", "idle", "box", "busy", "idle"}));
    EXPECT_FALSE(g.host.busy());
}
