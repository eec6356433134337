#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stockage/index_listes.h"
#include "stockage/json_texte.h"

struct sqlite3;

namespace nivoka {

// The key/value storage behind the collections: one SQLite file, each storage key holding its exact
// JSON text. Texts are written through savepoints so that a refused write changes nothing, and
// commands group their writes in one transaction (see Transaction): a write outside a transaction is
// refused, so that no write ever lands on its own. Lists given derived tables (IndexListe) keep them in
// step with their texts in the same writes.
class Magasin {
 public:
  enum class Mode { LectureEcriture, LectureSeule };

  // Opens or creates the database file (its folder is created when missing).
  // Throws std::runtime_error with the engine's message when it cannot.
  explicit Magasin(const std::filesystem::path& fichier, Mode mode = Mode::LectureEcriture,
                   std::span<const IndexListe* const> index = {});
  ~Magasin();
  Magasin(const Magasin&) = delete;
  Magasin& operator=(const Magasin&) = delete;

  // The key's text. A list stored element by element (ecrireListe) reads back as "[e1,e2,…]".
  std::optional<std::string> lire(std::string_view cle) const;

  // Every key present, in no particular order.
  std::vector<std::string> cles() const;

  // The key's text as lire() gives it, handed over in pieces (a list kept element by element one
  // element at a time), so that a text of any length is never held whole. False when the key is absent
  // or the engine stopped.
  bool parcourirTexte(std::string_view cle,
                      const std::function<void(std::string_view morceau)>& recevoir) const;

  // How many elements a list kept element by element holds; nullopt for a key held as one text.
  std::optional<long long> nombreDeLignes(std::string_view cle) const;

  // False, with nothing changed, when the engine refuses the write (disk full, read-only file).
  bool ecrire(std::string_view cle, std::string_view texte);
  bool effacer(std::string_view cle);

  // A list kept one element per row, so that putting a record first is one insert whatever the length
  // of the list. Each element carries the numbers its code gives to the code generators (0 when the
  // element is not a record with a text id or has no code).
  struct ElementListe {
    std::string texte;
    double numeroFin = 0;
    double numeroChiffres = 0;
    // What the key's derived table keeps of it, when the key has one.
    std::optional<std::string> id;  // the record's text id
    bool objet = false;
    bool lisible = true;
    std::vector<ValeurDerivee> derivees;
  };
  bool ecrireListe(std::string_view cle, const std::vector<ElementListe>& elements);
  // Only for a key currently held by ecrireListe (estListeEnLignes).
  bool ajouterEnTeteDeListe(std::string_view cle, const ElementListe& element);
  // Puts the elements after the last one, in order: a long list is written a part at a time, never
  // held whole in memory. Only for a key held by ecrireListe.
  bool ajouterEnQueueDeListe(std::string_view cle, const std::vector<ElementListe>& elements);
  bool estListeEnLignes(std::string_view cle) const;
  // An element of a list, found by its record's text id through the key's derived table (the first in
  // list order); nullopt when there is none (or the key has no derived table). Its rank is that of the
  // list's rows only when estListeEnLignes.
  struct ElementTrouve {
    long long rang = 0;
    std::string texte;
  };
  std::optional<ElementTrouve> elementParId(std::string_view cle, std::string_view id) const;
  // Changes one element in place, or removes it; the list keeps its order. Only for a key held by
  // ecrireListe.
  bool remplacerElement(std::string_view cle, long long rang, const ElementListe& element);
  bool supprimerElement(std::string_view cle, long long rang);

  // An element as the list rows keep it: its compact text, its code numbers, and what the key's
  // derived table extracts from it.
  ElementListe elementDe(std::string_view cle, const Json& element) const;

  // The derived table of a key; nullptr when it has none.
  const IndexListe* indexDe(std::string_view cle) const;
  // True when some key's texts changed outside this store's writes since its derived table was built.
  bool indexPerimes() const;
  // Rebuilds those tables from the stored texts. False when the engine refused a write, or when
  // `avancer` answered false (asked to stop). `avancer` is told, every few thousand rows, how much of the
  // work is done out of how much: each row counts once derived and once sorted into the indexes, and a
  // list held as one whole text one row per kOctetsParLigne of its text.
  using Avancement = std::function<bool(long long faites, long long total)>;
  bool mettreIndexAJour(const Avancement& avancer = {});
  static constexpr long long kOctetsParLigne = 256;
  // How many elements the list holds (records with a text id only, with `avecIdSeulement`), from its
  // derived table; nullopt when the key has none.
  std::optional<long long> nombreElements(std::string_view cle, bool avecIdSeulement) const;
  // True when the key holds a text that is not a list, or a row that is not valid JSON (known from its
  // derived table; nullopt when the key has none).
  std::optional<bool> illisibleSelonIndex(std::string_view cle) const;

  // True when a row of a list kept element by element is not valid JSON. The engine notes such a row
  // whoever writes it (a trigger of the schema), so this reads no row of a list never marked.
  bool aUneLigneIllisible(std::string_view cle) const;
  struct NumerosMax {
    double fin = 0;
    double chiffres = 0;
  };
  NumerosMax numerosMax(std::string_view cle) const;

  // Keeps a text that could not be read as its collection, with the time, before it is replaced: it is
  // never destroyed silently. Not a storage key and not part of backups.
  bool mettreDeCote(std::string_view cle, std::string_view texte, std::string_view horodatage);
  int nombreMisDeCote(std::string_view cle) const;

  // The parsed value of a key's current text, kept between commands so that a large collection is
  // not parsed again on every read. Dropped when the key is written and when a transaction rolls back.
  std::shared_ptr<const Json> valeurEnCache(std::string_view cle) const;
  std::shared_ptr<const Json> mettreEnCache(std::string_view cle, Json valeur) const;
  // Keeps a cached list current after a head insert, or drops it while a reader still holds it.
  void mettreEnTeteEnCache(std::string_view cle, const Json& element);

  // A value computed from the texts of some keys (a summary of whole registers), kept between commands
  // until one of those keys is written, a transaction rolls back or another process writes, so that a
  // query asked again and again costs its work once per change. nullptr when there is none or it is
  // stale. See calculMemorise (stockage/calculs_en_cache.h).
  std::shared_ptr<const void> calculEnCache(std::string_view nom) const;
  void mettreCalculEnCache(std::string_view nom, std::span<const std::string_view> cles,
                           std::shared_ptr<const void> valeur) const;

  // A whole store written in one transaction (a restore) writes its pages into the database with the
  // old ones kept in a rollback journal, instead of appending gigabytes to the write-ahead log that every
  // read of the transaction would search; the log comes back afterwards. A crash in between leaves the
  // journal, which the next opening plays back. Outside a transaction only.
  void journauxSurDisque(bool surDisque);

  // The undo records of each statement kept in memory for the transactions begun from now on (they are
  // otherwise written to a temporary file, see the constructor). For a transaction that opens no savepoint
  // and runs many statements, a derived tables' rebuild: each statement's records are dropped when it
  // ends, and spilling them made every row's insert write to disk. Outside a transaction only.
  void annulationsEnMemoire(bool enMemoire);

  // The engine's message of the last refused operation.
  const std::string& derniereErreur() const { return derniereErreur_; }

  sqlite3* connexion() const { return db_; }

 private:
  bool executer(const char* sql);
  bool marquerLesLignesIllisibles();
  bool ecrireSousPoint(const char* sql, std::string_view a, std::string_view b, std::string_view c);
  template <class Ecritures>
  bool sousPoint(Ecritures&& ecritures);
  void oublier(std::string_view cle);
  ElementListe deriveDe(std::string_view cle, const Json& element) const;
  // Every cached value and computation is stale (a rollback, another process's write).
  void toutOublier() const;
  void noterEcriture(std::string_view cle);
  bool executerSurCle(std::initializer_list<const char*> requetes, std::string_view cle);
  struct IndexOuvert {
    const IndexListe* definition = nullptr;
    std::string insertion;  // INSERT of one derived row
  };
  const IndexOuvert* indexOuvert(std::string_view cle) const;
  void ouvrirIndex(std::span<const IndexListe* const> index);
  bool insererElements(std::string_view cle, long long premierRang,
                       const std::vector<ElementListe>& elements);
  bool effacerDerivees(std::string_view cle);
  std::optional<bool> ecrireDifferences(std::string_view cle, const std::vector<ElementListe>& elements);
  bool noterIllisible(std::string_view cle, bool illisible);
  bool deriverTexteEntier(std::string_view cle, std::string_view texte);
  bool reconstruireIndex(const std::string& cle, const std::function<bool(long long)>& avancer);
  long long lignesAReconstruire(const std::string& cle) const;
  bool sansIndexPendant(const IndexListe& definition, const std::function<bool()>& remplir);
  bool marquerAJour(std::string_view cle);
  bool estPerime(std::string_view cle) const;

  friend class Transaction;
  friend class PointDeReprise;

  sqlite3* db_ = nullptr;
  std::string derniereErreur_;
  bool dansTransaction_ = false;
  mutable std::map<std::string, std::shared_ptr<Json>, std::less<>> cache_;
  // How many times each key was written, and how many times everything went stale: a computation is
  // current while both are what they were when it was kept.
  std::map<std::string, unsigned long long, std::less<>> ecritures_;
  mutable unsigned long long epoque_ = 0;
  struct Calcul {
    unsigned long long epoque = 0;
    std::vector<std::pair<std::string, unsigned long long>> ecritures;
    std::shared_ptr<const void> valeur;
  };
  mutable std::map<std::string, Calcul, std::less<>> calculs_;
  std::map<std::string, IndexOuvert, std::less<>> index_;
  long long versionDonnees_ = -1;
};

// One command's writes land together or not at all. Rolls back on destruction unless validee().
class Transaction {
 public:
  explicit Transaction(Magasin& magasin);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // False when the engine could not take the write lock (another process held it longer than the
  // engine waits): every write is then refused, and the command must not run.
  bool commencee() const { return commencee_; }

  // False when the commit was refused; everything is then rolled back.
  bool valider();

 private:
  Magasin& magasin_;
  bool commencee_ = false;
  bool active_ = false;
};

// A part of a command that lands whole or not at all while the command goes on (a stock change made
// of an item and its movement). Undone on destruction unless validee().
class PointDeReprise {
 public:
  explicit PointDeReprise(Magasin& magasin);
  ~PointDeReprise();
  PointDeReprise(const PointDeReprise&) = delete;
  PointDeReprise& operator=(const PointDeReprise&) = delete;

  bool valider();

 private:
  Magasin& magasin_;
  bool actif_ = false;
};

}  // namespace nivoka
