#include "sante/interventions/sante_vue.h"

#include <algorithm>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "sante/interventions/interventions.h"
#include "sante/interventions/sante_formulaire.h"
#include "sante/interventions/sante_suivi.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr std::string_view kTousTypes = "Tous";

// What every part of the screen reads, once.
struct Donnees {
  const Json& sante;
  const Json& lots;
  const Json& geniteurs;
  const DonneesLots& suivi;
  const CiblesFormulaire& cibles;
  const std::string& aujourdhui;

  std::string cible(const Json& intervention) const { return libelleCible(intervention, lots, geniteurs); }
};

std::string ouTiret(const std::string& texte) { return texte.empty() ? "—" : texte; }

// The motif, else the product, else "—".
std::string sujet(const Json& intervention) {
  const std::string motif = champTexte(intervention, "motif");
  return ouTiret(motif.empty() ? champTexte(intervention, "produit") : motif);
}

std::string tonType(const std::string& type) {
  if (type == kMortalite) return "rouge";
  if (type == "Traitement") return "ambre";
  if (type == "Vaccination" || type == "Prophylaxie") return "vert";
  if (type == "Désinfection") return "bleu";
  return "gris";
}

Json cartes(const Donnees& d, size_t rappels, size_t enRetard, size_t planifiees, size_t lotsEnAttente) {
  const std::string debut = ajouterJours(d.aujourdhui, -7);
  double mortsSemaine = 0, morts = 0, cout = 0;
  for (const Json& intervention : d.sante) {
    if (!estRealisee(intervention)) continue;
    const double n = nombreLu(intervention, "nbMorts");
    morts += n;
    if (champTexte(intervention, "date") >= debut) mortsSemaine += n;
    cout += nombreLu(intervention, "cout");
  }
  return {
      {"mortalites",
       carteChiffre(formatNombre(mortsSemaine, 0), formatNombre(morts, 0) + " poisson(s) au total")},
      {"rappels", carteChiffre(formatNombre(rappels, 0), formatNombre(enRetard, 0) + " en retard · " +
                                                             formatNombre(planifiees, 0) + " planifiée(s)")},
      {"attente", carteChiffre(formatNombre(lotsEnAttente, 0), "lot(s) non récoltables")},
      {"cout", carteChiffre(formatMontant(cout), "interventions réalisées")}};
}

Json panneauMortalite(const Donnees& d) {
  Json lignes = Json::array();
  for (const MortaliteSemaine& m : mortalitesSemaine(d.lots, d.sante, d.suivi, d.aujourdhui)) {
    const bool anormal = m.taux >= 5, surveiller = m.taux >= 2;
    lignes.push_back({{"lot", libelleLot(m.lot)},
                      {"morts", formatNombre(m.morts, 0)},
                      {"taux", formatNombre(m.taux, 2) + " %"},
                      {"niveau", anormal      ? "Anormal : chercher la cause"
                                 : surveiller ? "À surveiller"
                                              : "Faible"},
                      {"ton", anormal      ? "rouge"
                              : surveiller ? "ambre"
                                           : "vert"}});
  }
  return lignes;
}

Json ligneCalendrier(const Donnees& d, const Json& intervention, std::string echeance, std::string libelle,
                     std::string etat, std::string ton) {
  return {{"id", champTexte(intervention, "id")},
          {"echeance", formatDateFr(echeance)},
          {"intervention", std::move(libelle)},
          {"cible", d.cible(intervention)},
          {"etat", std::move(etat)},
          {"ton", std::move(ton)}};
}

// The prefilled form, with the targets it names that its lists do not offer.
void ajouterFormulaire(const Donnees& d, Json& ligne, Json formulaire) {
  ligne["lotChoix"] = d.cibles.lotActuel(formulaire);
  ligne["geniteurChoix"] = d.cibles.geniteurActuel(formulaire);
  ligne["formulaire"] = std::move(formulaire);
}

Json calendrier(const Donnees& d, const std::vector<RappelAffiche>& rappels,
                const std::vector<const Json*>& planifiees) {
  Json lignes = Json::array();
  for (const RappelAffiche& rappel : rappels) {
    const Json& r = *rappel.intervention;
    Json ligne =
        ligneCalendrier(d, r, champTexte(r, "prochainRappel"),
                        "Rappel " + minusculesFr(champTexte(r, "type")) + " · " + sujet(r),
                        rappel.enRetard ? "En retard" : "À venir", rappel.enRetard ? "rouge" : "bleu");
    ligne["genre"] = "rappel";
    ajouterFormulaire(d, ligne, formulaireRappel(r, d.aujourdhui));
    lignes.push_back(std::move(ligne));
  }
  for (const Json* planifiee : planifiees) {
    const std::string date = champTexte(*planifiee, "date");
    const bool depassee = date < d.aujourdhui;
    Json ligne =
        ligneCalendrier(d, *planifiee, date, champTexte(*planifiee, "type") + " · " + sujet(*planifiee),
                        depassee ? "Planifiée, dépassée" : "Planifiée", depassee ? "rouge" : "ambre");
    ligne["genre"] = "planifiee";
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

Json avertissementAttente(const std::vector<LotEnAttente>& enAttente) {
  if (enAttente.empty()) return nullptr;
  std::string texte = "⚠️ Délai d’attente en cours : ";
  for (size_t i = 0; i < enAttente.size(); ++i) {
    if (i > 0) texte += " · ";
    texte += libelleLot(enAttente[i].lot) + " (→ " + formatDateFr(enAttente[i].fin) + ")";
  }
  return texte + ". Ces poissons ne doivent être ni récoltés pour la consommation ni vendus.";
}

Json ligneRegistre(const Donnees& d, const Json& intervention, const std::string& cible) {
  const std::string type = champTexte(intervention, "type");
  const std::string produit = champTexte(intervention, "produit");
  const double traites = nombreLu(intervention, "nbTraites");
  const double morts = nombreLu(intervention, "nbMorts");
  const double delai = nombreLu(intervention, "delaiAttenteJours");
  const double cout = nombreLu(intervention, "cout");
  const bool surLot = champTexte(intervention, "cible") != kCibleGeniteur;
  std::vector<std::string> detail;
  if (const std::string dose = champTexte(intervention, "dose"); !dose.empty()) detail.push_back(dose);
  if (!produit.empty() && !champTexte(intervention, "voie").empty())
    detail.push_back(champTexte(intervention, "voie"));
  std::string detailProduit;
  for (const std::string& partie : detail) detailProduit += (detailProduit.empty() ? "" : " · ") + partie;
  const std::string date = formatDateFr(intervention.value("date", Json()));
  const std::string suite =
      morts > 0 ? " Les " + formatNombre(morts, 0) + " poissons morts seront réintégrés à l’effectif du lot."
                : "";
  Json ligne = {
      {"id", champTexte(intervention, "id")},
      {"code", champTexte(intervention, "code")},
      {"date", date},
      {"planifiee", champTexte(intervention, "statut") == kPlanifie},
      {"type", type},
      {"ton", tonType(type)},
      {"motif", ouTiret(champTexte(intervention, "motif"))},
      {"cible", cible},
      {"poissons", surLot && traites > 0 ? Json(formatNombre(traites, 0) + " poissons") : Json()},
      {"morts", morts > 0 ? formatNombre(morts, 0) : "—"},
      {"produit", ouTiret(produit)},
      {"detailProduit", detailProduit},
      {"intervenant", ouTiret(champTexte(intervention, "veterinaire"))},
      {"attente", delai > 0 ? formatNombre(delai, 0) + " j → " +
                                  formatDateFr(ajouterJours(champTexte(intervention, "date"), delai))
                            : "—"},
      {"rappel", formatDateFr(intervention.value("prochainRappel", Json()))},
      {"cout", cout > 0 ? formatMontant(cout) : "—"},
      {"comptabilise", !champTexte(intervention, "financeId").empty()},
      {"suppression",
       {{"titre", "Supprimer " + champTexte(intervention, "code") + " ?"},
        {"libelle", type + " du " + date},
        {"suite", suite}}}};
  ajouterFormulaire(d, ligne, formulaireDe(intervention));
  return ligne;
}

Json registre(const Donnees& d, std::string_view recherche, std::string_view type) {
  struct Retenue {
    const Json* intervention;
    std::string cible;
  };
  std::vector<Retenue> retenues;
  for (const Json& intervention : d.sante) {
    if (!type.empty() && type != kTousTypes && champTexte(intervention, "type") != type) continue;
    std::string cible = d.cible(intervention);
    if (!correspondRecherche(recherche,
                             {champTexte(intervention, "code"), champTexte(intervention, "type"),
                              champTexte(intervention, "motif"), champTexte(intervention, "produit"),
                              champTexte(intervention, "veterinaire"), cible})) {
      continue;
    }
    retenues.push_back({&intervention, std::move(cible)});
  }
  std::stable_sort(retenues.begin(), retenues.end(), [](const Retenue& a, const Retenue& b) {
    return champTexte(*a.intervention, "date") > champTexte(*b.intervention, "date");
  });
  Json lignes = Json::array();
  for (const Retenue& r : retenues) lignes.push_back(ligneRegistre(d, *r.intervention, r.cible));
  return lignes;
}

}  // namespace

Json lireSante(Contexte& contexte, const Json& arguments) {
  const bool illisible = listeIllisible(contexte.magasin, *cleDe("sante"));
  const Json sante = lireInterventions(contexte.magasin);
  const Json lots = lireEnregistrements(contexte.magasin, "lots").utilises;
  const Json geniteurs = lireCollection(contexte.magasin, *cleDe("geniteurs"));
  const DonneesLots suivi = DonneesLots::lire(contexte.magasin);
  const CiblesFormulaire cibles(lots, geniteurs, suivi);
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const Donnees d{sante, lots, geniteurs, suivi, cibles, aujourdhui};

  const std::vector<RappelAffiche> rappels = rappelsAffiches(sante, aujourdhui);
  const std::vector<const Json*> planifiees = interventionsPlanifiees(sante);
  const size_t enRetard =
      std::count_if(rappels.begin(), rappels.end(), [](const RappelAffiche& r) { return r.enRetard; });
  const std::vector<LotEnAttente> enAttente = lotsEnAttente(lots, suivi, aujourdhui);
  Json filtres = Json::array({kTousTypes});
  for (std::string_view type : kTypesIntervention) filtres.push_back(type);
  const std::string& lot = cibles.premierLot();
  return reponseOk(
      {{"cartes", cartes(d, rappels.size(), enRetard, planifiees.size(), enAttente.size())},
       {"mortalitesSemaine", panneauMortalite(d)},
       {"calendrier", calendrier(d, rappels, planifiees)},
       {"attente", avertissementAttente(enAttente)},
       {"interventions", registre(d, champTexte(arguments, "recherche"), champTexte(arguments, "type"))},
       {"nombreTotal", sante.size()},
       {"filtresType", std::move(filtres)},
       {"choix",
        {{"listes", listesFormulaire()}, {"lots", cibles.lots()}, {"geniteurs", cibles.geniteurs()}}},
       {"modeles",
        {{"planifier", formulaireNouveau("Traitement", kPlanifie, aujourdhui, lot)},
         {"traitement", formulaireNouveau("Traitement", kRealise, aujourdhui, lot)},
         {"mortalite", formulaireNouveau(kMortalite, kRealise, aujourdhui, lot)}}},
       {"aujourdhui", aujourdhui},
       {"avertissement", illisible ? Json(kSanteIllisible) : Json()}});
}

}  // namespace nivoka
