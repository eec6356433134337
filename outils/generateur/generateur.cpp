/*
 * Fills a store with an invented fish-farming history, from farmers, farms and ponds to batches,
 * feed, water readings, harvests and a cash book. The two public functions choose the span of days
 * and the volumes, then Generation runs its stages in a fixed order, each building on the vectors
 * left by earlier ones. Random values come from one seeded source, so adding, removing or moving a
 * draw changes what is generated after it. The large collections are planned as small records,
 * sorted by day, and become JSON only while they are written.
 */
#include "generateur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "alea.h"
#include "ecriture.h"
#include "production/references/references.h"
#include "stockage/cles.h"
#include "stockage/json_texte.h"

namespace nivoka::generation {

namespace {

constexpr std::array<std::string_view, 16> kPrenoms = {
    "Aïcha",    "Moussa",  "Fatouma", "Issa",    "Mariama",  "Abdou",  "Hadiza",   "Ibrahim",
    "Zeinabou", "Oumarou", "Rakia",   "Hamidou", "Safiatou", "Souley", "Balkissa", "Amadou"};
constexpr std::array<std::string_view, 12> kNoms = {"Maïga",    "Issoufou", "Garba", "Moussa",
                                                    "Hama",     "Diallo",   "Abdou", "Seyni",
                                                    "Boubacar", "Tahirou",  "Sani",  "Kountché"};
// Region and commune are drawn as a pair, so a farmer's commune always goes with its region.
struct Lieu {
  std::string_view region, commune;
};
constexpr std::array<Lieu, 8> kLieux = {{{"Tillabéri", "Say"},
                                         {"Tillabéri", "Kollo"},
                                         {"Dosso", "Gaya"},
                                         {"Niamey", "Niamey V"},
                                         {"Tahoua", "Konni"},
                                         {"Maradi", "Madarounfa"},
                                         {"Zinder", "Mirriah"},
                                         {"Diffa", "Bosso"}}};
constexpr std::array<std::string_view, 10> kVillages = {
    "Tondibia", "Karma", "Boubon", "Kirtachi", "Gothèye", "Namaro", "Bengou", "Yelou", "Dolé", "Kouassi"};

// Pads to four digits without ever cutting: 7 gives PIS-0007 and 12345 gives PIS-12345.
std::string codeDe(std::string_view prefixe, long numero) {
  std::string chiffres = std::to_string(numero);
  if (chiffres.size() < 4) chiffres.insert(0, 4 - chiffres.size(), '0');
  return std::string(prefixe) + "-" + chiffres;
}

// Callers mostly pass a record's index as seconde, which spreads the records over a day. The
// modulo keeps the time between 07:00:00 and 16:59:59. For 3,725 the result is T08:02:05.725Z: one
// hour, two minutes and five seconds after seven, with 3,725 modulo 1,000 as milliseconds.
std::string instantDe(int jour, long seconde) {
  const long s = seconde % 36'000;
  char heure[32];
  std::snprintf(heure, sizeof heure, "T%02ld:%02ld:%02ld.%03ldZ", 7 + s / 3600, (s / 60) % 60, s % 60,
                seconde % 1000);
  return dateDe(jour) + heure;
}

// Never less than 1, however small the scale: 3 at a scale of 0.1 rounds to 0 and becomes 1. The
// stages depend on it, since they take remainders by the number of farmers and of farms.
long compte(double valeur, double echelle) { return std::max(1L, std::lround(valeur * echelle)); }

// The farmers, their farms and the ponds of each farm, in creation order.
struct Ferme {
  std::string id, code, nom;
  size_t pisciculteur;
  // Drawn with the farm, long before the item itself is written, so that rations and stock
  // movements can name it.
  std::string article;  // id of its feed item
  std::string codeArticle;
  double aliment = 0;  // kg in store, followed through the decade
};
struct Bassin {
  std::string id, code, nom;
  // Position in fermes_, which must therefore keep its order once ponds exist.
  size_t ferme;
  double volume;
};

// A batch and what happens to it, in days since 1970.
struct Lot {
  // code and nom stay empty until lots() has sorted the batches.
  std::string id, code, nom;
  size_t bassin;
  // Points into the especes reference table; the batch does not own it.
  const Espece* espece;
  int debut, fin;  // fin: closing day, or the last day of the decade while it runs
  bool enCours, perdu;
  long initial;
  double poidsInitial, gainJournalier;
  // Grows during sante(); the later stages read it as the total for the whole batch.
  long morts = 0;
  // Weight in grams, growing in a straight line: 10 g at stocking with 2 g a day makes 210 g after
  // 100 days.
  double poids(int jour) const { return poidsInitial + gainJournalier * (jour - debut); }
};

// One feeding of one batch. All rations are held in memory at the same time, so the size of this
// record counts when volumes are large.
struct Ration {
  int jour;
  unsigned lot;
  float kg;
  long numero;  // ALI code number, in creation order
  // Feed in the farm's store just before and just after this ration, filled in once the rations
  // are in date order.
  double avant = 0, apres = 0;
};

// One feed purchase, with the store's level around it. It serves twice: as an entry in the stock
// movements and as an expense in the cash book.
struct Restockage {
  int jour;
  size_t ferme;
  double kg, avant, apres;
};

// Holds the state of a single run. executer is meant to be called once per object, as a second
// call would add to the vectors left by the first.
class Generation {
 public:
  Generation(Magasin& magasin, const Options& options, int premierJour, int dernierJour)
      : ecriture_(magasin),
        options_(options),
        alea_(options.graine),
        premierJour_(premierJour),
        dernierJour_(dernierJour) {}

  // sante() has to come before the rations, whose size depends on the deaths, and the rations
  // before the finances, which list the feed purchases. progression may be empty; the run is then
  // silent.
  Bilan executer(const std::function<void(std::string_view)>& progression) {
    auto dire = [&](std::string_view quoi) {
      if (progression) progression(quoi);
    };
    dire("pisciculteurs et fermes");
    reseau();
    dire("bassins");
    bassins();
    dire("lots");
    lots();
    dire("échantillonnages");
    echantillonnages();
    dire("santé");
    sante();
    dire("rations et mouvements de stock");
    rationsEtStocks();
    dire("relevés d'eau");
    eau();
    dire("récoltes et finances");
    recoltesEtFinances();
    return bilan_;
  }

 private:
  double echelle() const { return options_.echelle; }
  const Volumes& volumes() const { return options_.volumes; }
  // Each id uses up one draw, so creating one more record also shifts the random values that
  // follow.
  std::string nouvelId() { return identifiantDe(alea_.brut()); }

  // Farmers are built completely before the farms because each farm copies the region, commune and
  // village of its farmer.
  void reseau() {
    const long nbPisciculteurs = compte(volumes().pisciculteurs, echelle());
    const long nbFermes = compte(volumes().fermes, echelle());
    Json pisciculteurs = Json::array();
    std::vector<std::string> idsPisciculteurs;
    for (long i = 0; i < nbPisciculteurs; ++i) {
      const Lieu& lieu = alea_.choisir(kLieux);
      const bool femme = alea_.chance(0.4);
      idsPisciculteurs.push_back(nouvelId());
      pisciculteurs.push_back({{"nom", alea_.choisir(kNoms)},
                               {"prenom", alea_.choisir(kPrenoms)},
                               {"sexe", femme ? "Femme" : "Homme"},
                               {"categorieAge", alea_.chance(0.3) ? "Jeune" : "Adulte"},
                               {"telephone", "+227 9" + std::to_string(alea_.entier(1000000, 9999999))},
                               {"region", lieu.region},
                               {"commune", lieu.commune},
                               {"village", alea_.choisir(kVillages)},
                               {"especePrincipale", alea_.chance(0.7) ? "Tilapia" : "Clarias"},
                               {"statut", alea_.chance(0.95) ? "Actif" : "Inactif"},
                               {"id", idsPisciculteurs.back()},
                               {"code", codeDe("PIS", i + 1)},
                               {"createdAt", instantDe(premierJour_ + i % 30, i)}});
    }
    // Creation days follow the dependencies: farmers on days 0 to 29 of the span, farms on days 30
    // to 59, ponds on days 60 to 89.
    Json fermes = Json::array();
    for (long i = 0; i < nbFermes; ++i) {
      // Farms are dealt out in turn: with 4 farmers and 6 farms, the first two farmers get a
      // second farm.
      const size_t pisciculteur = static_cast<size_t>(i % nbPisciculteurs);
      const Json& responsable = pisciculteurs[pisciculteur];
      // Braces evaluate their elements from left to right, so the farm's id is drawn before its
      // feed item's id on every run.
      Ferme ferme{nouvelId(),
                  codeDe("FRM", i + 1),
                  "Ferme de " + responsable["village"].get<std::string>() + " " + std::to_string(i + 1),
                  pisciculteur,
                  nouvelId(),
                  codeDe("STK", i + 1)};
      fermes.push_back({{"nom", ferme.nom},
                        {"pisciculteurId", idsPisciculteurs[pisciculteur]},
                        {"type", alea_.chance(0.2) ? "Coopérative" : "Familiale"},
                        {"systeme", "Semi-intensif"},
                        {"sourceEau", alea_.chance(0.5) ? "Fleuve / rivière" : "Forage / puits"},
                        {"region", responsable["region"]},
                        {"departement", ""},
                        {"commune", responsable["commune"]},
                        {"village", responsable["village"]},
                        {"superficie", nombreJs(std::round(alea_.reel(0.2, 6) * 10) / 10)},
                        {"orientation", "Grossissement"},
                        {"statut", "Actif"},
                        {"id", ferme.id},
                        {"code", ferme.code},
                        {"createdAt", instantDe(premierJour_ + 30 + i % 30, i)}});
      // Moved only here, because the JSON above still reads its fields.
      fermes_.push_back(std::move(ferme));
    }
    // Written after the farms are built: responsable refers into this array, which the call
    // empties.
    bilan_.pisciculteurs = ecriture_.ecrireCreations("pisciculteurs", std::move(pisciculteurs));
    bilan_.fermes = ecriture_.ecrireCreations("fermes", std::move(fermes));
  }

  void bassins() {
    const long nombre = compte(volumes().bassins, echelle());
    Json liste = Json::array();
    for (long i = 0; i < nombre; ++i) {
      const size_t ferme = static_cast<size_t>(i % static_cast<long>(fermes_.size()));
      // Seven ponds in ten are of the first type; the others share types 1 to 4, so the table
      // needs at least five entries.
      const TypeBassin& type = typesBassin[alea_.chance(0.7) ? 0 : static_cast<size_t>(alea_.entier(1, 4))];
      // Earth ponds measure 100 to 1,000 in steps of 50, the other types 4 to 40 in whole units.
      const double surface = type.type == "Étang en terre" ? alea_.entier(2, 20) * 50 : alea_.entier(4, 40);
      const double profondeur = std::round(alea_.reel(0.8, 1.8) * 10) / 10;
      Bassin bassin{nouvelId(), codeDe("BAS", i + 1),
                    std::string(type.type == "Cage flottante" ? "Cage " : "Étang ") + std::to_string(i + 1),
                    ferme, surface * profondeur};
      liste.push_back({{"id", bassin.id},
                       {"code", bassin.code},
                       {"nom", bassin.nom},
                       {"type", type.type},
                       {"fermeId", fermes_[ferme].id},
                       {"surface", surface},
                       {"profondeur", profondeur},
                       {"densiteMax", type.densiteMax},
                       {"aeration", alea_.chance(0.2) ? "Oui" : "Non"},
                       {"assecMinJours", 15},
                       {"region", ""},
                       {"commune", ""},
                       {"village", ""},
                       {"latitude", nombreJs(std::round(alea_.reel(11.8, 15.5) * 1e4) / 1e4)},
                       {"longitude", nombreJs(std::round(alea_.reel(1.0, 4.0) * 1e4) / 1e4)},
                       {"statut", "Actif"},
                       {"observations", ""},
                       {"createdAt", instantDe(premierJour_ + 60 + i % 30, i)},
                       {"updatedAt", instantDe(premierJour_ + 60 + i % 30, i)}});
      bassins_.push_back(std::move(bassin));
    }
    bilan_.bassins = ecriture_.ecrireCreations("bassins", std::move(liste));
  }

  // Successive cycles in each pond; the last one still runs in most ponds.
  void lots() {
    // The span is cut into equal steps, one per cycle: 3,650 days with 10 cycles make a pas of
    // 365. Both lower bounds of 1 keep the division and the step valid for tiny volumes.
    const int duree = dernierJour_ - premierJour_;
    const long cycles = std::max(1L, std::lround(volumes().lotsParBassin));
    const int pas = std::max(1, static_cast<int>(duree / cycles));
    for (size_t b = 0; b < bassins_.size(); ++b) {
      // Drawn once per pond, and it concerns the last cycle only; earlier cycles are always
      // closed.
      const bool dernierEnCours = alea_.chance(0.6);
      for (long c = 0; c < cycles; ++c) {
        const bool enCours = dernierEnCours && c == cycles - 1;
        // The inner maximum keeps the range valid when cycles are short: a pas of 200 would give
        // an upper bound of 170, below 180, and gets 181 instead. From a pas of 211 on, the 30
        // days taken off outweigh the shift of up to 15 days below, which leaves at least 15 days
        // between two closed cycles.
        const int longueur = static_cast<int>(alea_.entier(180, std::max(181, std::min(300, pas - 30))));
        // The 90 days let the ponds, created up to day 89, exist before the first stocking.
        int debut = premierJour_ + 90 + static_cast<int>(c) * pas + static_cast<int>(alea_.entier(0, 15));
        // A running batch is dated back from the last day instead, so that its age is plausible
        // whatever the length of the cycles.
        if (enCours) debut = dernierJour_ - static_cast<int>(alea_.entier(20, std::min(240, pas)));
        // Leaves at least 20 days before the end of the span, so a closed batch, which ends a day
        // before it at the latest, still ends after its start.
        debut = std::min(debut, dernierJour_ - 20);
        const int fin = enCours ? dernierJour_ : std::min(debut + longueur, dernierJour_ - 1);
        // About two batches in three are of the first species; the rest share entries 1 to 3 of
        // the table.
        const Espece* espece = &especes[alea_.chance(0.65) ? 0 : static_cast<size_t>(alea_.entier(1, 3))];
        // The values are drawn in the order of the fields. A running batch skips the draw for a
        // loss, as it cannot be lost yet. Stocking is 500 to 20,000 fish of 1 to 15 g, gaining 1.2
        // to 3.2 g a day.
        Lot lot{nouvelId(),
                "",
                "",
                b,
                espece,
                debut,
                fin,
                enCours,
                !enCours && alea_.chance(0.04),
                alea_.entier(5, 200) * 100,
                std::round(alea_.reel(1, 15)),
                alea_.reel(1.2, 3.2)};
        lots_.push_back(std::move(lot));
      }
    }
    // Batches were made pond by pond; codes must follow the stocking date. The later stages refer
    // to batches by position, so lots_ may not be reordered after this. The stable sort keeps
    // equal days in the order drawn, which makes the result repeatable.
    std::stable_sort(lots_.begin(), lots_.end(),
                     [](const Lot& a, const Lot& b) { return a.debut < b.debut; });
    for (size_t i = 0; i < lots_.size(); ++i) {
      lots_[i].code = codeDe("LOT", static_cast<long>(i) + 1);
      lots_[i].nom = std::string(lots_[i].espece->code) + " " + bassins_[lots_[i].bassin].nom;
    }
  }

  // Usable only after lots() has given the code and name. The closing date stays empty while the
  // batch runs, although fin then holds the last day of the span.
  Json lotJson(const Lot& lot) const {
    const Bassin& bassin = bassins_[lot.bassin];
    return {{"id", lot.id},
            {"code", lot.code},
            {"nom", lot.nom},
            {"espece", lot.espece->code},
            {"souche", lot.espece->souches.empty() ? "" : lot.espece->souches.front()},
            {"stade", "Grossissement"},
            {"fermeId", fermes_[bassin.ferme].id},
            {"bassinId", bassin.id},
            {"origine", "Achat"},
            {"fournisseur", "Écloserie de Kirkissoye"},
            {"dateEmpoissonnement", dateDe(lot.debut)},
            {"nombreInitial", lot.initial},
            {"poidsMoyenInitial", lot.poidsInitial},
            {"poidsCible", lot.espece->poidsCible},
            {"statut", lot.enCours ? "En cours"
                       : lot.perdu ? "Perdu"
                                   : "Récolté"},
            {"dateFin", lot.enCours ? "" : dateDe(lot.fin)},
            {"transferts", Json::array()},
            {"responsable", ""},
            {"observations", ""},
            {"createdAt", instantDe(lot.debut, 0)}};
  }

  // Every `intervalle` days from the stocking until the batch ends, shifted by `decalage`.
  template <class Faire>
  void aIntervalles(const Lot& lot, double parLot, int decalage, Faire faire) {
    // parLot is the number wanted for a batch of 230 days and is scaled to the real length. With 8
    // wanted over 115 days, fois is 4 and the interval 115 / 5 = 23; shifted by 14, the visits
    // fall on days 14, 37, 60, 83 and 106. The count is thus approximate.
    const int duree = lot.fin - lot.debut;
    const int fois = std::max(1, static_cast<int>(std::lround(parLot * duree / 230.0)));
    // At least one day, or the loop below would never end.
    const int intervalle = std::max(1, duree / (fois + 1));
    // The closing day itself is left out, and a batch no longer than decalage gets no visit.
    for (int jour = lot.debut + decalage; jour < lot.fin; jour += intervalle) faire(jour);
  }

  void echantillonnages() {
    struct Pesee {
      int jour;
      unsigned lot;
    };
    std::vector<Pesee> pesees;
    // Gathered batch by batch, hence out of date order across batches; the sort below restores the
    // order that ecrireChronologique expects.
    for (unsigned l = 0; l < lots_.size(); ++l) {
      aIntervalles(lots_[l], volumes().echantillonnagesParLot, 14, [&](int jour) {
        pesees.push_back({jour, l});
      });
    }
    std::stable_sort(pesees.begin(), pesees.end(),
                     [](const Pesee& a, const Pesee& b) { return a.jour < b.jour; });
    // The writer asks for the last record first and the oldest at the end. Codes and times are
    // therefore computed from i, never from a counter that advances with each call.
    bilan_.echantillonnages = ecriture_.ecrireChronologique("echantillonnages", pesees.size(), [&](size_t i) {
      const Pesee& p = pesees[i];
      const double poids = std::round(lots_[p.lot].poids(p.jour) * 100) / 100;
      // The total is the rounded mean times the 30 fish weighed, so the two figures agree. Length
      // follows the cube root of the weight: 125 g gives 5 x 45 / 10 = 22.5.
      return Json{{"id", nouvelId()},
                  {"code", codeDe("ECH", static_cast<long>(i) + 1)},
                  {"lotId", lots_[p.lot].id},
                  {"date", dateDe(p.jour)},
                  {"nbPeses", 30},
                  {"poidsTotal", std::round(poids * 30 * 100) / 100},
                  {"poidsMoyen", poids},
                  {"tailleMoyenne", std::round(std::cbrt(poids) * 45) / 10},
                  {"observations", ""},
                  {"createdAt", instantDe(p.jour, static_cast<long>(i))}};
    });
  }

  void sante() {
    struct Intervention {
      int jour;
      unsigned lot;
      bool mortalite;
      long morts;
      int delai;
      long cout;
    };
    std::vector<Intervention> interventions;
    for (unsigned l = 0; l < lots_.size(); ++l) {
      Lot& lot = lots_[l];
      aIntervalles(lot, volumes().interventionsParLot, 7, [&](int jour) {
        const bool mortalite = alea_.chance(0.7);
        // Between 0.2 and 2.5 percent of the fish stocked, and at least one. Multiplying before
        // dividing keeps the whole-number result useful: 500 x 25 / 1000 is 12, while 25 / 1000
        // alone would be 0.
        const long morts = mortalite ? std::max(1L, lot.initial * alea_.entier(2, 25) / 1000) : 0;
        // Added to the batch itself, hence the non-const reference. The rations and the harvest
        // both subtract this total.
        lot.morts += morts;
        // A death has neither cost nor waiting time and draws nothing for them; a treatment gets
        // 0, 7 or 14 days and a cost of 1,000 to 20,000.
        interventions.push_back({jour, l, mortalite, morts,
                                 mortalite ? 0 : static_cast<int>(alea_.entier(0, 2) * 7),
                                 mortalite ? 0 : alea_.entier(2, 40) * 500});
      });
    }
    std::stable_sort(interventions.begin(), interventions.end(),
                     [](const Intervention& a, const Intervention& b) { return a.jour < b.jour; });
    bilan_.sante = ecriture_.ecrireChronologique("sante", interventions.size(), [&](size_t i) {
      const Intervention& v = interventions[i];
      const Lot& lot = lots_[v.lot];
      return Json{{"id", nouvelId()},
                  {"code", codeDe("SAN", static_cast<long>(i) + 1)},
                  {"createdAt", instantDe(v.jour, static_cast<long>(i))},
                  {"date", dateDe(v.jour)},
                  {"type", v.mortalite ? "Mortalité" : "Traitement"},
                  {"cible", "Lot"},
                  {"lotId", lot.id},
                  {"geniteurId", ""},
                  {"nbMorts", v.morts},
                  {"motif", v.mortalite ? "Manque d’oxygène" : "Contrôle général"},
                  {"produit", v.mortalite ? "" : "Sel"},
                  {"dose", v.mortalite ? "" : "3 g/L"},
                  {"voie", "Bain (balnéation)"},
                  {"veterinaire", ""},
                  {"cout", v.cout},
                  {"delaiAttenteJours", v.delai},
                  {"prochainRappel", ""},
                  {"statut", "Réalisé"},
                  {"observations", ""},
                  {"nbTraites", v.mortalite ? 0 : lot.initial - lot.morts},
                  {"financeId", ""}};
    });
  }

  // Each farm feeds its batches from its own feed item, bought again whenever the store runs low, so
  // that every exit finds enough feed and the item's quantity is the end of its history.
  void rationsEtStocks() {
    std::vector<Ration> rations;
    for (unsigned l = 0; l < lots_.size(); ++l) {
      const Lot& lot = lots_[l];
      aIntervalles(lot, volumes().rationsParLot, 3, [&](int jour) {
        // Half of the batch's deaths are taken off, as an average over its life, and grams become
        // kilograms: 10,000 fish with 400 deaths at 100 g make 9,800 x 100 / 1000 = 980 kg.
        const double biomasse = (lot.initial - lot.morts / 2.0) * lot.poids(jour) / 1000;
        // A ration is 3 percent of that weight to the nearest 100 g, 29.4 kg for 980 kg, and never
        // under 1 kg.
        const double kg = std::max(1.0, std::round(biomasse * 0.03 * 10) / 10);
        rations.push_back({jour, l, static_cast<float>(kg), 0});
      });
    }
    // Batches of one farm share a store, so their rations must be in date order before the loop
    // below can keep a running level.
    std::stable_sort(rations.begin(), rations.end(),
                     [](const Ration& a, const Ration& b) { return a.jour < b.jour; });
    for (size_t i = 0; i < rations.size(); ++i) {
      Ration& r = rations[i];
      r.numero = static_cast<long>(i) + 1;
      Ferme& ferme = fermes_[bassins_[lots_[r.lot].bassin].ferme];
      if (ferme.aliment < r.kg) {
        // Buys twenty rations of the current size, rounded up to bags of 500 kg: 29.4 kg makes
        // 588, hence 1,000 kg. That always covers the ration about to be taken out, so the level
        // cannot go below zero.
        const double achat = std::ceil((r.kg * 20) / 500) * 500;
        // Recorded before the level changes, so that avant is the level that triggered the
        // purchase.
        restockages_.push_back(
            {r.jour, bassins_[lots_[r.lot].bassin].ferme, achat, ferme.aliment, ferme.aliment + achat});
        ferme.aliment += achat;
      }
      r.avant = ferme.aliment;
      // Rounding to the gram at each exit stops tiny binary errors from piling up over thousands
      // of subtractions.
      ferme.aliment = std::round((ferme.aliment - r.kg) * 1000) / 1000;
      r.apres = ferme.aliment;
    }
    bilan_.distributions = ecriture_.ecrireChronologique("distributions", rations.size(), [&](size_t i) {
      const Ration& r = rations[i];
      const Lot& lot = lots_[r.lot];
      const Ferme& ferme = fermes_[bassins_[lot.bassin].ferme];
      // Ids are computed from the position instead of drawn: ration i uses 2i + 1 and its stock
      // exit 2i + 2, so ration 0 takes 1 and 2, ration 1 takes 3 and 4, and no number serves
      // twice. The movements below repeat the second formula and reach the same id without any
      // list of ids being kept.
      return Json{{"id", identifiantDe(options_.graine ^ (2 * i + 1))},
                  {"code", codeDe("ALI", r.numero)},
                  {"date", dateDe(r.jour)},
                  {"lotId", lot.id},
                  {"stockId", ferme.article},
                  {"stockCode", ferme.codeArticle},
                  {"aliment", "Granulé flottant 3 mm"},
                  {"quantite", r.kg},
                  {"unite", "kg"},
                  {"movementId", identifiantDe(options_.graine ^ (2 * i + 2))},
                  {"observations", ""},
                  {"createdAt", instantDe(r.jour, static_cast<long>(i))}};
    });
    // Exits and restockings in one history, in the order they happened.
    struct Evenement {
      // Carries only what sorting needs; index leads back into rations or restockages_, depending
      // on sortie.
      int jour;
      bool sortie;
      size_t index;
    };
    std::vector<Evenement> historique;
    historique.reserve(rations.size() + restockages_.size());
    for (size_t i = 0; i < rations.size(); ++i) historique.push_back({rations[i].jour, true, i});
    for (size_t i = 0; i < restockages_.size(); ++i) historique.push_back({restockages_[i].jour, false, i});
    // On the same day entries go before exits, so a purchase precedes the ration that called for
    // it. Two events of the same kind and day compare as equal and keep their order.
    std::stable_sort(historique.begin(), historique.end(), [](const Evenement& a, const Evenement& b) {
      return a.jour != b.jour ? a.jour < b.jour : (!a.sortie && b.sortie);
    });
    bilan_.mouvements = ecriture_.ecrireChronologique("mouvements", historique.size(), [&](size_t i) {
      const Evenement& e = historique[i];
      if (e.sortie) {
        const Ration& r = rations[e.index];
        const Lot& lot = lots_[r.lot];
        const Ferme& ferme = fermes_[bassins_[lot.bassin].ferme];
        // Must stay the same formula as movementId in the distributions; e.index is the ration's
        // position, not the movement's.
        return Json{{"id", identifiantDe(options_.graine ^ (2 * e.index + 2))},
                    {"stockId", ferme.article},
                    {"stockCode", ferme.codeArticle},
                    {"produit", "Granulé flottant 3 mm"},
                    {"type", "Sortie"},
                    {"quantite", r.kg},
                    {"avant", r.avant},
                    {"apres", r.apres},
                    {"motif", "Ration " + lot.code + " · " + lot.nom},
                    {"createdAt", instantDe(r.jour, static_cast<long>(e.index))}};
      }
      const Restockage& a = restockages_[e.index];
      const Ferme& ferme = fermes_[a.ferme];
      // No other record names a purchase by its id, so a drawn one will do here.
      return Json{{"id", nouvelId()},
                  {"stockId", ferme.article},
                  {"stockCode", ferme.codeArticle},
                  {"produit", "Granulé flottant 3 mm"},
                  {"type", "Entrée"},
                  {"quantite", a.kg},
                  {"avant", a.avant},
                  {"apres", a.apres},
                  {"motif", "Achat d'aliment"},
                  {"createdAt", instantDe(a.jour, static_cast<long>(e.index))}};
    });
    // The items come last in this stage because their quantity is the level left after the final
    // ration. Their ids and codes were fixed in reseau().
    Json articles = Json::array();
    for (size_t f = 0; f < fermes_.size(); ++f) {
      const Ferme& ferme = fermes_[f];
      articles.push_back({{"produit", "Granulé flottant 3 mm"},
                          {"categorie", "Aliment"},
                          {"quantite", ferme.aliment},
                          {"unite", "kg"},
                          {"emplacement", "Magasin à aliments"},
                          {"seuilAlerte", 100},
                          {"observations", ferme.nom},
                          {"id", ferme.article},
                          {"code", ferme.codeArticle},
                          {"createdAt", instantDe(premierJour_ + 60, static_cast<long>(f))}});
    }
    bilan_.stocks = ecriture_.ecrireCreations("stocks", std::move(articles));
  }

  void eau() {
    struct Releve {
      int jour;
      size_t bassin;
    };
    std::vector<Releve> releves;
    const long parBassin = std::max(1L, std::lround(volumes().relevesParBassin));
    // Readings are dated back from the last day over a span that stops at day 90, when the ponds
    // exist. With 330 days, that is up to 240 days back; the lower bound of 1 keeps the draw valid
    // on very short spans.
    const int duree = dernierJour_ - premierJour_ - 90;
    for (size_t b = 0; b < bassins_.size(); ++b) {
      for (long k = 0; k < parBassin; ++k) {
        releves.push_back({dernierJour_ - static_cast<int>(alea_.entier(0, std::max(1, duree))), b});
      }
    }
    std::stable_sort(releves.begin(), releves.end(),
                     [](const Releve& a, const Releve& b) { return a.jour < b.jour; });
    // The measurements are drawn inside the callback, hence from the newest reading to the oldest.
    bilan_.eau = ecriture_.ecrireChronologique("eau", releves.size(), [&](size_t i) {
      const Releve& r = releves[i];
      // About one reading in twelve shows oxygen at 1.8 instead of 4 to 8. It skips the oxygen
      // draw, so this choice also affects the values after it.
      const bool mauvais = alea_.chance(0.08);
      return Json{{"id", nouvelId()},
                  {"code", codeDe("EAU", static_cast<long>(i) + 1)},
                  {"bassinId", bassins_[r.bassin].id},
                  {"date", dateDe(r.jour)},
                  {"heure", "07:30"},
                  {"temperature", std::round(alea_.reel(24, 31) * 10) / 10},
                  {"oxygene", mauvais ? 1.8 : std::round(alea_.reel(4, 8) * 10) / 10},
                  {"ph", std::round(alea_.reel(6.6, 8.4) * 10) / 10},
                  {"ammoniac", std::round(alea_.reel(0, 0.4) * 100) / 100},
                  {"nitrites", std::round(alea_.reel(0, 0.2) * 100) / 100},
                  {"transparence", alea_.entier(20, 45)},
                  {"renouvellement", alea_.entier(0, 20)},
                  {"observations", ""},
                  {"createdAt", instantDe(r.jour, static_cast<long>(i))}};
    });
  }

  // A total harvest closes every batch that ended with fish; its sale and every feed purchase are in
  // the cash book.
  void recoltesEtFinances() {
    // Holds positions in lots_, not copies. Running batches have nothing to harvest yet, and lost
    // ones never will.
    std::vector<size_t> recoltes;
    for (size_t l = 0; l < lots_.size(); ++l) {
      if (!lots_[l].enCours && !lots_[l].perdu) recoltes.push_back(l);
    }
    // lots_ is in stocking order, but harvests need closing order: a batch stocked later may end
    // earlier.
    std::stable_sort(recoltes.begin(), recoltes.end(),
                     [&](size_t a, size_t b) { return lots_[a].fin < lots_[b].fin; });
    // The batches are written only now, from the final state of lots_; the stages before this one
    // needed only their ids.
    Json lots = Json::array();
    for (const Lot& lot : lots_) lots.push_back(lotJson(lot));
    bilan_.lots = ecriture_.ecrireCreations("lots", std::move(lots));
    bilan_.production = ecriture_.ecrireChronologique("production", recoltes.size(), [&](size_t i) {
      const Lot& lot = lots_[recoltes[i]];
      const Bassin& bassin = bassins_[lot.bassin];
      const Ferme& ferme = fermes_[bassin.ferme];
      const long poissons = std::max(0L, lot.initial - lot.morts);
      // Grams become kilograms with one decimal: 2,000 fish of 350 g make 700,000 g, divided by
      // 100, rounded, then divided by 10, hence 700 kg.
      return Json{{"pisciculteurId", ""},
                  {"fermeId", ferme.id},
                  {"typePeche", "Pêche totale"},
                  {"lotId", lot.id},
                  {"nombrePoissons", poissons},
                  {"produit", "Poisson frais"},
                  {"dateProduction", dateDe(lot.fin)},
                  {"quantite", std::round(poissons * lot.poids(lot.fin) / 100) / 10},
                  {"unite", "kg"},
                  {"prixUnitaire", 1500},
                  {"observations", ""},
                  {"id", nouvelId()},
                  {"code", codeDe("REC", static_cast<long>(i) + 1)},
                  {"createdAt", instantDe(lot.fin, static_cast<long>(i))}};
    });
    struct Ecriture {
      int jour;
      bool recette;
      size_t index;
    };
    std::vector<Ecriture> ecritures;
    for (size_t i = 0; i < recoltes.size(); ++i) ecritures.push_back({lots_[recoltes[i]].fin, true, i});
    for (size_t i = 0; i < restockages_.size(); ++i) ecritures.push_back({restockages_[i].jour, false, i});
    // Sales were added before purchases, so the stable sort keeps them first on a shared day.
    std::stable_sort(ecritures.begin(), ecritures.end(),
                     [](const Ecriture& a, const Ecriture& b) { return a.jour < b.jour; });
    bilan_.finances = ecriture_.ecrireChronologique("finances", ecritures.size(), [&](size_t i) {
      const Ecriture& e = ecritures[i];
      std::string libelle;
      double montant;
      if (e.recette) {
        const Lot& lot = lots_[recoltes[e.index]];
        // Repeats the weight computed for the harvest record, and 1500 below repeats its unit
        // price. Both places must change together, or the sale would no longer match the harvest:
        // 700 kg gives 1,050,000 in each.
        const double kg = std::round(std::max(0L, lot.initial - lot.morts) * lot.poids(lot.fin) / 100) / 10;
        libelle = "Vente de la récolte " + lot.code;
        montant = std::round(kg * 1500);
      } else {
        libelle = "Achat d'aliment " + fermes_[restockages_[e.index].ferme].codeArticle;
        // Feed is booked at 450 per kg, so the smallest purchase, 500 kg, costs 225,000.
        montant = std::round(restockages_[e.index].kg * 450);
      }
      return Json{{"type", e.recette ? "Recette" : "Dépense"},
                  {"dateOperation", dateDe(e.jour)},
                  {"libelle", libelle},
                  {"categorie", e.recette ? "Vente de poissons" : "Aliment"},
                  {"montant", montant},
                  {"modePaiement", e.recette ? "Mobile Money" : "Espèces"},
                  {"observations", ""},
                  {"id", nouvelId()},
                  {"code", codeDe("FIN", static_cast<long>(i) + 1)},
                  {"createdAt", instantDe(e.jour, static_cast<long>(i))}};
    });
  }

  EcritureGeneree ecriture_;
  // Only a reference, so the caller's options must outlive the object; both public functions keep
  // them until executer returns.
  const Options& options_;
  Alea alea_;
  int premierJour_, dernierJour_;
  std::vector<Ferme> fermes_;
  std::vector<Bassin> bassins_;
  std::vector<Lot> lots_;
  // Filled by rationsEtStocks() in date order, then read again for the cash book.
  std::vector<Restockage> restockages_;
  Bilan bilan_;
};

}  // namespace

Bilan genererDecennie(Magasin& magasin, const Options& options,
                      const std::function<void(std::string_view)>& progression) {
  // Written as a negation so that a value that is not a number is refused too, since both
  // comparisons are then false.
  if (!(options.echelle > 0 && options.echelle <= 10))
    throw std::invalid_argument("échelle hors de ]0 ; 10]");
  // The given date is the last day, and the span starts 3,650 days earlier, ten times 365.
  const int dernier = jourDe(options.jusquau);
  Generation generation(magasin, options, dernier - 3650, dernier);
  return generation.executer(progression);
}

Bilan genererDemonstration(Magasin& magasin, std::string_view aujourdhui, std::uint64_t graine) {
  Options options;
  options.echelle = 1;
  options.jusquau = std::string(aujourdhui);
  options.graine = graine;
  // At a scale of 1 these counts are used as they stand: 8 ponds with one cycle make 8 batches,
  // and 6 readings per pond make 48.
  options.volumes = {.pisciculteurs = 4,
                     .fermes = 3,
                     .bassins = 8,
                     .lotsParBassin = 1,
                     .rationsParLot = 40,
                     .echantillonnagesParLot = 8,
                     .interventionsParLot = 4,
                     .relevesParBassin = 6};
  const int dernier = jourDe(options.jusquau);
  // One season: the ponds were built a few months ago and most batches still run.
  Generation generation(magasin, options, dernier - 330, dernier);
  return generation.executer({});
}

}  // namespace nivoka::generation
