#include "production/lots/lots_vue.h"

#include <algorithm>
#include <array>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/enregistrements.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "production/references/references.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr std::array<std::string_view, 4> kFiltresStatutLots = {"Tous", "En cours", "Récolté", "Perdu"};

// The fields the form edits: the stored batch without its identity, history and end.
constexpr std::array<std::string_view, 14> kChampsFormulaire = {"nom",
                                                                "espece",
                                                                "souche",
                                                                "stade",
                                                                "fermeId",
                                                                "bassinId",
                                                                "origine",
                                                                "fournisseur",
                                                                "dateEmpoissonnement",
                                                                "nombreInitial",
                                                                "poidsMoyenInitial",
                                                                "poidsCible",
                                                                "responsable",
                                                                "observations"};

std::string nomDe(const Json* enregistrement) {
  return enregistrement ? champTexte(*enregistrement, "nom") : "";
}

// The ponds with their state today, read once for the whole screen.
struct BassinEtat {
  const Json* bassin;
  EtatBassin etat;
};

const BassinEtat* bassinDe(const std::vector<BassinEtat>& bassins, std::string_view id) {
  for (const BassinEtat& b : bassins) {
    if (champTexte(*b.bassin, "id") == id) return &b;
  }
  return nullptr;
}

Json formulaire(const Json& lot) {
  Json champs = Json::object();
  for (std::string_view champ : kChampsFormulaire) champs[std::string(champ)] = texteAffiche(lot, champ);
  return champs;
}

std::string description(const Json& lot) {
  const std::string souche = champTexte(lot, "souche");
  return texteAffiche(lot, "espece") + (souche.empty() ? "" : " · " + souche) + " · " +
         texteAffiche(lot, "stade");
}

Json ligne(const Json& lot, const IndicateursLot& chiffres, const BassinEtat* bassin,
           const std::string& finAttente) {
  const double volume = bassin ? volumeBassin(bassin->bassin) : 0;
  const bool enCours = estEnCours(lot);
  return {{"id", champTexte(lot, "id")},
          {"code", texteAffiche(lot, "code")},
          {"icone", especeDe(lot.value("espece", Json())).icone},
          {"nom", texteAffiche(lot, "nom")},
          {"description", description(lot)},
          {"bassin", bassin ? champTexte(*bassin->bassin, "nom") : "—"},
          {"empoissonne", "empoissonné le " + formatDateFr(lot.value("dateEmpoissonnement", Json()))},
          {"effectif", formatNombre(chiffres.effectif, 0)},
          {"depart", "sur " + formatNombre(nombreLu(lot, "nombreInitial"), 0) + " au départ"},
          {"survie", chiffres.survie ? formatNombre(*chiffres.survie, 1) + " %" : "—"},
          {"morts", formatNombre(chiffres.morts, 0) + " mort(s)"},
          {"poids", formatNombre(chiffres.poidsMoyen, 1) + " g"},
          {"objectif", "objectif " + formatNombre(nombreLu(lot, "poidsCible"), 0) + " g"},
          {"biomasse", formatNombre(chiffres.biomasse, 1) + " kg"},
          {"densite",
           enCours && volume > 0 ? Json(formatNombre(chiffres.biomasse / volume, 2) + " kg/m³") : Json()},
          {"statut", texteAffiche(lot, "statut")},
          {"enCours", enCours},
          {"attente", finAttente.empty() ? Json() : Json("délai d’attente → " + formatDateFr(finAttente))},
          {"bassinChoix",
           {{"valeur", champTexte(lot, "bassinId")},
            {"libelle", bassin ? libelleChoixBassin(*bassin->bassin, bassin->etat) : "—"}}},
          {"formulaire", formulaire(lot)}};
}

// Active ponds, each with the farm the form then takes.
Json choixBassins(const std::vector<BassinEtat>& bassins) {
  Json choix = Json::array({{{"valeur", ""}, {"libelle", "Sélectionner un bassin"}, {"fermeId", ""}}});
  for (const BassinEtat& b : bassins) {
    if (champTexte(*b.bassin, "statut") != kBassinActif) continue;
    choix.push_back({{"valeur", champTexte(*b.bassin, "id")},
                     {"libelle", libelleChoixBassin(*b.bassin, b.etat)},
                     {"fermeId", champTexte(*b.bassin, "fermeId")}});
  }
  return choix;
}

Json choixEtTables(const std::vector<BassinEtat>& bassins, const Json& fermes) {
  Json especesChoix = Json::array();
  Json souches = Json::object();
  Json poidsCibles = Json::object();
  for (const Espece& espece : especes) {
    const std::string code(espece.code);
    especesChoix.push_back({{"valeur", code}, {"libelle", espece.libelle}});
    souches[code] = Json(std::vector<std::string>(espece.souches.begin(), espece.souches.end()));
    poidsCibles[code] = nombreJs(espece.poidsCible);
  }
  return {{"espece", std::move(especesChoix)},
          {"stade", choixTextes(stades)},
          {"origine", choixTextes(originesLot)},
          {"fermeId", choixFermes(fermes, "Sélectionner une ferme")},
          {"bassinId", choixBassins(bassins)},
          {"souchesParEspece", std::move(souches)},
          {"poidsCibleParEspece", std::move(poidsCibles)}};
}

// A new stocking goes by default into the first pond that may receive it, on that pond's farm.
Json modele(const std::vector<BassinEtat>& bassins, const Json& fermes, const std::string& aujourdhui) {
  std::string bassinId, fermeId;
  for (const BassinEtat& b : bassins) {
    if (!b.etat.disponible) continue;
    bassinId = champTexte(*b.bassin, "id");
    fermeId = champTexte(*b.bassin, "fermeId");
    break;
  }
  if (fermeId.empty() && !fermes.empty()) fermeId = champTexte(fermes.front(), "id");
  const Espece& tilapia = especes.front();
  return {{"nom", ""},
          {"espece", tilapia.code},
          {"souche", ""},
          {"stade", "Grossissement"},
          {"fermeId", fermeId},
          {"bassinId", bassinId},
          {"origine", originesLot.front()},
          {"fournisseur", ""},
          {"dateEmpoissonnement", aujourdhui},
          {"nombreInitial", "1000"},
          {"poidsMoyenInitial", "5"},
          {"poidsCible", nombreJs(tilapia.poidsCible)},
          {"responsable", ""},
          {"observations", ""}};
}

Json responsables(const Magasin& magasin) {
  Json noms = Json::array();
  for (const Json& personne : lireCollection(magasin, *cleDe("personnel"))) {
    std::string nom = champTexte(personne, "nom");
    if (!nom.empty() && std::find(noms.begin(), noms.end(), nom) == noms.end())
      noms.push_back(std::move(nom));
  }
  return noms;
}

bool retenu(const Json& lot, std::string_view statut, std::string_view recherche, const std::string& bassin,
            const std::string& ferme) {
  if (!statut.empty() && statut != kFiltresStatutLots[0] && champTexte(lot, "statut") != statut) return false;
  std::vector<std::string> champs;
  for (std::string_view champ : {"code", "nom", "espece", "souche", "stade", "responsable", "fournisseur"}) {
    champs.push_back(texteAffiche(lot, champ));
  }
  champs.push_back(bassin);
  champs.push_back(ferme);
  return correspondRecherche(recherche, champs);
}

}  // namespace

Json listerLots(Contexte& contexte, const Json& arguments) {
  const std::string recherche = champTexte(arguments, "recherche");
  const std::string statut = champTexte(arguments, "statut");
  const EnregistrementsLus lots = lireEnregistrements(contexte.magasin, "lots");
  const Json bassinsLus = lireEnregistrements(contexte.magasin, "bassins").utilises;
  const Json fermes = lireCollection(contexte.magasin, *cleDe("fermes"));
  const DonneesLots donnees = DonneesLots::lire(contexte.magasin);
  const std::string aujourdhui = dateDuJour(contexte.horloge);

  const OccupationsBassins occupations(lots.utilises);
  std::vector<BassinEtat> bassins;
  for (const Json& bassin : bassinsLus) {
    bassins.push_back({&bassin, etatBassin(bassin, occupations.de(champTexte(bassin, "id")), aujourdhui)});
  }

  int enCours = 0;
  double poissons = 0, biomasse = 0, stockes = 0, morts = 0;
  Json lignes = Json::array();
  for (const Json& lot : lots.utilises) {
    const IndicateursLot chiffres = indicateursLot(lot, donnees);
    if (estEnCours(lot)) {
      ++enCours;
      poissons += chiffres.effectif;
      biomasse += chiffres.biomasse;
    }
    stockes += nombreLu(lot, "nombreInitial");
    morts += chiffres.morts;
    const BassinEtat* bassin = bassinDe(bassins, champTexte(lot, "bassinId"));
    const std::string nomBassin = bassin ? nomDe(bassin->bassin) : "";
    const std::string nomFerme = nomDe(trouverParId(fermes, champTexte(lot, "fermeId")));
    if (!retenu(lot, statut, recherche, nomBassin, nomFerme)) continue;
    lignes.push_back(ligne(lot, chiffres, bassin, finDelaiAttente(lot, donnees, aujourdhui)));
  }
  // Deaths recorded above the stocked numbers never show a negative survival.
  const std::string survie =
      stockes > 0 ? formatNombre(std::max(0.0, (stockes - morts) / stockes * 100), 1) + " %" : "—";
  const Json cartes = {
      {"enCours",
       carteChiffre(formatNombre(enCours, 0), formatNombre(lots.utilises.size(), 0) + " lot(s) au total")},
      {"poissons", carteChiffre(formatNombre(poissons, 0), "effectif calculé")},
      {"biomasse", carteChiffre(formatNombre(biomasse, 1) + " kg", "effectif × poids moyen")},
      {"survie", carteChiffre(survie, formatNombre(morts, 0) + " mort(s) enregistrée(s)")}};
  return reponseOk({{"lots", std::move(lignes)},
                    {"nombreTotal", lots.utilises.size()},
                    {"nombreBassins", bassins.size()},
                    {"aucuneFerme", fermes.empty()},
                    {"cartes", cartes},
                    {"modele", modele(bassins, fermes, aujourdhui)},
                    {"choix", choixEtTables(bassins, fermes)},
                    {"responsables", responsables(contexte.magasin)},
                    {"filtresStatut", kFiltresStatutLots},
                    {"issues", kIssuesCloture},
                    {"aujourdhui", aujourdhui},
                    {"avertissement", lots.illisible ? Json(kLotsIllisibles) : Json()}});
}

}  // namespace nivoka
