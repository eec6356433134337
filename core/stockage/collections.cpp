/*
 * Reads, rewrites and edits the JSON lists and objects that a Magasin holds under text keys. Whole
 * values are read through valeurStockee, which shares parsed values by way of the store's cache. A
 * list may be held as one text or row by row, and functions test estListeEnLignes or indexDe to
 * choose between working on a few rows and handling the whole list. ecrireCollection and
 * ecrireObjet first pass conserverSiIllisible, so a stored text of the wrong shape is set aside
 * before it is replaced. ajouterEnTete turns a list held as text into rows; ajouterEnQueue needs
 * that already done.
 */
#include "stockage/collections.h"

#include "stockage/codes.h"
#include "stockage/dates.h"
#include "stockage/elements_liste.h"
#include "stockage/lecture.h"
#include "stockage/listes_en_lignes.h"
#include "stockage/magasin.h"

#include <algorithm>
#include <vector>

namespace nivoka {

namespace {

// The parsed value of a key's text (cached), or nullptr when absent or not valid JSON.
std::shared_ptr<const Json> valeurStockee(const Magasin& magasin, std::string_view cle) {
  if (auto valeur = magasin.valeurEnCache(cle)) return valeur;
  auto texte = magasin.lire(cle);
  // An empty text counts as absent. Callers that must tell an absent key from an unreadable one
  // read the text again after a nullptr.
  if (!texte || texte->empty()) return nullptr;
  auto valeur = lireJson(*texte);
  if (!valeur) return nullptr;
  return magasin.mettreEnCache(cle, std::move(*valeur));
}

// Rows converted from a whole text are written this many at a time.
constexpr size_t kElementsParMorceau = 10000;

bool estEnregistrement(const Json& element) { return element.is_object(); }
// A named function rather than a lambda, because conserverSiIllisible compares its `lisible`
// argument with this address to pick the checks meant for lists.
bool estListe(const Json& valeur) { return valeur.is_array(); }
bool estObjet(const Json& valeur) { return valeur.is_object(); }

// Before replacing a text that does not read as the expected shape, keep it aside so it can be
// recovered by hand.
bool conserverSiIllisible(Magasin& magasin, const Horloge& horloge, std::string_view cle,
                          bool (*lisible)(const Json&)) {
  // A cached value of the expected shape proves that the stored text can be read, which spares
  // reading and parsing it again.
  if (auto valeur = magasin.valeurEnCache(cle); valeur && lisible(*valeur)) return true;
  if (lisible == estListe && magasin.estListeEnLignes(cle) && !magasin.aUneLigneIllisible(cle)) return true;
  auto ancien = magasin.lire(cle);
  if (!ancien || ancien->empty()) return true;
  if (lisible == estListe) {
    // Element by element: a long list is checked without being held parsed.
    const bool liste = parcourirElementsDeListe(
        *ancien, [](std::string_view element) { return lireJson(element).has_value(); });
    if (liste) return true;
  } else if (auto valeur = lireJson(*ancien); valeur && lisible(*valeur)) {
    return true;
  }
  // The answer goes back to the writer, which gives up when it is false: a text that could not be
  // set aside is not overwritten.
  return magasin.mettreDeCote(cle, *ancien, horodatageIso(horloge.maintenant()));
}

}  // namespace

Json lireCollection(const Magasin& magasin, std::string_view cle) {
  Json resultat = Json::array();
  auto valeur = valeurStockee(magasin, cle);
  if (!valeur || !valeur->is_array()) return resultat;
  for (const auto& element : *valeur) {
    // end() stands for "no id" here, so elements that are not objects are skipped without a
    // lookup. From [{"id":"a"},{"id":3},7] only the first element is kept.
    auto id = estEnregistrement(element) ? element.find("id") : element.end();
    if (id != element.end() && id->is_string()) resultat.push_back(element);
  }
  return resultat;
}

Lignes lireLignes(const Magasin& magasin, std::string_view cle) {
  Lignes resultat = lireElements(magasin, cle);
  // remove_if keeps the order of the remaining objects. After an error the list is empty, so
  // nothing is removed and `erreur` passes through unchanged.
  auto fin = std::remove_if(resultat.lignes.begin(), resultat.lignes.end(),
                            [](const Json& element) { return !estEnregistrement(element); });
  resultat.lignes.erase(fin, resultat.lignes.end());
  return resultat;
}

Lignes lireElements(const Magasin& magasin, std::string_view cle) {
  Lignes resultat;
  auto valeur = valeurStockee(magasin, cle);
  if (!valeur) {
    auto texte = magasin.lire(cle);
    // valeurStockee answers nullptr both for an absent key and for invalid JSON. Text that is
    // present and not empty means the second.
    resultat.erreur = texte && !texte->empty();
    return resultat;
  }
  if (!valeur->is_array()) {
    resultat.erreur = true;
    return resultat;
  }
  // A copy, so a caller may edit these elements without touching the value shared through the
  // cache.
  resultat.lignes = *valeur;
  return resultat;
}

bool ecrireCollection(Magasin& magasin, const Horloge& horloge, std::string_view cle, const Json& liste) {
  if (!conserverSiIllisible(magasin, horloge, cle, estListe)) return false;
  std::vector<Magasin::ElementListe> elements;
  if (liste.is_array()) {
    elements.reserve(liste.size());
    for (const auto& element : liste) elements.push_back(magasin.elementDe(cle, element));
  }
  // A list goes in as one prepared element per entry; a value that is not an array is written as
  // one text.
  if (!(liste.is_array() ? magasin.ecrireListe(cle, elements) : magasin.ecrire(cle, versTexteJson(liste)))) {
    return false;
  }
  // Comes after the write, so a refused write does not leave its value in the cache.
  magasin.mettreEnCache(cle, liste);
  return true;
}

bool ajouterEnTete(Magasin& magasin, const Horloge& horloge, std::string_view cle,
                   const Json& enregistrement) {
  if (magasin.estListeEnLignes(cle)) {
    if (!magasin.ajouterEnTeteDeListe(cle, magasin.elementDe(cle, enregistrement))) return false;
    // The cache receives the same insertion as the rows, so a cached list does not have to be
    // parsed again for one new record.
    magasin.mettreEnTeteEnCache(cle, enregistrement);
    return true;
  }
  // First head insert on a list still held as one text: rewritten once into rows, a part at a time, so
  // that a restored journal of millions of records is never held parsed.
  if (auto texte = magasin.lire(cle)) {
    // An empty optional means the text is not a list; otherwise its value tells whether the rows
    // were written, and a refused write ends here as false.
    if (const auto ecrit = ecrireTexteEnLignes(magasin, cle, *texte, &enregistrement, false)) return *ecrit;
    // Not a readable list after all: its text goes back as it was, then is kept aside below.
    if (!magasin.ecrire(cle, *texte)) return false;
  }
  return ecrireCollection(magasin, horloge, cle, Json::array({enregistrement}));
}

std::optional<bool> ecrireTexteEnLignes(Magasin& magasin, std::string_view cle, std::string_view texte,
                                        const Json* enTete, bool textesExacts) {
  // Holds the rows waiting to be written, at most kElementsParMorceau of them. 25000 elements
  // without a head go out as 10000, 10000 and 5000; a head takes one place in the first part.
  std::vector<Magasin::ElementListe> morceau;
  if (enTete) morceau.push_back(magasin.elementDe(cle, *enTete));
  size_t longueurs = 0, nombre = 0;
  bool premier = true, ecrit = true;
  auto vider = [&] {
    // The first part replaces what the key held and the following ones are added after it, so the
    // order of the text is kept.
    ecrit = premier ? magasin.ecrireListe(cle, morceau) : magasin.ajouterEnQueueDeListe(cle, morceau);
    premier = false;
    morceau.clear();
    return ecrit;
  };
  const bool liste = parcourirElementsDeListe(texte, [&](std::string_view texteElement) {
    const auto element = lireJson(texteElement);
    if (!element) return false;
    Magasin::ElementListe ligne = magasin.elementDe(cle, *element);
    // Keeps the element's own characters in place of the text elementDe prepared, for callers that
    // need the stored bytes back unchanged.
    if (textesExacts) ligne.texte = std::string(texteElement);
    longueurs += texteElement.size();
    ++nombre;
    morceau.push_back(std::move(ligne));
    // A refused write answers false and stops the walk, so the rest of the text is not parsed for
    // nothing.
    return morceau.size() < kElementsParMorceau || vider();
  });
  // Must come before the test of `liste`: a refused write also makes the walk answer false, and
  // would otherwise pass for a text that is not a list.
  if (!ecrit) return false;
  // Rows read back as "[" + the elements joined by "," + "]": only a text written so keeps its bytes.
  const size_t compacte = nombre == 0 ? 2 : longueurs + nombre + 1;
  // n elements need n - 1 commas and two brackets, hence n + 1 more bytes. "[1,22]" gives 3 + 2 +
  // 1 = 6, its size; "[1, 22]" has 7 bytes and is turned down. Parts may already be written by
  // then, so the caller must restore the text if it needs it.
  if (!liste || (textesExacts && texte.size() != compacte)) return std::nullopt;
  // Nothing is left when the last part was exactly full. With no element at all, vider still runs
  // once to store an empty list.
  return morceau.empty() && !premier ? true : vider();
}

bool ajouterEnQueue(Magasin& magasin, std::string_view cle, const Json& enregistrements) {
  // Answers false before writing anything when the key is not held in rows, since there would be
  // no last row to add after.
  if (!magasin.estListeEnLignes(cle) || !enregistrements.is_array()) return false;
  std::vector<Magasin::ElementListe> elements;
  elements.reserve(enregistrements.size());
  for (const auto& element : enregistrements) elements.push_back(magasin.elementDe(cle, element));
  return magasin.ajouterEnQueueDeListe(cle, elements);
}

std::string codeSuivantStocke(const Magasin& magasin, std::string_view cle, std::string_view prefixe) {
  // In rows, the number comes from the store's numerosMax without loading the records; a list held
  // as text is read whole.
  if (magasin.estListeEnLignes(cle)) return codeApres(magasin.numerosMax(cle).fin, prefixe);
  return codeSuivant(lireCollection(magasin, cle), prefixe);
}

std::string codeSuivantChiffresStocke(const Magasin& magasin, std::string_view cle,
                                      std::string_view prefixe) {
  if (magasin.estListeEnLignes(cle)) return codeApres(magasin.numerosMax(cle).chiffres, prefixe);
  return codeSuivantChiffres(lireCollection(magasin, cle), prefixe);
}

std::optional<long long> nombreObjets(const Magasin& magasin, std::string_view cle) {
  const IndexListe* index = magasin.indexDe(cle);
  const auto avecId = magasin.nombreElements(cle, true);
  if (!index || !avecId) return std::nullopt;
  // An element with a text id is an object; the few without one are found through the id index.
  Lecture sansId(magasin,
                 "SELECT count(*) FROM " + std::string(index->table) + " WHERE id IS NULL AND objet = 1");
  // The two counts do not overlap: 120 elements with an id and 3 objects without one give 123.
  return *avecId + static_cast<long long>(sansId.valeur());
}

std::optional<long long> nombreOuColonneVaut(const Magasin& magasin, std::string_view cle,
                                             std::string_view colonne, std::string_view texte) {
  const IndexListe* index = magasin.indexDe(cle);
  if (!index || listeIllisible(magasin, cle)) return std::nullopt;
  // SQL parameters stand for values, not names, so `colonne` is placed in the query as it is and
  // must name a column of the derived table. The searched text is bound.
  Lecture lecture(magasin, "SELECT count(*) FROM " + std::string(index->table) + " WHERE " +
                               std::string(colonne) + " = ?1 AND objet = 1");
  lecture.lier(1, texte);
  return static_cast<long long>(lecture.valeur());
}

bool listeIllisible(const Magasin& magasin, std::string_view cle) {
  // Answers are tried from the cheapest to the dearest: the index, the rows, then the parsed
  // value. An absent key or an empty text is not unreadable.
  if (auto selonIndex = magasin.illisibleSelonIndex(cle)) return *selonIndex;
  if (magasin.estListeEnLignes(cle)) return magasin.aUneLigneIllisible(cle);
  if (auto valeur = valeurStockee(magasin, cle)) return !valeur->is_array();
  auto texte = magasin.lire(cle);
  return texte && !texte->empty();
}

Json lireElementsAuxRangs(const Magasin& magasin, std::string_view cle, const std::vector<long long>& rangs) {
  Json elements = Json::array();
  const IndexListe* index = magasin.indexDe(cle);
  if (!index || rangs.empty()) return elements;
  // json_each gives one row per asked rank, its key being the position in `rangs`: ranks 7 then 3
  // come back in that order. A rank missing from the table gives no row, so the result can be
  // shorter than `rangs`. The text comes from the derived table, or from `elements` when it is
  // null there.
  Lecture lecture(magasin, "SELECT coalesce(i.texte, e.texte) FROM json_each(?2) r JOIN " +
                               std::string(index->table) +
                               " i ON i.rang = r.value LEFT JOIN elements e ON e.cle = ?1 AND e.rang = i.rang"
                               " ORDER BY r.key");
  lecture.lier(1, cle).lier(2, versTexteJson(Json(rangs)));
  while (lecture.suivante()) {
    auto valeur = lireJson(lecture.texte(0));
    elements.push_back(valeur ? std::move(*valeur) : Json());
  }
  return elements;
}

TableParTexte<Json> enregistrementsAuxIds(const Magasin& magasin, std::string_view cle,
                                          const std::vector<std::string>& ids) {
  TableParTexte<Json> enregistrements;
  const IndexListe* index = magasin.indexDe(cle);
  if (!index || ids.empty() || listeIllisible(magasin, cle)) return enregistrements;
  // The lowest rank of each id picks the first record when an id is repeated, as trouverParId
  // does.
  Lecture lecture(magasin, "SELECT min(rang) FROM " + std::string(index->table) +
                               " WHERE id IN (SELECT value FROM json_each(?1)) AND objet = 1 GROUP BY id");
  lecture.lier(1, versTexteJson(Json(ids)));
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  for (Json& enregistrement : lireElementsAuxRangs(magasin, cle, rangs)) {
    const auto id = enregistrement.is_object() ? enregistrement.find("id") : enregistrement.end();
    // get makes its own copy of the id, so the key does not depend on the record being moved
    // beside it.
    if (id != enregistrement.end() && id->is_string())
      enregistrements.emplace(id->get<std::string>(), std::move(enregistrement));
  }
  return enregistrements;
}

std::optional<Json> lireObjet(const Magasin& magasin, std::string_view cle) {
  auto valeur = valeurStockee(magasin, cle);
  if (!valeur || !valeur->is_object()) return std::nullopt;
  return *valeur;
}

bool ecrireObjet(Magasin& magasin, const Horloge& horloge, std::string_view cle, const Json& objet) {
  // A stored array is valid JSON but not an object, so it too is set aside before the write.
  if (!conserverSiIllisible(magasin, horloge, cle, estObjet)) return false;
  return magasin.ecrire(cle, versTexteJson(objet));
}

namespace {

// One body serves both the const and the mutable search. The pointer leads into `liste` and holds
// only until elements are added to or removed from it.
template <class J>
J* trouver(J& liste, std::string_view id) {
  if (!liste.is_array()) return nullptr;
  for (auto& element : liste) {
    if (!element.is_object()) continue;
    auto it = element.find("id");
    if (it != element.end() && it->is_string() && it->template get_ref<const std::string&>() == id) {
      return &element;
    }
  }
  return nullptr;
}

}  // namespace

Json* trouverParId(Json& liste, std::string_view id) { return trouver(liste, id); }
const Json* trouverParId(const Json& liste, std::string_view id) { return trouver(liste, id); }

namespace {

// The record of that text id found in its row (list kept row by row with a derived table) or in the
// whole list, given to `changer`, then written back or taken out.
Modification changerEnregistrement(Magasin& magasin, const Horloge& horloge, std::string_view cle,
                                   std::string_view id,
                                   const std::function<std::optional<std::string>(Json&)>& changer,
                                   bool retirer) {
  using Etat = Modification::Etat;
  // A fresh result holding only the state, so a record changed in memory but not written is not
  // handed back.
  auto echec = [](Etat etat) {
    Modification resultat;
    resultat.etat = etat;
    return resultat;
  };
  Modification modification;
  // A text answered by `changer` is a refusal and stops before any write; otherwise the record is
  // copied after the change, as it will be stored.
  auto changerEn = [&](Json& enregistrement) {
    if (auto refus = changer(enregistrement)) {
      modification.etat = Etat::Refusee;
      modification.refus = std::move(*refus);
      return false;
    }
    modification.enregistrement = enregistrement;
    return true;
  };
  if (magasin.estListeEnLignes(cle) && magasin.indexDe(cle)) {
    if (listeIllisible(magasin, cle)) return echec(Etat::Illisible);
    const auto element = id.empty() ? std::nullopt : magasin.elementParId(cle, id);
    // An empty id, an id without a row and a row that cannot be parsed all end as Introuvable.
    std::optional<Json> enregistrement = element ? lireJson(element->texte) : std::nullopt;
    if (!enregistrement) return echec(Etat::Introuvable);
    if (!changerEn(*enregistrement)) return modification;
    const bool ecrit =
        retirer ? magasin.supprimerElement(cle, element->rang)
                : magasin.remplacerElement(cle, element->rang, magasin.elementDe(cle, *enregistrement));
    return ecrit ? modification : echec(Etat::NonEcrite);
  }
  // lireElements rather than lireLignes: the whole list is written back, so numbers and other
  // non-objects must be in it too.
  Lignes lignes = lireElements(magasin, cle);
  if (lignes.erreur) return echec(Etat::Illisible);
  Json* stocke = trouverParId(lignes.lignes, id);
  if (!stocke) return echec(Etat::Introuvable);
  // `stocke` points into the local copy, so the change lands directly in the list written below.
  if (!changerEn(*stocke)) return modification;
  if (retirer) {
    // Found by address, not by id, so the element taken out is the one that was checked even when
    // another has the same id.
    lignes.lignes.erase(std::find_if(lignes.lignes.begin(), lignes.lignes.end(),
                                     [&](const Json& ligne) { return &ligne == stocke; }));
  }
  if (!ecrireCollection(magasin, horloge, cle, lignes.lignes)) return echec(Etat::NonEcrite);
  return modification;
}

}  // namespace

Modification modifierEnregistrement(Magasin& magasin, const Horloge& horloge, std::string_view cle,
                                    std::string_view id,
                                    const std::function<std::optional<std::string>(Json&)>& changer) {
  return changerEnregistrement(magasin, horloge, cle, id, changer, false);
}

Modification supprimerEnregistrement(Magasin& magasin, const Horloge& horloge, std::string_view cle,
                                     std::string_view id,
                                     const std::function<std::optional<std::string>(const Json&)>& verifier) {
  // The record is passed on as const: a check can refuse the deletion but not alter the record
  // reported as taken out.
  return changerEnregistrement(
      magasin, horloge, cle, id, [&](Json& enregistrement) { return verifier(enregistrement); }, true);
}

}  // namespace nivoka
