// texts.h: the game's fixed French texts that are not captions of a window's design.
#pragma once

namespace texte {

// Lines of a box are separated by a lone carriage return.
inline constexpr const char* kAvis640 =
    "POUR CE PROGRAMME  !\rla configuration\rdu bureau doit \xC3\xAAtre de 640/480.";
inline constexpr const char* kAvis640Titre = "INFO ";

inline constexpr const char* kDeplacementInterdit = "Deplacement interdit";
inline constexpr const char* kErreurTitre = "erreur";

inline constexpr const char* kBravo = "bravo!!!! ";
inline constexpr const char* kEn = "en ";
inline constexpr const char* kCoups = " coups";
inline constexpr const char* kOnRecommence = " on recommence ??";
inline constexpr const char* kFinTitre = "fin";

// The player's own picture board, when the chosen picture cannot make one.
inline constexpr const char* kVotreTaquinTitre = "VOTRE TAQUIN";
inline constexpr const char* kImageIllisible = "Impossible de faire un taquin avec cette image.";
inline constexpr const char* kImageTropGrande =
    "Cette image est trop grande pour ce taquin :\rune case d\xC3\xA9passerait 32767 twips "
    "(2184 pixels) de c\xC3\xB4t\xC3\xA9.\rChoisissez une image plus petite.";

// The chooser, when the file picked cannot be shown.
inline constexpr const char* kApercuImpossible = "Impossible d'afficher cette image.";

// The learning board, when the picture picked can no longer be read.
inline constexpr const char* kVotreImageTitre = "Votre image";

} // namespace texte
