/*
 * Fills a test store with small registers, runs the alert commands on it and compares the
 * resulting alerts as text. A case edits a Monde, semer writes it to the store, alertes() asks for
 * the list through alertes.lire, and decrire turns one alert into a line to compare. The store
 * lives as long as one test, so the cases of the big table share it, and semer has to overwrite
 * what the case before left. The later tests go through the saving commands instead, to check that
 * the badge follows them, that reading changes nothing, and that unreadable data stops no other
 * rule.
 */
#include "pilotage/alertes/alertes.h"

#include <functional>
#include <string>
#include <vector>

#include "production/essai_production.h"
#include "stockage/cles.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"

namespace nivoka::essais {
namespace {

// Today is 2025-06-15 (local); the dates of the cases are counted from it.
constexpr const char* kAujourdhui = "2025-06-15";

// What a case writes: every register the rules read starts empty, and a backup made today keeps the
// backup rule quiet unless the case is about it.
struct Monde {
  // An empty array is still written by semer, which is how a list left by an earlier case gets
  // cleared. Mind the braces when filling these: a list of name and value pairs becomes an object,
  // so an array holding one record needs one more pair of braces around it.
  Json bassins = Json::array(), lots = Json::array(), eau = Json::array(), sante = Json::array(),
       stocks = Json::array(), distributions = Json::array(), ventes = Json::array(),
       encaissements = Json::array(), maintenances = Json::array(), reproduction = Json::array(),
       geniteurs = Json::array(), echantillonnages = Json::array();
  // No value means that semer erases the key, which is a different situation from a stored text
  // that is not a date.
  std::optional<std::string> sauvegarde = "2025-06-15T08:00:00.000Z";
  std::optional<std::string> echecAuto;  // the stored text of a failed daily backup
};

// Tests that share a helper set: semer must run before alertes(), and the text from decrire is
// what gets compared.
class Alertes : public EssaiNoyau {
 protected:
  // Runs before each test, so a date moved by one test does not reach the next. Within a test
  // nothing resets it: a test that moves the date has to put it back before reading alerts.
  void SetUp() override { aujourdhui(kAujourdhui); }

  // Has to return void, because ASSERT_TRUE leaves the function with a bare return. A failed
  // assertion therefore ends semer but not the test that called it.
  void semer(const Monde& m) {
    // Ties each list of Monde to its collection name. A list added to Monde needs a row here,
    // otherwise it never reaches the store. Pointers avoid copying the lists.
    const std::pair<const char*, const Json*> listes[] = {{"bassins", &m.bassins},
                                                          {"lots", &m.lots},
                                                          {"eau", &m.eau},
                                                          {"sante", &m.sante},
                                                          {"stocks", &m.stocks},
                                                          {"distributions", &m.distributions},
                                                          {"ventes", &m.ventes},
                                                          {"encaissements", &m.encaissements},
                                                          {"maintenances", &m.maintenances},
                                                          {"reproduction", &m.reproduction},
                                                          {"geniteurs", &m.geniteurs},
                                                          {"echantillonnages", &m.echantillonnages}};
    // Written even when empty, so that a case sees its own records and none from the case before.
    for (const auto& [collection, liste] : listes) ecrire(*cleDe(collection), *liste);
    if (m.sauvegarde) {
      ecrireTexte(kCleSauvegardeDerniere, *m.sauvegarde);
    } else {
      // Erased rather than written as an empty text, since the cases without a backup need the key
      // to be absent.
      ASSERT_TRUE(dansUneTransaction(magasin(), [&] { return magasin().effacer(kCleSauvegardeDerniere); }));
    }
    // Written when given and otherwise left alone: a text set by one case of the table stays in
    // the store for the following ones until another case replaces it.
    if (m.echecAuto) ecrireTexte(kCleSauvegardeEchecAuto, *m.echecAuto);
  }

  // The limit is far above what a case raises, so an alert that is not found was not raised,
  // rather than cut off by paging.
  Json alertes() { return reussir("alertes.lire", {{"limite", 1000}})["alertes"]; }

  // "priorite | titre | detail" of the alert of that id, "" when there is none.
  static std::string decrire(const Json& alertes, std::string_view id) {
    // The first alert with the id wins; ids are built from a rule prefix and a record id, such as
    // "eau-B1".
    for (const Json& a : alertes) {
      if (a["id"] == id)
        return a["priorite"].get<std::string>() + " | " + a["titre"].get<std::string>() + " | " +
               a["detail"].get<std::string>();
    }
    // Cannot be mistaken for a found alert, whose text holds at least the two separators.
    return "";
  }
};

// Negative offsets are in the past: jour(-5) is 2025-06-10, jour(15) is 2025-06-30.
std::string jour(int decalage) { return ajouterJours(kAujourdhui, decalage); }

// A running batch of `nombre` fish weighing `poids` g, stocked 100 days ago in pond B1.
Json lot(const char* id, const char* code, double nombre, double poids, Json autres = Json::object()) {
  // The pond is fixed to B1, so a case about a pond has to create B1. Being 100 days old, the
  // batch is also due for sampling and for feeding, which adds information alerts to the cases
  // that count them.
  Json l = lotEssai(id, code, "B1",
                    {{"nombreInitial", nombre},
                     {"poidsMoyenInitial", poids},
                     {"dateEmpoissonnement", jour(-100)},
                     {"poidsCible", 0}});
  // Applied last, so a key given by the case replaces the default, as with a finished status or a
  // target weight.
  l.update(autres);
  return l;
}

// Oxygen is the one measure given, so the alert text has a single finding to name.
Json releve(const char* id, int decalage, double oxygene) {
  return {{"id", id}, {"bassinId", "B1"}, {"date", jour(decalage)}, {"heure", "07:00"}, {"oxygene", oxygene}};
}

// Counts against the batch through both the target kind and lotId; the date decides whether it
// falls in the 7-day window.
Json mortalite(const char* id, const char* lotId, double morts, int decalage) {
  return {{"id", id},       {"type", "Mortalité"},    {"statut", "Réalisé"}, {"cible", "Lot"},
          {"lotId", lotId}, {"date", jour(decalage)}, {"nbMorts", morts},    {"motif", ""}};
}

// Read from two sides: by batch for the rule on unfed batches, by stock for the days of feed left.
Json ration(const char* id, const char* lotId, const char* stockId, double quantite, int decalage) {
  return {{"id", id},      {"lotId", lotId},        {"stockId", stockId}, {"quantite", quantite},
          {"unite", "kg"}, {"date", jour(decalage)}};
}

// The default threshold of 0 keeps the stock rule quiet while a case looks at the days of feed
// left.
Json aliment(const char* id, double quantite, double seuil = 0) {
  return {{"id", id},      {"produit", "Granulés 3 mm"}, {"categorie", "Aliment"}, {"quantite", quantite},
          {"unite", "kg"}, {"seuilAlerte", seuil}};
}

// One row of the table: how to fill the store, then what to expect from it.
struct Cas {
  const char* nom;
  // Receives a Monde with its defaults and changes what the case is about.
  std::function<void(Monde&)> monde;
  // Only the ids listed are checked. Other alerts the same records raise are ignored, so a case
  // that wants silence must list the id with "".
  std::vector<std::pair<const char*, std::string>> attendues;  // id → "priorite | titre | detail", "" absent
};

// Most thresholds are tried on both sides, with values exactly on the limit where it matters.
// EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing case.
TEST_F(Alertes, ReglesEtLeursSeuils) {
  const std::string oxygene5j = "Urgent | Eau dangereuse : Étang nord | " + formatDateFr(jour(-5)) +
                                " 07:00 · Oxygène : 1,5 mg/L : aérer ou renouveler l'eau, réduire l'aliment";
  const Cas cas[] = {
      {"eau : relevé de 5 jours hors normes",
       [](Monde& m) {
         // A pond is judged only when it is active and holds a running batch, hence both records
         // in the water cases.
         m.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord")};
         m.lots = {lot("L1", "LOT-0001", 100, 10)};
         // Five days falls between two limits: within the 7 days in which a reading is judged, and
         // past the 3 days after which a new one is due. Both alerts are expected.
         m.eau = {releve("R1", -5, 1.5)};
       },
       {{"eau-B1", oxygene5j},
        {"eau-manquant-B1",
         "Information | Relevé d’eau à faire | Étang nord : dernier relevé le " + formatDateFr(jour(-5))}}},
      {"eau : relevé de 8 jours",
       [](Monde& m) {
         m.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord")};
         m.lots = {lot("L1", "LOT-0001", 100, 10)};
         // Dated 2025-06-07, one day before the window that starts on 2025-06-08. It is too old to
         // be judged but is still the latest reading, so the reminder quotes its date.
         m.eau = {releve("R1", -8, 1.5)};
       },
       {{"eau-B1", ""},
        {"eau-manquant-B1",
         "Information | Relevé d’eau à faire | Étang nord : dernier relevé le " + formatDateFr(jour(-8))}}},
      {"eau : bassin sans lot en cours",
       [](Monde& m) {
         m.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord")};
         // With its one batch finished, the pond has no species entry and both water rules pass
         // over it, although the reading is bad.
         m.lots = {lot("L1", "LOT-0001", 100, 10, {{"statut", "Terminé"}})};
         m.eau = {releve("R1", -5, 1.5)};
       },
       {{"eau-B1", ""}, {"eau-manquant-B1", ""}}},
      {"eau : aucun relevé",
       [](Monde& m) {
         // The pond comes back from the query without a reading rank, which selects the wording
         // without a date.
         m.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord")};
         m.lots = {lot("L1", "LOT-0001", 100, 10)};
       },
       {{"eau-manquant-B1", "Information | Relevé d’eau à faire | Étang nord : aucun relevé enregistré"}}},
      {"mortalité de 2 % sur 98 vivants, 8 jours plus tôt ignorés",
       [](Monde& m) {
         m.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", 0}})};
         // 107 fish less 7 and 2 dead leaves 98 alive. The rate is taken on the living plus the
         // recent dead: 2 / (98 + 2) = 2 %, exactly where the alert starts.
         m.lots = {lot("L1", "LOT-0001", 100 + 7, 10)};
         // Seven days ago is still inside the window, eight is outside. The 7 older deaths lower
         // the living count but not the deaths reported.
         m.sante = {mortalite("S1", "L1", 2, -7), mortalite("S2", "L1", 7, -8)};
       },
       {{"mort-L1",
         "Attention | Mortalité élevée : LOT-0001 · Lot LOT-0001 | 2 poisson(s) mort(s) en 7 jours (2 %)"
         " · contrôler l’oxygène et l’ammoniac"}}},
      {"mortalité de 5 % sur 95 vivants",
       [](Monde& m) {
         m.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", 0}})};
         m.lots = {lot("L1", "LOT-0001", 100, 10)};
         // 5 / (95 + 5) = 5 %, exactly where the alert turns urgent and its title changes.
         m.sante = {mortalite("S1", "L1", 5, 0)};
       },
       {{"mort-L1",
         "Urgent | Mortalité anormale : LOT-0001 · Lot LOT-0001 | 5 poisson(s) mort(s) en 7 jours (5 %)"
         " · contrôler l’oxygène et l’ammoniac"}}},
      {"mortalité d'un poisson sans survivant",
       [](Monde& m) {
         // Nobody is left alive: 1 / (0 + 1) gives 100 %, where dividing by the survivors would
         // divide by zero. The pond is not written either, so the rule has to work without it.
         m.lots = {lot("L1", "LOT-0001", 1, 10)};
         m.sante = {mortalite("S1", "L1", 1, -1)};
       },
       {{"mort-L1",
         "Urgent | Mortalité anormale : LOT-0001 · Lot LOT-0001 | 1 poisson(s) mort(s) en 7 jours (100 %)"
         " · contrôler l’oxygène et l’ammoniac"}}},
      // 100 m² × 1 m at 10 kg/m³: 1 000 kg allowed.
      {"biomasse égale au maximum",
       [](Monde& m) {
         m.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", 10}})};
         // 1,000 fish of 1,000 g weigh 1,000 kg, or 10 kg/m³ in 100 m³. Reaching the maximum is
         // allowed; only exceeding it raises the alert.
         m.lots = {lot("L1", "LOT-0001", 1000, 1000)};
       },
       {{"dens-B1", ""}}},
      {"biomasse à 1,2 fois le maximum",
       [](Monde& m) {
         m.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", 10}})};
         // 1,200 kg in 100 m³ is 12 kg/m³, exactly 1.2 times the maximum, and still short of
         // urgent.
         m.lots = {lot("L1", "LOT-0001", 1200, 1000)};
       },
       {{"dens-B1",
         "Attention | Surdensité : Étang nord | 12 kg/m³ pour 10 kg/m³ maximum · dédoubler le lot ou"
         " récolter partiellement"}}},
      {"biomasse au-delà de 1,2 fois le maximum, sur deux lots",
       [](Monde& m) {
         m.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", 10}})};
         // The batches of a pond are added up: 1,000 + 201 = 1,201 kg gives 12.01 kg/m³, just past
         // 12. The second batch alone would be far below the maximum.
         m.lots = {lot("L1", "LOT-0001", 1000, 1000), lot("L2", "LOT-0002", 201, 1000)};
       },
       {{"dens-B1",
         "Urgent | Surdensité : Étang nord | 12,01 kg/m³ pour 10 kg/m³ maximum · dédoubler le lot ou"
         " récolter partiellement"}}},
      // 300 kg in 30 days: 10 kg a day.
      {"aliment pour 9 jours",
       [](Monde& m) {
         m.stocks = {aliment("A1", 90)};
         // 200 + 100 kg fall within the 30 days, so 90 kg lasts 9 days. The 500 kg of day -31 must
         // stay out: with it the rate would be about 26.7 kg a day and barely 3 days would remain.
         // Batch L9 does not exist, which does not matter because rations are grouped by stock.
         m.distributions = {ration("D1", "L9", "A1", 200, -30), ration("D2", "L9", "A1", 100, 0),
                            ration("D3", "L9", "A1", 500, -31)};
       },
       {{"auto-A1",
         "Attention | Autonomie en aliment faible | Granulés 3 mm : environ 9 jour(s) au rythme des 30"
         " derniers jours"}}},
      {"aliment pour 6 jours",
       [](Monde& m) {
         m.stocks = {aliment("A1", 60)};
         // The total is divided by 30 days even when the one ration is recent: 300 / 30 = 10 kg a
         // day, so 60 kg lasts 6 days. Six days is urgent, while seven is not, as the badge test
         // shows.
         m.distributions = {ration("D1", "L9", "A1", 300, -2)};
       },
       {{"auto-A1",
         "Urgent | Autonomie en aliment faible | Granulés 3 mm : environ 6 jour(s) au rythme des 30"
         " derniers jours"}}},
      {"aliment sans ration depuis 30 jours",
       [](Monde& m) {
         m.stocks = {aliment("A1", 60)};
         // Nothing eaten in the window means a rate of zero: no duration can be worked out, so no
         // alert is raised.
         m.distributions = {ration("D1", "L9", "A1", 300, -31)};
       },
       {{"auto-A1", ""}}},
      {"stock au seuil",
       [](Monde& m) { m.stocks = {aliment("A1", 1500.5, 1500.5)}; },
       {{"stock-A1",
         "Attention | Stock au seuil d’alerte | Granulés 3 mm : 1\u202F500,5 kg (seuil 1\u202F500,5)"}}},
      {"vente de 30 jours puis de 31 jours",
       [](Monde& m) {
         // V1 is unpaid but exactly 30 days old, so it is not late yet. V2 is one day past that.
         // V3 is older but settled.
         m.ventes = {
             {{"id", "V1"}, {"code", "VTE-0001"}, {"client", "Awa"}, {"date", jour(-30)}, {"total", 1000}},
             {{"id", "V2"}, {"code", "VTE-0002"}, {"client", "Issa"}, {"date", jour(-31)}, {"total", 1000}},
             {{"id", "V3"}, {"code", "VTE-0003"}, {"client", "Ali"}, {"date", jour(-40)}, {"total", 500}}};
         // Payments are summed per sale: V2 received 400 + 500 = 900 of 1,000 and stays open, V3
         // received its full 500.
         m.encaissements = {{{"id", "E1"}, {"venteId", "V2"}, {"montant", 400}},
                            {{"id", "E2"}, {"venteId", "V2"}, {"montant", 500}},
                            {{"id", "E3"}, {"venteId", "V3"}, {"montant", 500}}};
       },
       {{"impayes", "Attention | 1 facture(s) non soldée(s) depuis plus de 30 jours | VTE-0002 · Issa"}}},
      {"aucune sauvegarde",
       [](Monde& m) {
         // Present so that the store holds something worth backing up; with no record at all the
         // rule stays silent, as a later case checks.
         m.maintenances = {{{"code", "MNT-0001"}}};
         m.sauvegarde.reset();
       },
       {{"sauvegarde",
         "Attention | Aucune sauvegarde des données | Paramètres › Données et sauvegardes :"
         " sauvegardez, puis copiez le dossier « NIVOKA Sauvegardes » sur une clé USB"}}},
      {"sauvegarde de 7 jours",
       [](Monde& m) {
         m.maintenances = {{{"code", "MNT-0001"}}};
         // Late in the UTC day, so a local clock may already show the next date. Counted as 6 or 7
         // days, the backup is still recent enough.
         m.sauvegarde = jour(-7) + "T22:00:00.000Z";
       },
       {{"sauvegarde", ""}}},
      {"sauvegarde de 8 jours",
       [](Monde& m) {
         m.maintenances = {{{"code", "MNT-0001"}}};
         // At 10:00 UTC the date is the same in UTC and in most local times, which keeps the count
         // at 8 days. That is the first day with an alert, at the lowest priority.
         m.sauvegarde = jour(-8) + "T10:00:00.000Z";
       },
       {{"sauvegarde",
         "Information | Dernière sauvegarde il y a 8 jours | Paramètres › Données et sauvegardes :"
         " sauvegardez, puis copiez le dossier « NIVOKA Sauvegardes » sur une clé USB"}}},
      {"sauvegarde de 31 jours",
       [](Monde& m) {
         m.maintenances = {{{"code", "MNT-0001"}}};
         // Past 30 days the same alert rises from Information to Attention.
         m.sauvegarde = jour(-31) + "T10:00:00.000Z";
       },
       {{"sauvegarde",
         "Attention | Dernière sauvegarde il y a 31 jours | Paramètres › Données et sauvegardes :"
         " sauvegardez, puis copiez le dossier « NIVOKA Sauvegardes » sur une clé USB"}}},
      {"sauvegarde automatique du jour échouée, celle d'hier faite",
       [](Monde& m) {
         m.maintenances = {{{"code", "MNT-0001"}}};
         // A backup of yesterday would be quiet by itself, so the alert can come only from the
         // recorded failure.
         m.sauvegarde = jour(-1) + "T10:00:00.000Z";
         // The day appears in the title in French format and the error text is copied into the
         // detail.
         m.echecAuto = R"({"jour":"2025-06-15","erreur":"Le disque est plein."})";
       },
       {{"sauvegarde",
         "Attention | La sauvegarde automatique du 15/06/2025 a échoué | Le disque est plein. · Paramètres ›"
         " Données et sauvegardes : corrigez la cause, sauvegardez, puis copiez le dossier « NIVOKA Sauvegardes »"
         " sur une clé USB"}}},
      {"échec illisible, sauvegarde de 2 jours",
       [](Monde& m) {
         m.maintenances = {{{"code", "MNT-0001"}}};
         m.sauvegarde = jour(-2) + "T10:00:00.000Z";
         // A failure record that cannot be parsed is ignored, and the age of the last backup
         // decides alone.
         m.echecAuto = "pas du JSON";
       },
       {{"sauvegarde", ""}}},
      {"aucun enregistrement, aucune sauvegarde",
       [](Monde& m) { m.sauvegarde.reset(); },
       {{"sauvegarde", ""}}},
      {"interventions planifiées dans 16 et 15 jours, et hier",
       [](Monde& m) {
         // The batch is finished on purpose: its planned interventions are still announced, and
         // its name is still found.
         m.lots = {lot("L1", "LOT-0001", 100, 10, {{"statut", "Terminé"}})};
         auto planifiee = [](const char* id, int decalage) {
           return Json{{"id", id},       {"type", "Vaccination"}, {"statut", "Planifié"},
                       {"cible", "Lot"}, {"lotId", "L1"},         {"date", jour(decalage)}};
         };
         // Fifteen days ahead is the last day announced, sixteen is too far. A planned date
         // already past changes both the title and the priority.
         m.sante = {planifiee("P16", 16), planifiee("P15", 15), planifiee("P-1", -1)};
       },
       {{"plan-P16", ""},
        {"plan-P15",
         "Information | Vaccination planifiée | LOT-0001 · Lot LOT-0001 · " + formatDateFr(jour(15))},
        {"plan-P-1", "Attention | Vaccination planifiée non réalisée | LOT-0001 · Lot LOT-0001 · " +
                         formatDateFr(jour(-1))}}},
      {"rappels en retard, à venir et suivi",
       [](Monde& m) {
         // The alert names the breeder by identifiant and nom, "T12 · Reine", not by its code.
         m.geniteurs = {{{"id", "G1"}, {"code", "GEN-0001"}, {"identifiant", "T12"}, {"nom", "Reine"}}};
         auto traitement = [](const char* id, const char* date, const char* rappel, Json cible) {
           Json t = {{"id", id},     {"type", "Traitement"}, {"statut", "Réalisé"},
                     {"date", date}, {"produit", "Sel"},     {"prochainRappel", rappel}};
           // Adds the target fields, which differ between a breeder and a batch.
           t.update(cible);
           return t;
         };
         const std::string hier = jour(-1), dansQuinze = jour(15), avant = jour(-20), apres = jour(-10);
         // T1 is overdue and T2 is due on the last day announced, for a batch that does not exist.
         // T3 is as late as T1 but silent: T4, the same treatment with the same product on the
         // same batch, was given after it and counts as its follow-up.
         m.sante = {
             traitement("T1", avant.c_str(), hier.c_str(), {{"cible", "Géniteur"}, {"geniteurId", "G1"}}),
             traitement("T2", avant.c_str(), dansQuinze.c_str(), {{"cible", "Lot"}, {"lotId", "L404"}}),
             traitement("T3", avant.c_str(), hier.c_str(), {{"cible", "Lot"}, {"lotId", "L5"}}),
             traitement("T4", apres.c_str(), "", {{"cible", "Lot"}, {"lotId", "L5"}})};
       },
       {{"rappel-T1",
         "Urgent | Rappel traitement en retard | T12 · Reine · Sel · prévu le " + formatDateFr(jour(-1))},
        {"rappel-T2",
         "Attention | Rappel traitement à venir | Lot non retrouvé · Sel · le " + formatDateFr(jour(15))},
        {"rappel-T3", ""}}},
      {"éclosions dépassée, imminente et lointaine",
       [](Monde& m) {
         // Female G9 is not in the register, so the alert has to say that the breeder was not
         // found instead of failing.
         auto ponte = [](const char* id, const char* code, int decalage) {
           return Json{{"id", id},
                       {"code", code},
                       {"femelleId", "G9"},
                       {"issue", "En attente"},
                       {"dateEclosionPrevue", jour(decalage)}};
         };
         // Yesterday is overdue, two days ahead is the last day announced, three days ahead is
         // silent.
         m.reproduction = {ponte("P1", "PON-0001", -1), ponte("P2", "PON-0002", 2),
                           ponte("P3", "PON-0003", 3)};
       },
       {{"ecl-P1", "Attention | Éclosion dépassée | PON-0001 · Géniteur non retrouvé · prévue le " +
                       formatDateFr(jour(-1)) + " : enregistrer l’issue"},
        {"ecl-P2", "Information | Éclosion imminente | PON-0002 · Géniteur non retrouvé · prévue le " +
                       formatDateFr(jour(2))},
        {"ecl-P3", ""}}},
      {"croissance : prêt, arrêté, échantillonnage dû",
       [](Monde& m) {
         // The sampled weight is used, not the 10 g at stocking: 100 fish of 300 g make the 30 kg
         // quoted. Reaching the target exactly is enough.
         m.lots = {lot("L1", "LOT-0001", 100, 10, {{"poidsCible", 300}})};
         // No gain in the 9 days between the samples gives 0 g a day, and the last one is 31 days
         // old. One batch thus raises three separate alerts.
         m.echantillonnages = {{{"id", "E1"}, {"lotId", "L1"}, {"date", jour(-40)}, {"poidsMoyen", 300}},
                               {{"id", "E2"}, {"lotId", "L1"}, {"date", jour(-31)}, {"poidsMoyen", 300}}};
       },
       {{"pret-L1",
         "Information | Lot prêt à récolter : LOT-0001 · Lot LOT-0001 | 300 g de poids moyen (visé 300 g)"
         " · environ 30 kg"},
        {"stag-L1",
         "Attention | Croissance arrêtée : LOT-0001 · Lot LOT-0001 | 0 g/j au dernier échantillonnage ·"
         " vérifier ration, eau et densité"},
        {"ech-L1", "Information | Échantillonnage à faire | LOT-0001 · Lot LOT-0001 : dernière mesure le " +
                       formatDateFr(jour(-31)) + " (31 j)"}}},
      {"maintenance dépassée",
       [](Monde& m) {
         // One alert covers the whole register. Due today is not yet late, and work already done
         // no longer counts, which leaves MNT-0001.
         m.maintenances = {
             {{"code", "MNT-0001"}, {"description", "Pompe"}, {"statut", "Prévue"}, {"date", jour(-1)}},
             {{"code", "MNT-0002"}, {"description", "Filet"}, {"statut", "Prévue"}, {"date", jour(0)}},
             {{"code", "MNT-0003"}, {"description", "Bac"}, {"statut", "Réalisée"}, {"date", jour(-9)}}};
       },
       {{"maintenance", "Information | 1 maintenance(s) prévue(s) dépassée(s) | MNT-0001 · Pompe"}}},
  };
  for (const Cas& c : cas) {
    // A new Monde per case, so that only the changes made by the case differ from the defaults.
    Monde monde;
    c.monde(monde);
    semer(monde);
    const Json liste = alertes();
    for (const auto& [id, attendue] : c.attendues)
      EXPECT_EQ(decrire(liste, id), attendue) << c.nom << " : " << id;
  }
}

// The count covers every unfed batch, while the detail stops at ten names.
TEST_F(Alertes, DouzeLotsNonNourrisEnNommentDix) {
  Monde monde;
  for (int i = 1; i <= 12; ++i) {
    const std::string id = "L" + std::to_string(i), code = "LOT-" + std::to_string(1000 + i);
    monde.lots.push_back(lot(id.c_str(), code.c_str(), 10, 10));
  }
  // Fed three days ago: counts as fed; stocked two days ago: too early to count.
  monde.distributions = {ration("D1", "L1", "A1", 1, -3)};
  monde.lots.push_back(lot("L13", "LOT-2000", 10, 10, {{"dateEmpoissonnement", jour(-2)}}));
  // Gives the pond name that follows each batch in the detail.
  monde.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", 0}})};
  semer(monde);
  const Json liste = alertes();
  std::string detail;
  // L1 was fed, so the names run from LOT-1002 to LOT-1011. LOT-1012 is counted without being
  // named.
  for (int i = 2; i <= 11; ++i) {
    if (i > 2) detail += " · ";
    detail += "LOT-" + std::to_string(1000 + i) + " · Lot LOT-" + std::to_string(1000 + i) + " (Étang nord)";
  }
  // Thirteen batches, less L1, which was fed, and L13, which is too recent, gives 11.
  EXPECT_EQ(decrire(liste, "non-nourris"),
            "Information | 11 lot(s) sans ration enregistrée depuis 3 jours | " + detail);
}

// Raises alerts from six rules across the three priorities, so that both levels of the ordering
// show.
TEST_F(Alertes, TrieesParPrioriteSansChangerLOrdreDesRegles) {
  Monde monde;
  monde.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", 0}})};
  monde.lots = {lot("L1", "LOT-0001", 100, 10)};
  // Read today, so it is judged as dangerous without a reminder to take another reading.
  monde.eau = {releve("R1", 0, 1.5)};
  monde.sante = {{{"id", "T1"},
                  {"type", "Traitement"},
                  {"statut", "Réalisé"},
                  {"date", jour(-9)},
                  {"cible", "Lot"},
                  {"lotId", "L1"},
                  {"prochainRappel", jour(-1)}}};
  monde.maintenances = {{{"code", "MNT-0001"}, {"statut", "Prévue"}, {"date", jour(-1)}}};
  monde.sauvegarde.reset();
  semer(monde);
  std::vector<std::string> ids;
  for (const Json& a : alertes()) ids.push_back(a["id"]);
  // Two urgent alerts, then one to watch, then three for information. The backup rule has the
  // highest number, yet its alert comes third because priority is compared first; within a
  // priority the rule number decides.
  EXPECT_EQ(ids, (std::vector<std::string>{"eau-B1", "rappel-T1", "sauvegarde", "ech-L1", "non-nourris",
                                           "maintenance"}));
  const Json nombre = reussir("alertes.nombre");
  // The badge counts the urgent alerts and those to watch, 2 + 1, and leaves out the three for
  // information.
  EXPECT_EQ(nombre["nombre"], 3);
}

}  // namespace
}  // namespace nivoka::essais

namespace nivoka::essais {
namespace {

// The badge is kept between commands: each save that changes what a rule reads must be seen at once.
TEST_F(Alertes, LeBadgeSuitLesEnregistrements) {
  Monde monde;
  monde.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", 0}})};
  // Raises reminders about reading, sampling and feeding, all for information, so the badge starts
  // at 0.
  monde.lots = {lot("L1", "LOT-0001", 100, 10)};
  // 200 kg left, 300 kg eaten in 30 days: 20 days.
  monde.stocks = {aliment("A1", 200),
                  {{"id", "P1"},
                   {"code", "STK-0002"},
                   {"produit", "Tilapia fumé"},
                   {"categorie", "Production"},
                   {"quantite", 10},
                   {"unite", "kg"},
                   {"seuilAlerte", 0}}};
  monde.distributions = {ration("D1", "L1", "A1", 300, -10)};
  semer(monde);
  // Asks through the command each time, since a value kept from an earlier call is what could be
  // out of date.
  auto badge = [&] { return reussir("alertes.nombre")["nombre"].get<int>(); };
  // The later figures are steps up or down from 0, so the test stops here if the start is wrong.
  ASSERT_EQ(badge(), 0);

  // A sale on credit 40 days ago is unpaid.
  aujourdhui(jour(-40));
  // Sold with the clock set back, so the sale is dated 40 days ago. It amounts to 2 × 500 = 1,000,
  // all on credit.
  reussir("ventes.vendre", {{"nature", "Produit"},
                            {"client", "Awa"},
                            {"stockId", "P1"},
                            {"quantite", "2"},
                            {"prixUnitaire", "500"},
                            {"paiement", "À crédit"},
                            {"taxes", Json::array()}});
  // Put back before the badge is read, so that the age of the sale is counted from the real day of
  // the test.
  aujourdhui(kAujourdhui);
  EXPECT_EQ(badge(), 1);

  // Sends the complete form, with blanks for what was not measured; numbers travel as typed text.
  auto relever = [&](const std::string& date, const char* oxygene) {
    reussir("eau.enregistrer", {{"releve",
                                 {{"bassinId", "B1"},
                                  {"date", date},
                                  {"heure", "08:00"},
                                  {"temperature", ""},
                                  {"oxygene", oxygene},
                                  {"ph", ""},
                                  {"ammoniac", ""},
                                  {"nitrites", ""},
                                  {"transparence", ""},
                                  {"renouvellement", ""},
                                  {"observations", ""}}}});
  };
  // The second reading goes before the first in the list, at a negative rank.
  relever(jour(-8), "6");
  // A normal reading of 8 days ago is not judged and leaves the reminder in place, so the badge
  // does not move.
  EXPECT_EQ(badge(), 1);
  EXPECT_NE(decrire(alertes(), "eau-manquant-B1"), "");
  relever(kAujourdhui, "1,5");
  // Today's low oxygen adds an alert that counts, and the same save clears the reminder, as the
  // next check confirms.
  EXPECT_EQ(badge(), 2);
  EXPECT_EQ(decrire(alertes(), "eau-manquant-B1"), "");

  // 100 kg left after 400 kg in 30 days: 7 days.
  reussir(
      "alimentation.distribuer",
      {{"lotId", "L1"}, {"stockId", "A1"}, {"quantite", "100"}, {"date", kAujourdhui}, {"observations", ""}});
  // The ration lowers the stock to 100 kg and raises consumption to 400 / 30, about 13.3 kg a day.
  // That leaves 7.5 days, shown as 7.
  EXPECT_EQ(badge(), 3);
  EXPECT_EQ(decrire(alertes(), "auto-A1"),
            "Attention | Autonomie en aliment faible | Granulés 3 mm : environ 7 jour(s)"
            " au rythme des 30 derniers jours");

  std::string venteId;
  // The command chose the id, so it is looked up; the register holds this one sale.
  for (const Json& v : liste(*cleDe("ventes"))) venteId = v["id"];
  reussir("encaissements.confirmer",
          {{"venteId", venteId}, {"montant", "1000"}, {"date", kAujourdhui}, {"mode", "Espèces"}});
  // The 1,000 paid equals the sale total, so the unpaid invoice leaves the badge while the water
  // and feed alerts stay.
  EXPECT_EQ(badge(), 2);
}

// The screen only reads: no stored text changes, whatever the rules find.
TEST_F(Alertes, LEcranNEcritRien) {
  Monde monde;
  monde.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord")};
  monde.lots = {lot("L1", "LOT-0001", 1200, 1000)};
  monde.sauvegarde.reset();
  semer(monde);
  // A journal entry for a sale that does not exist. Reading the alerts must neither act on it nor
  // remove it.
  ecrire(*cleDe("journalEncaissement"), {{"venteId", "V9"}, {"montant", 5}});
  std::map<std::string, std::string> avant;
  // The raw texts are kept, so even a rewrite with the same meaning but another layout would show.
  // Comparing whole maps also catches keys added or removed.
  for (const std::string& cle : magasin().cles()) avant[cle] = *texte(cle);
  reussir("alertes.lire");
  reussir("alertes.nombre");
  std::map<std::string, std::string> apres;
  for (const std::string& cle : magasin().cles()) apres[cle] = *texte(cle);
  EXPECT_EQ(apres, avant);
}

TEST_F(Alertes, FiltresEtPages) {
  Monde monde;
  monde.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", 10}})};
  // 1,300 kg plus 0.1 kg in 100 m³ is over 12 kg/m³, hence one urgent alert. The second batch is
  // there to give two sampling reminders to page through.
  monde.lots = {lot("L1", "LOT-0001", 1300, 1000), lot("L2", "LOT-0002", 10, 10)};
  monde.maintenances = {{{"code", "MNT-0001"}, {"statut", "Prévue"}, {"date", jour(-1)}}};
  monde.sauvegarde.reset();
  semer(monde);
  const Json tout = reussir("alertes.lire");
  // One for density, one for the missing backup, and five for information: the reading, two
  // samplings, feeding and maintenance. The counts are returned as text.
  EXPECT_EQ(tout["cartes"],
            Json({{"urgentes", "1"}, {"aSurveiller", "1"}, {"informations", "5"}, {"domaines", "6"}}));
  // Domains come in the order they first appear in the sorted list, which puts the urgent one in
  // front.
  EXPECT_EQ(tout["domaines"],
            Json({"Bassins", "Sauvegarde", "Qualité de l’eau", "Croissance", "Alimentation", "Équipements"}));
  const Json page =
      reussir("alertes.lire", {{"priorite", "Information"}, {"domaine", "Croissance"}, {"limite", 1}});
  // Counts what passes the filters before the page is cut, here both samplings, while nombreTotal
  // ignores the filters.
  EXPECT_EQ(page["nombreLignes"], 2);
  EXPECT_EQ(page["nombreTotal"], 7);
  // Stops the test if the page is empty, before its first element is read.
  ASSERT_EQ(page["alertes"].size(), 1u);
  EXPECT_EQ(page["alertes"][0]["id"], "ech-L1");
  // The summary cards describe the whole list, so filtering must not change them.
  EXPECT_EQ(page["cartes"], tout["cartes"]);
}

}  // namespace
}  // namespace nivoka::essais

namespace nivoka::essais {
namespace {

// What cannot be read is skipped by its rule alone: the others still raise their alerts.
TEST_F(Alertes, CeQuiNeSeLitPasNArreteAucuneRegle) {
  Monde monde;
  monde.bassins = {bassinEssai("B1", "BAS-0001", "Étang nord", {{"densiteMax", "dix"}})};
  // Without a readable stocking date there is nothing to count the days from, so no sampling
  // reminder is expected. The batch still counts as running and keeps its pond occupied.
  monde.lots = {lot("L1", "LOT-0001", 100, 10, {{"dateEmpoissonnement", "bientôt"}, {"poidsCible", "x"}})};
  // Dates and counts of the wrong type, one record per status, so that both halves of the health
  // rules meet values they cannot read.
  monde.sante = {{{"id", "S1"},
                  {"statut", "Réalisé"},
                  {"cible", "Lot"},
                  {"lotId", "L1"},
                  {"date", 20250615},
                  {"nbMorts", "beaucoup"},
                  {"prochainRappel", 5}},
                 {{"id", "S2"}, {"statut", "Planifié"}, {"date", "demain"}, {"type", "Vaccination"}}};
  Json sansQuantite = aliment("A1", 0, 10);
  // Replaced afterwards because the helper takes only a number.
  sansQuantite["quantite"] = "n/a";
  monde.stocks = {sansQuantite};
  monde.reproduction = {
      {{"id", "P1"}, {"code", "PON-0001"}, {"issue", "En attente"}, {"dateEclosionPrevue", 3}}};
  monde.sauvegarde = "n importe quoi";
  // A valid record among the broken ones: its alert proves that the later rules still ran.
  monde.maintenances = {{{"code", "MNT-0001"}, {"statut", "Prévue"}, {"date", jour(-1)}}};
  semer(monde);
  // Written after semer, which would otherwise overwrite it with an empty list.
  ecrireTexte(*cleDe("eau"), "pas du JSON");
  ecrireIllisible(*cleDe("encaissements"), Illisible::Ligne);
  ecrire(*cleDe("ventes"),
         Json::array(
             {{{"id", "V1"}, {"code", "VTE-0001"}, {"client", "Awa"}, {"date", jour(-40)}, {"total", 500}}}));
  const Json liste = alertes();
  // Without readable payments the sale counts as unpaid; the backup time that is no date counts 0 days.
  EXPECT_EQ(decrire(liste, "impayes"),
            "Attention | 1 facture(s) non soldée(s) depuis plus de 30 jours | VTE-0001 · Awa");
  EXPECT_EQ(decrire(liste, "sauvegarde"), "");
  // With the whole register unreadable, each occupied pond is reported as having no reading.
  EXPECT_EQ(decrire(liste, "eau-manquant-B1"),
            "Information | Relevé d’eau à faire | Étang nord : aucun relevé enregistré");
  // A quantity that is not a number is read as 0, which is under the threshold of 10.
  EXPECT_EQ(decrire(liste, "stock-A1"),
            "Attention | Stock au seuil d’alerte | Granulés 3 mm : 0 kg (seuil 10)");
  // The missing description becomes an empty text, hence the separator with nothing after it.
  EXPECT_EQ(decrire(liste, "maintenance"),
            "Information | 1 maintenance(s) prévue(s) dépassée(s) | MNT-0001 · ");
  EXPECT_EQ(decrire(liste, "ech-L1"), "");
  EXPECT_EQ(decrire(liste, "plan-S2"), "");
  // A hatching date that is not text still counts as overdue, and a dash takes its place in the
  // message.
  EXPECT_EQ(decrire(liste, "ecl-P1"),
            "Attention | Éclosion dépassée | PON-0001 · Géniteur non retrouvé · prévue le — :"
            " enregistrer l’issue");
  // The unpaid invoice, the low stock and the overdue hatching; the other alerts checked here are
  // for information.
  EXPECT_EQ(reussir("alertes.nombre")["nombre"], 3);
}

}  // namespace
}  // namespace nivoka::essais
