#include "sante/interventions/sante_index.h"

#include <array>

#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/suivi_lots.h"
#include "sante/interventions/interventions.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// A number rather than a boolean, so that queries can filter with `realise = 1`.
ValeurDerivee drapeau(bool vrai) { return vrai ? 1.0 : 0.0; }

ValeurDerivee realise(const Json& intervention) { return drapeau(estRealisee(intervention)); }

// A planned record, or a done one on a breeder, gives 0: both conditions are folded into one
// column that a query can test at once.
ValeurDerivee estRealiseSurLot(const Json& intervention) {
  return drapeau(estRealisee(intervention) && champTexte(intervention, "cible") == kCibleLot);
}

// The last day of the withdrawal period a done treatment starts; null without a period.
ValeurDerivee finAttente(const Json& intervention) {
  std::string fin = finAttenteDe(intervention);
  if (fin.empty()) return {};
  return fin;
}

// The keys given to dernieresRealisations must come from the same cleSuiviRappel, or they match no
// row.
ValeurDerivee cleSuivi(const Json& intervention) { return cleSuiviRappel(intervention); }

// The dead fish as typed (blanks and a decimal comma allowed): what the register's overview adds up.
ValeurDerivee mortsLus(const Json& intervention) { return quantiteDerivee(intervention, "nbMorts"); }

// The record's own searched fields, lower-cased; the target's label is joined to them when searching.
ValeurDerivee recherche(const Json& intervention) {
  // The fields are joined by spaces, which keeps the end of one from running into the start of the
  // next. The searched words must be lower-cased the same way to be found.
  std::string joint = champTexte(intervention, "code");
  for (const char* champ : {"type", "motif", "produit", "veterinaire"})
    joint += ' ' + champTexte(intervention, champ);
  return minusculesFr(joint);
}

constexpr std::array<ColonneDerivee, 15> kColonnes = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"realise_lot", Sorte::Calcul, {}, &estRealiseSurLot},
    {"nb_morts", Sorte::Nombre, "nbMorts"},
    {"fin_attente", Sorte::Calcul, {}, &finAttente},
    {"date", Sorte::Texte, "date"},
    {"type", Sorte::Texte, "type"},
    {"statut", Sorte::Texte, "statut"},
    {"cible", Sorte::Texte, "cible"},
    {"geniteur_id", Sorte::Texte, "geniteurId"},
    {"realise", Sorte::Calcul, {}, &realise},
    {"cout", Sorte::Nombre, "cout"},
    {"prochain_rappel", Sorte::Texte, "prochainRappel"},
    {"cle_suivi", Sorte::Calcul, {}, &cleSuivi},
    {"recherche", Sorte::Calcul, {}, &recherche},
    {"morts_lus", Sorte::Calcul, {}, &mortsLus},
}};
// The last one gives the done records of a year whatever their target, and the latest ones newest first
// in list order among equal days.
constexpr std::array<std::string_view, 8> kRequetes = {"lot_id, realise_lot",
                                                       "date",
                                                       "type, date",
                                                       "statut, date",
                                                       "realise, prochain_rappel",
                                                       "cle_suivi, realise, date",
                                                       "realise_lot, date",
                                                       "realise, date, rang DESC"};

// The deaths and costs of every done record (with a text id), and the deaths of every record whatever its
// status (the losses the advisor weighs), kept by triggers as records come and go, so that no screen adds
// up the whole register.
std::string sqlSante() {
  // The trigger's row, NEW or OLD, is a record with a text id; `realisee` a done one.
  auto enregistrement = [](const std::string& r) { return r + ".objet = 1 AND " + r + ".id IS NOT NULL"; };
  auto realisee = [&](const std::string& r) { return r + ".realise = 1 AND " + enregistrement(r); };
  return sqlSuiviSante() +
         "DROP TABLE IF EXISTS sante_totaux;"
         "CREATE TABLE sante_totaux (une INTEGER PRIMARY KEY CHECK (une = 1), morts REAL NOT NULL,"
         " cout REAL NOT NULL, morts_tous REAL NOT NULL);"
         "INSERT INTO sante_totaux VALUES (1, 0, 0, 0);"
         "CREATE TRIGGER index_sante_totaux_ajout AFTER INSERT ON index_sante WHEN " +
         realisee("NEW") +
         " BEGIN UPDATE sante_totaux SET morts = morts + NEW.nb_morts, cout = cout + NEW.cout; END;"
         "CREATE TRIGGER index_sante_totaux_retrait AFTER DELETE ON index_sante WHEN " +
         realisee("OLD") +
         " BEGIN UPDATE sante_totaux SET morts = morts - OLD.nb_morts, cout = cout - OLD.cout; END;"
         "CREATE TRIGGER index_sante_tous_ajout AFTER INSERT ON index_sante WHEN " +
         enregistrement("NEW") +
         " BEGIN UPDATE sante_totaux SET morts_tous = morts_tous + NEW.nb_morts; END;"
         "CREATE TRIGGER index_sante_tous_retrait AFTER DELETE ON index_sante WHEN " +
         enregistrement("OLD") +
         " BEGIN UPDATE sante_totaux SET morts_tous = morts_tous - OLD.nb_morts; END;";
}

}  // namespace

const IndexListe kIndexSante{"sante", "index_sante", kColonnes, kRequetes, 5, &sqlSante};

std::vector<std::pair<std::string, std::string>> dernieresRealisations(const Magasin& magasin,
                                                                       const std::vector<std::string>& cles) {
  // The keys travel as one JSON text that json_each splits, so the query stays the same for any
  // number of them. A key without a done record has no row in the result, a key given twice has
  // one, and the rows need not follow the order of the keys. max() works on the dates as texts.
  Lecture lecture(magasin,
                  "SELECT cle_suivi, max(date) FROM index_sante WHERE cle_suivi IN (SELECT value FROM"
                  " json_each(?1)) AND realise = 1 AND objet = 1 AND id IS NOT NULL GROUP BY cle_suivi");
  lecture.lier(1, versTexteJson(Json(cles)));
  std::vector<std::pair<std::string, std::string>> dernieres;
  while (lecture.suivante()) dernieres.emplace_back(lecture.texte(0), lecture.texte(1));
  return dernieres;
}

}  // namespace nivoka
