#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "rapports/chiffres_rapports.h"
#include "rapports/tableau.h"

namespace nivoka {

class Magasin;

// The fourteen reports of the reports screen, in the order of its cards.
struct DefinitionRapport {
  std::string_view id;  // the file's stem without "-pisciculture": "lots"
  std::string_view icone;
  std::string_view carte;     // the card's title
  std::string_view titrePdf;  // the PDF's title
  std::string_view registre;  // how a refusal names it: "le registre des lots de poissons"
};
extern const std::array<DefinitionRapport, 14> kRapports;

// The report of that id; nullptr for any other.
const DefinitionRapport* rapportDe(std::string_view id);

enum class FormatRapport { Pdf, Csv };

// "lots-pisciculture.pdf"
std::string nomFichierRapport(const DefinitionRapport& rapport, FormatRapport format);

// A report ready to write: its table, and the rows it reads from the registers.
struct RapportPret {
  Tableau tableau;
  std::unique_ptr<SourceLignes> lignes;
};

// `structure` is the organisation's name, printed under the title; `aujourdhui` the local date.
RapportPret preparerRapport(const Magasin& magasin, const DefinitionRapport& rapport, FormatRapport format,
                            const ChiffresRapports& chiffres, const std::string& structure,
                            const std::string& aujourdhui);

// The line of the report's card.
std::string descriptionCarte(const DefinitionRapport& rapport, const ChiffresRapports& chiffres);

}  // namespace nivoka
