/*
 * Generates a full set of linked farm records ending on a chosen day and writes it through
 * `EcritureGeneree`. The network comes first: farmers, farms, ponds and batches stay in memory,
 * and later steps refer to them by index. Most registers are drawn as light entries, sorted by
 * day, then numbered and turned into JSON while being written. Health comes before trade, which
 * needs deaths and withdrawal periods, and trade comes before the stock and cash steps that record
 * its effects. The decade and the demonstration share this path and differ in their volumes and
 * time span.
 */
#include "generateur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "generation.h"
#include "production/references/references.h"
#include "registres_genere.h"
#include "stockage/cles.h"
#include "stockage/json_texte.h"
#include "terrain_genere.h"

namespace nivoka::generation {

Bilan Generation::executer(const std::function<void(std::string_view)>& progression) {
  // An empty callback is allowed: the demonstration passes one and runs silently.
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
  // The breeders must exist before the health step, which adds interventions on them. Their cards
  // are only written near the end.
  elevage_ = planElevage(decennie(), aleaElevage_);
  sante();
  commerce();
  dire("rations et mouvements de stock");
  rationsEtStocks();
  dire("relevés d'eau");
  eau();
  dire("récoltes et finances");
  recoltesEtFinances();
  dire("clients, ventes et encaissements");
  // Payments carry finance codes given with the cash book, so the sales are written after that
  // step.
  ecrireVentes(ecriture_, commerce_, bilan_);
  dire("géniteurs et pontes");
  ecrireElevage(ecriture_, elevage_, bilan_);
  dire("équipements, qualité, logistique et transformation");
  ecrireTerrain(ecriture_, decennie(), bilan_, aleaTerrain_);
  dire("achats");
  ecrireAchats(ecriture_, achats_, bilan_);
  dire("utilisateurs, personnel, formations et contours");
  ecrireRegistresDuService(ecriture_, decennie(), bilan_, aleaRegistres_);
  sauvegarde();
  return bilan_;
}

// Farmers are created within the first 30 days and farms within the next 30, so a farm is never
// older than its owner's record.
void Generation::reseau() {
  const long nbPisciculteurs = compte(volumes().pisciculteurs, echelle());
  const long nbFermes = compte(volumes().fermes, echelle());
  Json pisciculteurs = Json::array();
  std::vector<std::string> idsPisciculteurs;
  // Keeps the drawn place of each farmer, because the farmer's record has no department and the
  // farm needs one. The pointers refer to a constant table and stay valid.
  std::vector<const Lieu*> lieux;
  for (long i = 0; i < nbPisciculteurs; ++i) {
    const Lieu& lieu = alea_.choisir(kLieux);
    lieux.push_back(&lieu);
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
  Json fermes = Json::array();
  for (long i = 0; i < nbFermes; ++i) {
    // Farms are dealt to the farmers in turn. With 4 farmers and 3 farms the last farmer has none;
    // with more farms than farmers, some own several.
    const size_t pisciculteur = static_cast<size_t>(i % nbPisciculteurs);
    // A reference into the list, which must therefore not be moved to the writer before the farms
    // are built.
    const Json& responsable = pisciculteurs[pisciculteur];
    // The feed item gets its id here, and its code takes the farm's number: farm 3 owns STK-0003.
    // Product items must be numbered after these.
    Ferme ferme{nouvelId(),
                codeDe("FRM", i + 1),
                "Ferme de " + responsable["village"].get<std::string>() + " " + std::to_string(i + 1),
                pisciculteur,
                nouvelId(),
                codeDe("STK", i + 1),
                0,
                idsPisciculteurs[pisciculteur]};
    fermes.push_back({{"nom", ferme.nom},
                      {"pisciculteurId", idsPisciculteurs[pisciculteur]},
                      {"type", alea_.chance(0.2) ? "Coopérative" : "Familiale"},
                      {"systeme", "Semi-intensif"},
                      {"sourceEau", alea_.chance(0.5) ? "Fleuve / rivière" : "Forage / puits"},
                      {"region", responsable["region"]},
                      {"departement", lieux[pisciculteur]->departement},
                      {"commune", responsable["commune"]},
                      {"village", responsable["village"]},
                      {"superficie", nombreJs(std::round(alea_.reel(0.2, 6) * 10) / 10)},
                      {"orientation", "Grossissement"},
                      {"statut", "Actif"},
                      {"id", ferme.id},
                      {"code", ferme.code},
                      {"createdAt", instantDe(premierJour_ + 30 + i % 30, i)}});
    fermes_.push_back(std::move(ferme));
  }
  bilan_.pisciculteurs = ecriture_.ecrireCreations("pisciculteurs", std::move(pisciculteurs));
  bilan_.fermes = ecriture_.ecrireCreations("fermes", std::move(fermes));
}

void Generation::bassins() {
  const long nombre = compte(volumes().bassins, echelle());
  Json liste = Json::array();
  for (long i = 0; i < nombre; ++i) {
    // `compte` returns at least 1, so there is always a farm to divide by. Ponds go to the farms
    // in turn.
    const size_t ferme = static_cast<size_t>(i % static_cast<long>(fermes_.size()));
    // Seven ponds in ten are of the first type; the others share the next four.
    const TypeBassin& type = typesBassin[alea_.chance(0.7) ? 0 : static_cast<size_t>(alea_.entier(1, 4))];
    // Earthen ponds measure 100 to 1,000 m² in steps of 50, the other types 4 to 40 m².
    const double surface = type.type == "Étang en terre" ? alea_.entier(2, 20) * 50 : alea_.entier(4, 40);
    const double profondeur = std::round(alea_.reel(0.8, 1.8) * 10) / 10;
    // The volume comes from the rounded depth that is also stored, so the record and the network
    // agree: 500 m² at 1.2 m gives 600 m³.
    Bassin bassin{nouvelId(), codeDe("BAS", i + 1),
                  std::string(type.type == "Cage flottante" ? "Cage " : "Étang ") + std::to_string(i + 1),
                  ferme, surface * profondeur};
    const bool aeration = alea_.chance(0.2);
    bassin.surface = surface;
    bassin.latitude = std::round(alea_.reel(11.8, 15.5) * 1e4) / 1e4;
    bassin.longitude = std::round(alea_.reel(1.0, 4.0) * 1e4) / 1e4;
    liste.push_back({{"id", bassin.id},
                     {"code", bassin.code},
                     {"nom", bassin.nom},
                     {"type", type.type},
                     {"fermeId", fermes_[ferme].id},
                     {"surface", surface},
                     {"profondeur", profondeur},
                     {"densiteMax", type.densiteMax},
                     {"aeration", aeration ? "Oui" : "Non"},
                     {"assecMinJours", 15},
                     {"region", ""},
                     {"commune", ""},
                     {"village", ""},
                     {"latitude", nombreJs(bassin.latitude)},
                     {"longitude", nombreJs(bassin.longitude)},
                     {"statut", "Actif"},
                     {"observations", ""},
                     {"createdAt", instantDe(premierJour_ + 60 + i % 30, i)},
                     {"updatedAt", instantDe(premierJour_ + 60 + i % 30, i)}});
    bassins_.push_back(std::move(bassin));
  }
  bilan_.bassins = ecriture_.ecrireCreations("bassins", std::move(liste));
}

// Successive cycles in each pond; the last one still runs in most ponds.
void Generation::lots() {
  const int duree = dernierJour_ - premierJour_;
  const long cycles = std::max(1L, std::lround(volumes().lotsParBassin));
  // Days between the starts of two cycles in one pond. A span of 3,650 days with 5 cycles gives
  // 730; the lower bound of 1 covers more cycles than days.
  const int pas = std::max(1, static_cast<int>(duree / cycles));
  for (size_t b = 0; b < bassins_.size(); ++b) {
    const bool dernierEnCours = alea_.chance(0.6);
    for (long c = 0; c < cycles; ++c) {
      const bool enCours = dernierEnCours && c == cycles - 1;
      // A cycle normally ends 30 days before the next one is due. The bound of 181 keeps the range
      // valid when the step is short: a step of 100 would otherwise give 180 to 70.
      const int longueur = static_cast<int>(alea_.entier(180, std::max(181, std::min(300, pas - 30))));
      // The 90 days leave time for the farmers, farms and ponds, whose records are created on days
      // 0 to 89.
      int debut = premierJour_ + 90 + static_cast<int>(c) * pas + static_cast<int>(alea_.entier(0, 15));
      // A running batch is placed back from the last day instead, 20 to 240 days old at most, or
      // less when the step is shorter.
      if (enCours) debut = dernierJour_ - static_cast<int>(alea_.entier(20, std::min(240, pas)));
      debut = std::min(debut, dernierJour_ - 20);
      // A closed batch ends on the day before the last at the latest. In a span of 330 days, a
      // start on day 95 with a length of 280 would end on day 375 and is brought back to day 329.
      const int fin = enCours ? dernierJour_ : std::min(debut + longueur, dernierJour_ - 1);
      const Espece* espece = &especes[alea_.chance(0.65) ? 0 : static_cast<size_t>(alea_.entier(1, 3))];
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
  // From here on a batch is known by its index in this order: samples, interventions, withdrawal
  // periods and purchases all use it. Sorting again later would attach them to the wrong batches.
  std::stable_sort(lots_.begin(), lots_.end(), [](const Lot& a, const Lot& b) { return a.debut < b.debut; });
  for (size_t i = 0; i < lots_.size(); ++i) {
    lots_[i].code = codeDe("LOT", static_cast<long>(i) + 1);
    lots_[i].nom = std::string(lots_[i].espece->code) + " " + bassins_[lots_[i].bassin].nom;
  }
}

// Reads `achat` for the observations, so a purchased batch must be converted after `commerce` has
// set that code.
Json Generation::lotJson(const Lot& lot) const {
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
          {"fournisseur", kEcloserie},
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
          {"observations",
           lot.achat.empty() ? "" : "Acheté à " + std::string(kEcloserie) + " (" + lot.achat + ")"},
          {"createdAt", instantDe(lot.debut, 0)}};
}

void Generation::echantillonnages() {
  // Only the day and the batch index are held for each weighing; the full record is built when the
  // writer asks for it, which keeps memory low.
  struct Pesee {
    int jour;
    unsigned lot;
  };
  std::vector<Pesee> pesees;
  for (unsigned l = 0; l < lots_.size(); ++l) {
    aIntervalles(lots_[l], volumes().echantillonnagesParLot, 14, [&](int jour) {
      pesees.push_back({jour, l});
    });
  }
  std::stable_sort(pesees.begin(), pesees.end(),
                   [](const Pesee& a, const Pesee& b) { return a.jour < b.jour; });
  bilan_.echantillonnages = ecriture_.ecrireChronologique("echantillonnages", pesees.size(), [&](size_t i) {
    const Pesee& p = pesees[i];
    // Weight grows in a straight line from the start of the batch: 10 g with a gain of 2 g per day
    // gives 110 g after 50 days.
    const double poids = std::round(lots_[p.lot].poids(p.jour) * 100) / 100;
    // The total is the rounded mean times the 30 fish weighed, so the two figures agree. The
    // length follows the cube root of the weight, times 4.5: 125 g gives 22.5.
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

void Generation::sante() {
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
      // A mortality takes 0.2 to 2.5 % of the initial number, rounded down but at least one fish:
      // 20,000 fish at 25 per thousand lose 500.
      const long morts = mortalite ? std::max(1L, lot.initial * alea_.entier(2, 25) / 1000) : 0;
      // Adds to the batch itself, so the steps that follow see its losses.
      lot.morts += morts;
      interventions.push_back({jour, l, mortalite, morts,
                               mortalite ? 0 : static_cast<int>(alea_.entier(0, 2) * 7),
                               mortalite ? 0 : alea_.entier(2, 40) * 500});
    });
  }
  std::stable_sort(interventions.begin(), interventions.end(),
                   [](const Intervention& a, const Intervention& b) { return a.jour < b.jour; });
  // One list per batch, even if empty, because `enAttente` indexes it without checking. A
  // treatment on day 100 with a delay of 7 blocks days 100 to 107; a delay of 0 opens no period.
  attentes_.assign(lots_.size(), {});
  for (const Intervention& v : interventions) {
    if (v.delai > 0) attentes_[v.lot].push_back({v.jour, v.jour + v.delai});
  }
  // The planned interventions and reminders take their place in the register by the day they were
  // entered; the code follows that order.
  std::vector<InterventionAjoutee> ajouts = interventionsAjoutees(decennie(), elevage_, aleaElevage_);
  struct Place {
    int jour;
    bool ajout;
    size_t index;
  };
  // Merges two lists without copying their records. The sort is stable and drawn interventions are
  // pushed first, so on a shared day they come before the added ones.
  std::vector<Place> places;
  for (size_t i = 0; i < interventions.size(); ++i) places.push_back({interventions[i].jour, false, i});
  for (size_t k = 0; k < ajouts.size(); ++k) places.push_back({ajouts[k].jour, true, k});
  std::stable_sort(places.begin(), places.end(),
                   [](const Place& a, const Place& b) { return a.jour < b.jour; });
  bilan_.sante = ecriture_.ecrireChronologique("sante", places.size(), [&](size_t i) {
    const std::string code = codeDe("SAN", static_cast<long>(i) + 1);
    if (places[i].ajout) {
      // Moved out, which is sound because each place is requested once; the code is the only field
      // left to fill.
      Json ajout = std::move(ajouts[places[i].index].intervention);
      ajout["code"] = code;
      return ajout;
    }
    const Intervention& v = interventions[places[i].index];
    const Lot& lot = lots_[v.lot];
    return Json{{"id", nouvelId()},
                {"code", code},
                {"createdAt", instantDe(v.jour, static_cast<long>(places[i].index))},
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

void Generation::eau() {
  struct Releve {
    int jour;
    size_t bassin;
  };
  std::vector<Releve> releves;
  const long parBassin = std::max(1L, std::lround(volumes().relevesParBassin));
  // Readings go back no further than day 90, once the ponds have been created. A span of 330 days
  // leaves 240 days to draw from.
  const int duree = dernierJour_ - premierJour_ - 90;
  for (size_t b = 0; b < bassins_.size(); ++b) {
    for (long k = 0; k < parBassin; ++k) {
      releves.push_back({dernierJour_ - static_cast<int>(alea_.entier(0, std::max(1, duree))), b});
    }
  }
  std::stable_sort(releves.begin(), releves.end(),
                   [](const Releve& a, const Releve& b) { return a.jour < b.jour; });
  bilan_.eau = ecriture_.ecrireChronologique("eau", releves.size(), [&](size_t i) {
    const Releve& r = releves[i];
    // About one reading in twelve is bad, shown by oxygen fixed at 1.8 instead of a value between
    // 4 and 8.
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

// Must run after `sante`, since live fish are sold according to the deaths and withdrawal periods
// it recorded. The product exits come first because `ventesEtPaiements` turns them into sales.
void Generation::commerce() {
  articlesProduits(decennie(), commerce_, aleaCommerce_);
  ventesEtPaiements(decennie(), commerce_, aleaCommerce_);
  achats_ = achatsPrevus(decennie(), aleaRegistres_);
  for (const AchatPrevu& achat : achats_) {
    // Only purchases of fingerlings name a batch; the others carry `kAucunLot`, which is not a
    // valid index.
    if (achat.lot != kAucunLot) lots_[achat.lot].achat = achat.achat["code"];
  }
}

// A backup made ten days before the last day.
void Generation::sauvegarde() {
  // Drawn from 0 to 21,599 seconds after 18:00, so the instant stays within that same day.
  ecriture_.ecrireTexte(kCleSauvegardeDerniere,
                        instantDuSoir(dernierJour_ - 10, aleaTerrain_.entier(0, 21'599)));
}

Bilan genererDecennie(Magasin& magasin, const Options& options,
                      const std::function<void(std::string_view)>& progression) {
  // Written as a negated range so that a value that is not a number is refused too, as both
  // comparisons are then false.
  if (!(options.echelle > 0 && options.echelle <= 10))
    throw std::invalid_argument("échelle hors de ]0 ; 10]");
  const int dernier = jourDe(options.jusquau);
  // Ten years of 365 days, leap days not counted.
  Generation generation(magasin, options, dernier - 3650, dernier);
  return generation.executer(progression);
}

// The scale is 1, so these volumes are the actual counts: 3 farms, 8 ponds with one batch each, 40
// sales. The same seed and day are passed on to the same generation as the decade.
Bilan genererDemonstration(Magasin& magasin, std::string_view aujourdhui, std::uint64_t graine) {
  Options options;
  options.echelle = 1;
  options.jusquau = std::string(aujourdhui);
  options.graine = graine;
  options.volumes = {.pisciculteurs = 4,
                     .fermes = 3,
                     .bassins = 8,
                     .lotsParBassin = 1,
                     .rationsParLot = 40,
                     .echantillonnagesParLot = 8,
                     .interventionsParLot = 4,
                     .relevesParBassin = 6,
                     .articlesProduits = 3,
                     .articlesSante = 2,
                     .clients = 6,
                     .ventes = 40,
                     .geniteurs = 8,
                     .santePlanifiees = 5,
                     .santeRappels = 6,
                     .equipements = 6,
                     .maintenances = 10,
                     .controlesQualite = 8,
                     .livraisons = 6,
                     .transformations = 5,
                     .achats = 12,
                     .utilisateurs = 4,
                     .personnel = 6,
                     .presences = 40,
                     .formations = 3,
                     .contours = 4};
  const int dernier = jourDe(options.jusquau);
  // One season: the ponds were built a few months ago and most batches still run.
  Generation generation(magasin, options, dernier - 330, dernier);
  return generation.executer({});
}

}  // namespace nivoka::generation
