/*
 * Answers `conseiller.lire`: reads three field registers, has the advice computed from them
 * together with the day's alerts and the production summary, then shapes the reply. The filter and
 * the page limit apply to the listed advice, while the cards and the total come from the whole
 * result. A register that cannot be read is emptied before the computation and reported in both
 * the sources and the warning.
 */
#include "pilotage/conseiller/conseiller_vue.h"

#include <array>
#include <string>
#include <string_view>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "pilotage/alertes/alertes.h"
#include "pilotage/conseiller/conseils.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// The field registers the advisor reads, in the order the screen names them.
struct Source {
  std::string_view titre;
  std::string_view collection;
  // Pointer to member that tells the loop in `lire` which field of `RegistresOperationnels`
  // receives the rows.
  Json RegistresOperationnels::*lignes;
};
constexpr std::array<Source, 3> kSources = {{
    {"Qualité", "qualite", &RegistresOperationnels::qualite},
    {"Logistique", "logistique", &RegistresOperationnels::logistique},
    {"Transformation", "transformation", &RegistresOperationnels::transformation},
}};

// Also sets the order of the cards in the reply.
constexpr std::array<std::string_view, 3> kPriorites = {kUrgent, kAttention, kInformation};

std::string compte(double nombre) { return formatNombre(nombre, 0); }

constexpr std::string_view kToutes = "Toutes";

// The advice of the chosen priority a page at a time (every alert of a national decade is a piece of
// advice); the cards count all of it.
Json lire(Contexte& contexte, const Json& arguments) {
  RegistresOperationnels registres;
  Json sources = Json::array();
  std::string illisibles;
  double lignes = 0;
  for (const Source& source : kSources) {
    Lignes lues = lireLignes(contexte.magasin, *cleDe(source.collection));
    // An unreadable register gives no row: what it still holds is neither counted nor judged.
    if (lues.erreur) lues.lignes = Json::array();
    // Counted after the reset above, so an unreadable register shows 0 and adds nothing to the
    // total analysed.
    const double nombre = static_cast<double>(lues.lignes.size());
    lignes += nombre;
    const std::string titre(source.titre);
    sources.push_back({{"titre", titre},
                       {"lignes", nombre},
                       {"illisible", lues.erreur},
                       {"texte", lues.erreur ? titre + " : " + compte(nombre) + " · format à vérifier"
                                             : titre + " : " + compte(nombre) + " enregistrement(s)"}});
    if (lues.erreur) illisibles += (illisibles.empty() ? "" : ", ") + titre;
    // Moves the rows out, so their count has to be taken before.
    registres.*source.lignes = std::move(lues.lignes);
  }
  const ResumeProduction resume = lireResumeProduction(contexte.magasin);
  const std::vector<Conseil> conseils =
      calculerConseils(registres, calculerAlertes(contexte.magasin, dateDuJour(contexte.horloge)), resume);

  const std::string priorite = champTexte(arguments, "priorite");
  // An empty priority and `Toutes` both mean no filter; a value that matches no priority gives an
  // empty list.
  const bool parPriorite = !priorite.empty() && priorite != kToutes;
  const size_t limite = limitePage(arguments);
  Json liste = Json::array();
  size_t retenus = 0;
  for (const Conseil& conseil : conseils) {
    if (parPriorite && conseil.priorite != priorite) continue;
    // Counts every match but keeps only the first `limite`: with 2 matches and a limit of 1, the
    // list holds one piece and `retenus` ends at 2.
    if (retenus++ < limite) liste.push_back(versJson(conseil));
  }
  Json cartes = Json::array();
  // This `priorite` hides the filter of the same name, and the count runs over all the advice, so
  // the cards do not change with the filter.
  for (std::string_view priorite : kPriorites) {
    double nombre = 0;
    for (const Conseil& conseil : conseils) nombre += conseil.priorite == priorite ? 1 : 0;
    Json carte = carteChiffre(compte(nombre), "recommandation(s)");
    carte["priorite"] = priorite;
    cartes.push_back(std::move(carte));
  }
  // Stays null in the reply when all the registers were readable.
  Json avertissement = nullptr;
  if (!illisibles.empty()) {
    avertissement = "Format de stockage non reconnu : " + illisibles +
                    ". Ces données sont exclues des conseils. Aucun enregistrement n'a été modifié.";
  }
  return reponseOk({{"conseils", std::move(liste)},
                    {"nombreLignes", retenus},
                    {"nombreTotal", conseils.size()},
                    {"cartes", std::move(cartes)},
                    {"analyses", carteChiffre(compte(lignes + static_cast<double>(resume.lots)),
                                              "lots et modules opérationnels")},
                    {"sources", std::move(sources)},
                    {"avertissement", std::move(avertissement)}});
}

}  // namespace

void enregistrerCommandesConseiller(TableCommandes& table) {
  table.enregistrer("conseiller.lire", {{texte("priorite"), nombre("limite")}}, lire);
}

}  // namespace nivoka
