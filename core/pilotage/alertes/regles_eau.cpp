#include <optional>
#include <unordered_map>

#include "pilotage/alertes/regles.h"
#include "production/bassins/bassins.h"
#include "production/eau/eau_index.h"
#include "production/eau/qualite_eau.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr std::string_view kDomaineEau = "Qualité de l’eau";

bool illisible(const Magasin& magasin, std::string_view collection) {
  return listeIllisible(magasin, *cleDe(collection));
}

// Active ponds (records with a text id), in list order, with their latest reading when they have one:
// those whose latest reading is dated on or after `depuis` only, when it is given.
struct BassinSuivi {
  std::string id, nom;
  std::optional<long long> rangReleve;  // none without a reading (ranks of a list may be negative)
  std::string dateReleve;
};

std::vector<BassinSuivi> bassinsActifs(const Magasin& magasin, const std::string* depuis) {
  std::vector<BassinSuivi> bassins;
  if (illisible(magasin, "bassins")) return bassins;
  const bool releves = !illisible(magasin, "eau");
  if (depuis && !releves) return bassins;
  // A reading's date may be any text: "depuis" is compared as text, the caller judges the date.
  const std::string sql =
      depuis ? "SELECT b.id, b.nom, d.rang, d.date FROM eau_derniers d JOIN index_bassins b ON b.id ="
               " d.bassin_id WHERE d.date >= ?2 AND b.statut = ?1 AND b.objet = 1 ORDER BY b.rang"
             : std::string("SELECT b.id, b.nom, ") + (releves ? "d.rang, d.date" : "NULL, NULL") +
                   " FROM index_bassins b LEFT JOIN eau_derniers d ON d.bassin_id = b.id WHERE b.statut = ?1"
                   " AND b.objet = 1 AND b.id IS NOT NULL ORDER BY b.rang";
  Lecture lecture(magasin, sql);
  lecture.lier(1, kBassinActif);
  if (depuis) lecture.lier(2, *depuis);
  while (lecture.suivante()) {
    BassinSuivi bassin;
    bassin.id = lecture.texte(0);
    bassin.nom = lecture.texte(1);
    if (!lecture.estNul(2)) {
      bassin.rangReleve = lecture.entier(2);
      bassin.dateReleve = lecture.texte(3);
    }
    bassins.push_back(std::move(bassin));
  }
  return bassins;
}

}  // namespace

void reglesEauHorsNormes(const Regles& regles) {
  // Only a reading of the last 7 days (or a future one) is judged.
  const std::string depuis = ajouterJours(regles.aujourdhui, -7);
  std::vector<BassinSuivi> bassins = bassinsActifs(regles.magasin, &depuis);
  std::erase_if(bassins, [&](const BassinSuivi& bassin) {
    return ecartJours(bassin.dateReleve, regles.aujourdhui).value_or(99) > 7;
  });
  if (bassins.empty()) return;
  std::vector<std::string> ids;
  std::vector<long long> rangs;
  for (const BassinSuivi& bassin : bassins) {
    ids.push_back(bassin.id);
    rangs.push_back(*bassin.rangReleve);
  }
  const auto especes = especesDesBassins(regles.magasin, &ids);
  const Json releves = relevesAuxRangs(regles.magasin, rangs);
  for (size_t i = 0; i < bassins.size() && i < releves.size(); ++i) {
    const auto espece = especes.find(bassins[i].id);
    if (espece == especes.end()) continue;  // no running batch in the pond
    const std::vector<Constat> constats = evaluerReleve(releves[i], espece->second);
    if (constats.empty()) continue;
    const bool urgent = niveauGlobal(constats) == kUrgent;
    regles.lever(1, "eau-" + bassins[i].id, urgent ? kUrgent : kAttention, kDomaineEau,
                 (urgent ? "Eau dangereuse : " : "Eau à surveiller : ") + bassins[i].nom,
                 formatDateFr(champTexte(releves[i], "date")) + " " + champTexte(releves[i], "heure") +
                     " · " + texteConstats(constats),
                 "eau");
  }
}

void reglesRelevesDus(const Regles& regles) {
  const std::vector<BassinSuivi> bassins = bassinsActifs(regles.magasin, nullptr);
  const auto especes = especesDesBassins(regles.magasin);
  for (const BassinSuivi& bassin : bassins) {
    if (!especes.contains(bassin.id)) continue;
    std::string detail;
    if (!bassin.rangReleve) {
      detail = bassin.nom + " : aucun relevé enregistré";
    } else if (ecartJours(bassin.dateReleve, regles.aujourdhui).value_or(0) > 3) {
      detail = bassin.nom + " : dernier relevé le " + formatDateFr(bassin.dateReleve);
    } else {
      continue;
    }
    regles.lever(1, "eau-manquant-" + bassin.id, kInformation, kDomaineEau, "Relevé d’eau à faire",
                 std::move(detail), "eau");
  }
}

}  // namespace nivoka
