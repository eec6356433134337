#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The names of the files the services write, and the rules on what the page may name.
namespace nivoka::noms {

// True for one of the page's report names ("lots-pisciculture") followed by `extension` (".pdf",
// ".csv"), exactly: no other case, no folder part.
bool rapportAutorise(std::string_view nomFichier, std::string_view extension);

// "lots-pisciculture.pdf" → "lots-pisciculture-<nanosecondes>.pdf", for a name rapportAutorise accepted.
std::string rapportHorodate(std::string_view nomFichier, std::string_view extension,
                            std::int64_t nanosecondes);

// "rapport-<pid>-<nanosecondes>.html".
std::string pageRapport(long long pid, std::int64_t nanosecondes);

// "<type>-<référence>-<pid>-<nanosecondes>.html", the type without what is not a letter or a digit.
std::string documentCommercial(std::string_view type, std::string_view reference, long long pid,
                               std::int64_t nanosecondes);

// The Unicode letters and digits of a UTF-8 text, in order ("Bon d'achat" → "Bondachat"); invalid bytes
// are dropped.
std::string lettresEtChiffres(std::string_view texte);

// "VTE-", "REC-" or "ACH-" then ASCII letters, digits and hyphens only.
bool referenceDocumentValide(std::string_view reference);

// "Reçu", "Facture" or "Bon d'achat".
bool typeDocumentValide(std::string_view type);

}  // namespace nivoka::noms
