// Clients, sales and confirmed payments, written as the sales module stores them.
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "commerce/finances/fiscalite.h"
#include "commerce/ventes/ventes.h"
#include "commerce_genere.h"
#include "ecriture.h"
#include "stockage/texte_fr.h"

namespace nivoka::generation {

namespace {

constexpr std::array<std::string_view, 6> kRestaurants = {"Le Fleuve",   "La Terrasse", "Le Sahel",
                                                          "Les Rôniers", "La Paillote", "Le Djerma"};
constexpr std::array<std::string_view, 6> kObservationsClient = {
    "", "", "Achète chaque semaine", "Paie par Mobile Money", "Commande la veille", "Revendeuse au marché"};
constexpr std::string_view kClientDePassage = "Client de passage";
// A sale older than this is nearly always paid in full.
constexpr int kJoursRecents = 90;

// The surname is drawn before the form is chosen, so restaurants and cooperatives consume that
// draw without using it. Values 0 to 2 give the three kinds of business, and the other three fall
// to a person's first name and surname, half of the draws.
std::string nomDeClient(Alea& alea) {
  const std::string nom(alea.choisir(kNoms));
  switch (alea.entier(0, 5)) {
    case 0:
      return "Restaurant " + std::string(alea.choisir(kRestaurants));
    case 1:
      return "Poissonnerie " + nom;
    case 2:
      return "Coopérative des femmes de " + std::string(alea.choisir(kVillages));
    default:
      return std::string(alea.choisir(kPrenoms)) + " " + nom;
  }
}

// Fills `plan.clients` and `jours` in step: entry i of one is the creation day of entry i of the
// other. ventesEtPaiements relies on that pairing, and on the days being sorted, to pick a client
// who already exists on the day of a sale.
void clients(const Decennie& decennie, PlanCommercial& plan, std::vector<int>& jours, Alea& alea) {
  const long nombre = decennie.nombre(decennie.options.volumes.clients);
  for (long i = 0; i < nombre; ++i) {
    // The bounds are in order only when `dernierJour` comes at least 70 days after `premierJour`.
    jours.push_back(static_cast<int>(alea.entier(decennie.premierJour + 60, decennie.dernierJour - 10)));
  }
  // Sorting comes before numbering, so that the CLI codes rise with the creation day.
  std::sort(jours.begin(), jours.end());
  // Names are unique whatever their capitals, as the client form requires.
  std::unordered_set<std::string> pris;
  for (long i = 0; i < nombre; ++i) {
    std::string nom = nomDeClient(alea);
    // A taken name is not kept with a number added: a new one is drawn and gets the suffix 2, then
    // 3 and so on. The changing suffix makes the loop end even when the short lists of names run
    // out.
    for (int n = 2; !pris.insert(minusculesFr(nom)).second; ++n) {
      nom = nomDeClient(alea) + " " + std::to_string(n);
    }
    const Lieu& lieu = alea.choisir(kLieux);
    plan.clients.push_back(
        {{"id", identifiantDe(alea.brut())},
         {"code", codeDe("CLI", i + 1)},
         {"nom", nom},
         {"telephone", "+227 9" + std::to_string(alea.entier(1000000, 9999999))},
         {"adresse", std::string(alea.choisir(kVillages)) + ", " + std::string(lieu.commune)},
         {"observations", alea.choisir(kObservationsClient)},
         {"createdAt", instantDe(jours[static_cast<size_t>(i)], alea.entier(0, 35'999))}});
  }
}

// A sale before it is numbered: a product exit (`sortie`) or live fish of a batch.
struct VentePrevue {
  int jour;
  long seconde;
  // Null means live fish, and venteDe chooses its branch on it. Otherwise it points into
  // `plan.sorties`, which must not grow or move while planned sales are in use.
  const SortieVendue* sortie;
  // Index in `decennie.lots`, read only when `sortie` is null; product sales put 0 here.
  size_t lot;
  double quantite, prix;
};

// Live fish of running batches, never during a withdrawal period, at most 30 % of the fish left.
void ventesVivants(const Decennie& decennie, std::vector<VentePrevue>& ventes, Alea& alea) {
  std::vector<size_t> enCours;
  for (size_t l = 0; l < decennie.lots.size(); ++l) {
    if (decennie.lots[l].enCours) enCours.push_back(l);
  }
  if (enCours.empty()) return;
  // Fish sold so far, indexed like `decennie.lots`, so that the cap applies to the sum of a
  // batch's sales and not to one sale.
  std::vector<long> vendus(decennie.lots.size(), 0);
  const long nombre = nombreVentesVivants(decennie);
  // Rejected draws count as tries, and ten tries per wanted sale end the loop when the batches
  // have nothing left to sell. Fewer than `nombre` sales may therefore come out.
  for (long n = 0, essais = 0; n < nombre && essais < 10 * nombre; ++essais) {
    const size_t l = alea.choisir(enCours);
    const Lot& lot = decennie.lots[l];
    // Sales start 30 days after the batch does. For a batch begun 10 days before the end, the
    // lower bound is pulled back to the last day, which is then the only possible one.
    const int jour =
        static_cast<int>(alea.entier(std::min(lot.debut + 30, decennie.dernierJour), decennie.dernierJour));
    const long vivants = lot.initial - lot.morts;
    const long poissons = std::lround(vivants * alea.reel(0.02, 0.08));
    // With 1000 fish alive the cap is 300: after 260 sold, a draw of 40 still passes and one of 50
    // is dropped. A batch of 6 fish or fewer always rounds to 0 and sells nothing.
    if (decennie.enAttente(l, jour) || poissons < 1 || vendus[l] + poissons > vivants * 3 / 10) continue;
    vendus[l] += poissons;
    // The price per fish is a multiple of 25 and at least 25: a weight of 300 gives 540, then 22
    // steps, so 550, while a weight of 5 would round to 0 and is raised to 25.
    const double prix = std::max(25.0, std::round(lot.poids(jour) * 1.8 / 25) * 25);
    // The second stops at 35 998 because a payment on the same day is drawn from the following
    // second up to 35 999.
    ventes.push_back({jour, alea.entier(0, 35'998), nullptr, l, static_cast<double>(poissons), prix});
    ++n;
  }
}

Json venteDe(const Decennie& decennie, const PlanCommercial& plan, const VentePrevue& prevue, long numero,
             std::string client, std::string_view paiement, Alea& alea) {
  Json vente = {{"id", identifiantDe(alea.brut())},
                {"code", codeDe("VTE", numero)},
                {"date", dateDe(prevue.jour)},
                {"client", std::move(client)}};
  if (prevue.sortie) {
    const Json& article = plan.articles[prevue.sortie->article];
    vente["nature"] = kNatureProduit;
    vente["stockId"] = article["id"];
    vente["stockCode"] = article["code"];
    vente["produit"] = article["produit"];
    vente["quantite"] = prevue.quantite;
    vente["unite"] = article["unite"];
  } else {
    const Lot& lot = decennie.lots[prevue.lot];
    vente["nature"] = kNatureVivants;
    vente["stockId"] = "";
    vente["stockCode"] = "";
    vente["produit"] = "Poissons vivants · " + std::string(lot.espece->code);
    vente["quantite"] = prevue.quantite;
    vente["unite"] = "poisson(s)";
    vente["lotId"] = lot.id;
  }
  // No tax is configured: the breakdown holds the amount alone, as the sale form computes it.
  const Json sansTaxe = {{"pays", "Niger"}, {"identifiantFiscal", ""}, {"taxes", Json::array()}};
  const Json fiscal = calculerTaxes(prevue.quantite * prevue.prix, sansTaxe, {});
  vente["prixUnitaire"] = prevue.prix;
  // Read back from the breakdown rather than multiplied again, so the total and `fiscal` agree;
  // paiementsDe then splits this same figure.
  vente["total"] = fiscal["ttc"];
  vente["paiement"] = paiement;
  vente["createdAt"] = instantDe(prevue.jour, prevue.seconde);
  vente["fiscal"] = fiscal;
  return vente;
}

// The payments of one sale: its amounts and days, never after the last day (what falls later is not
// paid yet).
void paiementsDe(const Decennie& decennie, const Json& vente, const VentePrevue& prevue, size_t indice,
                 std::vector<PaiementPrevu>& paiements, Alea& alea) {
  const double total = vente["total"].get<double>();
  // Old sales are paid but for a few debts left, in full or in part; the last month's are at every stage,
  // the two months before mostly paid.
  const int age = decennie.dernierJour - prevue.jour;
  enum class Profil { Solde, Partiel, Aucun } profil = Profil::Solde;
  if (age > kJoursRecents) {
    // Old sales follow their rank instead of a draw, which fixes the share of debts: in 200
    // successive old sales, ranks 7 and 107 are unpaid and rank 57 is paid in part.
    profil = indice % 100 == 7 ? Profil::Aucun : indice % 200 == 57 ? Profil::Partiel : Profil::Solde;
  } else {
    const double tirage = alea.reel(0, 1);
    const bool duMois = age <= 30;
    // Up to 30 days old, 55 % are paid, 20 % in part and 25 % not at all; from 31 to 90 days the
    // shares are 85, 10 and 5 %.
    profil = tirage < (duMois ? 0.55 : 0.85)   ? Profil::Solde
             : tirage < (duMois ? 0.75 : 0.95) ? Profil::Partiel
                                               : Profil::Aucun;
  }
  // A part payment needs a total of at least 2, otherwise the upper bound `total - 1` of the clamp
  // below would fall under its lower bound of 1.
  if (profil == Profil::Aucun || total < 1 || (profil == Profil::Partiel && total < 2)) return;
  const double du =
      profil == Profil::Solde ? total : std::clamp(std::round(total * alea.reel(0.2, 0.8)), 1.0, total - 1);
  // Capped by the amount due, since an instalment is worth at least one franc: 2 francs are never
  // split in three.
  const long versements = std::min<long>(static_cast<long>(du), alea.chance(0.65) ? 1 : alea.entier(2, 3));
  const std::string declare = vente["paiement"];
  int jour = prevue.jour + static_cast<int>(declare == "Espèces" ? alea.entier(0, 3) : alea.entier(0, 15));
  double reste = du;
  for (long v = 0; v < versements && jour <= decennie.dernierJour; ++v) {
    // Each later instalment keeps at least one franc.
    const double apres = static_cast<double>(versements - v - 1);
    // The last instalment takes the remainder, so the full series adds up to `du`. For 1000 in
    // three with factors of 0.5: 500, then 250 rounded to 300, then 200.
    const double montant =
        apres == 0 ? reste
                   : std::clamp(std::round(reste * alea.reel(0.3, 0.7) / 100) * 100, 1.0, reste - apres);
    // Never before the sale itself on its own day.
    const long seconde =
        jour == prevue.jour ? alea.entier(prevue.seconde + 1, 35'999) : alea.entier(0, 35'999);
    // A credit sale names no means of payment, so one is drawn for each instalment; other sales
    // keep the mode they declared.
    const std::string mode = declare == "À crédit" ? std::string(alea.choisir(kModesEncaissement)) : declare;
    // `indice` is the rank of the sale in `plan.ventes`. The receipt code waits until
    // ventesEtPaiements has sorted the payments of all the sales together.
    paiements.push_back({jour, seconde, indice, montant, mode, identifiantDe(alea.brut()), "",
                         identifiantDe(alea.brut()), ""});
    reste -= montant;
    jour += static_cast<int>(alea.entier(5, 30));
  }
}

}  // namespace

// Integer division: a volume of 601 gives 100 live sales and leaves 501 to nombreVentesProduits.
long nombreVentesVivants(const Decennie& decennie) {
  return decennie.nombre(decennie.options.volumes.ventes) / 6;
}

long nombreVentesProduits(const Decennie& decennie) {
  return std::max(1L, decennie.nombre(decennie.options.volumes.ventes) - nombreVentesVivants(decennie));
}

// Needs the exits, articles and movements of the plan beforehand. Sales are collected, sorted,
// then numbered, and their payments go through the same three steps; numbering earlier would break
// the link between code order and time.
void ventesEtPaiements(const Decennie& decennie, PlanCommercial& plan, Alea& alea) {
  std::vector<int> joursClients;
  clients(decennie, plan, joursClients, alea);

  std::vector<VentePrevue> prevues;
  for (const SortieVendue& sortie : plan.sorties) {
    // Stores the address of the plan's own element, hence the loop by reference.
    prevues.push_back({sortie.jour, sortie.seconde, &sortie, 0, sortie.quantite, sortie.prix});
  }
  ventesVivants(decennie, prevues, alea);
  // At the same day and second, the stable sort keeps product exits ahead of live fish, so the
  // numbering does not depend on the sort's internals.
  std::stable_sort(prevues.begin(), prevues.end(), [](const VentePrevue& a, const VentePrevue& b) {
    return a.jour != b.jour ? a.jour < b.jour : a.seconde < b.seconde;
  });

  constexpr std::array<std::string_view, 5> kPaiementsDeclares = {"Espèces", "Espèces", "Mobile Money",
                                                                  "Virement", "À crédit"};
  for (size_t i = 0; i < prevues.size(); ++i) {
    const VentePrevue& prevue = prevues[i];
    // A client of the file already known on that day, else a passer-by.
    const auto connus =
        std::upper_bound(joursClients.begin(), joursClients.end(), prevue.jour) - joursClients.begin();
    std::string client(kClientDePassage);
    // `connus` counts the clients created up to that day, and they are the first of
    // `plan.clients`. With creation days 60, 75, 75 and 90, a sale on day 75 gives 3 and draws
    // among indices 0 to 2.
    if (connus > 0 && !alea.chance(0.08)) {
      client = plan.clients[static_cast<size_t>(alea.entier(0, connus - 1))]["nom"].get<std::string>();
    }
    plan.ventes.push_back(venteDe(decennie, plan, prevue, static_cast<long>(i) + 1, client,
                                  alea.choisir(kPaiementsDeclares), alea));
    // Valid until the next push_back, which may move the sales.
    const Json& vente = plan.ventes.back();
    if (prevue.sortie) {
      // The stock movement quotes the sale's code and client, which exist only from this point on.
      plan.mouvements[prevue.sortie->mouvement].mouvement["motif"] =
          "Vente " + vente["code"].get<std::string>() + " · " + client;
    }
    paiementsDe(decennie, vente, prevue, i, plan.paiements, alea);
  }

  // Payments were added sale by sale, so an old sale's late instalment stands before a newer
  // sale's first one until this sort.
  std::stable_sort(plan.paiements.begin(), plan.paiements.end(),
                   [](const PaiementPrevu& a, const PaiementPrevu& b) {
                     return a.jour != b.jour ? a.jour < b.jour : a.seconde < b.seconde;
                   });
  for (size_t p = 0; p < plan.paiements.size(); ++p)
    plan.paiements[p].code = codeDe("REC", static_cast<long>(p) + 1);
}

// The income entry of one payment. It takes `financeId` as its own id, the same value ecrireVentes
// puts in the payment record, which ties the two together. The REC code appears in its texts, so
// ventesEtPaiements must have run.
Json recetteDe(const PlanCommercial& plan, const PaiementPrevu& paiement, const std::string& code) {
  const Json& vente = plan.ventes[paiement.vente];
  const std::string codeVente = vente["code"];
  return {
      {"id", paiement.financeId},
      {"code", code},
      {"type", "Recette"},
      {"dateOperation", dateDe(paiement.jour)},
      {"libelle",
       "Encaissement " + paiement.code + " · " + codeVente + " · " + vente["client"].get<std::string>()},
      {"categorie", categorieRecette(vente)},
      {"montant", paiement.montant},
      {"modePaiement", paiement.mode},
      {"observations", "Versement confirmé " + paiement.code + " pour " + codeVente + " — écriture protégée"},
      {"createdAt", instantDe(paiement.jour, paiement.seconde)},
      {"origine", "Encaissement " + paiement.code}};
}

// Payments are built on request from their rank, already in time order. `financeCode` is copied as
// the plan holds it, and ventesEtPaiements does not set it, so it has to be filled in between.
void ecrireVentes(EcritureGeneree& ecriture, const PlanCommercial& plan, Bilan& bilan) {
  bilan.clients = ecriture.ecrireCreations("clients", plan.clients);
  bilan.ventes = ecriture.ecrireCreations("ventes", plan.ventes);
  bilan.encaissements = ecriture.ecrireChronologique("encaissements", plan.paiements.size(), [&](size_t i) {
    const PaiementPrevu& paiement = plan.paiements[i];
    const Json& vente = plan.ventes[paiement.vente];
    return Json{{"id", paiement.id},
                {"code", paiement.code},
                {"venteId", vente["id"]},
                {"venteCode", vente["code"]},
                {"montant", paiement.montant},
                {"mode", paiement.mode},
                {"date", dateDe(paiement.jour)},
                {"createdAt", instantDe(paiement.jour, paiement.seconde)},
                {"financeId", paiement.financeId},
                {"financeCode", paiement.financeCode}};
  });
}

}  // namespace nivoka::generation
