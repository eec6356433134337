#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>

namespace nivoka::miseajour {

// Why a check or an installation stopped, in French, ready to follow "Vérification impossible : " or
// "Installation impossible : " on the page (no final full stop).
class ErreurMiseAJour : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A disk error in French: the system's own text depends on the locale, and the user reads French.
inline std::string raisonSysteme(int code) {
  switch (code) {
    case EACCES:
    case EPERM:
      return "droits insuffisants sur le dossier de l'application";
    case EROFS:
      return "le disque est en lecture seule";
    case ENOSPC:
    case EDQUOT:
      return "le disque est plein";
    case ENOENT:
      return "dossier introuvable";
    case EXDEV:
      return "les dossiers ne sont pas sur le même disque";
    case EBUSY:
      return "dossier utilisé par un autre programme";
    case ENOTEMPTY:
    case EEXIST:
      return "un dossier du même nom existe déjà";
    default:
      return "erreur système " + std::to_string(code);
  }
}

}  // namespace nivoka::miseajour
