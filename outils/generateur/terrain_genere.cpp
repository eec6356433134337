/*
 * Generates the field records around the farms' production: equipment with its maintenance,
 * quality checks, deliveries and processing batches. ecrireTerrain runs the four steps in turn on
 * one random source, so a draw added in one step changes those that follow. Each step builds JSON
 * arrays sized by the volume options, hands them to the writer and keeps what it returns in the
 * Bilan. Deliveries and processing batches share etapeDe for their status and day, and
 * numeroterParAnnee for their references.
 */
#include "terrain_genere.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "ecriture.h"

namespace nivoka::generation {

namespace {

// A kind of equipment with the two works that suit it, so that a maintenance record describes
// something its equipment can need.
struct Materiel {
  std::string_view nom, categorie;
  std::array<std::string_view, 2> travaux;
};
constexpr std::array<Materiel, 10> kMateriels = {{
    {"Aérateur à palettes", "aération", {"Remplacement des palettes", "Graissage des roulements"}},
    {"Motopompe 3 pouces", "pompage", {"Vidange et changement du filtre", "Remplacement de la crépine"}},
    {"Senne de 50 m", "pêche", {"Réparation des mailles", "Remplacement des flotteurs"}},
    {"Kit d'analyse de l'eau",
     "mesure de l’eau",
     {"Remplacement des réactifs", "Contrôle des tubes colorimétriques"}},
    {"Oxymètre", "mesure de l’eau", {"Étalonnage de la sonde", "Changement de la membrane"}},
    {"Balance 50 kg", "pesée", {"Vérification avec une masse étalon", "Remplacement du plateau"}},
    {"Bac de transport oxygéné",
     "transport",
     {"Contrôle du détendeur d'oxygène", "Nettoyage et désinfection"}},
    {"Groupe électrogène", "énergie", {"Vidange du moteur", "Remplacement des bougies"}},
    {"Congélateur solaire", "conservation", {"Nettoyage des panneaux", "Contrôle de la batterie"}},
    {"Fumoir amélioré", "transformation", {"Réfection de la grille", "Ramonage de la cheminée"}},
}};
// The order matters: equipements picks a state by position, from 0 to 3.
constexpr std::array<std::string_view, 4> kEtats = {"Disponible", "En service", "En panne", "Hors service"};

// This table and the next two must keep the same length, because qualite binds one reference to
// whichever of them fits the result, and arrays of different sizes are different types.
constexpr std::array<std::string_view, 3> kConformes = {"Odeur fraîche, ouïes rouges, chair ferme",
                                                        "Emballage propre, glace suffisante",
                                                        "Fumage homogène, pas de moisissure"};
constexpr std::array<std::string_view, 3> kNonConformes = {
    "Chair molle, odeur forte : lot écarté de la vente", "Traces de moisissure : produit détruit",
    "Température à cœur trop élevée à la réception"};
constexpr std::array<std::string_view, 3> kAVerifier = {"Analyse microbiologique en attente",
                                                        "Contrôle visuel à refaire au déchargement", ""};
constexpr std::array<std::string_view, 3> kPresentations = {"frais", "fumé", "séché"};

struct Cargaison {
  std::string_view produit, unite;  // "alevins de tilapia", "têtes"
  // min and max count steps of pas, not units: 10 to 100 steps of 100 give 1000 to 10 000 fry, in
  // round hundreds.
  long min, max, pas;
  std::string_view origine, observations;  // origine: empty for a farm
  // False sends the load to a market. In the table, each load has a farm at exactly one end: rows
  // with an empty origin go to a market and the others to a farm. A row with a farm at both ends
  // would show the same farm twice.
  bool versFerme;
};
constexpr std::array<Cargaison, 5> kCargaisons = {{
    {"alevins de tilapia", "têtes", 10, 100, 100, "Écloserie de Kirkissoye",
     "Bacs oxygénés, 1 % de mortalité à l’arrivée", true},
    {"kg de poisson frais", "kg", 5, 60, 10, "", "Glace : 1 kg par kg de poisson", false},
    {"sacs d'aliment 3 mm", "sacs", 5, 80, 1, "Usine d'aliment de Niamey", "Sacs bâchés contre la pluie",
     true},
    {"kg de poisson fumé", "kg", 2, 30, 10, "", "Cartons ventilés", false},
    {"géniteurs de clarias", "têtes", 5, 40, 1, "Écloserie de Kirkissoye",
     "Transport de nuit, eau renouvelée", true},
}};
constexpr std::array<std::string_view, 4> kMarches = {"Marché au poisson de Niamey", "Marché de Say",
                                                      "Restaurant Le Fleuve, Niamey", "Marché de Gaya"};
constexpr std::array<std::string_view, 4> kTransporteurs = {"Transporteur local", "Garba Transport",
                                                            "Moussa Hama (tricycle)", ""};

// The yields are output over input by weight: 100 kg at 0.30 gives 30 kg.
struct Procede {
  std::string_view matiere, produitFini, atelier, observations;
  double rendementMin, rendementMax;
};
constexpr std::array<Procede, 4> kProcedes = {{
    {"Clarias frais", "Poisson fumé", "Fumoir de Karma", "Fumage au bois de karité, 10 h", 0.30, 0.38},
    {"Tilapia frais", "Poisson fumé", "Fumoir de Karma", "Fumage au bois de karité, 8 h", 0.30, 0.36},
    {"Clarias frais", "Poisson séché", "Séchoir solaire de Say", "Séchage trois jours au soleil", 0.22, 0.30},
    {"Tilapia frais", "Filets", "Atelier de filetage de Niamey", "Filets sous vide, chambre froide", 0.33,
     0.40},
}};

// "1 250" or "312,5", as a user types a quantity.
std::string texteQuantite(double valeur) {
  // The cast drops the fraction, which is handled apart below.
  const long entier = static_cast<long>(valeur);
  std::string texte = std::to_string(entier);
  // Spaces go in from the right, so the positions still to come are not shifted: "1250000" becomes
  // "1250 000", then "1 250 000". Stopping above 0 keeps "250" from getting a leading space.
  for (int i = static_cast<int>(texte.size()) - 3; i > 0; i -= 3) texte.insert(static_cast<size_t>(i), " ");
  // Callers pass whole numbers or halves, so this is 0 or 5, and a whole number shows no comma.
  const long dixiemes = std::lround((valeur - static_cast<double>(entier)) * 10);
  if (dixiemes > 0) texte += "," + std::to_string(dixiemes);
  return texte;
}

std::string personne(Alea& alea) {
  return std::string(alea.choisir(kPrenoms)) + " " + std::string(alea.choisir(kNoms));
}

template <class Liste>
void trierParDate(Liste& liste) {
  // Compares the dates as text, which is chronological because they start with the year and have a
  // fixed width. The stable sort leaves records of the same day in the order they were made.
  std::stable_sort(liste.begin(), liste.end(), [](const Json& a, const Json& b) {
    return a["date"].template get_ref<const std::string&>() <
           b["date"].template get_ref<const std::string&>();
  });
}

// Puts the records in date order and gives each its reference numbered within its year ("BL-2024-007").
void numeroterParAnnee(Json& liste, std::string_view prefixe) {
  // Sorting must come first, so that the numbers rise with the dates.
  trierParDate(liste);
  std::map<std::string, long> numeros;
  for (Json& element : liste) {
    const std::string annee = element["date"].get<std::string>().substr(0, 4);
    // A year met for the first time starts at 0 in the map, so its first record gets 1. Planned
    // records that fall in the next year open a count of their own.
    std::string numero = std::to_string(++numeros[annee]);
    // Pads to three digits, 7 giving "007"; a number of 1000 or more keeps its full length.
    if (numero.size() < 3) numero.insert(0, 3 - numero.size(), '0');
    element["reference"] = std::string(prefixe) + "-" + annee + "-" + numero;
  }
}

// Where a delivery or a processing batch stands on the last day: one in `cycle` planned within the next
// 20 days, one under way these last `recents` days, one in `annulation` cancelled, the others done
// (`fait`) over the decade.
struct Etape {
  std::string_view statut;
  int jour;
};
// The tests run in order, so a planned or running record is not cancelled. With a cycle of 12 and
// an annulation of 25, k = 2 is cancelled, but k = 252 is planned although 252 % 25 is also 2,
// because 252 % 12 is 0. The status returned is a view, so the text passed as fait must outlive
// the result; callers pass literals.
Etape etapeDe(long k, const Decennie& decennie, std::string_view fait, long cycle, long annulation,
              int recents, Alea& alea) {
  const int dernier = decennie.dernierJour;
  if (k % cycle == 0) return {"Planifiée", dernier + static_cast<int>(alea.entier(1, 20))};
  if (k % cycle == 1) return {"En cours", dernier - static_cast<int>(alea.entier(0, recents - 1))};
  // Starts 120 days into the period, or earlier when the period is too short, which keeps the
  // range below from being reversed.
  const int debut = std::min(decennie.premierJour + 120, dernier - recents - 1);
  // Ends before the days of the records under way: with recents at 3, those cover the last day and
  // the two before it, while finished ones stop four days before the last.
  const int jour = static_cast<int>(alea.entier(debut, dernier - recents - 1));
  return {k % annulation == 2 ? "Annulée" : fait, jour};
}

// Draws the equipment first, then the works on it. The works point back by position, so at least
// one piece of equipment is needed as soon as there are works.
void equipements(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  const long nombre = decennie.nombre(decennie.options.volumes.equipements);
  // Keeps the kind of each piece at the same position as in the list, because the list is moved to
  // the writer before the works are drawn.
  std::vector<const Materiel*> materiels;
  Json liste = Json::array();
  for (long i = 0; i < nombre; ++i) {
    const Materiel& materiel = alea.choisir(kMateriels);
    const double tirage = alea.reel(0, 1);
    // Cumulative bounds: 45 % available, 40 % in service, 10 % broken down and 5 % out of use.
    const std::string_view etat = kEtats[tirage < 0.45 ? 0 : tirage < 0.85 ? 1 : tirage < 0.95 ? 2 : 3];
    std::string affectation;
    const double ou = alea.reel(0, 1);
    // 40 % go to a farm, 30 % to a pond and 15 % to a person; the remaining 15 % keep an empty
    // assignment.
    if (ou < 0.4) {
      affectation = alea.choisir(decennie.fermes).nom;
    } else if (ou < 0.7) {
      const Bassin& bassin = alea.choisir(decennie.bassins);
      affectation = bassin.code + " · " + bassin.nom;
    } else if (ou < 0.85) {
      affectation = personne(alea);
    }
    materiels.push_back(&materiel);
    liste.push_back({{"code", codeDe("EQP", i + 1)},
                     {"nom", materiel.nom},
                     {"categorie", materiel.categorie},
                     {"etat", etat},
                     {"affectation", affectation}});
  }
  bilan.equipements = ecriture.ecrireDansLOrdre("equipements", std::move(liste));

  // A work is logged when it is planned (before its date) or when it is done; a planned one is never
  // changed afterwards, so the few whose date has passed stay overdue.
  struct Travail {
    // The day the work was entered, used only for sorting and not written in the record.
    int consigne;
    Json maintenance;
  };
  std::vector<Travail> travaux;
  const int dernier = decennie.dernierJour;
  const int debut = std::min(decennie.premierJour + 120, dernier);
  for (long k = 0, total = decennie.nombre(decennie.options.volumes.maintenances); k < total; ++k) {
    const size_t e = static_cast<size_t>(alea.entier(0, nombre - 1));
    std::string_view statut = "Terminée";
    int date = static_cast<int>(alea.entier(debut, dernier));
    // A finished work is entered up to three days after its date, but not after the last day.
    // These default draws happen for the other statuses too, which then replace them.
    int consigne = std::min(dernier, date + static_cast<int>(alea.entier(0, 3)));
    // Tested before the next case because both can match: k = 139 gives 7 modulo 33 and 3 modulo
    // 8, and counts as overdue. It was entered 1 to 30 days before a date that has since passed.
    if (k % 33 == 7) {
      statut = "Prévue";
      date = dernier - static_cast<int>(alea.entier(1, 120));
      consigne = date - static_cast<int>(alea.entier(1, 30));
    } else if (k % 8 == 3) {
      statut = "Prévue";
      date = dernier + static_cast<int>(alea.entier(1, 60));
      consigne = dernier - static_cast<int>(alea.entier(0, 30));
    } else if (k % 20 == 11) {
      statut = "En cours";
      date = dernier - static_cast<int>(alea.entier(0, 10));
      consigne = date;
    }
    // The equipment code is rebuilt from the position with the same + 1 as in the list above; the
    // two must stay in step. The work's own code waits for the sort.
    travaux.push_back({consigne,
                       {{"code", ""},
                        {"equipementCode", codeDe("EQP", static_cast<long>(e) + 1)},
                        {"date", dateDe(date)},
                        {"description", alea.choisir(materiels[e]->travaux)},
                        {"statut", statut}}});
  }
  // Codes follow the day of entry, not the day of the work, so a work planned for next month can
  // have a lower number than one finished yesterday.
  std::stable_sort(travaux.begin(), travaux.end(),
                   [](const Travail& a, const Travail& b) { return a.consigne < b.consigne; });
  Json maintenances = Json::array();
  for (Travail& travail : travaux) {
    travail.maintenance["code"] = codeDe("MNT", static_cast<long>(maintenances.size()) + 1);
    maintenances.push_back(std::move(travail.maintenance));
  }
  bilan.maintenances = ecriture.ecrireDansLOrdre("maintenances", std::move(maintenances));
}

void qualite(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  Json controles = Json::array();
  for (long k = 0, total = decennie.nombre(decennie.options.volumes.controlesQualite); k < total; ++k) {
    const Lot& lot = alea.choisir(decennie.lots);
    // One in ten found non-compliant, two in ten of the last weeks still to check.
    const bool aVerifier = k % 10 == 1 || k % 10 == 2;
    // A check still to do is dated in the last 20 days, whatever the batch. The others fall within
    // five days after the batch ends, brought back to the last day when that end is later or too
    // close.
    const int jour = aVerifier
                         ? decennie.dernierJour - static_cast<int>(alea.entier(0, 20))
                         : std::min(lot.fin + static_cast<int>(alea.entier(0, 5)), decennie.dernierJour);
    const std::string_view resultat = k % 10 == 0 ? "Non conforme" : aVerifier ? "À vérifier" : "Conforme";
    // Repeats the tests that chose the result, in the same order, so that the remark agrees with
    // it; change both together.
    const auto& constats = k % 10 == 0 ? kNonConformes : aVerifier ? kAVerifier : kConformes;
    controles.push_back({{"id", identifiantDe(alea.brut())},
                         {"date", dateDe(jour)},
                         {"produitLot", std::string(lot.espece->code) + " " +
                                            std::string(alea.choisir(kPresentations)) + " – " + lot.code},
                         {"resultat", resultat},
                         {"observations", alea.choisir(constats)}});
  }
  trierParDate(controles);
  bilan.qualite = ecriture.ecrireDansLOrdre("qualite", std::move(controles));
}

void logistique(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  Json livraisons = Json::array();
  for (long k = 0, total = decennie.nombre(decennie.options.volumes.livraisons); k < total; ++k) {
    // One delivery in 12 is planned and one in 12 is under way over the last three days; the first
    // three records are planned, under way and cancelled.
    const auto [statut, jour] = etapeDe(k, decennie, "Livrée", 12, 25, 3, alea);
    const Cargaison& cargaison = alea.choisir(kCargaisons);
    // The number is formatted once and used in both texts: 30 steps of 100 give "3 000 alevins de
    // tilapia" and "3 000 têtes".
    const std::string quantite =
        texteQuantite(static_cast<double>(alea.entier(cargaison.min, cargaison.max) * cargaison.pas));
    // Drawn for every load, then used at whichever end is a farm.
    const std::string ferme = alea.choisir(decennie.fermes).nom;
    livraisons.push_back({{"date", dateDe(jour)},
                          {"reference", ""},
                          {"produit", quantite + " " + std::string(cargaison.produit)},
                          {"quantite", quantite + " " + std::string(cargaison.unite)},
                          {"origine", cargaison.origine.empty() ? ferme : std::string(cargaison.origine)},
                          {"destination", cargaison.versFerme ? ferme : std::string(alea.choisir(kMarches))},
                          {"transporteur", alea.choisir(kTransporteurs)},
                          {"statut", statut},
                          {"observations", statut == "Annulée" ? "Annulée : véhicule en panne"
                                                               : std::string(cargaison.observations)},
                          {"id", identifiantDe(alea.brut())}});
  }
  // Fills in the references left empty above, which it can do only once the dates are there.
  numeroterParAnnee(livraisons, "BL");
  bilan.logistique = ecriture.ecrireDansLOrdre("logistique", std::move(livraisons));
}

void transformation(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  Json lots = Json::array();
  for (long k = 0, total = decennie.nombre(decennie.options.volumes.transformations); k < total; ++k) {
    // Since 30 is a multiple of 15, the cancelled numbers 2, 32, 62 give 2 modulo 15 and never
    // meet the planned or running cases, so exactly one in 30 is cancelled.
    const auto [statut, jour] = etapeDe(k, decennie, "Terminée", 15, 30, 4, alea);
    const Procede& procede = alea.choisir(kProcedes);
    // Between 50 and 2500 kg, in steps of 10.
    const double entree = static_cast<double>(alea.entier(5, 250) * 10);
    // Planned and cancelled batches have no output; a running one shows what came out so far.
    const bool sortie = statut == "Terminée" || statut == "En cours";
    // Rounded to the half kilogram by doubling before rounding: 500 kg at 0.3106 is 155.3, doubled
    // to 310.6, rounded to 311 and halved to 155.5, shown as "155,5". It is drawn even when the
    // output stays blank, so the status does not shift the later draws.
    const double sortant = std::round(entree * alea.reel(procede.rendementMin, procede.rendementMax) * 2) / 2;
    lots.push_back({{"date", dateDe(jour)},
                    {"reference", ""},
                    {"matiere", procede.matiere},
                    {"produitFini", procede.produitFini},
                    {"quantiteEntree", texteQuantite(entree)},
                    {"quantiteSortie", sortie ? texteQuantite(sortant) : ""},
                    {"unite", "kg"},
                    {"atelier", procede.atelier},
                    {"responsable", alea.chance(0.5) ? "Chef d'atelier" : personne(alea)},
                    {"statut", statut},
                    {"observations", procede.observations},
                    {"id", identifiantDe(alea.brut())}});
  }
  numeroterParAnnee(lots, "TR");
  bilan.transformation = ecriture.ecrireCreations("transformation", std::move(lots));
}

}  // namespace

void ecrireTerrain(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  equipements(ecriture, decennie, bilan, alea);
  qualite(ecriture, decennie, bilan, alea);
  logistique(ecriture, decennie, bilan, alea);
  transformation(ecriture, decennie, bilan, alea);
}

}  // namespace nivoka::generation
