// clients.enregistrer: the small client file that offers names to the sale form.
#include <array>

#include "commerce/ventes/ventes_commandes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

constexpr const char* kNomObligatoire = "Nom du client obligatoire";
constexpr const char* kNomExistant = "Ce nom de client existe déjà";
constexpr const char* kClientNonEnregistre = "Impossible d'enregistrer le client";

struct ChampClient {
  const char* nom;
  const char* libelle;
  size_t longueurMax;  // in characters, as the form counts them
};
constexpr std::array<ChampClient, 4> kChamps = {{{"nom", "Nom / raison sociale", 160},
                                                 {"telephone", "Téléphone", 60},
                                                 {"adresse", "Adresse", 200},
                                                 {"observations", "Observations", 500}}};

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx. "é" takes
// two bytes, 0xC3 0xA9, and counts as 1, so accented text is not refused earlier than plain text
// of the same length.
size_t caracteres(std::string_view texte) {
  size_t nombre = 0;
  for (unsigned char c : texte) nombre += (c & 0xC0) != 0x80;
  return nombre;
}

}  // namespace

// Every check comes before the single write, so a refusal leaves the stored list as it was.
Json enregistrerClient(Contexte& contexte, const Json& arguments) {
  const std::string nom = sansBlancs(champTexte(arguments, "nom"));
  if (nom.empty()) return refus(kNomObligatoire);
  const Lignes clients = lireElements(contexte.magasin, *cleDe("clients"));
  // An unreadable list would be replaced by one holding only the new client.
  if (clients.erreur) return refus(kClientNonEnregistre);
  // Both names are trimmed and lower-cased before the comparison, so " awa " is refused when "Awa"
  // is stored. The name is saved with the case the user typed.
  const std::string nomCompare = minusculesFr(nom);
  for (const Json& client : clients.lignes) {
    if (client.is_object() && minusculesFr(sansBlancs(champTexte(client, "nom"))) == nomCompare) {
      return refus(kNomExistant);
    }
  }
  // The id and code are produced here and not taken from the arguments.
  Json client = {{"id", nouvelIdentifiant()},
                 {"code", codeSuivantChiffresStocke(contexte.magasin, *cleDe("clients"), "CLI")}};
  // Only the fields named in kChamps are copied from the arguments, so any other key sent by the
  // caller is dropped.
  for (const ChampClient& champ : kChamps) {
    const std::string valeur = sansBlancs(champTexte(arguments, champ.nom));
    // The limit applies after trimming and is inclusive: a name of 160 characters passes and one
    // of 161 is refused, with the field's label in the message.
    if (caracteres(valeur) > champ.longueurMax) {
      return refus(std::string(champ.libelle) + " : " + std::to_string(champ.longueurMax) +
                   " caractères au plus.");
    }
    client[champ.nom] = valeur;
  }
  client["createdAt"] = horodatageIso(contexte.horloge.maintenant());
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, *cleDe("clients"), client)) {
    return refus(kClientNonEnregistre);
  }
  return reponseOk({{"client", client}, {"message", "Client " + champTexte(client, "code") + " enregistré"}});
}

}  // namespace nivoka
