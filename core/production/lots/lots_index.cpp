#include "production/lots/lots_index.h"

#include <array>

#include "production/lots/lots.h"
#include "stockage/cles.h"
#include "stockage/dates.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// The fields a batch search looks in, in their order; the pond's and the farm's names follow them.
ValeurDerivee recherche(const Json& lot) {
  std::string joint;
  bool premier = true;
  for (const char* champ : {"code", "nom", "espece", "souche", "stade", "responsable", "fournisseur"}) {
    // The space goes in whatever the field's text is, so each field keeps its place and two
    // neighbouring words never run together into a false match.
    if (!premier) joint.push_back(' ');
    premier = false;
    joint += texteAffiche(lot, champ);
  }
  return minusculesFr(joint);
}

// Each pond the batch was moved out of, with the day, as [[bassinId, date], …]; null without one.
ValeurDerivee sortiesParTransfert(const Json& lot) {
  Json sorties = Json::array();
  for (const Json& transfert : transfertsDe(lot)) {
    const std::string date = champTexte(transfert, "date");
    // A move whose date is not an ISO day is left out, since a reader could not place it in time.
    if (estDateIso(date)) sorties.push_back(Json::array({champTexte(transfert, "deBassinId"), date}));
  }
  if (sorties.empty()) return {};
  return versTexteJson(sorties);
}

constexpr std::array<ColonneDerivee, 14> kColonnes = {{
    {"a_nom", Sorte::Calcul, {}, &nomEstUnTexte},
    {"code", Sorte::Texte, "code"},
    {"nom", Sorte::Texte, "nom"},
    {"statut", Sorte::Texte, "statut"},
    {"bassin_id", Sorte::Texte, "bassinId"},
    {"ferme_id", Sorte::Texte, "fermeId"},
    {"espece", Sorte::Texte, "espece"},
    {"nombre_initial", Sorte::Nombre, "nombreInitial"},
    {"poids_initial", Sorte::Nombre, "poidsMoyenInitial"},
    {"poids_cible", Sorte::Nombre, "poidsCible"},
    {"date_empoissonnement", Sorte::Texte, "dateEmpoissonnement"},
    {"date_fin", Sorte::Texte, "dateFin"},
    {"recherche", Sorte::Calcul, {}, &recherche},
    {"transferts", Sorte::Calcul, {}, &sortiesParTransfert},
}};
// The pond index covers each pond's latest batch end; the transfers index finds the few batches moved
// between ponds without reading every row; the fifth covers the used batches of an id (a summary's batch);
// the last gives the stockings of a year, and the latest ones newest first in list order among equal days.
constexpr std::array<std::string_view, 6> kRequetes = {"statut",    "bassin_id, statut, a_nom, date_fin",
                                                       "ferme_id",  "transferts",
                                                       "id, a_nom", "date_empoissonnement, rang DESC"};

// How many used batches there are and how many fish they were stocked with, kept by triggers as rows come
// and go, so that the screen's cards never add up the whole register.
std::string sqlTotauxLots() {
  return "CREATE TABLE IF NOT EXISTS lots_totaux (une INTEGER PRIMARY KEY CHECK (une = 1),"
         " nombre INTEGER NOT NULL, stockes REAL NOT NULL);"
         "DELETE FROM lots_totaux;"
         "INSERT INTO lots_totaux VALUES (1, 0, 0);"
         "CREATE TRIGGER index_lots_totaux_ajout AFTER INSERT ON index_lots WHEN NEW.a_nom = 1 BEGIN"
         " UPDATE lots_totaux SET nombre = nombre + 1, stockes = stockes + NEW.nombre_initial; END;"
         "CREATE TRIGGER index_lots_totaux_retrait AFTER DELETE ON index_lots WHEN OLD.a_nom = 1 BEGIN"
         " UPDATE lots_totaux SET nombre = nombre - 1, stockes = stockes - OLD.nombre_initial; END;";
}

}  // namespace

const IndexListe kIndexLots{"lots", "index_lots", kColonnes, kRequetes, 1, &sqlTotauxLots};

bool LotLu::enCours() const { return statut == kLotEnCours; }

// Uses the record's own key names, which differ from the members: `poidsInitial` goes back under
// "poidsMoyenInitial".
Json LotLu::figures() const {
  return {{"id", id},
          {"code", code},
          {"nom", nom},
          {"espece", espece},
          {"statut", statut},
          {"nombreInitial", nombreInitial},
          {"poidsMoyenInitial", poidsInitial},
          {"dateEmpoissonnement", dateEmpoissonnement}};
}

namespace {

// The used batches that `condition` keeps, with `lier` giving its parameters.
template <class Lier>
std::vector<LotLu> lireLotsOu(const Magasin& magasin, std::string_view condition, Lier lier) {
  std::vector<LotLu> lots;
  if (lotsIllisibles(magasin)) return lots;
  Lecture compte(magasin,
                 "SELECT count(*) FROM index_lots WHERE a_nom = 1 AND (" + std::string(condition) + ")");
  lier(compte);
  lots.reserve(static_cast<size_t>(compte.valeur()));
  Lecture lecture(
      magasin,
      "SELECT rang, coalesce(id, ''), code, nom, statut, bassin_id, ferme_id, espece, date_empoissonnement,"
      " date_fin, nombre_initial, poids_initial, poids_cible, recherche, transferts FROM index_lots WHERE "
      "a_nom = 1 AND (" +
          std::string(condition) + ") ORDER BY rang");
  lier(lecture);
  while (lecture.suivante()) {
    LotLu lot;
    lot.rang = lecture.entier(0);
    lot.id = lecture.texte(1);
    lot.code = lecture.texte(2);
    lot.nom = lecture.texte(3);
    lot.statut = lecture.texte(4);
    lot.bassinId = lecture.texte(5);
    lot.fermeId = lecture.texte(6);
    lot.espece = lecture.texte(7);
    lot.dateEmpoissonnement = lecture.texte(8);
    lot.dateFin = lecture.texte(9);
    lot.nombreInitial = lecture.nombre(10);
    lot.poidsInitial = lecture.nombre(11);
    lot.poidsCible = lecture.nombre(12);
    lot.recherche = lecture.texte(13);
    lot.sortiesParTransfert = lecture.texte(14);
    lots.push_back(std::move(lot));
  }
  return lots;
}

}  // namespace

std::vector<LotLu> lireLots(const Magasin& magasin, bool enCoursSeulement) {
  // The condition "1" is true for every row and has no parameter to bind.
  if (!enCoursSeulement) return lireLotsOu(magasin, "1", [](Lecture&) {});
  return lireLotsOu(magasin, "statut = ?1", [](Lecture& l) { l.lier(1, kLotEnCours); });
}

std::vector<LotLu> lireLotsEnCoursEt(const Magasin& magasin, const std::vector<std::string>& ids) {
  // The ids travel as one JSON text that `json_each` unfolds, so the SQL stays the same for any
  // number of them. An empty list gives "[]", which adds no row to the running batches.
  return lireLotsOu(magasin, "statut = ?1 OR id IN (SELECT value FROM json_each(?2))",
                    [&](Lecture& l) { l.lier(1, kLotEnCours).lier(2, versTexteJson(Json(ids))); });
}

std::vector<LotLu> lireLotsEnCoursDesBassins(const Magasin& magasin,
                                             const std::vector<std::string>& bassinIds) {
  return lireLotsOu(magasin, "bassin_id IN (SELECT value FROM json_each(?2)) AND statut = ?1",
                    [&](Lecture& l) { l.lier(1, kLotEnCours).lier(2, versTexteJson(Json(bassinIds))); });
}

std::vector<LotLu> lireLotsAuxIds(const Magasin& magasin, const std::vector<std::string>& ids) {
  return lireLotsOu(magasin, "id IN (SELECT value FROM json_each(?1))",
                    [&](Lecture& l) { l.lier(1, versTexteJson(Json(ids))); });
}

bool lotsIllisibles(const Magasin& magasin) {
  // When the index gives no answer, the register counts as readable.
  return magasin.illisibleSelonIndex(*cleDe("lots")).value_or(false);
}

}  // namespace nivoka
