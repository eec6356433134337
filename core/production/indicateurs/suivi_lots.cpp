/*
 * Keeps one summary row per batch current by marking and recomputing. Triggers on the registers'
 * derived tables put the id of each batch they touch into `suivi_perime`; `mettreSuiviAJour`
 * rebuilds the row of every marked batch from the registers, then empties the marks. `lireSuivi`
 * runs that step before its own query, then hands over each row as a `SuiviLot`. The two tables
 * are the only state shared between the steps.
 */
#include "production/indicateurs/suivi_lots.h"

#include <algorithm>

#include "production/indicateurs/donnees_lots.h"
#include "stockage/json_texte.h"
#include "stockage/lecture.h"

namespace nivoka {

namespace {

// Each register's SQL begins with these statements, hence IF NOT EXISTS. In a row, p1 is the
// latest weighing and p2 the one before it; NULL there, or in `fin_attente`, means there is none.
constexpr const char* kTables =
    "CREATE TABLE IF NOT EXISTS suivi_lots (lot_id TEXT PRIMARY KEY NOT NULL, morts REAL NOT NULL,"
    " recoltes REAL NOT NULL, kg_recoltes REAL NOT NULL, vendus REAL NOT NULL, aliment_kg REAL NOT NULL,"
    " fin_attente TEXT, p1_id TEXT, p1_date TEXT, p1_poids REAL, p2_id TEXT, p2_date TEXT, p2_poids REAL)"
    " WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS suivi_perime (lot_id TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;";

// Exactly 2,000 marked batches are still read through a filter; 2,001 are not.
constexpr size_t kPerimesFiltres = 2'000;

// `ligne` is NEW or OLD, the trigger's row. The id is inserted only if it is not marked yet: a
// second insert would break the primary key and fail the register write that fired the trigger.
std::string marquer(std::string_view ligne) {
  const std::string lot = std::string(ligne) + ".lot_id";
  return "INSERT INTO suivi_perime SELECT " + lot +
         " WHERE NOT EXISTS (SELECT 1 FROM suivi_perime WHERE lot_id = " + lot + ");";
}

}  // namespace

// `table` needs a `lot_id` column. A record that passes from one batch to another by delete and
// insert marks both, through OLD and NEW. The triggers are created without IF NOT EXISTS, so this
// runs once for each making of the table.
std::string sqlSuiviDepuis(std::string_view table) {
  const std::string t(table);
  return std::string(kTables) + "CREATE TRIGGER " + t + "_suivi_ajout AFTER INSERT ON " + t +
         " WHEN NEW.lot_id <> '' BEGIN " + marquer("NEW") + " END;" + "CREATE TRIGGER " + t +
         "_suivi_retrait AFTER DELETE ON " + t + " WHEN OLD.lot_id <> '' BEGIN " + marquer("OLD") +
         " END;"
         // A table made anew lost its rows without their triggers: every summary is computed again.
         "INSERT INTO suivi_perime SELECT lot_id FROM suivi_lots"
         " WHERE lot_id NOT IN (SELECT lot_id FROM suivi_perime);";
}

std::string sqlSuiviSante() { return sqlSuiviDepuis("index_sante"); }
std::string sqlSuiviEchantillonnages() { return sqlSuiviDepuis("index_echantillonnages"); }
std::string sqlSuiviDistributions() { return sqlSuiviDepuis("index_distributions"); }
std::string sqlSuiviProduction() { return sqlSuiviDepuis("index_production"); }
std::string sqlSuiviVentes() { return sqlSuiviDepuis("index_ventes"); }

void mettreSuiviAJour(const Magasin& magasin) {
  std::vector<std::string> perimes;
  {
    // The block ends this reading before the tables are written.
    Lecture lecture(magasin, "SELECT lot_id FROM suivi_perime");
    while (lecture.suivante()) perimes.emplace_back(lecture.texte(0));
  }
  if (perimes.empty()) return;
  // Past a few thousand batches the registers are read whole: a filter by a list that long costs more
  // than the rows it spares (a first opening marks every batch).
  const DonneesLots donnees =
      DonneesLots::lireRegistres(magasin, perimes.size() > kPerimesFiltres ? nullptr : &perimes);
  // The old row goes first because `lot_id` is the primary key. Each marked batch gets a new row,
  // even when its figures are all zero.
  Lecture retirer(magasin, "DELETE FROM suivi_lots WHERE lot_id = ?1");
  Lecture ecrire(
      magasin,
      "INSERT INTO suivi_lots (lot_id, morts, recoltes, kg_recoltes, vendus, aliment_kg, fin_attente,"
      " p1_id, p1_date, p1_poids, p2_id, p2_date, p2_poids)"
      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
  for (const std::string& lotId : perimes) {
    retirer.reinitialiser().lier(1, lotId).executer();
    const SuiviLot& suivi = donnees.de(lotId);
    // Only the two latest weighings count: greatest dates, the later record among equal dates.
    std::vector<Pesee> pesees = suivi.pesees;
    // The sort must be stable: with A on 03-01, then B and C both on 03-05, C ends last and
    // becomes p1, B becomes p2.
    std::stable_sort(pesees.begin(), pesees.end(),
                     [](const Pesee& a, const Pesee& b) { return a.date < b.date; });
    const Pesee* dernier = pesees.empty() ? nullptr : &pesees.back();
    const Pesee* avant = pesees.size() < 2 ? nullptr : &pesees[pesees.size() - 2];
    const auto fin = std::max_element(suivi.finsAttente.begin(), suivi.finsAttente.end());
    ecrire.reinitialiser()
        .lier(1, lotId)
        .lier(2, suivi.morts)
        .lier(3, suivi.sorties.recoltes)
        .lier(4, suivi.sorties.kgRecoltes)
        .lier(5, suivi.sorties.vendus)
        .lier(6, suivi.alimentKg);
    // Parameters 7 to 13 are bound only when there is a value. The others must reach the row as
    // NULL, so `reinitialiser` has to drop what the previous batch bound.
    if (fin != suivi.finsAttente.end()) ecrire.lier(7, *fin);
    if (dernier) ecrire.lier(8, dernier->id).lier(9, dernier->date).lier(10, dernier->poidsMoyen);
    if (avant) ecrire.lier(11, avant->id).lier(12, avant->date).lier(13, avant->poidsMoyen);
    ecrire.executer();
  }
  // The marks go last: a failure above leaves them in place, and the batches are still known as
  // stale.
  Lecture(magasin, "DELETE FROM suivi_perime").executer();
}

void lireSuivi(const Magasin& magasin, const std::vector<std::string>* lots,
               const std::function<void(std::string_view, SuiviLot&&)>& recevoir) {
  // Refreshes every marked batch, even when `lots` asks for a few.
  mettreSuiviAJour(magasin);
  std::string sql =
      "SELECT lot_id, morts, recoltes, kg_recoltes, vendus, aliment_kg, fin_attente, p1_id, p1_date, "
      "p1_poids,"
      " p2_id, p2_date, p2_poids FROM suivi_lots";
  // The ids travel as one JSON array in one parameter, so the SQL keeps the same text for a list
  // of any length; an empty list selects nothing.
  if (lots) sql += " WHERE lot_id IN (SELECT value FROM json_each(?1))";
  Lecture lecture(magasin, sql);
  if (lots) lecture.lier(1, versTexteJson(Json(*lots)));
  while (lecture.suivante()) {
    SuiviLot suivi;
    suivi.morts = lecture.nombre(1);
    suivi.sorties.recoltes = lecture.nombre(2);
    suivi.sorties.kgRecoltes = lecture.nombre(3);
    suivi.sorties.vendus = lecture.nombre(4);
    suivi.alimentKg = lecture.nombre(5);
    // The latest end is enough: if it falls before a reference date, so do all the others.
    if (!lecture.estNul(6)) suivi.finsAttente.emplace_back(lecture.texte(6));
    // In date order, as the figures sort them.
    if (!lecture.estNul(10)) {
      // p2 is added before p1 so that, on equal dates, p1 remains the last one and still counts as
      // the latest.
      suivi.pesees.push_back(
          {std::string(lecture.texte(10)), std::string(lecture.texte(11)), lecture.nombre(12)});
    }
    if (!lecture.estNul(7)) {
      suivi.pesees.push_back(
          {std::string(lecture.texte(7)), std::string(lecture.texte(8)), lecture.nombre(9)});
    }
    // The id is passed as a view: a receiver that keeps it must copy it.
    recevoir(lecture.texte(0), std::move(suivi));
  }
}

}  // namespace nivoka
