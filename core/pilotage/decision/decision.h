#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace nivoka {

class Magasin;

// The business-intelligence overview: how many records each of eighteen registers holds, and a few
// counts across them. Texts are compared exactly (no trimming, no case folding); quantities are added
// only where they share a unit (harvested kilograms).

struct SourceDecision {
  std::string_view titre, collection, domaine;
  std::string_view nomCalcul;  // the name its figures are kept under between calls
};
extern const std::array<SourceDecision, 18> kSourcesDecision;

// What one register gives: its object rows, whether it reads at all, and its own counts.
struct FiguresSource {
  bool illisible = false;
  double lignes = 0;
  double enCours = 0;                      // batches, deliveries, processing: statut "En cours"
  double termines = 0;                     // deliveries "Livrée", processing "Terminée"
  double planifies = 0;                    // health "Planifié", deliveries "Planifiée"
  double morts = 0;                        // health: nbMorts of every row
  double kgRecoltes = 0;                   // harvests in kg and tonnes
  double enAttente = 0;                    // spawnings "En attente"
  double nonConformes = 0, aVerifier = 0;  // quality results
  std::vector<double> rendements;          // processing: each usable row's yield in %
};

// The figures of each source, in the order of kSourcesDecision; each kept until its register is written.
// An unreadable register gives only its flag.
std::vector<FiguresSource> lireFiguresDecision(const Magasin& magasin);

}  // namespace nivoka
