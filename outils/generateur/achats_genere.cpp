// The purchase register: fingerlings for part of the batches, equipment and other expenses.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "commerce/achats/achats.h"
#include "ecriture.h"
#include "registres_genere.h"
#include "stockage/formats_fr.h"
#include "stockage/texte_fr.h"

namespace nivoka::generation {

namespace {

struct Depense {
  std::string_view nature, libelle, fournisseur;
  long min, max;  // FCFA
};
// The bounds are multiples of 500, because achatsPrevus divides them by 500 to draw a round
// amount. A row is drawn by its index, so adding, removing or moving one changes the data set that
// a given seed produces.
constexpr std::array<Depense, 10> kDepenses = {{
    {"Matériel", "Épuisettes et seaux", "Quincaillerie du Grand Marché, Niamey", 8'000, 45'000},
    {"Matériel", "Bâche pour bassin hors-sol", "Agro-Équipements Sahel", 60'000, 250'000},
    {"Matériel", "Filet anti-oiseaux", "Agro-Équipements Sahel", 25'000, 120'000},
    {"Matériel", "Tuyaux d'alimentation en eau", "Quincaillerie du Grand Marché, Niamey", 15'000, 90'000},
    {"Matériel", "Moustiquaire pour bacs d'alevinage", "Établissements Garba et fils", 5'000, 30'000},
    {"Matériel", "Balance de terrain", "Établissements Garba et fils", 20'000, 75'000},
    {"Autre", "Carburant pour la motopompe", "Station de Say", 10'000, 60'000},
    {"Autre", "Réfection de la digue", "Tâcherons du village", 40'000, 300'000},
    {"Autre", "Main-d'œuvre de vidange", "Tâcherons du village", 15'000, 80'000},
    {"Autre", "Analyse d'eau au laboratoire", "Laboratoire national de l'eau", 12'000, 35'000},
}};

// The thresholds are cumulative: 55 % cash, 30 % Mobile Money, 12 % transfers and 3 % the rest. A
// draw of 0.9 falls between 0.85 and 0.97 and gives "Virement".
std::string_view modeDe(Alea& alea) {
  const double tirage = alea.reel(0, 1);
  return tirage < 0.55 ? "Espèces" : tirage < 0.85 ? "Mobile Money" : tirage < 0.97 ? "Virement" : "Autre";
}

// Builds the record with its full set of keys. The id, code, date and createdAt stay empty here
// because achatsPrevus fills them after sorting; financeId is set at once, so that depenseDe can
// give the expense that same id.
Json achatJson(std::string_view nature, std::string libelle, std::string_view fournisseur, double quantite,
               std::string_view unite, double montant, std::string_view mode, std::string financeId,
               std::string lotId, std::string observations) {
  return {{"id", ""},
          {"code", ""},
          {"date", ""},
          {"fournisseur", fournisseur},
          {"nature", nature},
          {"libelle", std::move(libelle)},
          {"quantite", quantite},
          {"unite", unite},
          {"montant", montant},
          {"modePaiement", mode},
          {"financeId", std::move(financeId)},
          {"financeCode", ""},
          {"stockId", ""},
          {"movementId", ""},
          {"lotId", std::move(lotId)},
          {"observations", std::move(observations)},
          {"createdAt", ""}};
}

}  // namespace

// Draws the fingerling purchases, then the other expenses, sorts them by time and only then
// numbers them. Everything comes from the one seeded source, so a draw added or moved here shifts
// all those that follow it.
std::vector<AchatPrevu> achatsPrevus(const Decennie& decennie, Alea& alea) {
  const long total = decennie.nombre(decennie.options.volumes.achats);
  // Three purchases in five are fingerlings, each for another batch drawn among all of them.
  const long alevins = std::min(static_cast<long>(decennie.lots.size()), std::lround(total * 0.6));
  std::vector<size_t> lots(decennie.lots.size());
  std::iota(lots.begin(), lots.end(), size_t{0});
  // A shuffle stopped early: step k swaps into place k a batch taken from k to the end, so the
  // first `alevins` places hold distinct batches.
  for (long k = 0; k < alevins; ++k) {
    const auto j = static_cast<size_t>(alea.entier(k, static_cast<long>(lots.size()) - 1));
    std::swap(lots[static_cast<size_t>(k)], lots[j]);
  }
  std::vector<AchatPrevu> achats;
  achats.reserve(static_cast<size_t>(total));
  for (long k = 0; k < alevins; ++k) {
    const size_t l = lots[static_cast<size_t>(k)];
    const Lot& lot = decennie.lots[l];
    const std::string souche = lot.espece->souches.empty() ? "" : std::string(lot.espece->souches.front());
    std::string libelle = formatNombre(Json(static_cast<double>(lot.initial)), 0) + " juvéniles de " +
                          minusculesFr(lot.espece->code) + (souche.empty() ? "" : " " + souche);
    // One whole unit price from 30 to 80 for the entire batch: 1,000 fish at 50 make 50,000.
    const double montant = static_cast<double>(lot.initial * alea.entier(30, 80));
    // Dated on the day the batch starts, at a second within a ten-hour span; `l` keeps the link to
    // the batch's place in decennie.lots.
    achats.push_back(
        {lot.debut, alea.entier(0, 35'999), l,
         achatJson(kNatureAlevins, std::move(libelle), kEcloserie, static_cast<double>(lot.initial),
                   "poisson(s)", montant, modeDe(alea), identifiantDe(alea.brut()), lot.id, "")});
  }
  for (long k = alevins; k < total; ++k) {
    const Depense& depense = alea.choisir(kDepenses);
    // The first 30 days get none of these expenses; the period must be longer than that, or the
    // bounds would be reversed.
    const int jour = static_cast<int>(alea.entier(decennie.premierJour + 30, decennie.dernierJour));
    // Drawn in steps of 500: bounds of 8,000 and 45,000 become 16 and 90, and a draw of 37 gives
    // 18,500.
    const double montant = static_cast<double>(alea.entier(depense.min / 500, depense.max / 500) * 500);
    achats.push_back({jour, alea.entier(0, 35'999), kAucunLot,
                      achatJson(depense.nature, std::string(depense.libelle), depense.fournisseur, 0, "",
                                montant, modeDe(alea), identifiantDe(alea.brut()), "",
                                alea.chance(0.2) ? "Facture au classeur de la ferme" : "")});
  }
  // Stable, so that two purchases of the same second keep the order they were drawn in, whatever
  // the library's sort does with ties.
  std::stable_sort(achats.begin(), achats.end(), [](const AchatPrevu& a, const AchatPrevu& b) {
    return a.jour != b.jour ? a.jour < b.jour : a.seconde < b.seconde;
  });
  // Numbered after the sort, so that the codes rise with the dates; `i` starts at 0 and the codes
  // at 1.
  for (size_t i = 0; i < achats.size(); ++i) {
    Json& achat = achats[i].achat;
    achat["id"] = identifiantDe(alea.brut());
    achat["code"] = codeDe("ACH", static_cast<long>(i) + 1);
    achat["date"] = dateDe(achats[i].jour);
    achat["createdAt"] = instantDe(achats[i].jour, achats[i].seconde);
  }
  return achats;
}

// Derives the ledger entry from a purchase that achatsPrevus has completed, since it copies its
// code, date and createdAt. Call it before ecrireAchats, which moves the records away.
Json depenseDe(const AchatPrevu& prevu, const std::string& code) {
  const Json& achat = prevu.achat;
  const std::string codeAchat = achat["code"];
  return {{"type", "Dépense"},
          {"dateOperation", achat["date"]},
          {"libelle", "Achat " + codeAchat + " · " + achat["libelle"].get<std::string>() + " · " +
                          achat["fournisseur"].get<std::string>()},
          {"categorie", categorieDepenseAchat(achat["nature"].get<std::string>())},
          {"montant", achat["montant"]},
          {"modePaiement", achat["modePaiement"]},
          {"observations", "Écriture créée par l'achat " + codeAchat + " — écriture protégée"},
          {"origine", "Achat " + codeAchat},
          {"id", achat["financeId"]},
          {"code", code},
          {"createdAt", achat["createdAt"]}};
}

// Each record is moved out as it is asked for, so the vector keeps its length but its records must
// not be read afterwards.
void ecrireAchats(EcritureGeneree& ecriture, std::vector<AchatPrevu>& achats, Bilan& bilan) {
  bilan.achats = ecriture.ecrireChronologique("achats", achats.size(),
                                              [&](size_t i) { return std::move(achats[i].achat); });
}

}  // namespace nivoka::generation
