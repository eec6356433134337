// nivoka-serveur: the application in a browser, for development, end-to-end tests and machines
// without a display. Prints the address to open (token included) as its first line.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "api/noyau.h"
#include "application/memoire.h"
#include "reglages.h"
#include "serveur_http.h"
#include "stockage/horloge.h"
#include "stockage/identifiants.h"

namespace {

struct Options {
  std::filesystem::path donnees = nivoka::dossierDonneesParDefaut();
  int port = 0;
  // The program that opens the files written by the file commands; "" opens nothing. End-to-end tests
  // give a stand-in so that no viewer comes up.
  std::string ouvreur = nivoka::ouvreurDuSysteme();
  // Where the weather requests go; end-to-end tests name a stand-in service and its certificate.
  nivoka::reseau::ReglagesMeteo meteo = nivoka::reseau::reglagesMeteoDeConstruction();
};

std::optional<Options> lireOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--donnees" && i + 1 < argc) {
      options.donnees = argv[++i];
    } else if (argument == "--ouvreur" && i + 1 < argc) {
      options.ouvreur = argv[++i];
    } else if (argument == "--meteo-previsions" && i + 1 < argc) {
      options.meteo.adressePrevisions = argv[++i];
    } else if (argument == "--meteo-recherche" && i + 1 < argc) {
      options.meteo.adresseRecherche = argv[++i];
    } else if (argument == "--meteo-autorites" && i + 1 < argc) {
      options.meteo.obtention.autorites = argv[++i];
    } else if (argument == "--port" && i + 1 < argc) {
      char* fin = nullptr;
      const long port = std::strtol(argv[++i], &fin, 10);
      if (*fin != '\0' || port < 0 || port > 65535) return std::nullopt;
      options.port = static_cast<int>(port);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  nivoka::unSeulTasMemoire();
  const auto options = lireOptions(argc, argv);
  if (!options) {
    std::cerr << "Usage : nivoka-serveur [--donnees DOSSIER] [--port N] [--ouvreur PROGRAMME]"
                 " [--meteo-previsions URL] [--meteo-recherche URL] [--meteo-autorites FICHIER]\n";
    return 2;
  }
  // Stop signals are taken by one waiting thread rather than a handler touching shared state.
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGINT);
  sigaddset(&signaux, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signaux, nullptr);

  try {
    nivoka::Noyau noyau(options->donnees, std::make_shared<nivoka::HorlogeSysteme>());
    // The page is served at once; it shows the data's preparation (an older folder's derived tables)
    // until the core is ready.
    noyau.ouvrirSansAttendre();
    nivoka::ReglagesFichiers reglages = nivoka::reglagesDuSysteme();
    reglages.ouvreur = options->ouvreur;
    nivoka::ServeurHttp serveur(noyau, nivoka::jetonAleatoire(), std::move(reglages), options->meteo);
    if (serveur.lier(options->port) < 0) {
      std::cerr << "Erreur pendant le démarrage de NIVOKA Pisciculture Pro : port " << options->port
                << " indisponible\n";
      return 1;
    }
    std::cout << serveur.adresse() << std::endl;
    std::thread attente([&serveur, signaux] {
      int signal = 0;
      sigwait(&signaux, &signal);
      serveur.arreter();
    });
    attente.detach();
    return serveur.servir() ? 0 : 1;
  } catch (const std::exception& erreur) {
    std::cerr << "Erreur pendant le démarrage de NIVOKA Pisciculture Pro : " << erreur.what() << "\n";
    return 1;
  }
}
