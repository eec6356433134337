#include "production/eau/eau_index.h"

#include <array>
#include <vector>

#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// The values a reading is judged on, in the judgement's order.
constexpr std::array<std::string_view, 6> kMesures = {"temperature", "oxygene",  "ph",
                                                      "ammoniac",    "nitrites", "transparence"};

constexpr std::array<ColonneDerivee, 9> kColonnes = {{
    {"bassin_id", Sorte::Texte, "bassinId"},
    {"date", Sorte::Texte, "date"},
    {"heure", Sorte::Texte, "heure"},
    {"temperature", Sorte::Mesure, kMesures[0]},
    {"oxygene", Sorte::Mesure, kMesures[1]},
    {"ph", Sorte::Mesure, kMesures[2]},
    {"ammoniac", Sorte::Mesure, kMesures[3]},
    {"nitrites", Sorte::Mesure, kMesures[4]},
    {"transparence", Sorte::Mesure, kMesures[5]},
}};
// Lists each pond's readings latest first, ties in register order, with what judging the latest reads:
// neither a sort nor a visit of the rows.
constexpr std::array<std::string_view, 1> kRequetes = {
    "bassin_id, date DESC, heure DESC, rang, objet, id, temperature, oxygene, ph, ammoniac, nitrites, "
    "transparence"};

// Readings as the screens count them: records with a text id.
constexpr const char* kReleves = "objet = 1 AND id IS NOT NULL";

// Each pond's latest reading (greatest date, then hour; the first stored wins a tie), kept by triggers as
// readings come and go, so that the alerts find every pond's latest without going through the register.
std::string sqlDerniersReleves() {
  return "CREATE TABLE IF NOT EXISTS eau_derniers (bassin_id TEXT PRIMARY KEY NOT NULL, rang INTEGER NOT "
         "NULL, date TEXT NOT NULL, heure TEXT NOT NULL) WITHOUT ROWID;"
         "DELETE FROM eau_derniers;"
         "CREATE INDEX IF NOT EXISTS eau_derniers_date ON eau_derniers (date);"
         "CREATE TRIGGER index_eau_dernier_ajout AFTER INSERT ON index_eau"
         " WHEN NEW.objet = 1 AND NEW.id IS NOT NULL BEGIN INSERT INTO eau_derniers VALUES (NEW.bassin_id, "
         "NEW.rang, NEW.date, NEW.heure)"
         " ON CONFLICT (bassin_id) DO UPDATE SET rang = excluded.rang, date = excluded.date,"
         " heure = excluded.heure WHERE excluded.date > eau_derniers.date OR (excluded.date ="
         " eau_derniers.date AND (excluded.heure > eau_derniers.heure OR (excluded.heure ="
         " eau_derniers.heure AND excluded.rang < eau_derniers.rang))); END;"
         "CREATE TRIGGER index_eau_dernier_retrait AFTER DELETE ON index_eau"
         " WHEN OLD.objet = 1 AND OLD.id IS NOT NULL BEGIN DELETE FROM eau_derniers WHERE bassin_id = "
         "OLD.bassin_id AND rang = OLD.rang;"
         " INSERT INTO eau_derniers SELECT bassin_id, rang, date, heure FROM index_eau"
         " WHERE bassin_id = OLD.bassin_id AND objet = 1 AND id IS NOT NULL"
         " AND NOT EXISTS (SELECT 1 FROM eau_derniers WHERE bassin_id = OLD.bassin_id)"
         " ORDER BY date DESC, heure DESC, rang LIMIT 1; END;";
}

bool illisible(const Magasin& magasin) { return listeIllisible(magasin, *cleDe("eau")); }

}  // namespace

const IndexListe kIndexEau{"eau", "index_eau", kColonnes, kRequetes, 2, &sqlDerniersReleves};

std::unordered_map<std::string, RelevesDuBassin> derniersReleves(const Magasin& magasin) {
  std::unordered_map<std::string, RelevesDuBassin> parBassin;
  if (illisible(magasin)) return parBassin;
  // One pass over the covering index, each pond's readings latest first: its first row is its latest.
  std::string mesures;
  for (std::string_view cle : kMesures) mesures += ", " + std::string(cle);
  Lecture lecture(magasin, "SELECT bassin_id, rang, date" + mesures + " FROM index_eau WHERE " + kReleves +
                               " ORDER BY bassin_id, date DESC, heure DESC, rang");
  RelevesDuBassin* siens = nullptr;
  std::string bassinId;
  while (lecture.suivante()) {
    if (siens && lecture.texte(0) == bassinId) {
      ++siens->nombre;
      continue;
    }
    bassinId = lecture.texte(0);
    siens = &parBassin[bassinId];
    siens->nombre = 1;
    siens->rang = lecture.entier(1);
    siens->date = lecture.texte(2);
    siens->mesures = Json::object();
    for (size_t i = 0; i < kMesures.size(); ++i) {
      const int colonne = static_cast<int>(3 + i);
      if (!lecture.estNul(colonne)) siens->mesures[std::string(kMesures[i])] = lecture.nombre(colonne);
    }
  }
  return parBassin;
}

Json relevesAuxRangs(const Magasin& magasin, const std::vector<long long>& rangs) {
  return lireElementsAuxRangs(magasin, *cleDe("eau"), rangs);
}

Json relevesDuBassin(const Magasin& magasin, std::string_view bassinId) {
  if (illisible(magasin)) return Json::array();
  // The rank closes the sort, so readings with equal date and hour keep a fixed order, the first
  // stored in front.
  Lecture lecture(magasin, std::string("SELECT rang FROM index_eau WHERE bassin_id = ?1 AND ") + kReleves +
                               " ORDER BY date DESC, heure DESC, rang");
  lecture.lier(1, bassinId);
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  return lireElementsAuxRangs(magasin, *cleDe("eau"), rangs);
}

}  // namespace nivoka
