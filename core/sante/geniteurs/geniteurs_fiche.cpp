/*
 * Builds the whole card of one breeder as ready-made texts, reading the stores and writing
 * nothing. ficheGeniteur finds the breeder by id, selects its spawnings and health records, sorts
 * both newest first, and hands each record to a small helper that turns it into a table row.
 * Selection and sorting work on pointers into the collections read at the start, so those
 * collections must outlive them unchanged. The totals are summed in the same pass that selects the
 * spawnings.
 */
#include "sante/geniteurs/geniteurs_fiche.h"

#include <algorithm>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/enregistrements.h"
#include "sante/geniteurs/geniteurs.h"
#include "sante/interventions/interventions.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

std::string ouTiret(std::string texte) { return texte.empty() ? "—" : texte; }

Json figure(std::string libelle, std::string valeur, std::string detail) {
  return {{"libelle", std::move(libelle)}, {"valeur", std::move(valeur)}, {"detail", std::move(detail)}};
}

Json champ(std::string libelle, std::string valeur) {
  return {{"libelle", std::move(libelle)}, {"valeur", std::move(valeur)}};
}

// Newest first by that date field; equal dates keep the stored order.
std::vector<const Json*> parDateDecroissante(std::vector<const Json*> enregistrements,
                                             std::string_view champ) {
  // Dates are compared as text, which gives calendar order for the YYYY-MM-DD form: "2024-03-10"
  // is placed before "2024-02-01". An empty date is smaller than any other text and ends up last.
  // The pointers move, not the records.
  std::stable_sort(enregistrements.begin(), enregistrements.end(), [&](const Json* a, const Json* b) {
    return champTexte(*a, champ) > champTexte(*b, champ);
  });
  return enregistrements;
}

Json lignePonte(const Json& ponte, std::string_view geniteurId, const Json& geniteurs) {
  // The partner is the other side of the spawning: the male when this breeder is the recorded
  // female, the female otherwise. With femelleId "G1" and maleId "G2", the card of G1 shows G2 and
  // the card of G2 shows G1. An empty id gives a dash without any lookup.
  const std::string partenaireId = champTexte(ponte, "femelleId") == geniteurId
                                       ? champTexte(ponte, "maleId")
                                       : champTexte(ponte, "femelleId");
  // An egg count of zero or less is shown as a dash, while larvae and fry are shown as numbers
  // even at 0.
  const double oeufs = nombreLu(ponte, "nbOeufs");
  return {{"id", champTexte(ponte, "id")},
          {"ponte", formatDateFr(ponte.value("datePonte", Json()))},
          {"methode", champTexte(ponte, "methode")},
          {"partenaire", partenaireId.empty() ? "—" : libelleGeniteur(trouverParId(geniteurs, partenaireId))},
          {"oeufs", oeufs > 0 ? formatNombre(oeufs, 0) : "—"},
          {"issue", champTexte(ponte, "issue")},
          {"larvesAlevins", formatNombre(nombreLu(ponte, "nbLarves"), 0) + " / " +
                                formatNombre(nombreLu(ponte, "nbAlevins"), 0)}};
}

Json ligneSante(const Json& intervention) {
  std::string type = champTexte(intervention, "type");
  if (!estRealisee(intervention)) type += " (planifié)";
  // Holds the non-empty texts among reason and product, in that order, so its size is 0, 1 or 2
  // and the three cases below cover it: a dash, the single text, or both joined by " · ".
  std::vector<std::string> motifProduit;
  for (std::string_view c : {"motif", "produit"}) {
    if (std::string t = champTexte(intervention, c); !t.empty()) motifProduit.push_back(std::move(t));
  }
  const std::string rappel = champTexte(intervention, "prochainRappel");
  return {{"id", champTexte(intervention, "id")},
          {"date", formatDateFr(intervention.value("date", Json()))},
          {"type", std::move(type)},
          {"motifProduit", motifProduit.empty()       ? "—"
                           : motifProduit.size() == 1 ? motifProduit[0]
                                                      : motifProduit[0] + " · " + motifProduit[1]},
          {"intervenant", ouTiret(champTexte(intervention, "veterinaire"))},
          {"rappel", rappel.empty() ? "—" : formatDateFr(rappel)}};
}

}  // namespace

Json ficheGeniteur(Contexte& contexte, const Json& arguments) {
  const Json geniteurs = lireCollection(contexte.magasin, *cleDe("geniteurs"));
  const std::string id = champTexte(arguments, "id");
  const Json* geniteur = trouverParId(geniteurs, id);
  if (!geniteur) return refus("Géniteur introuvable.");
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const Json pontes = lireCollection(contexte.magasin, *cleDe("reproduction"));
  const Json sante = lireInterventions(contexte.magasin);

  std::vector<const Json*> siennes;
  double oeufs = 0, larves = 0, alevins = 0;
  for (const Json& ponte : pontes) {
    // One test covers both roles, so a spawning is counted once whichever side names the breeder,
    // and the totals match the rows shown.
    if (champTexte(ponte, "femelleId") != id && champTexte(ponte, "maleId") != id) continue;
    siennes.push_back(&ponte);
    oeufs += nombreLu(ponte, "nbOeufs");
    larves += nombreLu(ponte, "nbLarves");
    alevins += nombreLu(ponte, "nbAlevins");
  }
  siennes = parDateDecroissante(std::move(siennes), "datePonte");
  Json reproductions = Json::array();
  for (const Json* ponte : siennes) reproductions.push_back(lignePonte(*ponte, id, geniteurs));
  Json soins = Json::array();
  for (const Json* intervention : parDateDecroissante(interventionsDuGeniteur(sante, id), "date"))
    soins.push_back(ligneSante(*intervention));

  std::string derniere = "aucune";
  if (!siennes.empty()) {
    // After the sort the front element carries the latest date, so the gap to today is that of the
    // last spawning.
    if (auto d = ecartJours(champTexte(*siennes.front(), "datePonte"), aujourdhui))
      derniere = "dernière il y a " + std::to_string(*d) + " j";
  }
  std::string age = ageLisible(champTexte(*geniteur, "dateNaissance"), aujourdhui);
  if (geniteur->value("naissanceEstimee", false) == true) age += " (estimé)";
  const double poids = nombreLu(*geniteur, "poids");
  const std::string souche = champTexte(*geniteur, "souche");

  const std::string bassinId = champTexte(*geniteur, "bassinId");
  // An empty pond id skips the lookup; a pond that is not found also leaves this empty, and both
  // show as a dash further down.
  const auto bassin =
      bassinId.empty() ? std::nullopt : enregistrementStocke(contexte.magasin, "bassins", bassinId);
  const Json fermes = lireCollection(contexte.magasin, *cleDe("fermes"));
  // Points into `fermes`, which must stay alive until the answer is built; null when no farm has
  // this id.
  const Json* ferme = trouverParId(fermes, champTexte(*geniteur, "fermeId"));
  std::string statut = champTexte(*geniteur, "statut");
  // For an exited breeder the status itself is the kind of exit, and motifSortie holds the free
  // precisions: status "Vendu" with precisions "à Gaya" gives "Vendu le", the date, then "(à
  // Gaya)"; without precisions it ends in "(sans motif)".
  if (!estActif(*geniteur)) {
    const std::string motif = champTexte(*geniteur, "motifSortie");
    statut += " le " + formatDateFr(geniteur->value("dateSortie", Json())) + " (" +
              (motif.empty() ? "sans motif" : motif) + ")";
  }
  return reponseOk(
      {{"tag", "FICHE GÉNITEUR · " + champTexte(*geniteur, "code")},
       {"titre", std::string(symboleSexe(*geniteur)) + " " + libelleGeniteur(geniteur)},
       {"figures",
        Json::array({figure("Espèce / souche", champTexte(*geniteur, "espece"),
                            souche.empty() ? "Souche non précisée" : souche),
                     figure("Sexe / âge", champTexte(*geniteur, "sexe"), age),
                     figure("Poids", poids > 0 ? formatNombre(poids, 2) + " g" : "—", "dernier poids noté"),
                     figure("Reproductions", std::to_string(siennes.size()), derniere)})},
       {"identification",
        Json::array({champ("Identifiant : ", champTexte(*geniteur, "identifiant")),
                     champ("Nom : ", ouTiret(champTexte(*geniteur, "nom"))),
                     champ("Ferme : ", ouTiret(ferme ? champTexte(*ferme, "nom") : "") + " · bassin : " +
                                           ouTiret(bassin ? champTexte(*bassin, "nom") : "")),
                     champ("Origine : ", champTexte(*geniteur, "origine") + " · entré le " +
                                             formatDateFr(geniteur->value("dateEntree", Json()))),
                     champ("Signes particuliers : ", ouTiret(champTexte(*geniteur, "signes")))})},
       {"productivite",
        Json::array({champ("Œufs estimés : ", formatNombre(oeufs, 0)),
                     champ("Larves écloses : ", formatNombre(larves, 0)),
                     champ("Alevins obtenus : ", formatNombre(alevins, 0)), champ("Statut : ", statut)})},
       {"reproductions", std::move(reproductions)},
       {"sante", std::move(soins)}});
}

}  // namespace nivoka
