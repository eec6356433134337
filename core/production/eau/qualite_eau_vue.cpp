#include "production/eau/qualite_eau_vue.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_index.h"
#include "production/eau/eau_index.h"
#include "production/eau/qualite_eau.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/lots/lots_index.h"
#include "production/references/references.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr std::string_view kAucunReleve = "Aucun relevé";
// Rows are listed most worrying first.
constexpr std::array<std::string_view, 4> kOrdreEtats = {"Urgent", "Attention", "Aucun relevé", "Bon"};
constexpr long kJoursSansReleve = 3;

size_t rangEtat(std::string_view etat) {
  return static_cast<size_t>(std::find(kOrdreEtats.begin(), kOrdreEtats.end(), etat) - kOrdreEtats.begin());
}

// A measured value with its decimals and unit; "—" when not measured.
std::string mesure(const Json& releve, std::string_view cle, int decimales, std::string_view unite = "") {
  auto valeur = releve.find(cle);
  if (valeur == releve.end() || !valeur->is_number()) return "—";
  return formatNombre(*valeur, decimales) + std::string(unite);
}

Json mesures(const Json* releve) {
  const Json vide = Json::object();
  const Json& r = releve ? *releve : vide;
  return {{"temperature", mesure(r, "temperature", 1, " °C")},
          {"oxygene", mesure(r, "oxygene", 1, " mg/L")},
          {"ph", mesure(r, "ph", 1)},
          {"ammoniac", mesure(r, "ammoniac", 2, " mg/L")},
          {"nitrites", mesure(r, "nitrites", 2, " mg/L")},
          {"transparence", mesure(r, "transparence", 0, " cm")}};
}

std::string dateHeure(const Json& releve) {
  return formatDateFr(releve.value("date", Json())) + " " + champTexte(releve, "heure");
}

struct Ligne {
  const Json* bassin = nullptr;
  const Json* dernier = nullptr;
  std::string espece;
  bool peuple = false;  // holds a running batch
  std::vector<Constat> constats;
  long age = 0;
  std::string etat;
};

Json versJson(const Ligne& ligne, int nombreReleves) {
  const Json& bassin = *ligne.bassin;
  Json dernier;
  if (ligne.dernier)
    dernier = {{"date", dateHeure(*ligne.dernier)}, {"age", "il y a " + std::to_string(ligne.age) + " j"}};
  return {{"id", champTexte(bassin, "id")},
          {"nom", texteAffiche(bassin, "nom")},
          {"detail", texteAffiche(bassin, "code") + " · " + (ligne.peuple ? ligne.espece : "sans poisson")},
          {"dernier", std::move(dernier)},
          {"mesures", mesures(ligne.dernier)},
          {"etat", ligne.etat},
          {"constats", texteConstats(ligne.constats)},
          {"aDesReleves", nombreReleves > 0}};
}

std::string aide() {
  const Espece& tilapia = especeDe(Json("Tilapia"));
  const Espece& clarias = especeDe(Json("Clarias"));
  return "Seuils indicatifs : oxygène ≥ " + nombreJs(tilapia.o2Min) + " mg/L pour le tilapia (≥ " +
         nombreJs(clarias.o2Min) +
         " mg/L pour le clarias, qui respire aussi l’air) · pH 6,5 à 8,5 · ammoniac ≤ 1 mg/L · nitrites ≤ "
         "0,5 "
         "mg/L · température optimale du tilapia " +
         nombreJs(tilapia.tMin) + "–" + nombreJs(tilapia.tMax) +
         " °C. Mesurez l’oxygène au lever du jour, quand il est au plus bas. En cas d’alerte : aérer, "
         "renouveler l’eau et réduire ou suspendre l’aliment.";
}

Json parametres() {
  Json liste = Json::array();
  for (const ParametreEau& p : parametresEau) {
    liste.push_back({{"cle", p.cle}, {"libelle", p.libelle}, {"pas", p.pas}});
  }
  return liste;
}

Json modele(const std::string& bassinId, const std::string& aujourdhui) {
  Json champs = {{"bassinId", bassinId}, {"date", aujourdhui}, {"heure", "06:30"}};
  for (const ParametreEau& p : parametresEau) champs[std::string(p.cle)] = "";
  champs["observations"] = "";
  return champs;
}

}  // namespace

Json listerQualiteEau(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  std::vector<Json> bassins;
  for (const BassinLu& bassin : lireBassins(magasin)) bassins.push_back(bassin.figures());
  const OccupationsBassins occupations(lireLots(magasin, true));
  const auto releves = derniersReleves(magasin);
  auto relevesDe = [&](const std::string& bassinId) -> const RelevesDuBassin* {
    auto trouve = releves.find(bassinId);
    return trouve == releves.end() ? nullptr : &trouve->second;
  };

  std::vector<Ligne> lignes;
  for (const Json& bassin : bassins) {
    if (champTexte(bassin, "statut") != kBassinActif) continue;
    const std::string id = champTexte(bassin, "id");
    const OccupationBassin& occupation = occupations.de(id);
    Ligne ligne;
    ligne.bassin = &bassin;
    ligne.espece = std::string(especeDuBassin(occupation));
    ligne.peuple = !occupation.lotsEnCours.empty();
    if (const RelevesDuBassin* siens = relevesDe(id)) ligne.dernier = &siens->dernier;
    if (ligne.dernier) {
      ligne.constats = evaluerReleve(*ligne.dernier, ligne.espece);
      ligne.age = ecartJours(champTexte(*ligne.dernier, "date"), aujourdhui).value_or(0);
      ligne.etat = std::string(niveauGlobal(ligne.constats));
    } else {
      ligne.etat = std::string(kAucunReleve);
    }
    lignes.push_back(std::move(ligne));
  }
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const Ligne& a, const Ligne& b) { return rangEtat(a.etat) < rangEtat(b.etat); });

  // The cards count every active pond; the table shows a page of them.
  const size_t limite = limitePage(arguments);
  int urgences = 0, aSurveiller = 0, manquants = 0;
  Json rangees = Json::array();
  for (const Ligne& ligne : lignes) {
    if (ligne.etat == kUrgent) ++urgences;
    if (ligne.etat == kAttention) ++aSurveiller;
    if (ligne.peuple && (!ligne.dernier || ligne.age > kJoursSansReleve)) ++manquants;
    if (rangees.size() == limite) continue;
    const RelevesDuBassin* siens = relevesDe(champTexte(*ligne.bassin, "id"));
    rangees.push_back(versJson(ligne, siens ? siens->nombre : 0));
  }
  int total = 0, suivis = 0;
  for (const auto& [bassinId, siens] : releves) {
    total += siens.nombre;
    if (!bassinId.empty()) ++suivis;
  }
  const Json cartes = {
      {"releves", carteChiffre(formatNombre(total, 0), formatNombre(suivis, 0) + " bassin(s) suivis")},
      {"urgences", carteChiffre(formatNombre(urgences, 0), "bassin(s) en danger")},
      {"aSurveiller", carteChiffre(formatNombre(aSurveiller, 0), "paramètre(s) hors optimum")},
      {"manquants",
       carteChiffre(formatNombre(manquants, 0), "bassin(s) en production sans relevé depuis 3 jours")}};
  return reponseOk(
      {{"lignes", std::move(rangees)},
       {"nombreLignes", lignes.size()},
       {"cartes", cartes},
       {"parametres", parametres()},
       {"modele", modele(lignes.empty() ? "" : champTexte(*lignes.front().bassin, "id"), aujourdhui)},
       {"aujourdhui", aujourdhui},
       {"aide", aide()},
       {"avertissement", listeIllisible(contexte.magasin, *cleDe("eau"))
                             ? Json("La liste enregistrée des relevés d’eau est illisible.")
                             : Json()}});
}

Json choixQualiteEau(Contexte& contexte, const Json&) {
  const Magasin& magasin = contexte.magasin;
  const OccupationsBassins occupations(lireLots(magasin, true));
  Json choix = Json::array({{{"valeur", ""}, {"libelle", "Choisir un bassin"}, {"espece", "—"}}});
  for (const BassinLu& bassin : lireBassins(magasin)) {
    if (bassin.statut != kBassinActif) continue;
    choix.push_back({{"valeur", bassin.id},
                     {"libelle", bassin.code + " · " + bassin.nom},
                     {"espece", std::string(especeDuBassin(occupations.de(bassin.id)))}});
  }
  return reponseOk({{"choixBassins", std::move(choix)}});
}

Json historiqueEau(Contexte& contexte, const Json& arguments) {
  const Json bassins = lireEnregistrements(contexte.magasin, "bassins").utilises;
  const Json* bassin = enregistrementParId(bassins, champTexte(arguments, "bassinId"));
  if (!bassin) return refus("Bassin introuvable.");
  const std::string bassinId = champTexte(*bassin, "id");
  const Json releves = relevesDuBassin(contexte.magasin, bassinId);
  std::vector<const Json*> siens;
  for (const Json& releve : releves) siens.push_back(&releve);

  // Curves run oldest first; only measured values become points.
  Json oxygene = Json::array(), temperature = Json::array();
  for (auto it = siens.rbegin(); it != siens.rend(); ++it) {
    const Json& r = **it;
    for (auto [cle, points] : {std::pair{"oxygene", &oxygene}, std::pair{"temperature", &temperature}}) {
      auto valeur = r.find(cle);
      if (valeur != r.end() && valeur->is_number())
        points->push_back(
            {{"id", champTexte(r, "id")}, {"date", champTexte(r, "date")}, {"valeur", *valeur}});
    }
  }
  Json lignes = Json::array();
  for (const Json* r : siens) {
    Json ligne = {{"id", champTexte(*r, "id")}, {"code", texteAffiche(*r, "code")}, {"date", dateHeure(*r)}};
    ligne["ph"] = mesure(*r, "ph", 1);
    ligne["temperature"] = mesure(*r, "temperature", 1);
    ligne["oxygene"] = mesure(*r, "oxygene", 1);
    ligne["ammoniac"] = mesure(*r, "ammoniac", 2);
    ligne["nitrites"] = mesure(*r, "nitrites", 2);
    ligne["transparence"] = mesure(*r, "transparence", 0);
    ligne["renouvellement"] = mesure(*r, "renouvellement", 0, " %");
    ligne["question"] = "Supprimer le relevé " + texteAffiche(*r, "code") + " du " +
                        formatDateFr(r->value("date", Json())) + " ?";
    lignes.push_back(std::move(ligne));
  }
  return reponseOk({{"titre", texteAffiche(*bassin, "nom")},
                    {"oxygene", std::move(oxygene)},
                    {"temperature", std::move(temperature)},
                    {"lignes", std::move(lignes)}});
}

}  // namespace nivoka
