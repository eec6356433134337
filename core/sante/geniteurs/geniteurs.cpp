/*
 * Answers basic questions about a breeder's record and counts the records that refer to it.
 * LiensGeniteurs reads health, spawning and sale lines once when built, so later calls to de are
 * plain lookups that do not see newer records.
 */
#include "sante/geniteurs/geniteurs.h"

#include <cmath>

#include "sante/interventions/interventions.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/saisie.h"

namespace nivoka {

bool estActif(const Json& geniteur) { return champTexte(geniteur, "statut") == kGeniteurActif; }

bool estFemelle(const Json& geniteur) { return champTexte(geniteur, "sexe") == kFemelle; }

// Any sex other than female, even a missing one, gives the male sign.
std::string_view symboleSexe(const Json& geniteur) { return estFemelle(geniteur) ? "♀" : "♂"; }

std::string ageLisible(std::string_view dateNaissance, std::string_view aujourdhui) {
  // A day that does not exist (2024-02-30) is unreadable, not rolled over into March.
  const auto jours = estDateValide(dateNaissance) ? ecartJours(dateNaissance, aujourdhui) : std::nullopt;
  if (!jours || *jours < 0) return "—";
  if (*jours < 60) return std::to_string(*jours) + " j";
  // 30.44 days is the average month. 800 days give 26 months, shown as "2 ans 2 mois".
  const long mois = static_cast<long>(std::floor(static_cast<double>(*jours) / 30.44));
  if (mois < 24) return std::to_string(mois) + " mois";
  const long ans = mois / 12;
  const long reste = mois % 12;
  const std::string texte = std::to_string(ans) + " ans";
  return reste == 0 ? texte : texte + " " + std::to_string(reste) + " mois";
}

LiensGeniteurs::LiensGeniteurs(const Magasin& magasin) {
  const Lignes sante = lireLignes(magasin, *cleDe("sante"));
  const Lignes pontes = lireLignes(magasin, *cleDe("reproduction"));
  const Lignes ventes = lireLignes(magasin, *cleDe("ventes"));
  // One unreadable list is enough to set the flag, since the counts may then be too low.
  illisible_ = sante.erreur || pontes.erreur || ventes.erreur;
  for (const Json& intervention : sante.lignes) {
    if (champTexte(intervention, "cible") == kCibleGeniteur)
      ++nombres_[champTexte(intervention, "geniteurId")];
  }
  compter(pontes.lignes, "femelleId");
  compter(pontes.lignes, "maleId");
  compter(ventes.lignes, "geniteurId");
}

void LiensGeniteurs::compter(const Json& lignes, std::string_view champ) {
  for (const Json& ligne : lignes) {
    if (std::string id = champTexte(ligne, champ); !id.empty()) ++nombres_[std::move(id)];
  }
}

int LiensGeniteurs::de(std::string_view geniteurId) const {
  // The constructor can count interventions under an empty id, so an empty id is answered with 0
  // before the lookup.
  if (geniteurId.empty()) return 0;
  auto it = nombres_.find(std::string(geniteurId));
  return it == nombres_.end() ? 0 : it->second;
}

}  // namespace nivoka
