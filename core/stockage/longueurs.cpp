/*
 * Finds the first free text in a command's arguments that exceeds the limit of its field, and
 * words the refusal shown for it. A recursive walk looks up the key of each string in a fixed
 * table, counts the string's characters and returns at the first excess. Strings whose key is not
 * in the table pass whatever their length, so a new free text field is limited only once it has an
 * entry there.
 */
#include "stockage/longueurs.h"

#include <array>
#include <string_view>

#include "stockage/formats_fr.h"

namespace nivoka {

namespace {

struct Longueur {
  // The JSON key, compared exactly, case included.
  std::string_view champ;
  // The name of the field as it appears at the start of the refusal.
  std::string_view libelle;
  // Inclusive, in characters: a text of exactly this length is accepted.
  std::size_t maximum;
};

// Every free text field of the forms, by its name in the commands' arguments; a field is named the same
// way in every form that has it.
constexpr std::array<Longueur, 40> kLongueurs = {{
    {"nom", "Nom", kLongueurTexteCourt},
    {"prenom", "Prénom", kLongueurTexteCourt},
    {"client", "Client", kLongueurTexteCourt},
    {"fournisseur", "Fournisseur", kLongueurTexteCourt},
    {"libelle", "Libellé", kLongueurTexteCourt},
    {"produit", "Produit", kLongueurTexteCourt},
    {"produitLot", "Produit / Lot", kLongueurTexteCourt},
    {"produitFini", "Produit fini", kLongueurTexteCourt},
    {"matiere", "Matière première", kLongueurTexteCourt},
    {"reference", "Référence", kLongueurTexteCourt},
    {"origine", "Origine", kLongueurTexteCourt},
    {"destination", "Destination", kLongueurTexteCourt},
    {"transporteur", "Transporteur", kLongueurTexteCourt},
    {"atelier", "Atelier", kLongueurTexteCourt},
    {"responsable", "Responsable", kLongueurTexteCourt},
    {"matricule", "Matricule", kLongueurTexteCourt},
    {"fonction", "Fonction", kLongueurTexteCourt},
    {"affectation", "Affectation", kLongueurTexteCourt},
    {"categorie", "Catégorie", kLongueurTexteCourt},
    {"emplacement", "Emplacement", kLongueurTexteCourt},
    {"identifiant", "Identifiant", kLongueurTexteCourt},
    {"identifiantFiscal", "Identifiant fiscal", kLongueurTexteCourt},
    {"structure", "Structure", kLongueurTexteCourt},
    {"region", "Région", kLongueurTexteCourt},
    {"departement", "Département", kLongueurTexteCourt},
    {"commune", "Commune", kLongueurTexteCourt},
    {"village", "Village / site", kLongueurTexteCourt},
    {"souche", "Souche", kLongueurTexteCourt},
    {"nomLot", "Nom du lot", kLongueurTexteCourt},
    {"nouvelArticle", "Nom du nouvel article", kLongueurTexteCourt},
    {"veterinaire", "Intervenant", kLongueurTexteCourt},
    {"dose", "Dose", kLongueurTexteCourt},
    {"motif", "Motif", kLongueurTexteCourt},
    {"telephone", "Téléphone", kLongueurTexteCourt},
    {"quantite", "Quantité", kLongueurTexteCourt},
    {"observations", "Observations", kLongueurTexteLong},
    {"observation", "Observation", kLongueurTexteLong},
    {"description", "Description", kLongueurTexteLong},
    {"precisions", "Précisions", kLongueurTexteLong},
    {"signes", "Signes particuliers", kLongueurTexteLong},
}};

// A linear search over the table; nullptr means that the key has no limit, which callers must test
// before reading the entry.
const Longueur* longueurDe(std::string_view champ) {
  for (const Longueur& longueur : kLongueurs) {
    if (longueur.champ == champ) return &longueur;
  }
  return nullptr;
}

// Walks the arguments (their nesting is bounded before they are parsed).
std::optional<std::string> premierTropLong(const Json& valeur) {
  if (valeur.is_object()) {
    for (auto it = valeur.begin(); it != valeur.end(); ++it) {
      if (it->is_string()) {
        const Longueur* longueur = longueurDe(it.key());
        // For "nom", 160 characters pass and 161 give the refusal. The text is read by reference,
        // so long values are not copied just to be counted.
        if (longueur && nombreCaracteres(it->get_ref<const std::string&>()) > longueur->maximum) {
          return std::string(longueur->libelle) + " : " +
                 formatNombre(Json(static_cast<double>(longueur->maximum)), 0) + " caractères au plus.";
        }
      } else if (it->is_structured()) {
        // The first excess found at a deeper level goes straight up through every call, so keys
        // that come later are not examined.
        if (auto trop = premierTropLong(*it)) return trop;
      }
    }
  } else if (valeur.is_array()) {
    for (const Json& element : valeur) {
      // A string placed directly in an array has no key of its own and is skipped, even when the
      // array sits under a limited field. Only the objects and arrays inside it are walked.
      if (!element.is_structured()) continue;
      if (auto trop = premierTropLong(element)) return trop;
    }
  }
  return std::nullopt;
}

}  // namespace

std::size_t nombreCaracteres(std::string_view texte) {
  std::size_t caracteres = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted; every other byte starts a
  // character. "é" is C3 A9: C3 counts, A9 does not, so "Récolté" is 9 bytes but 7 characters. A
  // combining accent stored as its own code point counts as one more.
  for (char octet : texte) caracteres += (static_cast<unsigned char>(octet) & 0xC0) != 0x80;
  return caracteres;
}

std::optional<std::string> texteTropLongDans(const Json& arguments) { return premierTropLong(arguments); }

}  // namespace nivoka
