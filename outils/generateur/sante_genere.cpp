// The health records added around the last day: planned interventions and the reminders of done ones,
// in the health register's own fields and order.
#include <algorithm>
#include <array>

#include "elevage_genere.h"

namespace nivoka::generation {

namespace {

// A care template shared by the two tables below. An empty produit and dose stand for a visit or a
// diagnosis that uses no product; the record then carries the empty text as it is.
struct Soin {
  std::string_view type, motif, produit, dose, voie;
};
constexpr std::array<Soin, 8> kSoinsPlanifies = {{
    {"Traitement", "Parasites des branchies", "Sel (NaCl)", "3 g/L pendant 30 min", "Bain (balnéation)"},
    {"Traitement", "Trichodinose", "Permanganate de potassium", "2 mg/L", "Traitement de l’eau du bassin"},
    {"Prophylaxie", "Contrôle général", "Vitamine C", "1 g/kg d'aliment", "Dans l’aliment"},
    {"Vaccination", "Streptococcose", "Vaccin streptococcose", "0,1 mL par poisson", "Injection"},
    {"Désinfection", "Désinfection entre deux cycles", "Chaux vive", "100 g/m²", "Épandage (chaux, sel)"},
    {"Visite vétérinaire", "Contrôle général", "", "", "Autre"},
    {"Diagnostic", "Cause inconnue", "", "", "Autre"},
    {"Prophylaxie", "Saprolégniose (mycose)", "Sel (NaCl)", "5 g/L pendant 1 h", "Bain (balnéation)"},
}};
// Done interventions that call for a reminder.
constexpr std::array<Soin, 4> kSoinsRappeles = {{
    {"Vaccination", "Streptococcose", "Vaccin streptococcose", "0,1 mL par poisson", "Injection"},
    {"Traitement", "Parasites des branchies", "Sel (NaCl)", "3 g/L pendant 30 min", "Bain (balnéation)"},
    {"Prophylaxie", "Contrôle général", "Vitamine C", "1 g/kg d'aliment", "Dans l’aliment"},
    {"Traitement", "Columnaris (flexibactériose)", "Oxytétracycline", "50 mg/kg pendant 10 jours",
     "Dans l’aliment"},
}};
// When planned records fall and reminders are due, in a cycle that meets every kind in its first
// records: three planned in ten overdue, four within 15 days, three later; seven reminders in twenty
// late, seven within 15 days, three later, three followed up.
enum class Echeance { Passee, Proche, Lointaine, Suivie };
// Indexed by the record number modulo ten, so record 12 takes entry 2 and falls later. A table in
// place of a random draw keeps the proportions exact over every ten records.
constexpr std::array<Echeance, 10> kCyclePlanifiees = {
    Echeance::Passee, Echeance::Proche,    Echeance::Lointaine, Echeance::Proche, Echeance::Passee,
    Echeance::Proche, Echeance::Lointaine, Echeance::Passee,    Echeance::Proche, Echeance::Lointaine};
// Suivie sits at entries 3, 8 and 14, and each of them adds a second record, so twenty reminders
// yield 23 records.
constexpr std::array<Echeance, 20> kCycleRappels = {
    Echeance::Passee,    Echeance::Proche, Echeance::Lointaine, Echeance::Suivie, Echeance::Passee,
    Echeance::Proche,    Echeance::Passee, Echeance::Proche,    Echeance::Suivie, Echeance::Lointaine,
    Echeance::Passee,    Echeance::Proche, Echeance::Passee,    Echeance::Proche, Echeance::Suivie,
    Echeance::Lointaine, Echeance::Passee, Echeance::Proche,    Echeance::Passee, Echeance::Proche};

constexpr std::array<std::string_view, 4> kIntervenants = {"Dr Issa Garba", "Technicien piscicole",
                                                           "Service de l'élevage de Say", ""};

// What a record aims at: a running batch or an active breeder.
struct Cible {
  // Both pointers borrow from the decade and the breeding plan, which must outlive the target. At
  // most one is set; both null means there is nothing to aim at, and the loops below stop.
  const Lot* lot = nullptr;
  const GeniteurGenere* geniteur = nullptr;
  int depuis = 0;  // its stocking or entry day: no record is dated before it
};

// Builds one record around a target: the batch pointer decides the target kind, the ids and the
// head count. The random draws sit inside braces, which C++ evaluates left to right, so moving or
// adding one changes the values drawn after it. Injection is kept for breeders; a batch gets the
// bath route instead. A batch counts its survivors as treated, 5000 stocked less 400 dead giving
// 4600, and a breeder counts as 1.
Json interventionDe(const Cible& cible, const Soin& soin, int jour, int creation, std::string_view statut,
                    std::string rappel, Alea& alea) {
  return {{"id", identifiantDe(alea.brut())},
          {"code", ""},
          {"createdAt", instantDe(creation, alea.entier(0, 35'999))},
          {"date", dateDe(jour)},
          {"type", soin.type},
          {"cible", cible.lot ? "Lot" : "Géniteur"},
          {"lotId", cible.lot ? cible.lot->id : ""},
          {"geniteurId", cible.geniteur ? cible.geniteur->id : ""},
          {"nbMorts", 0},
          {"motif", soin.motif},
          {"produit", soin.produit},
          {"dose", soin.dose},
          {"voie", cible.lot && soin.voie == "Injection" ? "Bain (balnéation)" : soin.voie},
          {"veterinaire", alea.choisir(kIntervenants)},
          {"cout", alea.entier(0, 20) * 500},
          {"delaiAttenteJours", 0},
          {"prochainRappel", std::move(rappel)},
          {"statut", statut},
          {"observations", ""},
          {"nbTraites", cible.lot ? cible.lot->initial - cible.lot->morts : 1},
          {"financeId", ""}};
}

}  // namespace

// Returns the planned records first, then the reminders with their follow-ups. The list is not in
// date order; each entry carries its creation day beside the record.
std::vector<InterventionAjoutee> interventionsAjoutees(const Decennie& decennie, const PlanElevage& elevage,
                                                       Alea& alea) {
  std::vector<const Lot*> lots;
  for (const Lot& lot : decennie.lots) {
    if (lot.enCours) lots.push_back(&lot);
  }
  std::vector<const GeniteurGenere*> geniteurs;
  for (const GeniteurGenere& g : elevage.geniteurs) {
    if (g.actif) geniteurs.push_back(&g);
  }
  // One record in six aims at a breeder, when a hatchery has one.
  auto cibleDe = [&](long k) {
    Cible cible;
    // The breeder turn comes at k = 5, 11, 17 and so on, in both loops since each restarts at 0.
    // Whichever list is empty is replaced by the other.
    if ((k % 6 == 5 || lots.empty()) && !geniteurs.empty()) {
      cible.geniteur = alea.choisir(geniteurs);
      cible.depuis = cible.geniteur->entree;
    } else if (!lots.empty()) {
      cible.lot = alea.choisir(lots);
      cible.depuis = cible.lot->debut;
    }
    return cible;
  };
  const int dernier = decennie.dernierJour;
  std::vector<InterventionAjoutee> ajouts;

  const long planifiees = decennie.nombre(decennie.options.volumes.santePlanifiees);
  for (long k = 0; k < planifiees; ++k) {
    const Cible cible = cibleDe(k);
    // The two lists do not change during the loops, so one empty target means that the later ones
    // would be empty too.
    if (!cible.lot && !cible.geniteur) break;
    const Echeance echeance = kCyclePlanifiees[static_cast<size_t>(k) % kCyclePlanifiees.size()];
    int jour = echeance == Echeance::Passee   ? dernier - static_cast<int>(alea.entier(1, 30))
               : echeance == Echeance::Proche ? dernier + static_cast<int>(alea.entier(1, 15))
                                              : dernier + static_cast<int>(alea.entier(16, 90));
    // A target that came in recently can pull an overdue date forward to its own first day.
    jour = std::max(jour, cible.depuis);
    // Logged 2 to 20 days before the planned date, but neither before the target arrived nor after
    // the last day. With a last day of 1000, a date of 1010 and a draw of 5, 1005 becomes 1000.
    // The clamp needs depuis to be no later than dernier.
    const int creation = std::clamp(jour - static_cast<int>(alea.entier(2, 20)), cible.depuis, dernier);
    ajouts.push_back({creation, interventionDe(cible, alea.choisir(kSoinsPlanifies), jour, creation,
                                               "Planifié", "", alea)});
  }

  const long rappels = decennie.nombre(decennie.options.volumes.santeRappels);
  for (long k = 0; k < rappels; ++k) {
    const Cible cible = cibleDe(k);
    if (!cible.lot && !cible.geniteur) break;
    // The cap at dernier - 2 comes last because the overdue reminder below is drawn from jour + 1
    // to dernier - 1: with jour at 998 and a last day of 1000, only 999 is left, and a later jour
    // would reverse the range.
    const int jour =
        std::min(std::max(dernier - static_cast<int>(alea.entier(5, 60)), cible.depuis), dernier - 2);
    const Echeance echeance = kCycleRappels[static_cast<size_t>(k) % kCycleRappels.size()];
    // A reminder due on the last day itself counts as near, not late. A followed-up one falls 7 to
    // 30 days after the care, on either side of the last day.
    const int rappel = echeance == Echeance::Passee   ? static_cast<int>(alea.entier(jour + 1, dernier - 1))
                       : echeance == Echeance::Proche ? dernier + static_cast<int>(alea.entier(0, 15))
                       : echeance == Echeance::Lointaine ? dernier + static_cast<int>(alea.entier(16, 60))
                                                         : jour + static_cast<int>(alea.entier(7, 30));
    // Picked once and kept, because the follow-up must repeat the same care on the same target.
    const Soin& soin = alea.choisir(kSoinsRappeles);
    ajouts.push_back({jour, interventionDe(cible, soin, jour, jour, "Réalisé", dateDe(rappel), alea)});
    if (echeance == Echeance::Suivie) {
      // A later done record of the same type on the same target, whatever its date against the reminder.
      const int suivi = static_cast<int>(alea.entier(jour + 1, dernier));
      // The follow-up carries no reminder of its own, so the chain ends here.
      ajouts.push_back({suivi, interventionDe(cible, soin, suivi, suivi, "Réalisé", "", alea)});
    }
  }
  return ajouts;
}

}  // namespace nivoka::generation
