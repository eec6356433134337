// nivoka-generer: writes a generated data set into a data folder (benchmarks, training sessions).

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "generateur.h"
#include "stockage/dates.h"
#include "stockage/horloge.h"
#include "stockage/magasin.h"

namespace {

// Turns the command line into one generation run: the arguments are read, the end date is checked,
// and only then is the store opened in the given folder and handed to one of two generators. The
// counts that generator returns are printed with the elapsed time. Usage mistakes and a bad date
// leave with code 2 before the store is opened, a standard exception during the run gives 1 and
// success gives 0. The counts go to standard output, progress and errors to standard error, so the
// summary can be redirected alone.
constexpr const char* kUsage =
    "Usage : nivoka-generer --donnees DOSSIER [--echelle 0.01…1] [--jusquau AAAA-MM-JJ] [--demonstration]\n"
    "  Remplace les collections du dossier par une décennie de données d'un service national à l'échelle\n"
    "  donnée (1 : 2 000 pisciculteurs, 10 000 bassins, 50 000 lots, 2 000 000 de rations, 30 000 ventes…),\n"
    "  ou par une petite coopérative de démonstration sur une saison.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string dossier, jusquau;
  double echelle = 0.01;
  bool demonstration = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // An option with a value matches only when another argument follows, so a trailing "--donnees"
    // ends in the usage message. `++i` consumes the value, which the loop would otherwise read as
    // an option of its own.
    if (argument == "--donnees" && i + 1 < argc) {
      dossier = argv[++i];
    } else if (argument == "--echelle" && i + 1 < argc) {
      echelle = std::strtod(argv[++i], nullptr);
    } else if (argument == "--jusquau" && i + 1 < argc) {
      jusquau = argv[++i];
    } else if (argument == "--demonstration") {
      demonstration = true;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (dossier.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const nivoka::HorlogeSysteme horloge;
  // The current day stands in for a missing date and passes through the same check as a typed one.
  if (jusquau.empty()) jusquau = nivoka::dateDuJour(horloge);
  if (!nivoka::estDateIso(jusquau)) {
    std::cerr << "Date invalide : " << jusquau << "\n";
    return 2;
  }
  try {
    // Opened inside the try, so a store that throws on opening is reported with code 1 like a
    // failed generation.
    nivoka::Magasin magasin(std::filesystem::path(dossier) / "nivoka-pisciculture.sqlite");
    // Started once the store is open: the time shown covers the generation, not the opening.
    const auto debut = std::chrono::steady_clock::now();
    nivoka::generation::Bilan bilan;
    // The demonstration receives only the store and the end date, so a scale given with it has no
    // effect.
    if (demonstration) {
      bilan = nivoka::generation::genererDemonstration(magasin, jusquau);
    } else {
      nivoka::generation::Options options;
      options.echelle = echelle;
      options.jusquau = jusquau;
      bilan = nivoka::generation::genererDecennie(
          magasin, options, [](std::string_view quoi) { std::cerr << "… " << quoi << "\n"; });
    }
    const auto secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    std::cout << "pisciculteurs " << bilan.pisciculteurs << ", fermes " << bilan.fermes << ", bassins "
              << bilan.bassins << ", lots " << bilan.lots << ", rations " << bilan.distributions
              << ", mouvements " << bilan.mouvements << ", échantillonnages " << bilan.echantillonnages
              << ", santé " << bilan.sante << ", relevés d'eau " << bilan.eau << ", récoltes "
              << bilan.production << ", articles " << bilan.stocks << ", finances " << bilan.finances
              << ", clients " << bilan.clients << ", ventes " << bilan.ventes << ", encaissements "
              << bilan.encaissements << ", géniteurs " << bilan.geniteurs << ", pontes " << bilan.pontes
              << ", équipements " << bilan.equipements << ", maintenances " << bilan.maintenances
              << ", contrôles qualité " << bilan.qualite << ", livraisons " << bilan.logistique
              << ", transformations " << bilan.transformation << ", achats " << bilan.achats
              << ", utilisateurs " << bilan.utilisateurs << ", personnel " << bilan.personnel
              << ", présences " << bilan.presences << ", formations " << bilan.formations << ", contours "
              << bilan.contours << " (" << secondes << " s)\n";
  } catch (const std::exception& erreur) {
    std::cerr << "Génération impossible : " << erreur.what() << "\n";
    return 1;
  }
  return 0;
}
