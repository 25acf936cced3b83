// recherche.h: the picture chooser: drives, directories, the pictures of one directory, a
// preview, and "Lancer" to play the picture picked.
#pragma once

#include "game/shared_state.h"
#include "toolkit/file_lists.h"
#include "toolkit/form.h"

#include <string>

class recherche : public tk::Form {
  public:
    recherche(tk::Runtime& rt, SharedState& state);

    void Form_Load() override;
    void TypeFic_Click(int Index);
    void Unité_Change();
    void Répertoire_Change();
    void Fichier_PathChange();
    void Fichier_Click();
    void Lancer_Click();
    void Command1_Click();

    tk::Control* Frame1;
    tk::FileList* Fichier;
    tk::DirList* Répertoire;
    tk::DriveList* Unité;
    tk::ControlArray TypeFic; // "bmp", "ico" (hidden, never read), "wmf"
    tk::Control* nomfic;      // the current directory or the picked file; no action
    tk::Control* Picture1;    // the preview, at the picture's own size, clipped
    tk::Control* Lancer;
    tk::Control* Command1;

  private:
    void ajout_filtre(std::string& filtre, const std::string& extension);

    SharedState& s;
};
