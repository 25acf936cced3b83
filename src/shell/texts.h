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

} // namespace texte
