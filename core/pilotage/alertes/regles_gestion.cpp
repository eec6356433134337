/*
 * Raises the management alerts: sales left unpaid, planned maintenance past its day, and the state
 * of the backups. Each rule reads its own data from the shared `Regles` context, returns silently
 * when there is nothing to say, and otherwise makes a single call to `lever`. The rules share no
 * state, so none relies on another having run.
 */
#include "pilotage/alertes/regles.h"
#include "sauvegarde/document.h"
#include "sauvegarde/sauvegarde.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

// INDEXED BY makes SQLite reject a statement that the named index cannot serve, so the hint and
// the `paye < total` test go together. When payments are unreadable both are dropped, and a sale
// with a positive total counts as unpaid.
void reglesImpayes(const Regles& regles) {
  const Magasin& magasin = regles.magasin;
  if (listeIllisible(magasin, *cleDe("ventes"))) return;
  // Without readable payments, nothing counts as paid.
  const bool sansEncaissements = listeIllisible(magasin, *cleDe("encaissements"));
  // The few unpaid sales through their partial index, not a visit of every sale in list order.
  Lecture lecture(magasin, std::string("SELECT code, client FROM ventes_soldes ") +
                               (sansEncaissements ? "" : "INDEXED BY ventes_soldes_impayees ") + "WHERE " +
                               (sansEncaissements ? "0 < total" : "paye < total") +
                               " AND date <> '' AND date < ?1 ORDER BY rang");
  // The bound is strict: a sale dated exactly 30 days ago is not listed, one of 31 days is.
  lecture.lier(1, ajouterJours(regles.aujourdhui, -30));
  std::vector<std::string> ventes;
  while (lecture.suivante())
    ventes.push_back(std::string(lecture.texte(0)) + " · " + std::string(lecture.texte(1)));
  if (ventes.empty()) return;
  regles.lever(12, "impayes", kAttention, "Ventes",
               std::to_string(ventes.size()) + " facture(s) non soldée(s) depuis plus de 30 jours",
               joindrePoints(ventes), "ventes-achats");
}

void reglesMaintenances(const Regles& regles) {
  // A field register: a few hundred records.
  const Lignes maintenances = lireLignes(regles.magasin, *cleDe("maintenances"));
  if (maintenances.erreur) return;
  std::vector<std::string> depassees;
  for (const Json& maintenance : maintenances.lignes) {
    const std::string date = champTexte(maintenance, "date");
    // A maintenance due today is not overdue yet. The empty date is ruled out because, as text, it
    // sorts before every day.
    if (champTexte(maintenance, "statut") == "Prévue" && !date.empty() && date < regles.aujourdhui)
      depassees.push_back(champTexte(maintenance, "code") + " · " + champTexte(maintenance, "description"));
  }
  if (depassees.empty()) return;
  regles.lever(13, "maintenance", kInformation, "Équipements",
               std::to_string(depassees.size()) + " maintenance(s) prévue(s) dépassée(s)",
               joindrePoints(depassees), "equipements");
}

void reglesSauvegarde(const Regles& regles) {
  const Magasin& magasin = regles.magasin;
  if (!contientDesEnregistrements(magasin)) return;
  // A daily backup that failed is said whatever the age of the last one that succeeded.
  if (const auto echec = echecSauvegardeAuto(magasin)) {
    regles.lever(14, "sauvegarde", kAttention, "Sauvegarde",
                 "La sauvegarde automatique du " + formatDateFr(echec->jour) + " a échoué",
                 echec->erreur +
                     " · Paramètres › Données et sauvegardes : corrigez la cause, sauvegardez, puis copiez le"
                     " dossier « NIVOKA Sauvegardes » sur une clé USB",
                 "parametres");
    // Stops here so that the age rule below cannot raise a second alert under the same
    // `sauvegarde` key.
    return;
  }
  const auto derniere = magasin.lire(kCleSauvegardeDerniere);
  long age = 0;
  if (derniere) {
    age = ecartJours(derniere->substr(0, 10), regles.aujourdhui).value_or(0);
    if (age <= 7) return;
  }
  // Up to 7 days nothing is said, 8 to 30 days give kInformation, and 31 days or no backup at all
  // give kAttention.
  regles.lever(
      14, "sauvegarde", !derniere || age > 30 ? kAttention : kInformation, "Sauvegarde",
      derniere ? "Dernière sauvegarde il y a " + std::to_string(age) + " jours"
               : "Aucune sauvegarde des données",
      "Paramètres › Données et sauvegardes : sauvegardez, puis copiez le dossier « NIVOKA Sauvegardes »"
      " sur une clé USB",
      "parametres");
}

}  // namespace nivoka
