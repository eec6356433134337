/*
 * Builds the pond screen's answer and the pond form's short lists. The listing goes from cheap to
 * costly: the derived rows of every pond feed the cards and the search, the records of one page
 * are parsed, and batches are followed up for that page only. Each stage supplies the keys of the
 * next (ranks, then pond ids, then running batch ids), so their order can't be changed. The
 * helpers above turn one record, its occupation and its load into a row.
 */
#include "production/bassins/bassins_vue.h"

#include <unordered_map>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_commandes.h"
#include "production/bassins/bassins_index.h"
#include "production/enregistrements.h"
#include "production/indicateurs/indicateurs.h"
#include "production/references/references.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// The load of each pond: the estimated biomass of its running batches.
double charge(const OccupationBassin& occupation, const DonneesLots& donnees) {
  // `donnees` must have been read for these batches; listerBassins gathers their ids from the same
  // `lotsEnCours`. A pond with no running batch has a load of 0.
  double total = 0;
  for (const Json* lot : occupation.lotsEnCours) total += indicateursLot(*lot, donnees).biomasse;
  return total;
}

struct ChargeCapacite {
  std::string ligne;
  Json densite;  // the line below, null when the pond has no volume
  bool surdensite = false;
};

// Sets the load against both capacity and volume. With 250 kg in 100 m³ and a capacity of 200 kg,
// the density is 2.5 kg/m³ and the pond is overstocked.
ChargeCapacite chargeCapacite(const Json& bassin, double kg) {
  const double volume = volumeBassin(&bassin);
  const double capacite = capaciteBassin(bassin);
  ChargeCapacite resultat;
  // A load equal to the capacity is still accepted, and a pond whose capacity is 0 is not flagged,
  // however much it holds.
  resultat.surdensite = capacite > 0 && kg > capacite;
  resultat.ligne = formatNombre(kg, 1) + " kg / " + formatNombre(capacite, 0) + " kg";
  // Guards the division below; without a volume `densite` keeps the null it was built with.
  if (volume > 0) {
    resultat.densite = formatNombre(kg / volume, 2) + " kg/m³ (max " +
                       formatNombre(nombreLu(bassin, "densiteMax"), 1) + ")" +
                       (resultat.surdensite ? " · surdensité" : "");
  }
  return resultat;
}

// A single coordinate is not a position, so both are needed. They are shown as stored, with no
// range check.
std::string gps(const Json& bassin) {
  const std::string latitude = texteAffiche(bassin, "latitude");
  const std::string longitude = texteAffiche(bassin, "longitude");
  return latitude.empty() || longitude.empty() ? "—" : latitude + ", " + longitude;
}

// The model decides which fields the form gets: its keys are kept and each default is overwritten,
// through the reference, by the record's value. A stored field absent from the model does not
// reach the form.
Json formulaire(const Json& bassin) {
  Json champs = modeleBassin();
  for (auto& [champ, valeur] : champs.items()) valeur = texteFormulaire(bassin, champ);
  return champs;
}

// `bassin` must be a JSON object, because `value()` throws on any other kind. Moving `ligne` and
// `densite` out of `chiffres` leaves its `surdensite` flag readable afterwards.
Json ligne(const Json& bassin, const std::string& ferme, const EtatBassin& etat, double kg) {
  const std::string type = texteAffiche(bassin, "type");
  ChargeCapacite chiffres = chargeCapacite(bassin, kg);
  return {{"id", texteAffiche(bassin, "id")},
          {"code", texteAffiche(bassin, "code")},
          {"icone", iconeTypeBassin(type)},
          {"nom", texteAffiche(bassin, "nom")},
          {"type", type + (texteAffiche(bassin, "aeration") == "Oui" ? " · aéré" : "")},
          {"ferme", ferme.empty() ? "—" : ferme},
          {"surface", formatNombre(bassin.value("surface", Json()), 0) + " m² × " +
                          formatNombre(bassin.value("profondeur", Json()), 2) + " m"},
          {"volume", formatNombre(volumeBassin(&bassin), 1) + " m³"},
          {"charge", std::move(chiffres.ligne)},
          {"densite", std::move(chiffres.densite)},
          {"surdensite", chiffres.surdensite},
          {"localisation", joindreNonVides({texteAffiche(bassin, "village"), texteAffiche(bassin, "commune"),
                                            texteAffiche(bassin, "region")})},
          {"gps", gps(bassin)},
          {"etat", versJson(etat)},
          {"formulaire", formulaire(bassin)}};
}

// `densiteParType` is keyed by the same text as each type's `valeur`, so the density can be looked
// up from the chosen option.
Json choix() {
  Json types = Json::array();
  Json densites = Json::object();
  for (const TypeBassin& type : typesBassin) {
    types.push_back({{"valeur", type.type}, {"libelle", type.type}});
    densites[std::string(type.type)] = nombreJs(type.densiteMax);
  }
  constexpr std::array<std::string_view, 2> kAeration = {"Non", "Oui"};
  return {{"type", std::move(types)},
          {"aeration", choixTextes(kAeration)},
          {"statut", choixTextes(kStatutsBassin)},
          {"densiteParType", std::move(densites)}};
}

}  // namespace

Json listerBassins(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::string cherche = requeteRecherche(texteAffiche(arguments, "recherche"));
  const size_t limite = limitePage(arguments);
  const bool illisible = listeIllisible(magasin, *cleDe("bassins"));
  const std::vector<BassinLu> bassins = lireBassins(magasin);
  const Json fermes = lireCollection(magasin, *cleDe("fermes"));
  // Holds pointers into `fermes`, which must therefore stay alive and unchanged while the map is
  // used. When two farms share an id, emplace keeps the first.
  std::unordered_map<std::string, const Json*> fermeParId;
  for (const Json& ferme : fermes) fermeParId.emplace(texteAffiche(ferme, "id"), &ferme);
  const std::string aujourdhui = dateDuJour(contexte.horloge);

  // Every pond counts in the cards from its derived row; the search keeps the rows, of which a page is
  // read whole.
  int enProduction = 0, aeres = 0;
  double surface = 0, volumeActif = 0;
  std::vector<std::pair<long long, std::string>> retenus;  // rank and farm name
  for (const BassinLu& lu : bassins) {
    if (lu.aeration == "Oui") ++aeres;
    // The surface adds up every pond whatever its status, while the volume below counts active
    // ponds only.
    surface += lu.surface;
    if (lu.statut == kBassinActif) volumeActif += volumeBassin(lu.surface, lu.profondeur);
    auto ferme = fermeParId.find(lu.fermeId);
    // An unknown farm gives an empty name, which the row shows as a dash.
    std::string nomFerme = ferme == fermeParId.end() ? "" : texteAffiche(*ferme->second, "nom");
    // The derived search text has no farm name, so it is added here, lower-cased like the rest. An
    // empty search keeps every pond.
    if (!cherche.empty() && !contientRecherche(lu.recherche + " " + minusculesFr(nomFerme), cherche))
      continue;
    retenus.emplace_back(lu.rang, std::move(nomFerme));
  }
  std::vector<long long> rangs;
  // Only the page is cut to the limit: with 120 ponds kept and a limit of 50, 50 records are
  // parsed and `nombreLignes` still says 120.
  for (size_t i = 0; i < std::min(limite, retenus.size()); ++i) rangs.push_back(retenus[i].first);
  // Records come back in the order of `rangs`, which is what lets `enregistrements[i]` be paired
  // with the farm name in `retenus[i]` below.
  const Json enregistrements = lireElementsAuxRangs(magasin, *cleDe("bassins"), rangs);
  // The batches from their derived table: the running ones' figures, and the last emptying of the page's
  // ponds only.
  std::vector<std::string> idsPage;
  for (const Json& bassin : enregistrements) idsPage.push_back(texteAffiche(bassin, "id"));
  const OccupationsBassins occupations = OccupationsBassins::lire(magasin, &idsPage);
  // Counts over the whole register, not the page. This works because the running batches are read
  // for all ponds; only the last emptying is limited to `idsPage`.
  for (const BassinLu& lu : bassins) {
    if (estEnProduction(lu.statut, occupations.de(lu.id))) ++enProduction;
  }
  // The follow-up of the batches in the page's ponds only: their load.
  std::vector<std::string> enCours;
  for (const Json& bassin : enregistrements) {
    for (const Json* lot : occupations.de(texteAffiche(bassin, "id")).lotsEnCours)
      enCours.push_back(champTexte(*lot, "id"));
  }
  // Covers just the batches collected above, so `charge` may be asked about the page's ponds and
  // no others.
  const DonneesLots donnees = DonneesLots::lire(magasin, &enCours);
  Json lignes = Json::array();
  for (size_t i = 0; i < enregistrements.size(); ++i) {
    const Json& bassin = enregistrements[i];
    const OccupationBassin& occupation = occupations.de(texteAffiche(bassin, "id"));
    lignes.push_back(ligne(bassin, retenus[i].second, etatBassin(bassin, occupation, aujourdhui),
                           charge(occupation, donnees)));
  }
  // The cards ignore the search and the limit. Hectares are square metres over 10,000: 25,000 m²
  // gives 2.5 ha.
  const Json cartes = {{"bassins", carteChiffre(formatNombre(bassins.size(), 0),
                                                formatNombre(enProduction, 0) + " en production")},
                       {"surface", carteChiffre(formatNombre(surface, 0) + " m²",
                                                formatNombre(surface / 10000, 2) + " ha déclarés")},
                       {"volume", carteChiffre(formatNombre(volumeActif, 0) + " m³", "bassins actifs")},
                       {"aeration", carteChiffre(formatNombre(aeres, 0), "aérateur ou bulleur")}};
  // `nombreLignes` counts the ponds the search kept, before the page limit, and `nombreTotal`
  // those of the register. An unreadable register still gets an ok answer, with no rows and the
  // warning set.
  return reponseOk({{"bassins", std::move(lignes)},
                    {"nombreLignes", retenus.size()},
                    {"nombreTotal", bassins.size()},
                    {"cartes", cartes},
                    {"modele", modeleBassin()},
                    {"avertissement", illisible ? Json(kBassinsIllisibles) : Json(nullptr)}});
}

Json choixBassins(Contexte&, const Json&) { return reponseOk({{"choix", choix()}}); }

}  // namespace nivoka
