
/*
 * Raises the alerts on health reminders, planned interventions and expected hatchings. Each entry
 * point picks its rows by date from a derived index, gathers the ids of the batches or breeders
 * they name, loads the labels together into a `Cibles`, and only then raises the alerts, so labels
 * are not read record by record. The two health rules share one `Cibles`; hatching builds its own
 * with females only.
 */
#include "pilotage/alertes/regles.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "sante/interventions/interventions.h"
#include "sante/interventions/sante_index.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/hachage_texte.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr std::string_view kSante = "Santé";

// The labels of the batches and breeders the records name, read at once.
class Cibles {
 public:
  // An id that matches no record leaves no entry; the label methods then fall back on the label
  // made for a null record.
  Cibles(const Magasin& magasin, const std::vector<std::string>& lots,
         const std::vector<std::string>& geniteurs) {
    for (const LotLu& lot : lireLotsAuxIds(magasin, lots)) {
      const Json figures = lot.figures();
      lots_.emplace(lot.id, libelleLot(&figures));
    }
    for (auto& [id, geniteur] : enregistrementsAuxIds(magasin, *cleDe("geniteurs"), geniteurs))
      geniteurs_.emplace(id, libelleGeniteur(&geniteur));
  }

  // The target kind decides which id is read; anything other than `kCibleGeniteur` is treated as a
  // batch.
  std::string libelle(const Json& intervention) const {
    if (champTexte(intervention, "cible") == kCibleGeniteur)
      return geniteur(champTexte(intervention, "geniteurId"));
    const auto lot = lots_.find(champTexte(intervention, "lotId"));
    return lot == lots_.end() ? libelleLot(nullptr) : lot->second;
  }

  std::string geniteur(std::string_view id) const {
    const auto geniteur = geniteurs_.find(id);
    return geniteur == geniteurs_.end() ? libelleGeniteur(nullptr) : geniteur->second;
  }

 private:
  TableParTexte<std::string> lots_;
  TableParTexte<std::string> geniteurs_;
};

// The health records `condition` keeps (records with a text id), in list order; `lier` binds its
// parameters.
template <class Lier>
Json interventions(const Magasin& magasin, const std::string& condition, Lier lier) {
  // The index gives only the positions, in list order; the full records are then read at those
  // positions.
  Lecture lecture(magasin, "SELECT rang FROM index_sante WHERE " + condition +
                               " AND objet = 1 AND id IS NOT NULL ORDER BY rang");
  // The parameters must be bound before the first row is asked for.
  lier(lecture);
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  return lireElementsAuxRangs(magasin, *cleDe("sante"), rangs);
}

// The first filled field names the subject: `motif`, else `produit`, else `type`, which may itself
// be empty.
std::string sujet(const Json& intervention) {
  for (const char* champ : {"motif", "produit"}) {
    if (std::string texte = champTexte(intervention, champ); !texte.empty()) return texte;
  }
  return champTexte(intervention, "type");
}

// The keys of all due reminders are collected first so that the latest interventions done are
// looked up in one call; a reminder that `suivis` reports as followed up raises nothing.
void rappels(const Regles& regles, const Json& dus, const Cibles& cibles) {
  std::vector<std::string> cles;
  for (const Json& intervention : dus) cles.push_back(cleSuiviRappel(intervention));
  const RappelsSuivis suivis(dernieresRealisations(regles.magasin, cles));
  for (const Json& intervention : dus) {
    if (suivis.suivi(intervention)) continue;
    const std::string date = champTexte(intervention, "prochainRappel");
    // A reminder for today is still to come; only an earlier day is late and urgent.
    const bool enRetard = date < regles.aujourdhui;
    const std::string type = minusculesFr(champTexte(intervention, "type"));
    regles.lever(3, "rappel-" + champTexte(intervention, "id"), enRetard ? kUrgent : kAttention, kSante,
                 "Rappel " + type + (enRetard ? " en retard" : " à venir"),
                 cibles.libelle(intervention) + " · " + sujet(intervention) +
                     (enRetard ? " · prévu le " : " · le ") + formatDateFr(date),
                 "sante");
  }
}

// Uses the same day rule as the reminders, one priority lower: kAttention once the day is past,
// kInformation until then.
void planifiees(const Regles& regles, const Json& prevues, const Cibles& cibles) {
  for (const Json& intervention : prevues) {
    const std::string date = champTexte(intervention, "date");
    const bool depassee = date < regles.aujourdhui;
    const std::string type = champTexte(intervention, "type");
    regles.lever(4, "plan-" + champTexte(intervention, "id"), depassee ? kAttention : kInformation, kSante,
                 type + (depassee ? " planifiée non réalisée" : " planifiée"),
                 cibles.libelle(intervention) + " · " + formatDateFr(date), "sante");
  }
}

}  // namespace

// Looks 15 days ahead with no lower bound, so late reminders and plans come back with the coming
// ones and are told apart when the alerts are raised.
void reglesSante(const Regles& regles) {
  const Magasin& magasin = regles.magasin;
  if (listeIllisible(magasin, *cleDe("sante"))) return;
  const std::string limite = ajouterJours(regles.aujourdhui, 15);
  // Text comparisons, as dates are compared everywhere: a reminder that is not a date never falls due.
  const Json dus = interventions(magasin, "realise = 1 AND prochain_rappel <> '' AND prochain_rappel <= ?1",
                                 [&](Lecture& l) { l.lier(1, limite); });
  const Json prevues = interventions(magasin, "statut = ?1 AND date <= ?2",
                                     [&](Lecture& l) { l.lier(1, kPlanifie).lier(2, limite); });
  // Each record gives both of its id fields whatever its target, so these lists can hold blanks
  // and repeats.
  std::vector<std::string> lots, geniteurs;
  for (const Json* liste : {&dus, &prevues}) {
    for (const Json& intervention : *liste) {
      lots.push_back(champTexte(intervention, "lotId"));
      geniteurs.push_back(champTexte(intervention, "geniteurId"));
    }
  }
  const Cibles cibles(magasin, lots, geniteurs);
  rappels(regles, dus, cibles);
  planifiees(regles, prevues, cibles);
}

void reglesEcloserie(const Regles& regles) {
  const Magasin& magasin = regles.magasin;
  if (listeIllisible(magasin, *cleDe("reproduction"))) return;
  const std::string limite = ajouterJours(regles.aujourdhui, 2);
  Lecture lecture(magasin,
                  "SELECT id, code, femelle_id, date_eclosion_prevue FROM index_reproduction WHERE issue = ?1"
                  " AND objet = 1 AND id IS NOT NULL ORDER BY rang");
  lecture.lier(1, "En attente");
  struct Ponte {
    std::string id, code, femelle, prevue;
    bool depassee;
  };
  // Layings are kept aside until all the females are known, so that their labels are read in one
  // go.
  std::vector<Ponte> pontes;
  std::vector<std::string> femelles;
  while (lecture.suivante()) {
    Ponte ponte{std::string(lecture.texte(0)), std::string(lecture.texte(1)), std::string(lecture.texte(2)),
                std::string(lecture.texte(3)), false};
    ponte.depassee = ponte.prevue < regles.aujourdhui;
    // Overdue hatchings pass, as do those expected today, tomorrow or the day after; one expected
    // in 3 days is skipped.
    if (!ponte.depassee && ponte.prevue > limite) continue;
    // Copied before `ponte` is moved on the next line.
    femelles.push_back(ponte.femelle);
    pontes.push_back(std::move(ponte));
  }
  const Cibles cibles(magasin, {}, femelles);
  for (const Ponte& ponte : pontes) {
    const std::string debut =
        ponte.code + " · " + cibles.geniteur(ponte.femelle) + " · prévue le " + formatDateFr(ponte.prevue);
    regles.lever(8, "ecl-" + ponte.id, ponte.depassee ? kAttention : kInformation, "Écloserie",
                 ponte.depassee ? "Éclosion dépassée" : "Éclosion imminente",
                 ponte.depassee ? debut + " : enregistrer l’issue" : debut, "reproduction");
  }
}

}  // namespace nivoka
