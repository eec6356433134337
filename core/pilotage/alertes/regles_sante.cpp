#include <unordered_map>

#include "pilotage/alertes/regles.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "sante/interventions/interventions.h"
#include "sante/interventions/sante_index.h"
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

constexpr std::string_view kSante = "Santé";

// The labels of the batches and breeders the records name, each looked up once.
class Cibles {
 public:
  Cibles(const Magasin& magasin, const Json& interventions) : magasin_(magasin) {
    std::vector<std::string> lots;
    for (const Json& intervention : interventions) lots.push_back(champTexte(intervention, "lotId"));
    for (const LotLu& lot : lireLotsAuxIds(magasin, lots)) {
      const Json figures = lot.figures();
      lots_.emplace(lot.id, libelleLot(&figures));
    }
  }

  std::string libelle(const Json& intervention) {
    if (champTexte(intervention, "cible") == kCibleGeniteur)
      return geniteur(champTexte(intervention, "geniteurId"));
    const auto lot = lots_.find(champTexte(intervention, "lotId"));
    return lot == lots_.end() ? libelleLot(nullptr) : lot->second;
  }

  std::string geniteur(const std::string& id) {
    auto [trouve, nouveau] = geniteurs_.try_emplace(id);
    if (nouveau) trouve->second = libelleGeniteurStocke(magasin_, id);
    return trouve->second;
  }

  static std::string libelleGeniteurStocke(const Magasin& magasin, const std::string& id) {
    const std::string_view cle = *cleDe("geniteurs");
    const auto element =
        id.empty() || listeIllisible(magasin, cle) ? std::nullopt : magasin.elementParId(cle, id);
    const auto geniteur = element ? lireJson(element->texte) : std::nullopt;
    return libelleGeniteur(geniteur ? &*geniteur : nullptr);
  }

 private:
  const Magasin& magasin_;
  std::unordered_map<std::string, std::string> lots_;
  std::unordered_map<std::string, std::string> geniteurs_;
};

// The health records `condition` keeps (records with a text id), in list order; `lier` binds its
// parameters.
template <class Lier>
Json interventions(const Magasin& magasin, const std::string& condition, Lier lier) {
  Lecture lecture(magasin, "SELECT rang FROM index_sante WHERE " + condition +
                               " AND objet = 1 AND id IS NOT NULL ORDER BY rang");
  lier(lecture);
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  return lireElementsAuxRangs(magasin, *cleDe("sante"), rangs);
}

std::string sujet(const Json& intervention) {
  for (const char* champ : {"motif", "produit"}) {
    if (std::string texte = champTexte(intervention, champ); !texte.empty()) return texte;
  }
  return champTexte(intervention, "type");
}

void rappels(const Regles& regles, const Json& dus, Cibles& cibles) {
  std::vector<std::string> cles;
  for (const Json& intervention : dus) cles.push_back(cleSuiviRappel(intervention));
  const RappelsSuivis suivis(dernieresRealisations(regles.magasin, cles));
  for (const Json& intervention : dus) {
    if (suivis.suivi(intervention)) continue;
    const std::string date = champTexte(intervention, "prochainRappel");
    const bool enRetard = date < regles.aujourdhui;
    const std::string type = minusculesFr(champTexte(intervention, "type"));
    regles.lever(3, "rappel-" + champTexte(intervention, "id"), enRetard ? kUrgent : kAttention, kSante,
                 "Rappel " + type + (enRetard ? " en retard" : " à venir"),
                 cibles.libelle(intervention) + " · " + sujet(intervention) +
                     (enRetard ? " · prévu le " : " · le ") + formatDateFr(date),
                 "sante");
  }
}

void planifiees(const Regles& regles, const Json& prevues, Cibles& cibles) {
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

void reglesSante(const Regles& regles) {
  const Magasin& magasin = regles.magasin;
  if (listeIllisible(magasin, *cleDe("sante"))) return;
  const std::string limite = ajouterJours(regles.aujourdhui, 15);
  // Text comparisons, as dates are compared everywhere: a reminder that is not a date never falls due.
  const Json dus = interventions(magasin, "realise = 1 AND prochain_rappel <> '' AND prochain_rappel <= ?1",
                                 [&](Lecture& l) { l.lier(1, limite); });
  const Json prevues = interventions(magasin, "statut = ?1 AND date <= ?2",
                                     [&](Lecture& l) { l.lier(1, kPlanifie).lier(2, limite); });
  Json nommees = dus;
  nommees.insert(nommees.end(), prevues.begin(), prevues.end());
  Cibles cibles(magasin, nommees);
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
  std::unordered_map<std::string, std::string> femelles;
  while (lecture.suivante()) {
    const std::string prevue(lecture.texte(3));
    const bool depassee = prevue < regles.aujourdhui;
    if (!depassee && prevue > limite) continue;
    const std::string femelleId(lecture.texte(2));
    auto [femelle, nouvelle] = femelles.try_emplace(femelleId);
    if (nouvelle) femelle->second = Cibles::libelleGeniteurStocke(magasin, femelleId);
    const std::string debut =
        std::string(lecture.texte(1)) + " · " + femelle->second + " · prévue le " + formatDateFr(prevue);
    regles.lever(8, "ecl-" + std::string(lecture.texte(0)), depassee ? kAttention : kInformation, "Écloserie",
                 depassee ? "Éclosion dépassée" : "Éclosion imminente",
                 depassee ? debut + " : enregistrer l’issue" : debut, "reproduction");
  }
}

}  // namespace nivoka
