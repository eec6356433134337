/*
 * Collects the alerts raised by groups of rules into one list sorted by priority, or counts those
 * that are not "Information". Both paths walk kGroupes and ask alertesDuGroupe for each group's
 * result, which comes from the store's computation cache or from running the group's function.
 * That function appends its alerts through Regles::lever, which tags each with its rule number for
 * the later sort.
 */
#include "pilotage/alertes/alertes.h"

#include <algorithm>
#include <array>
#include <span>

#include "pilotage/alertes/regles.h"
#include "stockage/cles.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

// Rules that read the same registers, computed together and kept until one of them is written.
struct Groupe {
  // Also the cache key, so it must be unique: the two groups reading kClesEau stay apart by name
  // alone.
  std::string_view nom;
  void (*calculer)(const Regles&);
  // A register the rules read but this list omits would leave old alerts in place after it is
  // written.
  std::span<const std::string_view> cles;  // storage keys read; none: computed at every call
  // When false, nombreAlertesASuivre skips the group, so a rule that starts raising a higher
  // priority needs true here.
  bool peutSuivre;                         // may raise alerts other than "Information"
};

constexpr std::array<std::string_view, 3> kClesEau = {*cleDe("eau"), *cleDe("bassins"), *cleDe("lots")};
// The batch figures read the deaths, samplings, harvests and live-fish sales of each batch.
constexpr std::array<std::string_view, 6> kClesLots = {*cleDe("lots"),       *cleDe("bassins"),
                                                       *cleDe("sante"),      *cleDe("echantillonnages"),
                                                       *cleDe("production"), *cleDe("ventes")};
constexpr std::array<std::string_view, 3> kClesSante = {*cleDe("sante"), *cleDe("lots"), *cleDe("geniteurs")};
constexpr std::array<std::string_view, 2> kClesEcloserie = {*cleDe("reproduction"), *cleDe("geniteurs")};
constexpr std::array<std::string_view, 2> kClesStocks = {*cleDe("stocks"), *cleDe("distributions")};
constexpr std::array<std::string_view, 3> kClesRations = {*cleDe("lots"), *cleDe("distributions"),
                                                          *cleDe("bassins")};
constexpr std::array<std::string_view, 2> kClesVentes = {*cleDe("ventes"), *cleDe("encaissements")};
constexpr std::array<std::string_view, 1> kClesMaintenances = {*cleDe("maintenances")};

constexpr std::array<Groupe, 10> kGroupes = {{
    {"alertes.eau", &reglesEauHorsNormes, kClesEau, true},
    {"alertes.releves", &reglesRelevesDus, kClesEau, false},
    {"alertes.lots", &reglesLots, kClesLots, true},
    {"alertes.sante", &reglesSante, kClesSante, true},
    {"alertes.ecloserie", &reglesEcloserie, kClesEcloserie, true},
    {"alertes.stocks", &reglesStocks, kClesStocks, true},
    {"alertes.rations", &reglesLotsNonNourris, kClesRations, false},
    {"alertes.ventes", &reglesImpayes, kClesVentes, true},
    {"alertes.maintenances", &reglesMaintenances, kClesMaintenances, false},
    // The record count reads every register and the backup time its own key: cheap enough each time.
    {"alertes.sauvegarde", &reglesSauvegarde, {}, true},
}};

// The date is kept with the alerts because a new day can change them while no register is written.
struct AlertesDuJour {
  std::string date;
  AlertesDeRegles alertes;
};

// The group's alerts at that date: kept from an earlier call while its registers are unchanged.
std::shared_ptr<const AlertesDuJour> alertesDuGroupe(const Magasin& magasin, const Groupe& groupe,
                                                     std::string_view aujourdhui) {
  // The cast is unchecked: only an AlertesDuJour may be cached under a group's name.
  if (auto garde = std::static_pointer_cast<const AlertesDuJour>(magasin.calculEnCache(groupe.nom));
      garde && garde->date == aujourdhui) {
    return garde;
  }
  auto calcul = std::make_shared<AlertesDuJour>();
  calcul->date = aujourdhui;
  groupe.calculer(Regles{magasin, calcul->date, calcul->alertes});
  // Without keys no write could make the result stale, so it is not kept.
  if (!groupe.cles.empty()) magasin.mettreCalculEnCache(groupe.nom, groupe.cles, calcul);
  return calcul;
}

}  // namespace

// Views are copied into strings, so the alert outlives the texts the rule passed.
void Regles::lever(int regle, std::string id, std::string_view priorite, std::string_view domaine,
                   std::string titre, std::string detail, std::string_view module) const {
  alertes.push_back({regle,
                     {std::move(id), std::string(priorite), std::string(domaine), std::move(titre),
                      std::move(detail), std::string(module)}});
}

// The separator depends on what is already joined, not on position: {"", "a", "b"} gives "a · b".
std::string joindrePoints(const std::vector<std::string>& textes) {
  std::string joint;
  for (const std::string& texte : textes) {
    if (!joint.empty()) joint += " · ";
    joint += texte;
  }
  return joint;
}

std::vector<Alerte> calculerAlertes(const Magasin& magasin, std::string_view aujourdhui) {
  std::vector<const AlerteDeRegle*> toutes;
  // Holds each group's result, since toutes points into their vectors until the final copy.
  std::vector<std::shared_ptr<const AlertesDuJour>> groupes;
  for (const Groupe& groupe : kGroupes) {
    groupes.push_back(alertesDuGroupe(magasin, groupe, aujourdhui));
    for (const AlerteDeRegle& alerte : groupes.back()->alertes) toutes.push_back(&alerte);
  }
  // By priority; within one, in rule order, then in the order each rule raised them.
  std::stable_sort(toutes.begin(), toutes.end(), [](const AlerteDeRegle* a, const AlerteDeRegle* b) {
    // Rank comes before rule: an urgent alert of rule 9 precedes an "Attention" one of rule 2.
    const int rangA = rangPriorite(a->alerte.priorite), rangB = rangPriorite(b->alerte.priorite);
    return rangA != rangB ? rangA < rangB : a->regle < b->regle;
  });
  std::vector<Alerte> alertes;
  alertes.reserve(toutes.size());
  // Copied, not moved: the cached alerts are const and serve later calls.
  for (const AlerteDeRegle* alerte : toutes) alertes.push_back(alerte->alerte);
  return alertes;
}

// Needs no sort or copy, and groups that cannot count are not even computed.
size_t nombreAlertesASuivre(const Magasin& magasin, std::string_view aujourdhui) {
  size_t nombre = 0;
  for (const Groupe& groupe : kGroupes) {
    if (!groupe.peutSuivre) continue;
    for (const AlerteDeRegle& alerte : alertesDuGroupe(magasin, groupe, aujourdhui)->alertes)
      nombre += alerte.alerte.priorite != kInformation;
  }
  return nombre;
}

Json versJson(const Alerte& alerte) {
  return {{"id", alerte.id},       {"priorite", alerte.priorite}, {"domaine", alerte.domaine},
          {"titre", alerte.titre}, {"detail", alerte.detail},     {"module", alerte.module}};
}

}  // namespace nivoka
