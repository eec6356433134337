#include "api/options.h"

#include "api/table_commandes.h"
#include "stockage/lecture.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

Signature signatureOptions(std::vector<Argument> autres) {
  std::vector<Argument> arguments = {texte("recherche"), nombre("page"), texte("valeur")};
  for (Argument& autre : autres) arguments.push_back(std::move(autre));
  return {std::move(arguments)};
}

DemandeOptions demandeOptions(const Json& arguments) {
  DemandeOptions demande;
  demande.cherche = requeteRecherche(champTexte(arguments, "recherche"));
  const auto page = nombreSaisiDe(arguments, "page");
  // Beyond any register: an empty page.
  if (page && *page >= 1)
    demande.page = *page >= 1e12 ? static_cast<size_t>(1e12) : static_cast<size_t>(*page);
  demande.valeur = champTexte(arguments, "valeur");
  return demande;
}

PageOptions lirePageOptions(const Magasin& magasin, const SourceOptions& source,
                            const DemandeOptions& demande) {
  // ?1 the search (or the value asked), ?2 the page's start; the source's own parameters from ?3.
  const bool parValeur = !demande.valeur.empty();
  // The option of a value is named whatever the filter says (a batch harvested since the record was
  // written), the filter kept in the text so that its parameters still bind.
  std::string condition =
      " FROM " + std::string(source.table) + " WHERE " + (source.usages ? "a_nom = 1 AND " : "") + "((" +
      source.condition + ")" +
      (parValeur ? " OR 1) AND id = ?1"
                 : ") AND (?1 = '' OR instr(" + std::string(source.recherche) + ", ?1) > 0)");
  PageOptions page;
  Lecture compte(magasin, "SELECT count(*)" + condition);
  compte.lier(1, parValeur ? demande.valeur : demande.cherche);
  if (source.lier) source.lier(compte);
  page.nombreTotal = static_cast<size_t>(compte.valeur());
  Lecture lignes(magasin, "SELECT coalesce(id, ''), rang" + condition + " ORDER BY rang LIMIT " +
                              std::to_string(kOptionsParPage) + " OFFSET ?2");
  lignes.lier(1, parValeur ? demande.valeur : demande.cherche)
      .lierEntier(2, static_cast<long long>(demande.page * kOptionsParPage));
  if (source.lier) source.lier(lignes);
  while (lignes.suivante()) {
    page.ids.emplace_back(lignes.texte(0));
    page.rangs.push_back(lignes.entier(1));
  }
  return page;
}

Json reponseOptions(Json options, size_t nombreTotal) {
  return reponseOk({{"options", std::move(options)}, {"nombreTotal", nombreTotal}});
}

}  // namespace nivoka
