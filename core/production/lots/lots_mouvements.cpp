#include "production/lots/lots_mouvements.h"

#include <algorithm>
#include <array>

#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_index.h"
#include "production/bassins/bassins_options.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/lots/lots.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr const char* kLotIntrouvable = "Lot introuvable : modification refusée.";
constexpr const char* kPasEnCours = "Seul un lot en cours peut être transféré ou clôturé.";
constexpr const char* kAutreBassin = "Choisissez un autre bassin actif.";
constexpr const char* kDateTransfert = "Date de transfert invalide.";
constexpr const char* kDateCloture = "Date de clôture invalide.";
constexpr const char* kIssueInconnue = "Issue de clôture inconnue : choisissez « Perdu » ou « Récolté ».";

// A move or an end dated before the batch entered its current pond would rewrite its history.
bool dateDeMouvementValide(const std::string& date, const Json& lot, std::string_view aujourdhui) {
  return estDateValide(date) && date <= aujourdhui && date >= champTexte(lot, "dateEmpoissonnement") &&
         date >= dateEntreeBassinActuel(lot);
}

// The batch collection and the running batch of that `id`, or the refusal that stops the command.
struct LotModifiable {
  EnregistrementsLus lots;
  Json* lot = nullptr;
  std::string refus;
};

LotModifiable lotEnCours(const Magasin& magasin, std::string_view id) {
  LotModifiable resultat{lireEnregistrements(magasin, "lots"), nullptr, ""};
  if (resultat.lots.illisible) {
    resultat.refus = kLotsIllisibles;
  } else if (resultat.lot = enregistrementParId(resultat.lots.lignes, id); !resultat.lot) {
    resultat.refus = kLotIntrouvable;
  } else if (!estEnCours(*resultat.lot)) {
    resultat.refus = kPasEnCours;
  }
  return resultat;
}

Json ecrire(Contexte& contexte, const Json& lignes, std::string message) {
  if (!ecrireCollection(contexte.magasin, contexte.horloge, *cleDe("lots"), lignes))
    return refus(kEchecSauvegardeLots);
  return reponseOk({{"message", std::move(message)}});
}

// Counts the records of a collection that name the batch; nullopt when the collection is unreadable.
std::optional<int> nombreLies(const Magasin& magasin, std::string_view collection, std::string_view lotId) {
  const Lignes lues = lireLignes(magasin, *cleDe(collection));
  if (lues.erreur) return std::nullopt;
  return static_cast<int>(std::count_if(lues.lignes.begin(), lues.lignes.end(), [&](const Json& ligne) {
    return champTexte(ligne, "lotId") == lotId;
  }));
}

}  // namespace

Json destinationsTransfert(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::optional<Json> lot = enregistrementStocke(magasin, "lots", champTexte(arguments, "id"));
  if (!lot) return refus(kLotIntrouvable);
  // A page of the active ponds but its own, each with its state: a transfer may go to any but one in
  // its drying period.
  const std::string actuel = champTexte(*lot, "bassinId");
  const BassinsOfferts offerts = bassinsActifsOfferts(magasin, demandeOptions(arguments), actuel);
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  Json destinations = Json::array();
  for (const BassinLu& lu : offerts.bassins) {
    const Json bassin = lu.figures();
    const EtatBassin etat = etatBassin(bassin, offerts.occupations.de(lu.id), aujourdhui);
    destinations.push_back({{"valeur", lu.id},
                            {"libelle", libelleChoixBassin(bassin, etat)},
                            {"selectionnable", etat.libelle != kEnAssec}});
  }
  const std::vector<BassinLu> sien = lireBassinsAuxIds(magasin, {actuel});
  return reponseOk({{"bassinActuel", sien.empty() ? "—" : sien.front().nom},
                    {"options", std::move(destinations)},
                    {"nombreTotal", offerts.nombreTotal},
                    {"aujourdhui", aujourdhui}});
}

Json transfererLot(Contexte& contexte, const Json& arguments) {
  LotModifiable cible = lotEnCours(contexte.magasin, champTexte(arguments, "id"));
  if (!cible.refus.empty()) return refus(cible.refus);
  Json& lot = *cible.lot;
  const std::string versId = champTexte(arguments, "versBassinId");
  const Json bassins = lireEnregistrements(contexte.magasin, "bassins").utilises;
  const Json* destination = enregistrementParId(bassins, versId);
  const std::string actuel = champTexte(lot, "bassinId");
  if (!destination || versId == actuel || champTexte(*destination, "statut") != kBassinActif) {
    return refus(kAutreBassin);
  }
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const std::string date = champTexte(arguments, "date");
  if (!dateDeMouvementValide(date, lot, aujourdhui)) return refus(kDateTransfert);
  const EtatBassin etat = etatBassin(*destination, cible.lots.utilises, aujourdhui);
  if (etat.libelle == kEnAssec) return refus("Bassin de destination en assec : " + etat.detail + ".");

  Json transferts = transfertsDe(lot);
  transferts.push_back({{"id", nouvelIdentifiant()},
                        {"date", date},
                        {"deBassinId", actuel},
                        {"versBassinId", versId},
                        {"motif", sansBlancs(champTexte(arguments, "motif"))}});
  lot["transferts"] = std::move(transferts);
  lot["bassinId"] = versId;
  lot["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
  return ecrire(contexte, cible.lots.lignes,
                champTexte(lot, "code") + " transféré vers " + champTexte(*destination, "nom") + ".");
}

Json cloturerLot(Contexte& contexte, const Json& arguments) {
  LotModifiable cible = lotEnCours(contexte.magasin, champTexte(arguments, "id"));
  if (!cible.refus.empty()) return refus(cible.refus);
  Json& lot = *cible.lot;
  const std::string issue = champTexte(arguments, "issue");
  if (std::find(kIssuesCloture.begin(), kIssuesCloture.end(), issue) == kIssuesCloture.end())
    return refus(kIssueInconnue);
  const std::string date = champTexte(arguments, "date");
  if (!dateDeMouvementValide(date, lot, dateDuJour(contexte.horloge))) return refus(kDateCloture);

  lot["statut"] = issue;
  lot["dateFin"] = date;
  lot["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
  const std::string motif = sansBlancs(champTexte(arguments, "motif"));
  if (!motif.empty()) {
    const std::string avant = champTexte(lot, "observations");
    lot["observations"] = avant + (avant.empty() ? "" : " · ") + "Clôture : " + motif;
  }
  return ecrire(
      contexte, cible.lots.lignes,
      champTexte(lot, "code") + " clôturé (" + minusculesFr(issue) + "). Le bassin passe en assec.");
}

Json supprimerLot(Contexte& contexte, const Json& arguments) {
  const std::string id = champTexte(arguments, "id");
  EnregistrementsLus lots = lireEnregistrements(contexte.magasin, "lots");
  if (lots.illisible) return refus(kLotsIllisibles);
  const Json* lot = enregistrementParId(lots.lignes, id);
  if (!lot) return refus("Lot introuvable.");
  struct Lien {
    std::string_view collection;
    std::string_view nom;  // as the refusal names an unreadable collection
    std::string_view libelle;
  };
  constexpr std::array<Lien, 5> kLiens = {
      {{"sante", "des soins", " soin(s), "},
       {"echantillonnages", "des échantillonnages", " échantillonnage(s), "},
       {"distributions", "des rations", " ration(s), "},
       {"production", "des récoltes", " récolte(s) et "},
       {"ventes", "des ventes", " vente(s) liés. Clôturez le lot à la place."}}};
  std::string raison = "Suppression refusée : ";
  bool lie = false;
  for (const Lien& lien : kLiens) {
    // An unreadable collection may name the batch: the deletion waits until it can be read.
    const auto nombre = nombreLies(contexte.magasin, lien.collection, id);
    if (!nombre)
      return refus("Suppression refusée : la liste enregistrée " + std::string(lien.nom) + " est illisible.");
    lie = lie || *nombre > 0;
    raison += std::to_string(*nombre) + std::string(lien.libelle);
  }
  if (lie) return refus(raison);
  auto position =
      std::find_if(lots.lignes.begin(), lots.lignes.end(), [&](const Json& ligne) { return &ligne == lot; });
  lots.lignes.erase(position);
  return ecrire(contexte, lots.lignes, "Lot supprimé.");
}

}  // namespace nivoka
