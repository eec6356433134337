/*
 * Merges three kinds of batch events into one short list, newest first. For each kind, a query on
 * a derived table picks the ranks of its latest records, and only those records are then read from
 * the register. Batch codes and pond names are looked up in groups for the records retained, and
 * each record becomes a display line paired with its sort keys. A final sort across the three
 * kinds decides which lines are kept.
 */
#include "production/tableau_de_bord/mouvements_lots.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "production/bassins/bassins_index.h"
#include "production/lots/lots_index.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// Serves both as the limit of each query and as the length of the final list. One kind can fill
// the whole list by itself, so fetching fewer per kind could lose an event that belongs in it.
constexpr long long kEvenementsMontres = 5;

// In the order events of one day are listed.
enum class Genre { Empoissonnement, Recolte, Mortalite };

// The date is kept as stored, year first, because the line shows it day first, a form that does
// not sort by time: "01/06/2025" would come before "10/05/2025".
struct Evenement {
  Genre genre;
  std::string date;
  Json ligne;
};

// The records of a register that a query of its derived table picks, newest first, parsed; nothing when the
// register does not read as a list.
Json derniersEnregistrements(const Magasin& magasin, std::string_view collection, const std::string& sql) {
  const std::string_view cle = *cleDe(collection);
  if (listeIllisible(magasin, cle)) return Json::array();
  Lecture lecture(magasin, sql);
  lecture.lierEntier(1, kEvenementsMontres);
  // The ranks are collected in query order, newest first, and that order matters later: the final
  // sort does not compare ranks.
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  return lireElementsAuxRangs(magasin, cle, rangs);
}

// The code of each batch these records name (the first used batch of that id), "" for the others.
std::unordered_map<std::string, std::string> codesDesLots(const Magasin& magasin, const Json& recoltes,
                                                          const Json& sante) {
  // Harvests and health records are pooled so that the batches are looked up in one call. A record
  // without a batch adds an empty id.
  std::vector<std::string> ids;
  for (const Json* liste : {&recoltes, &sante}) {
    for (const Json& enregistrement : *liste) ids.push_back(champTexte(enregistrement, "lotId"));
  }
  std::unordered_map<std::string, std::string> codes;
  // try_emplace keeps the code already stored when an id comes back a second time.
  for (const LotLu& lot : lireLotsAuxIds(magasin, ids)) codes.try_emplace(lot.id, lot.code);
  return codes;
}

// A batch that is gone, or a record that names none, gives an empty code: the event is still
// listed, with nothing after its separator.
std::string codeDe(const std::unordered_map<std::string, std::string>& codes, const Json& enregistrement) {
  auto code = codes.find(champTexte(enregistrement, "lotId"));
  return code == codes.end() ? "" : code->second;
}

Json ligne(std::string_view icone, std::string texte, const std::string& date, const std::string& detail) {
  return {{"icone", icone}, {"texte", std::move(texte)}, {"ligne", formatDateFr(date) + " · " + detail}};
}

// Unlike the other two kinds, a stocking is the batch record itself, so its code is read directly
// and only the pond's name has to be looked up.
void ajouterEmpoissonnements(const Magasin& magasin, std::vector<Evenement>& evenements) {
  const Json lots = derniersEnregistrements(magasin, "lots",
                                            "SELECT rang FROM index_lots WHERE a_nom = 1"
                                            " ORDER BY date_empoissonnement DESC, rang LIMIT ?1");
  std::vector<std::string> ids;
  for (const Json& lot : lots) ids.push_back(champTexte(lot, "bassinId"));
  std::unordered_map<std::string, std::string> noms;
  for (const BassinLu& bassin : lireBassinsAuxIds(magasin, ids)) noms.try_emplace(bassin.id, bassin.nom);
  for (const Json& lot : lots) {
    auto nom = noms.find(champTexte(lot, "bassinId"));
    // The generic word replaces a pond that is not found as well as one whose name is empty.
    const std::string bassin = nom == noms.end() || nom->second.empty() ? "bassin" : nom->second;
    const std::string date = champTexte(lot, "dateEmpoissonnement");
    const std::string detail = formatNombre(nombreLu(lot, "nombreInitial")) + " " +
                               minusculesFr(texteAffiche(lot, "espece")) + " · " + bassin;
    // The icon tells a batch that came from the internal hatchery from one of any other origin.
    evenements.push_back({Genre::Empoissonnement, date,
                          ligne(champTexte(lot, "origine") == "Écloserie interne" ? "🥚" : "🐟",
                                "Empoissonnement · " + texteAffiche(lot, "code"), date, detail)});
  }
}

}  // namespace

Json mouvementsDesLots(const Magasin& magasin) {
  std::vector<Evenement> evenements;
  ajouterEmpoissonnements(magasin, evenements);
  // The rank breaks ties between equal dates, so when a day holds more harvests than the limit,
  // the first ones in list order are kept.
  const Json recoltes =
      derniersEnregistrements(magasin, "production",
                              "SELECT rang FROM index_production WHERE objet = 1 AND id IS NOT NULL"
                              " AND lot_id <> '' ORDER BY date DESC, rang LIMIT ?1");
  // Both conditions are needed: a planned record may already carry deaths, and a completed
  // treatment may have none.
  const Json sante =
      derniersEnregistrements(magasin, "sante",
                              "SELECT rang FROM index_sante WHERE realise = 1 AND nb_morts > 0"
                              " AND objet = 1 AND id IS NOT NULL ORDER BY date DESC, rang LIMIT ?1");
  const auto codes = codesDesLots(magasin, recoltes, sante);
  for (const Json& recolte : recoltes) {
    // A harvest without a fishing type is labelled "Récolte" instead.
    const std::string type = champTexte(recolte, "typePeche");
    const std::string date = champTexte(recolte, "dateProduction");
    const std::string detail = formatNombre(nombreLu(recolte, "quantite")) + " " +
                               texteAffiche(recolte, "unite") + " de " +
                               minusculesFr(texteAffiche(recolte, "produit"));
    evenements.push_back(
        {Genre::Recolte, date,
         ligne("🎣", (type.empty() ? "Récolte" : type) + " · " + codeDe(codes, recolte), date, detail)});
  }
  for (const Json& intervention : sante) {
    const std::string date = champTexte(intervention, "date");
    const std::string motif = texteAffiche(intervention, "motif");
    const std::string detail = formatNombre(nombreLu(intervention, "nbMorts")) + " poisson(s)" +
                               (motif.empty() ? "" : " · " + motif);
    evenements.push_back(
        {Genre::Mortalite, date, ligne("✝", "Mortalité · " + codeDe(codes, intervention), date, detail)});
  }
  // Each kind came newest first in list order: a stable sort keeps that order within a day.
  std::stable_sort(evenements.begin(), evenements.end(), [](const Evenement& a, const Evenement& b) {
    // Stored dates start with the year, so comparing them as text puts the latest first. On equal
    // dates the declaration order of Genre decides, for instance a stocking before a harvest.
    if (a.date != b.date) return a.date > b.date;
    return a.genre < b.genre;
  });
  Json lignes = Json::array();
  // With fewer events than the limit the list is simply shorter, and empty when there are none.
  // Moving the lines out is fine because evenements is not used afterwards.
  for (size_t i = 0; i < evenements.size() && i < static_cast<size_t>(kEvenementsMontres); ++i)
    lignes.push_back(std::move(evenements[i].ligne));
  return lignes;
}

}  // namespace nivoka
