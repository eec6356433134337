/*
 * Turns one stored batch into a sheet of ready-to-show French text. ficheLot finds the record,
 * computes the indicators once and passes the same results to the helpers, so the cards, the
 * status sentence and the death total agree with each other. The pond names and the list of
 * mortalities are read separately, from the stored ponds and the health records. Missing values
 * become a dash or a fallback sentence rather than an error; only an unknown batch is refused.
 */
#include "production/lots/lots_fiche.h"

#include <algorithm>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "production/references/references.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// A pond that is not stored, or has no name, shows as a dash, so an old move still gets its row
// after its pond is gone.
std::string nomBassin(const Magasin& magasin, std::string_view id) {
  const std::optional<Json> bassin = enregistrementStocke(magasin, "bassins", id);
  const std::string nom = bassin ? champTexte(*bassin, "nom") : "";
  return nom.empty() ? "—" : nom;
}

// A closed batch stops ageing at its dateFin, while a running one counts up to today: stocked on
// 2024-01-10, it shows 60 days on 2024-03-10. When no gap can be computed the result is 0.
long joursEnBassin(const Json& lot, const std::string& aujourdhui) {
  const std::string fin = champTexte(lot, "dateFin");
  return ecartJours(champTexte(lot, "dateEmpoissonnement"), fin.empty() ? aujourdhui : fin).value_or(0);
}

// Strain and supplier are left out with their separators when empty; stage and origin always keep
// their place. Without them, "Tilapia du Nil · Souche GIFT · Grossissement · Achat (Écloserie de
// Say)" shortens to "Tilapia du Nil · Grossissement · Achat".
std::string ligneDescriptive(const Json& lot, long jours) {
  std::string texte(especeDe(lot.value("espece", Json())).libelle);
  const std::string souche = champTexte(lot, "souche");
  const std::string fournisseur = champTexte(lot, "fournisseur");
  if (!souche.empty()) texte += " · " + souche;
  texte += " · " + texteAffiche(lot, "stade") + " · " + texteAffiche(lot, "origine");
  if (!fournisseur.empty()) texte += " (" + fournisseur + ")";
  return texte + " · " + std::to_string(jours) + " jour(s) en bassin";
}

// The order of the tests matters: a closed batch gets its closing date whatever its weight, and a
// batch already at its target gets no forecast. The request for more weighings is what remains
// when joursAvantCible has no answer.
std::string phrase(const Json& lot, const IndicateursLot& chiffres, const CroissanceLot& croissance) {
  if (!estEnCours(lot)) {
    return "Lot " + minusculesFr(texteAffiche(lot, "statut")) + " le " +
           formatDateFr(lot.value("dateFin", Json())) + ".";
  }
  const double cible = nombreLu(lot, "poidsCible");
  // Reaching the target exactly counts: with a mean weight of 120 g, a target of 100 or 120 g is
  // met, while 350 g goes on to the forecast.
  if (chiffres.poidsMoyen >= cible) return "✅ Poids visé atteint : le lot peut être récolté.";
  if (auto jours = joursAvantCible(lot, chiffres, croissance)) {
    return "Poids visé (" + formatNombre(cible, 0) + " g) estimé dans environ " + std::to_string(*jours) +
           " jour(s), au rythme actuel.";
  }
  return "Ajoutez des échantillonnages pour estimer la date de récolte.";
}

// The growth card tests its two rates separately: the recent one is the main value, the one since
// stocking is the detail, and each has its own text when absent.
Json cartes(const IndicateursLot& chiffres, const CroissanceLot& croissance, std::optional<double> indice) {
  return {{"effectif", carteChiffre(formatNombre(chiffres.effectif, 0),
                                    formatNombre(chiffres.recoltes, 0) + " récolté(s) · " +
                                        formatNombre(chiffres.vendus, 0) + " vendu(s) vivant(s)")},
          {"poids", carteChiffre(formatNombre(chiffres.poidsMoyen, 1) + " g",
                                 "au " + formatDateFr(chiffres.datePoids))},
          {"croissance",
           carteChiffre(croissance.gmqRecent ? formatNombre(*croissance.gmqRecent, 2) + " g/j" : "—",
                        croissance.gmqGlobal
                            ? formatNombre(*croissance.gmqGlobal, 2) + " g/j depuis l’empoissonnement"
                            : "aucun échantillonnage")},
          {"indice", carteChiffre(indice ? formatNombre(*indice, 2) : "—", "kg d’aliment par kg produit")}};
}

// The stocking, then each move, oldest first: the first row names the pond of the stocking.
Json mouvements(const Json& lot, const Magasin& magasin) {
  Json lignes = Json::array({{{"date", formatDateFr(lot.value("dateEmpoissonnement", Json()))},
                              {"mouvement", "Empoissonnement · " + nomBassin(magasin, bassinInitial(lot))},
                              {"motif", "—"}}});
  for (const Json& transfert : transfertsDe(lot)) {
    const std::string motif = champTexte(transfert, "motif");
    lignes.push_back({{"date", formatDateFr(transfert.value("date", Json()))},
                      {"mouvement", nomBassin(magasin, champTexte(transfert, "deBassinId")) + " → " +
                                        nomBassin(magasin, champTexte(transfert, "versBassinId"))},
                      {"motif", motif.empty() ? "—" : motif}});
  }
  return lignes;
}

// The batch's health records in stored order, found through the register's derived table.
Json santeDuLot(const Magasin& magasin, std::string_view lotId) {
  const std::string_view cle = *cleDe("sante");
  // Without a derived table the whole register is returned, other batches included. Callers must
  // still filter by batch, as mortalites does.
  if (!magasin.indexDe(cle)) return lireCollection(magasin, cle);
  if (listeIllisible(magasin, cle)) return Json::array();
  // The index supplies only positions; the records themselves are then read from the collection.
  // Sorting by rang keeps the stored order, on which mortalites relies to order records of the
  // same date.
  Lecture lecture(magasin,
                  "SELECT rang FROM index_sante WHERE lot_id = ?1 AND objet = 1 AND id IS NOT NULL"
                  " ORDER BY rang");
  lecture.lier(1, lotId);
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  return lireElementsAuxRangs(magasin, cle, rangs);
}

// Realised health records of the batch that found dead fish, latest first.
Json mortalites(std::string_view lotId, const Json& sante) {
  // Holds pointers into `sante`, which spares copying the records; they are used only within this
  // call.
  std::vector<const Json*> retenues;
  for (const Json& soin : sante) {
    // All the conditions must hold: a planned treatment, a record aimed at something other than a
    // batch, or one without deaths stays out. The lotId test is needed because santeDuLot may
    // return every batch's records.
    if (champTexte(soin, "statut") == "Réalisé" && champTexte(soin, "cible") == "Lot" &&
        champTexte(soin, "lotId") == lotId && nombreLu(soin, "nbMorts") > 0) {
      retenues.push_back(&soin);
    }
  }
  // The dates are compared as text, which follows the calendar for year-first dates such as
  // 2024-02-01. Records of the same date keep their stored order.
  std::stable_sort(retenues.begin(), retenues.end(), [](const Json* a, const Json* b) {
    return champTexte(*a, "date") > champTexte(*b, "date");
  });
  Json lignes = Json::array();
  for (const Json* soin : retenues) {
    const std::string motif = champTexte(*soin, "motif");
    // A record without a reason shows its type as the cause.
    lignes.push_back({{"date", formatDateFr(soin->value("date", Json()))},
                      {"morts", formatNombre(nombreLu(*soin, "nbMorts"), 0)},
                      {"cause", motif.empty() ? texteAffiche(*soin, "type") : motif}});
  }
  return lignes;
}

}  // namespace

Json ficheLot(Contexte& contexte, const Json& arguments) {
  // The batch, its ponds, its health records and its follow-up: nothing of the other batches is read.
  const std::string id = champTexte(arguments, "id");
  const std::optional<Json> trouve = enregistrementStocke(contexte.magasin, "lots", id);
  if (!trouve) return refus("Lot introuvable.");
  const Json& lot = *trouve;
  const Json sante = santeDuLot(contexte.magasin, id);
  // Restricts the follow-up read to this batch; a null pointer in its place would mean all
  // batches.
  const std::vector<std::string> seul = {id};
  const DonneesLots donnees = DonneesLots::lire(contexte.magasin, &seul);
  const IndicateursLot chiffres = indicateursLot(lot, donnees);
  const CroissanceLot croissance = croissanceLot(lot, donnees);
  // The day comes from the context's clock, so the age of a running batch depends on the clock
  // supplied.
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  return reponseOk({{"fiche",
                     {{"titre", texteAffiche(lot, "code") + " · " + texteAffiche(lot, "nom")},
                      {"ligne", ligneDescriptive(lot, joursEnBassin(lot, aujourdhui))},
                      {"cartes", cartes(chiffres, croissance, indiceConversion(lot, chiffres, donnees))},
                      {"phrase", phrase(lot, chiffres, croissance)},
                      {"mouvements", mouvements(lot, contexte.magasin)},
                      {"morts", formatNombre(chiffres.morts, 0)},
                      {"mortalites", mortalites(id, sante)}}}});
}

}  // namespace nivoka
