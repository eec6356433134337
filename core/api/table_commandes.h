#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "api/arguments.h"
#include "stockage/json_texte.h"

namespace nivoka {

class Magasin;
class Horloge;

// What a command may touch: the store (inside the command's transaction) and the clock.
struct Contexte {
  Magasin& magasin;
  const Horloge& horloge;
  // What to remove even when the command is refused, once its own writes are rolled back: what earlier
  // commands kept for it (the pieces of a file sent in several messages). Run in a transaction of its own.
  std::vector<std::function<bool(Magasin&)>> aEffacerSiRefus = {};
};

using Gestionnaire = std::function<Json(Contexte&, const Json& arguments)>;

// A command as the table holds it: what it takes, and its handler.
class Commande {
 public:
  Commande(Signature signature, Gestionnaire gestionnaire);

  const Signature& signature() const { return signature_; }
  // The arguments as the handler may read them, or the refusal of the first of another kind.
  Resultat<Json> lire(const Json& arguments) const;
  // Reads the arguments, then runs the handler on them.
  Json operator()(Contexte& contexte, const Json& arguments) const;
  const Gestionnaire& gestionnaire() const { return gestionnaire_; }

 private:
  Signature signature_;
  Gestionnaire gestionnaire_;
};

class TableCommandes {
 public:
  void enregistrer(std::string nom, Signature signature, Gestionnaire gestionnaire);
  // A command that takes no argument.
  void enregistrer(std::string nom, Gestionnaire gestionnaire);
  const Commande* trouver(std::string_view nom) const;
  // Every registered name, in order.
  std::vector<std::string> noms() const;

 private:
  std::map<std::string, Commande, std::less<>> commandes_;
};

// Answer envelopes: {"ok":true, ...champs} and {"ok":false,"erreur":message}.
Json reponseOk(Json champs = Json::object());
Json refus(std::string message);
bool estRefus(const Json& reponse);

struct Modification;

// The refusals of a command that changed or removed one record (modifierEnregistrement,
// supprimerEnregistrement); a refusal of its own checks is answered as they said it.
struct RefusModification {
  std::string_view illisible;
  std::string_view introuvable;
  std::string_view nonEcrite;
};
// `reussie` of the record once written, else the refusal of its case.
Json reponseModification(const Modification& modification, const RefusModification& refus,
                         const std::function<Json(const Json& enregistrement)>& reussie);

// Said when the engine refused a write: the command's transaction is rolled back.
inline constexpr const char* kRienEnregistre = "L'enregistrement a échoué : rien n'a été enregistré.";

}  // namespace nivoka
