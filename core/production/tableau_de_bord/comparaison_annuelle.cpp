#include "production/tableau_de_bord/comparaison_annuelle.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "api/ecran.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"

namespace nivoka {

namespace {

// x.toFixed(1) of the page's engine: the exact binary value rounded to one decimal, a tie (a value ending
// in .25 or .75, the only ones a double holds exactly) away from zero, where the C library would round it
// to even. Kept for values below 10^21, past which the engine wrote an exponent.
std::string uneDecimaleJs(double x) {
  double absolue = std::fabs(x);
  const double quarts = absolue * 4;
  if (quarts == std::floor(quarts) && std::fmod(quarts, 2) == 1) absolue = std::nextafter(absolue, INFINITY);
  char texte[400];
  std::snprintf(texte, sizeof texte, "%.1f", absolue);
  return (x < 0 ? "-" : "") + std::string(texte);
}

// The records of the year: dates from "YYYY" up to, not including, the next year's, i.e. exactly the dates
// that begin with the year, found through the date's index.
struct Annee {
  std::string debut, fin;
  explicit Annee(int annee) : debut(std::to_string(annee)), fin(std::to_string(annee + 1)) {}
};

double somme(const Magasin& magasin, std::string_view collection, const std::string& sql,
             const Annee& annee) {
  if (listeIllisible(magasin, *cleDe(collection))) return 0;
  Lecture lecture(magasin, sql);
  lecture.lier(1, annee.debut).lier(2, annee.fin);
  return lecture.valeur();
}

// Kg harvested in the year, fry left out.
double kgRecoltes(const Magasin& magasin, const Annee& annee) {
  return somme(
      magasin, "production",
      "SELECT total(kg) FROM index_production WHERE date >= ?1 AND date < ?2 AND produit <> 'Alevins'"
      " AND objet = 1 AND +id IS NOT NULL",
      annee);
}

}  // namespace

std::string evolutionAnnuelle(double anneePrecedente, double anneeCourante) {
  if (anneePrecedente == 0) return "Ajoutez des données sur deux années";
  const double evolution = (anneeCourante - anneePrecedente) / anneePrecedente * 100;
  return "évolution " + std::string(evolution >= 0 ? "+" : "") + uneDecimaleJs(evolution) + " %";
}

Json comparaisonAnnuelle(const Magasin& magasin, std::string_view aujourdhui) {
  const int y = std::stoi(std::string(aujourdhui.substr(0, 4)));
  const Annee courante(y), precedente(y - 1);
  const double kg = kgRecoltes(magasin, courante);
  const double kgPrecedents = kgRecoltes(magasin, precedente);
  const double stockes = somme(magasin, "lots",
                               "SELECT total(nombre_initial) FROM index_lots WHERE date_empoissonnement >= ?1"
                               " AND date_empoissonnement < ?2 AND a_nom = 1",
                               courante);
  const double morts = somme(magasin, "sante",
                             "SELECT total(nb_morts) FROM index_sante WHERE realise = 1 AND date >= ?1"
                             " AND date < ?2 AND objet = 1 AND +id IS NOT NULL",
                             courante);
  const std::string part = stockes > 0
                               ? formatNombre(morts / stockes * 100, 1) + " % des empoissonnés de l’année"
                               : "aucun empoissonnement cette année";
  return Json::array(
      {carteChiffre("Récoltes " + courante.debut, formatNombre(kg, 0) + " kg",
                    "poisson récolté (hors alevins)"),
       carteChiffre("Récoltes " + precedente.debut, formatNombre(kgPrecedents, 0) + " kg",
                    evolutionAnnuelle(kgPrecedents, kg)),
       carteChiffre("Empoissonnés " + courante.debut, formatNombre(stockes), "poissons mis en bassin"),
       carteChiffre("Mortalités " + courante.debut, formatNombre(morts), part)});
}

}  // namespace nivoka
