/*
 * Gathers the health, sampling, feed, harvest and sales records of batches into one set of running
 * totals per batch, held in a map keyed by batch id. Two routes fill that map: the constructor
 * walks JSON lists, and lireIndex runs SQL over the registers' derived tables. lire takes
 * ready-made summaries when the store has an index for the health register and otherwise hands
 * JSON lists to the constructor. Writers go through suivi, which creates a missing entry, while
 * readers go through de, which never does. What counts for a batch is decided in both routes, so a
 * change to one has to be matched in the other.
 */
#include "production/indicateurs/donnees_lots.h"

#include <cmath>

#include "production/indicateurs/suivi_lots.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// The pointer leads into `objet` itself, so it is good only while that record lives unchanged.
// Testing for an object first lets stray list entries such as 7 or null come out as "no field".
const Json* champ(const Json& objet, std::string_view nom) {
  if (!objet.is_object()) return nullptr;
  auto it = objet.find(nom);
  return it == objet.end() ? nullptr : &*it;
}

// The text check has to come before get_ref, which throws on any other JSON type. The comparison
// is exact, accents and capitals included.
bool vaut(const Json& objet, std::string_view nom, std::string_view attendu) {
  const Json* valeur = champ(objet, nom);
  return valeur && valeur->is_string() && valeur->get_ref<const std::string&>() == attendu;
}

// Only realised treatments and mortalities of a batch count; planned ones change nothing.
bool estEvenementDuLot(const Json& sante) {
  return vaut(sante, "statut", "Réalisé") && vaut(sante, "cible", "Lot");
}

bool estVenteDePoissonsVivants(const Json& vente) { return vaut(vente, "nature", "Poissons vivants"); }

bool toujours(const Json&) { return true; }

}  // namespace

double quantiteKg(const Json& enregistrement) {
  // The number goes through nombreLu, so an unreadable quantity adds 0 to the sums. For example
  // 0.05 "tonnes" gives 50 kg, and "1,5" with a decimal comma gives 0.
  if (vaut(enregistrement, "unite", "kg")) return nombreLu(enregistrement, "quantite");
  if (vaut(enregistrement, "unite", "tonnes")) return nombreLu(enregistrement, "quantite") * 1000;
  return 0;
}

std::string finAttenteDe(const Json& sante) {
  const double delai = nombreLu(sante, "delaiAttenteJours");
  // A zero or negative delay starts no period, so the caller adds no end date for it.
  if (delai <= 0) return "";
  const std::string date = champTexte(sante, "date");
  // From 2024-05-01 a delay of 10 days ends on 2024-05-11. An empty result can mean an unusable
  // date or an end out of range, and estDateIso tells them apart: "1/5/2024" stays empty, while
  // 3000000 days from 2024-05-01 becomes the last day of kDerniereAnnee.
  std::string fin = ajouterJours(date, delai);
  // A period that ends past the last year a date may name blocks the batch to the end of that year,
  // never frees it.
  if (fin.empty() && estDateIso(date)) fin = std::to_string(kDerniereAnnee) + "-12-31";
  return fin;
}

DonneesLots::DonneesLots(const Sources& sources, std::optional<std::string_view> seulLot) {
  // The id is copied because the member may outlive the text behind the caller's view.
  if (seulLot) seulLot_ = std::string(*seulLot);
  // Each record is looked at once and added to its batch when `retenir` keeps it.
  auto parcourir = [&](const Json* liste, bool (*retenir)(const Json&), auto ajouter) {
    if (!liste || !liste->is_array()) return;
    for (const Json& enregistrement : *liste) {
      const Json* lotId = champ(enregistrement, "lotId");
      // The batch id must be text before get_ref may read it, and a record without one belongs to
      // no batch.
      if (!lotId || !lotId->is_string() || !retenir(enregistrement)) continue;
      const auto& id = lotId->get_ref<const std::string&>();
      // Other batches are turned away before suivi is called, since that call would create an
      // entry for them.
      if (id.empty() || (seulLot_ && id != *seulLot_)) continue;
      ajouter(suivi(id), enregistrement);
    }
  };
  // One health record can add both deaths and a withdrawal end. An empty end is left out, so
  // finsAttente holds only real dates.
  parcourir(sources.sante, estEvenementDuLot, [](SuiviLot& suivi, const Json& sante) {
    suivi.morts += nombreLu(sante, "nbMorts");
    std::string fin = finAttenteDe(sante);
    if (!fin.empty()) suivi.finsAttente.push_back(std::move(fin));
  });
  // A weight that is missing, unreadable or not above 0 is dropped here, so later code can take
  // the last weighing without checking it again.
  parcourir(sources.echantillonnages, toujours, [](SuiviLot& suivi, const Json& echantillonnage) {
    const double poids = nombreLu(echantillonnage, "poidsMoyen");
    if (poids > 0) {
      suivi.pesees.push_back({champTexte(echantillonnage, "id"), champTexte(echantillonnage, "date"), poids});
    }
  });
  parcourir(sources.distributions, toujours,
            [](SuiviLot& suivi, const Json& distribution) { suivi.alimentKg += quantiteKg(distribution); });
  // A harvest is counted once in fish and once in kilograms. One of 300 fish recorded as 300
  // "unités" adds 300 to recoltes and nothing to kgRecoltes.
  parcourir(sources.production, toujours, [](SuiviLot& suivi, const Json& recolte) {
    suivi.sorties.recoltes += nombreLu(recolte, "nombrePoissons");
    suivi.sorties.kgRecoltes += quantiteKg(recolte);
  });
  // For a live-fish sale `quantite` is a number of fish, so it is added as it stands and not
  // converted by quantiteKg.
  parcourir(sources.ventes, estVenteDePoissonsVivants,
            [](SuiviLot& suivi, const Json& vente) { suivi.sorties.vendus += nombreLu(vente, "quantite"); });
}

DonneesLots DonneesLots::lire(const Magasin& magasin, const std::vector<std::string>* lots) {
  // The index of the health register stands for the presence of derived tables as a whole: with it
  // the summary is read, without it the JSON texts.
  if (magasin.indexDe(*cleDe("sante"))) {
    // With every source null the constructor scans nothing and leaves an empty map to fill.
    DonneesLots donnees(Sources{});
    // Each summary replaces the batch's whole follow-up by a move; nothing is added to what was
    // there.
    lireSuivi(magasin, lots,
              [&](std::string_view lotId, SuiviLot&& suivi) { donnees.suivi(lotId) = std::move(suivi); });
    return donnees;
  }
  // A store opened without derived tables (a tool, a test's second connection): the texts themselves.
  const Json sante = lireCollection(magasin, *cleDe("sante"));
  const Json echantillonnages = lireCollection(magasin, *cleDe("echantillonnages"));
  const Json distributions = lireCollection(magasin, *cleDe("distributions"));
  // Harvests and sales come from lireLignes, which keeps objects without an `id`. Reading them
  // with lireCollection would lose those fish from the totals.
  const Json production = lireLignes(magasin, *cleDe("production")).lignes;
  const Json ventes = lireLignes(magasin, *cleDe("ventes")).lignes;
  // The local lists may go away after this: the constructor copies numbers and strings and keeps
  // no pointer to its sources.
  return DonneesLots({&sante, &echantillonnages, &distributions, &production, &ventes});
}

DonneesLots DonneesLots::lireRegistres(const Magasin& magasin, const std::vector<std::string>* lots) {
  DonneesLots donnees(Sources{});
  donnees.lireIndex(magasin, lots);
  return donnees;
}

void DonneesLots::lireIndex(const Magasin& magasin, const std::vector<std::string>* lots) {
  std::string ensemble;
  // The ids travel as one JSON array bound to a single parameter, whatever their number, and are
  // never pasted into the SQL. An empty vector becomes [] and matches no row, whereas a null
  // pointer leaves the filter out.
  if (lots) ensemble = versTexteJson(Json(*lots));
  // Rows in stored order, so that sums add up exactly as they did over the lists; a register that
  // does not read as a list gives nothing, as lireCollection gave.
  auto parcourir = [&](std::string_view collection, std::string_view table, std::string_view colonnes,
                       std::string_view filtre, auto ajouter) {
    const std::string_view cle = *cleDe(collection);
    if (magasin.illisibleSelonIndex(cle).value_or(false)) return;
    // lot_id is column 0, so the lambdas below count their own columns from 1. Changing the order
    // of a `colonnes` text means changing the numbers in its lambda too.
    std::string sql = "SELECT lot_id, " + std::string(colonnes) + " FROM " + std::string(table) +
                      " WHERE lot_id <> '' AND " + std::string(filtre);
    if (lots) sql += " AND lot_id IN (SELECT value FROM json_each(?1))";
    sql += " ORDER BY rang";
    Lecture lecture(magasin, sql);
    if (lots) lecture.lier(1, ensemble);
    while (lecture.suivante()) ajouter(suivi(lecture.texte(0)), lecture);
  };
  // A NULL fin_attente marks a record without a withdrawal period; its deaths still count.
  parcourir("sante", "index_sante", "nb_morts, fin_attente", "realise_lot = 1 AND id IS NOT NULL",
            [](SuiviLot& s, const Lecture& l) {
              s.morts += l.nombre(1);
              if (!l.estNul(2)) s.finsAttente.emplace_back(l.texte(2));
            });
  parcourir("echantillonnages", "index_echantillonnages", "id, date, poids", "poids > 0 AND id IS NOT NULL",
            [](SuiviLot& s, const Lecture& l) {
              s.pesees.push_back({std::string(l.texte(1)), std::string(l.texte(2)), l.nombre(3)});
            });
  parcourir("distributions", "index_distributions", "kg", "id IS NOT NULL",
            [](SuiviLot& s, const Lecture& l) { s.alimentKg += l.nombre(1); });
  // The test is on `objet` and not on `id`, so a harvest without an id is summed like the others.
  parcourir("production", "index_production", "nombre, kg", "objet = 1", [](SuiviLot& s, const Lecture& l) {
    s.sorties.recoltes += l.nombre(1);
    s.sorties.kgRecoltes += l.nombre(2);
  });
  parcourir("ventes", "index_ventes", "quantite", "objet = 1 AND vivants = 1",
            [](SuiviLot& s, const Lecture& l) { s.sorties.vendus += l.nombre(1); });
}

// The reference points into this object, to its empty follow-up for an unknown id. When called on
// a temporary, the value must be copied within the same expression, as sortiesLot does.
const SuiviLot& DonneesLots::de(std::string_view lotId) const {
  auto it = parLot_.find(lotId);
  return it == parLot_.end() ? vide_ : it->second;
}

// This overwrites the outputs and does not add to them, and it creates the batch's entry when no
// record had done so.
void DonneesLots::fixerSorties(std::string_view lotId, const Sorties& sorties) {
  suivi(lotId).sorties = sorties;
}

// The transparent hash lets the lookup use the view directly, so a string is built only for a
// batch seen for the first time.
SuiviLot& DonneesLots::suivi(std::string_view lotId) {
  auto it = parLot_.find(lotId);
  if (it == parLot_.end()) it = parLot_.emplace(std::string(lotId), SuiviLot{}).first;
  return it->second;
}

}  // namespace nivoka
