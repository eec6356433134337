#pragma once

#include <string_view>

#include "api/resultat.h"
#include "rapports/catalogue_rapports.h"
#include "rapports/fichier_rapport.h"
#include "stockage/horloge.h"

namespace nivoka {

struct Contexte;

// Writes one report of the reports screen into `ecrire`: its figures and rows read from the stored
// registers now, a page of records at a time, the PDF footer dated `debut`. Refused, before anything is
// written, when a row cannot fit on a page or the file would be larger than the host stores
// (15 000 000 bytes for a PDF, 8 000 000 for a CSV).
Resultat<FichierEcrit> exporterRapport(Contexte& contexte, const DefinitionRapport& rapport,
                                       FormatRapport format, Instant debut, const EcrireOctets& ecrire,
                                       Progression* progression);

// "Le registre des lots de poissons est trop volumineux pour un seul fichier PDF (15 000 000 octets au
// plus) : rien n'a été enregistré."
std::string messageTropVolumineux(const DefinitionRapport& rapport, FormatRapport format);

}  // namespace nivoka
