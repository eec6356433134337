/*
 * Builds the replies of three read commands: the health screen, the choices of its form, and a
 * page of batch options. The screen is read in stages: SQL on index tables finds the ranks of the
 * records to show, those records are loaded, then the batches and breeders they name, and last
 * everything is turned into display text. A search changes the order, because target labels are
 * part of the text searched and must exist before the rows are filtered. An unreadable register
 * replaces each reading of its records with an empty value, while the batch panels still work.
 */
#include "sante/interventions/sante_vue.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots_index.h"
#include "production/lots/lots_options.h"
#include "sante/interventions/interventions.h"
#include "sante/interventions/sante_calendrier.h"
#include "sante/interventions/sante_formulaire.h"
#include "sante/interventions/sante_index.h"
#include "sante/interventions/sante_suivi.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// This filter value and an empty type both mean no filter, so no type condition is added to the
// SQL.
constexpr std::string_view kTousTypes = "Tous";

// The batch labels of every record's target, from the batches' derived table: "{code} · {nom}", or the
// code alone; the first batch of an id names it.
std::unordered_map<std::string, std::string> libellesLots(const std::vector<LotLu>& lots) {
  std::unordered_map<std::string, std::string> libelles;
  for (const LotLu& lot : lots)
    libelles.emplace(lot.id, lot.nom.empty() ? lot.code : lot.code + " · " + lot.nom);
  return libelles;
}

// What every part of the screen reads, once.
struct Donnees {
  const Json& lots;  // running batches, then the other batches the rows shown name
  // The labels cover more batches than `lots` does, so a row can name a batch whose record was not
  // loaded. Like the other members this is a reference: the object must not outlive the locals of
  // lireSante it is built on.
  const std::unordered_map<std::string, std::string>& libellesLots;
  const Json& geniteurs;
  const DonneesLots& suivi;
  const std::string& aujourdhui;

  // Any kind other than breeder is treated as a batch. This overload takes plain ids so that a
  // search can build labels from index columns without loading the records. An id with no known
  // batch gets the label libelleLot gives for no batch.
  std::string cible(std::string_view sorte, const std::string& lotId, const std::string& geniteurId) const {
    if (sorte == kCibleGeniteur) return libelleGeniteur(trouverParId(geniteurs, geniteurId));
    auto libelle = libellesLots.find(lotId);
    return libelle == libellesLots.end() ? libelleLot(nullptr) : libelle->second;
  }
  std::string cible(const Json& intervention) const {
    return cible(champTexte(intervention, "cible"), champTexte(intervention, "lotId"),
                 champTexte(intervention, "geniteurId"));
  }
};

// The register's figures over its done records.
struct Sommes {
  // cartes unpacks these by position, so changing their order would swap figures on the cards
  // without a compile error.
  double morts = 0, mortsSemaine = 0, cout = 0;
};

Sommes sommesRealisees(const Magasin& magasin, const std::string& debutSemaine) {
  Sommes sommes;
  Lecture totaux(magasin, "SELECT morts, cout FROM sante_totaux");
  // With no totals row the sums stay at 0.
  if (totaux.suivante()) {
    sommes.morts = totaux.nombre(0);
    sommes.cout = totaux.nombre(1);
  }
  // A week of records through the date index ("+realise": not through the index of every done one).
  Lecture semaine(magasin,
                  "SELECT total(nb_morts) FROM index_sante WHERE date >= ?1 AND +realise = 1 AND objet = 1"
                  " AND id IS NOT NULL");
  semaine.lier(1, debutSemaine);
  // SQLite's total() gives 0 when no row matches, where sum() would give null.
  sommes.mortsSemaine = semaine.valeur();
  return sommes;
}

// This week's done deaths on batches, in stored order: what the weekly mortality panel adds up.
Json mortsDeLaSemaine(const Magasin& magasin, const std::string& debutSemaine) {
  // Only ranks come from the index; the full records are then loaded in that order.
  // mortalitesSemaine applies its own filter again, so this query may return too many records but
  // must not miss any.
  Lecture lecture(magasin,
                  "SELECT rang FROM index_sante WHERE realise_lot = 1 AND date >= ?1 AND objet = 1"
                  " AND id IS NOT NULL ORDER BY rang");
  lecture.lier(1, debutSemaine);
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  return lireElementsAuxRangs(magasin, *cleDe("sante"), rangs);
}

std::string ouTiret(const std::string& texte) { return texte.empty() ? "—" : texte; }

// The motif, else the product, else "—".
std::string sujet(const Json& intervention) {
  const std::string motif = champTexte(intervention, "motif");
  return ouTiret(motif.empty() ? champTexte(intervention, "produit") : motif);
}

// Types not named here, including unknown ones found in the store, fall back to grey.
std::string tonType(const std::string& type) {
  if (type == kMortalite) return "rouge";
  if (type == "Traitement") return "ambre";
  if (type == "Vaccination" || type == "Prophylaxie") return "vert";
  if (type == "Désinfection") return "bleu";
  return "gris";
}

Json cartes(const Sommes& sommes, size_t rappels, size_t enRetard, size_t planifiees, size_t lotsEnAttente) {
  const auto [morts, mortsSemaine, cout] = sommes;
  return {
      {"mortalites",
       carteChiffre(formatNombre(mortsSemaine, 0), formatNombre(morts, 0) + " poisson(s) au total")},
      {"rappels", carteChiffre(formatNombre(rappels, 0), formatNombre(enRetard, 0) + " en retard · " +
                                                             formatNombre(planifiees, 0) + " planifiée(s)")},
      {"attente", carteChiffre(formatNombre(lotsEnAttente, 0), "lot(s) non récoltables")},
      {"cout", carteChiffre(formatMontant(cout), "interventions réalisées")}};
}

Json panneauMortalite(const Donnees& d, const Json& suivies) {
  Json lignes = Json::array();
  for (const MortaliteSemaine& m : mortalitesSemaine(d.lots, suivies, d.suivi, d.aujourdhui)) {
    // The unrounded rate is compared: 30 deaths out of 1 000 make 3, to be watched, and 4.999
    // stays in that level whatever the printed text shows. `anormal` implies `surveiller`, so the
    // choices below must test it first.
    const bool anormal = m.taux >= 5, surveiller = m.taux >= 2;
    lignes.push_back({{"lot", libelleLot(m.lot)},
                      {"morts", formatNombre(m.morts, 0)},
                      {"taux", formatNombre(m.taux, 2) + " %"},
                      {"niveau", anormal      ? "Anormal : chercher la cause"
                                 : surveiller ? "À surveiller"
                                              : "Faible"},
                      {"ton", anormal      ? "rouge"
                              : surveiller ? "ambre"
                                           : "vert"}});
  }
  return lignes;
}

// Holds what both kinds of calendar row share. The caller adds the kind, and for a reminder the
// form.
Json ligneCalendrier(const Donnees& d, const Json& intervention, std::string echeance, std::string libelle,
                     std::string etat, std::string ton) {
  return {{"id", champTexte(intervention, "id")},
          {"echeance", formatDateFr(echeance)},
          {"intervention", std::move(libelle)},
          {"cible", d.cible(intervention)},
          {"etat", std::move(etat)},
          {"ton", std::move(ton)}};
}

// The prefilled form, with the targets it names that its lists do not offer.
void ajouterFormulaire(const CiblesFormulaire& cibles, Json& ligne, Json formulaire) {
  // Both choices are read from the form before it is moved into the row; moving it first would
  // leave nothing to read.
  ligne["lotChoix"] = cibles.lotActuel(formulaire);
  ligne["geniteurChoix"] = cibles.geniteurActuel(formulaire);
  ligne["formulaire"] = std::move(formulaire);
}

Json calendrier(const Donnees& d, const CiblesFormulaire& cibles, const PageCalendrier& page) {
  Json lignes = Json::array();
  // rappels and enRetard are parallel lists, so the same index must be used in both. Reminders
  // come before planned records, each group in the order the page gives.
  for (size_t i = 0; i < page.rappels.size(); ++i) {
    const Json& r = page.rappels[i];
    const bool enRetard = page.enRetard[i];
    Json ligne = ligneCalendrier(d, r, champTexte(r, "prochainRappel"),
                                 "Rappel " + minusculesFr(champTexte(r, "type")) + " · " + sujet(r),
                                 enRetard ? "En retard" : "À venir", enRetard ? "rouge" : "bleu");
    ligne["genre"] = "rappel";
    ajouterFormulaire(cibles, ligne, formulaireRappel(r, d.aujourdhui));
    lignes.push_back(std::move(ligne));
  }
  for (const Json& planifiee : page.planifiees) {
    const std::string date = champTexte(planifiee, "date");
    // A record planned for today is not overdue: equal dates fail the strict comparison.
    const bool depassee = date < d.aujourdhui;
    Json ligne =
        ligneCalendrier(d, planifiee, date, champTexte(planifiee, "type") + " · " + sujet(planifiee),
                        depassee ? "Planifiée, dépassée" : "Planifiée", depassee ? "rouge" : "ambre");
    // No form is attached here, which is why lireSante leaves planned records out of the list of
    // forms it prepares batches for.
    ligne["genre"] = "planifiee";
    lignes.push_back(std::move(ligne));
  }
  return lignes;
}

Json avertissementAttente(const std::vector<LotEnAttente>& enAttente) {
  // Null, and not an empty text, tells the screen there is no warning to show.
  if (enAttente.empty()) return nullptr;
  std::string texte = "⚠️ Délai d’attente en cours : ";
  for (size_t i = 0; i < enAttente.size(); ++i) {
    if (i > 0) texte += " · ";
    texte += libelleLot(enAttente[i].lot) + " (→ " + formatDateFr(enAttente[i].fin) + ")";
  }
  return texte + ". Ces poissons ne doivent être ni récoltés pour la consommation ni vendus.";
}

// The label is passed in because a search has already built it while filtering.
Json ligneRegistre(const CiblesFormulaire& cibles, const Json& intervention, const std::string& cible) {
  const std::string type = champTexte(intervention, "type");
  const std::string produit = champTexte(intervention, "produit");
  const double traites = nombreLu(intervention, "nbTraites");
  const double morts = nombreLu(intervention, "nbMorts");
  const double delai = nombreLu(intervention, "delaiAttenteJours");
  const double cout = nombreLu(intervention, "cout");
  // Same rule as for the label: whatever is not a breeder is a batch. Only a batch row shows a
  // number of fish.
  const bool surLot = champTexte(intervention, "cible") != kCibleGeniteur;
  std::vector<std::string> detail;
  if (const std::string dose = champTexte(intervention, "dose"); !dose.empty()) detail.push_back(dose);
  // The route is shown only when a product is named. A dose of "2 g" by the route "Autre" gives "2
  // g · Autre".
  if (!produit.empty() && !champTexte(intervention, "voie").empty())
    detail.push_back(champTexte(intervention, "voie"));
  std::string detailProduit;
  for (const std::string& partie : detail) detailProduit += (detailProduit.empty() ? "" : " · ") + partie;
  const std::string date = formatDateFr(intervention.value("date", Json()));
  // Deleting a record gives its dead fish back to the batch, so the confirmation says how many. It
  // starts with a space as it follows other text, and is empty when there are none.
  const std::string suite =
      morts > 0 ? " Les " + formatNombre(morts, 0) + " poissons morts seront réintégrés à l’effectif du lot."
                : "";
  // Zero figures are shown as a dash, except the number of fish, which is null. The withdrawal end
  // is counted from the record's date: 10 days from 2024-03-10 lead to 2024-03-20. A record counts
  // as booked as soon as it holds a finance id.
  Json ligne = {
      {"id", champTexte(intervention, "id")},
      {"code", champTexte(intervention, "code")},
      {"date", date},
      {"planifiee", champTexte(intervention, "statut") == kPlanifie},
      {"type", type},
      {"ton", tonType(type)},
      {"motif", ouTiret(champTexte(intervention, "motif"))},
      {"cible", cible},
      {"poissons", surLot && traites > 0 ? Json(formatNombre(traites, 0) + " poissons") : Json()},
      {"morts", morts > 0 ? formatNombre(morts, 0) : "—"},
      {"produit", ouTiret(produit)},
      {"detailProduit", detailProduit},
      {"intervenant", ouTiret(champTexte(intervention, "veterinaire"))},
      {"attente", delai > 0 ? formatNombre(delai, 0) + " j → " +
                                  formatDateFr(ajouterJours(champTexte(intervention, "date"), delai))
                            : "—"},
      {"rappel", formatDateFr(intervention.value("prochainRappel", Json()))},
      {"cout", cout > 0 ? formatMontant(cout) : "—"},
      {"comptabilise", !champTexte(intervention, "financeId").empty()},
      {"suppression",
       {{"titre", "Supprimer " + champTexte(intervention, "code") + " ?"},
        {"libelle", type + " du " + date},
        {"suite", suite}}}};
  ajouterFormulaire(cibles, ligne, formulaireDe(intervention));
  return ligne;
}

// The register's rows of that type matching the search, newest date first (stored order within a day):
// their ranks, and with a search their target labels.
struct Retenues {
  std::vector<long long> rangs;     // at least the page's
  std::vector<std::string> cibles;  // with a search, those of `rangs`
  // Can exceed the size of `rangs`, since without a search only one page of ranks is fetched.
  size_t nombre = 0;                // every row retained
};

Retenues registre(const Magasin& magasin, const Donnees& d, std::string_view recherche, std::string_view type,
                  size_t limite) {
  const bool parType = !type.empty() && type != kTousTypes;
  // The count and the list share this condition, so the total cannot disagree with the rows. The
  // parameter exists only with a type, so each query binds it under the same test.
  const std::string condition =
      std::string(" FROM index_sante WHERE objet = 1 AND id IS NOT NULL") + (parType ? " AND type = ?1" : "");
  // The prepared query decides whether there is a search, not the raw text. lireSante makes the
  // same test before loading all the labels; if the two differed, rows would be filtered on
  // missing labels.
  const std::string cherche = requeteRecherche(recherche);
  Retenues retenues;
  // Without a search, SQL counts the rows and gives the page's ranks; their target labels come from the
  // records shown.
  if (cherche.empty()) {
    // Every record with a text id is counted by the store itself; a type is counted through its index.
    if (!parType) {
      retenues.nombre = static_cast<size_t>(magasin.nombreElements(*cleDe("sante"), true).value_or(0));
    } else {
      Lecture compte(magasin, "SELECT count(*)" + condition);
      compte.lier(1, type);
      if (compte.suivante()) retenues.nombre = static_cast<size_t>(compte.entier(0));
    }
    // The rank settles ties within a day, so the order is fixed and a larger limit only adds rows
    // at the end.
    Lecture lecture(magasin,
                    "SELECT rang" + condition + " ORDER BY date DESC, rang LIMIT " + std::to_string(limite));
    if (parType) lecture.lier(1, type);
    while (lecture.suivante()) retenues.rangs.push_back(lecture.entier(0));
    return retenues;
  }
  // There is no limit here: the label is known only in this code, so each row has to be tested,
  // and the total is known only after the last one.
  Lecture lecture(magasin, "SELECT rang, cible, lot_id, geniteur_id, recherche" + condition +
                               " ORDER BY date DESC, rang");
  if (parType) lecture.lier(1, type);
  while (lecture.suivante()) {
    std::string cible =
        d.cible(lecture.texte(1), std::string(lecture.texte(2)), std::string(lecture.texte(3)));
    // The label is lowercased to be compared with the index text. The space between the two keeps
    // the end of one and the start of the other from forming a false match.
    if (!contientRecherche(std::string(lecture.texte(4)) + " " + minusculesFr(cible), cherche)) continue;
    retenues.rangs.push_back(lecture.entier(0));
    // Added together with the rank, so that both lists keep the same index.
    retenues.cibles.push_back(std::move(cible));
  }
  retenues.nombre = retenues.rangs.size();
  return retenues;
}

// Running batches in stored order (with `retenus`, only those it holds), then the other batches that the
// forms of these records name.
Json lotsAffiches(const Magasin& magasin, const std::vector<LotLu>& lots,
                  const std::vector<const Json*>& formulaires,
                  const std::unordered_set<std::string>* retenus = nullptr) {
  std::vector<long long> rangs;
  // Batches that are not running, by id; emplace keeps the first rank when an id is repeated.
  std::unordered_map<std::string, long long> autres;
  for (const LotLu& lot : lots) {
    if (!lot.enCours()) {
      // Not loaded yet: such a batch is added below only if a form names it.
      autres.emplace(lot.id, lot.rang);
    } else if (!retenus || retenus->contains(lot.id)) {
      rangs.push_back(lot.rang);
    }
  }
  // Several records may name the same ended batch; its rank must be added once, or the batch would
  // be listed twice.
  std::unordered_set<long long> ajoutes;
  for (const Json* intervention : formulaires) {
    auto autre = autres.find(champTexte(*intervention, "lotId"));
    if (autre != autres.end() && ajoutes.insert(autre->second).second) rangs.push_back(autre->second);
  }
  // The order of the ranks is the order of the result: running batches first, then the ended ones
  // as the forms name them.
  return lireElementsAuxRangs(magasin, *cleDe("lots"), rangs);
}

// The breeders of those ids (the first record of each).
Json geniteursAuxIds(const Magasin& magasin, const std::vector<std::string>& ids) {
  Json geniteurs = Json::array();
  // The loop variable is not const so that each record can be moved out and not copied.
  for (auto& [id, geniteur] : enregistrementsAuxIds(magasin, *cleDe("geniteurs"), ids))
    geniteurs.push_back(std::move(geniteur));
  return geniteurs;
}

// The batches whose withdrawal period runs until `aujourdhui` or later, from their summaries.
std::unordered_set<std::string> lotsSousAttente(const Magasin& magasin, const std::string& aujourdhui) {
  std::unordered_set<std::string> ids;
  // A batch with a null or empty end date does not match. Ended batches may be returned too;
  // lotsAffiches uses these ids only to choose among the running ones.
  Lecture lecture(magasin, "SELECT lot_id FROM suivi_lots WHERE fin_attente >= ?1");
  lecture.lier(1, aujourdhui);
  while (lecture.suivante()) ids.emplace(lecture.texte(0));
  return ids;
}

}  // namespace

Json lireSante(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  // Tested once and used for each reading of the register below, so the parts of the screen agree.
  const bool illisible = listeIllisible(magasin, *cleDe("sante"));
  // The day is read once and passed on, so a reply built around midnight does not mix two dates.
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  // Must match the seven days in mortalitesSemaine: a later start here would hide deaths that the
  // panel should count.
  const std::string debutSemaine = ajouterJours(aujourdhui, -7);
  const size_t limite = limitePage(arguments);
  // An unreadable register shows no record (and its warning).
  const Json semaine = illisible ? Json::array() : mortsDeLaSemaine(magasin, debutSemaine);
  const PageCalendrier agenda =
      illisible ? PageCalendrier{}
                : lireCalendrier(magasin, aujourdhui, limitePage(arguments, "limiteCalendrier"));
  const std::string recherche = champTexte(arguments, "recherche");
  // A search compares every record's target label, so every batch and breeder is named; otherwise only
  // those of the rows shown and of the panels are.
  const bool recherchee = !requeteRecherche(recherche).empty();
  const Json tousGeniteurs = recherchee ? lireCollection(magasin, *cleDe("geniteurs")) : Json::array();
  std::unordered_map<std::string, std::string> libelles;
  if (recherchee) libelles = libellesLots(lireLots(magasin));
  // Filtering rows only calls `cible`, which needs the labels and the breeders. The batches and
  // their follow-up are not loaded yet, so empty ones fill those members; they are named variables
  // because Donnees keeps references.
  const Json sansLots = Json::array();
  const DonneesLots sansSuivi(DonneesLots::Sources{});
  const Donnees pourRegistre{sansLots, libelles, tousGeniteurs, sansSuivi, aujourdhui};
  const Retenues retenues =
      illisible ? Retenues{}
                : registre(magasin, pourRegistre, recherche, champTexte(arguments, "type"), limite);
  // A search returns all its matches, so the page is cut here: 120 ranks with a limit of 50 load
  // 50 records. Without one the SQL limit has already done it, and the minimum guards against a
  // shorter list.
  const std::vector<long long> page(retenues.rangs.begin(),
                                    retenues.rangs.begin() + std::min(limite, retenues.rangs.size()));
  const Json affichees = lireElementsAuxRangs(magasin, *cleDe("sante"), page);

  std::vector<std::string> nommes, geniteursNommes;
  // All the records that will be displayed or added up are scanned, so that the batches and
  // breeders needing a label are fetched in one go.
  for (const Json* liste : {&semaine, &agenda.rappels, &agenda.planifiees, &affichees}) {
    for (const Json& intervention : *liste) {
      nommes.push_back(champTexte(intervention, "lotId"));
      // A batch record adds an empty breeder id and a breeder's record an empty batch id; neither
      // these nor repeats are removed.
      geniteursNommes.push_back(champTexte(intervention, "geniteurId"));
    }
  }
  const Json geniteurs = recherchee ? tousGeniteurs : geniteursAuxIds(magasin, geniteursNommes);
  // These pointers aim into `affichees` and `agenda`, which must stay unchanged while they are in
  // use. Planned records are absent because their rows carry no form.
  std::vector<const Json*> formulaires;
  for (const Json& intervention : affichees) formulaires.push_back(&intervention);
  for (const Json& rappel : agenda.rappels) formulaires.push_back(&rappel);
  const std::vector<LotLu> lotsLus = lireLotsEnCoursEt(magasin, nommes);
  // After a search the labels already cover every batch and must stay. Otherwise they are built
  // from the batches just read, which include those named by the rows.
  if (!recherchee) libelles = libellesLots(lotsLus);
  // Of the running batches, only those the panels can show are read: the ones the records read name
  // (this week's deaths, the calendar's page) and the ones under a withdrawal period. The forms only need to
  // know the others' ids.
  std::unordered_set<std::string> retenus = lotsSousAttente(magasin, aujourdhui);
  retenus.insert(nommes.begin(), nommes.end());
  // Holds the ids of all running batches, even those not loaded, because the form must recognise
  // them as valid choices.
  std::vector<std::string> enCours;
  for (const LotLu& lot : lotsLus) {
    if (lot.enCours()) enCours.push_back(lot.id);
  }
  const Json lots = lotsAffiches(magasin, lotsLus, formulaires, &retenus);
  std::vector<std::string> ids;
  for (const Json& lot : lots) ids.push_back(champTexte(lot, "id"));
  // The follow-up is read for the loaded batches only, so its cost depends on what is shown and
  // not on the size of the farm.
  const DonneesLots suivi = DonneesLots::lire(magasin, &ids);
  const CiblesFormulaire cibles(lots, geniteurs, suivi, &enCours);
  const Donnees d{lots, libelles, geniteurs, suivi, aujourdhui};

  const std::vector<LotEnAttente> enAttente = lotsEnAttente(lots, suivi, aujourdhui);
  Json lignes = Json::array();
  // An empty label list means there was no search, or no match and so no row. After a search,
  // label i belongs to record i, because the page is the start of the ranks and is loaded in their
  // order.
  for (size_t i = 0; i < affichees.size(); ++i)
    lignes.push_back(ligneRegistre(cibles, affichees[i],
                                   retenues.cibles.empty() ? d.cible(affichees[i]) : retenues.cibles[i]));
  Json filtres = Json::array({kTousTypes});
  for (std::string_view type : kTypesIntervention) filtres.push_back(type);
  // The first batch offered prefills the three blank forms below.
  const std::string& lot = cibles.premierLot();
  // The counts serve different ends: nombreLignes follows the type and the search, nombreTotal
  // covers the whole register, and nombreCalendrier counts the entries beyond the page as well.
  // The cards also use full counts, not the size of the page.
  return reponseOk(
      {{"cartes", cartes(illisible ? Sommes{} : sommesRealisees(magasin, debutSemaine), agenda.nombreRappels,
                         agenda.nombreEnRetard, agenda.nombrePlanifiees, enAttente.size())},
       {"mortalitesSemaine", panneauMortalite(d, semaine)},
       {"calendrier", calendrier(d, cibles, agenda)},
       {"nombreCalendrier", agenda.nombreRappels + agenda.nombrePlanifiees},
       {"attente", avertissementAttente(enAttente)},
       {"interventions", std::move(lignes)},
       {"nombreLignes", retenues.nombre},
       {"nombreTotal", illisible ? 0 : magasin.nombreElements(*cleDe("sante"), true).value_or(0)},
       {"filtresType", std::move(filtres)},
       {"modeles",
        {{"planifier", formulaireNouveau("Traitement", kPlanifie, aujourdhui, lot)},
         {"traitement", formulaireNouveau("Traitement", kRealise, aujourdhui, lot)},
         {"mortalite", formulaireNouveau(kMortalite, kRealise, aujourdhui, lot)}}},
       {"aujourdhui", aujourdhui},
       {"avertissement", illisible ? Json(kSanteIllisible) : Json()}});
}

Json choixSante(Contexte& contexte, const Json&) {
  const Magasin& magasin = contexte.magasin;
  const Json geniteurs = lireCollection(magasin, *cleDe("geniteurs"));
  // The batches are searched a page at a time (sante.options): none is read here.
  const Json aucunLot = Json::array();
  // The empty list is passed by address to say "no batch", both for the follow-up to read and for
  // the running batches to offer.
  const std::vector<std::string> aucunId;
  const DonneesLots suivi = DonneesLots::lire(magasin, &aucunId);
  const CiblesFormulaire cibles(aucunLot, geniteurs, suivi, &aucunId);
  return reponseOk({{"choix", {{"listes", listesFormulaire()}, {"geniteurs", cibles.geniteurs()}}}});
}

// Gives one page of running batches matching the request, each with the label used in the form.
Json optionsSante(Contexte& contexte, const Json& arguments) {
  const Magasin& magasin = contexte.magasin;
  const LotsOfferts offerts = lotsEnCoursOfferts(magasin, demandeOptions(arguments));
  // Limits the follow-up to this page; the labels need figures for these batches only.
  const std::vector<std::string> ids = offerts.ids();
  const DonneesLots suivi = DonneesLots::lire(magasin, &ids);
  Json options = Json::array();
  for (const LotLu& lu : offerts.lots)
    options.push_back({{"valeur", lu.id}, {"libelle", libelleChoixLot(lu.figures(), suivi)}});
  // The total covers all the matching batches, not just this page, so the caller can tell whether
  // more remain.
  return reponseOptions(std::move(options), offerts.nombreTotal);
}

}  // namespace nivoka
