// Every register rewrites its whole list: what its reader skips stays in place, and a list it cannot read
// is never overwritten.

#include <gtest/gtest.h>

#include "tests/outils/essai_noyau.h"

namespace nivoka {
namespace {

// One register as the tests below see it: where its list is stored, a sample of what it accepts
// and skips, and the commands to run on it. The same three tests go through every entry, so a new
// register is covered by adding one.
struct Registre {
  // Only labels the failures, so that a broken expectation tells which register it concerns.
  const char* nom;
  const char* cle;
  // It must be a record the reader accepts, and `modification` must really alter it, since a test
  // checks that the stored record differs afterwards.
  Json cible;   // a record the register shows, changed by `modification`
  // These elements are stored right after `cible`, and their order counts in the comparison.
  Json sautes;  // what its reader skips
  // Null for maintenance and attendance, whose `modification` is null too. The tests then use the
  // creation instead, or leave the modification step out.
  const char* commandeModification;
  Json modification;
  // Set for every register: two tests call it without checking for null.
  const char* commandeCreation;
  Json creation;
  // Expected from the creation and the modification alike, for an unreadable list and for a
  // refused write.
  const char* echec;  // the register's failure text
};

// The order of the entries matters to the refused-write test: équipements has to come before
// maintenances, and personnel before présences.
std::vector<Registre> registres() {
  // Four values that are not records, shared by several registers. Others bring objects that fail
  // on a detail instead: the quality check q2 has "Conforme " with a trailing blank, the delivery
  // l2 has the number 25 where l1 has a text, and the batch t2 has no reference.
  const Json nonObjets = Json::array({5, "x", nullptr, Json::array({1})});
  return {
      {"utilisateurs",
       "nivoka-pisci-utilisateurs-v1",
       {{"nom", "Moussa"},
        {"prenom", "Aïcha"},
        {"identifiant", "am"},
        {"role", "Comptable"},
        {"id", "u1"},
        {"statut", "Actif"}},
       Json::array({5, {{"nom", "Sans id"}, {"identifiant", "AM"}}, {{"id", 7}}}),
       "utilisateurs.suspendre",
       {{"id", "u1"}},
       "utilisateurs.enregistrer",
       {{"utilisateur", {{"nom", "Garba"}, {"prenom", "Issa"}, {"identifiant", "ig"}}}},
       "Sauvegarde locale impossible. Vérifiez l'espace disponible."},
      {"équipements",
       "nivoka-pisci-equipements-v1",
       {{"code", "EQP-0001"},
        {"nom", "Senne"},
        {"categorie", "pêche"},
        {"etat", "Disponible"},
        {"affectation", ""}},
       nonObjets,
       "equipements.enregistrer",
       {{"code", "EQP-0001"}, {"equipement", {{"nom", "Senne 50 m"}, {"categorie", "pêche"}}}},
       "equipements.enregistrer",
       {{"equipement", {{"nom", "Pompe"}, {"categorie", "pompage"}}}},
       "Erreur d'enregistrement."},
      {"maintenances",
       "nivoka-pisci-equipements-maintenance-v1",
       {{"code", "MNT-0001"},
        {"equipementCode", "EQP-0001"},
        {"date", "2025-01-01"},
        {"description", "x"},
        {"statut", "Prévue"}},
       nonObjets,
       nullptr,
       nullptr,
       "equipements.planifierMaintenance",
       {{"maintenance",
         {{"equipementCode", "EQP-0001"}, {"date", "2025-03-01"}, {"description", "Graissage"}}}},
       "Erreur d'enregistrement de la maintenance."},
      {"personnel",
       "nivoka-pisci-rh-v1",
       {{"matricule", "M1"},
        {"nom", "Issa"},
        {"fonction", "gardien"},
        {"statut", "Actif"},
        {"typeContrat", "CDI"}},
       nonObjets,
       "personnel.enregistrer",
       {{"matricule", "M1"}, {"employe", {{"nom", "Issa Garba"}, {"fonction", "gardien"}}}},
       "personnel.enregistrer",
       {{"employe", {{"matricule", "M2"}, {"nom", "Awa"}, {"fonction", "pêcheuse"}}}},
       "Enregistrement impossible. Vérifiez l'espace de stockage disponible."},
      {"présences",
       "nivoka-pisci-rh-presences-v1",
       {{"code", "p1"},
        {"matricule", "M1"},
        {"date", "2025-01-01"},
        {"statut", "Présent"},
        {"observation", ""}},
       nonObjets,
       nullptr,
       nullptr,
       "personnel.enregistrerPresence",
       {{"presence", {{"matricule", "M1"}, {"date", "2025-03-04"}}}},
       "Impossible d'enregistrer la présence."},
      {"formations",
       "nivoka-pisci-formations-v1",
       {{"id", "f1"},
        {"theme", "Eau"},
        {"formateur", "Awa"},
        {"lieu", "Say"},
        {"dateDebut", "2025-01-01"},
        {"dateFin", "2025-01-02"},
        {"statut", "Planifiée"}},
       Json::array({5,
                    {{"id", "f2"},
                     {"theme", "Eau"},
                     {"formateur", "Awa"},
                     {"lieu", "Say"},
                     {"dateDebut", "2025-01-01"},
                     {"dateFin", "2025-01-02"},
                     {"statut", "Annulée"}}}),
       "formations.enregistrer",
       {{"id", "f1"},
        {"session",
         {{"theme", "Eau"},
          {"formateur", "Awa"},
          {"lieu", "Say"},
          {"dateDebut", "2025-01-01"},
          {"dateFin", "2025-01-02"},
          {"statut", "Terminée"}}}},
       "formations.enregistrer",
       {{"session",
         {{"theme", "Alevins"},
          {"formateur", "Issa"},
          {"lieu", "Kollo"},
          {"dateDebut", "2025-02-01"},
          {"dateFin", "2025-02-01"}}}},
       "Erreur : impossible d'enregistrer la session."},
      {"qualité",
       "nivoka-pisci-qualite-v1",
       {{"id", "q1"},
        {"date", "2025-01-01"},
        {"produitLot", "Tilapia"},
        {"resultat", "À vérifier"},
        {"observations", ""}},
       Json::array({{{"id", "q2"},
                     {"date", "2025-01-01"},
                     {"produitLot", "Clarias"},
                     {"resultat", "Conforme "},
                     {"observations", ""}}}),
       "qualite.enregistrer",
       {{"id", "q1"},
        {"controle", {{"date", "2025-01-01"}, {"produitLot", "Tilapia"}, {"resultat", "Conforme"}}}},
       "qualite.enregistrer",
       {{"controle", {{"date", "2025-02-01"}, {"produitLot", "Poisson fumé"}}}},
       "Enregistrement impossible. Vérifiez l'espace de stockage disponible."},
      {"logistique",
       "nivoka-pisci-logistique-v1",
       {{"date", "2025-01-01"},
        {"reference", "BL-1"},
        {"produit", "Alevins"},
        {"quantite", "25 têtes"},
        {"origine", ""},
        {"destination", "Niamey"},
        {"transporteur", ""},
        {"statut", "Planifiée"},
        {"observations", ""},
        {"id", "l1"}},
       Json::array({{{"date", "2025-01-01"},
                     {"reference", "BL-2"},
                     {"produit", "Alevins"},
                     {"quantite", 25},
                     {"origine", ""},
                     {"destination", "Niamey"},
                     {"transporteur", ""},
                     {"statut", "Livrée"},
                     {"observations", ""},
                     {"id", "l2"}}}),
       "logistique.enregistrer",
       {{"id", "l1"},
        {"livraison",
         {{"date", "2025-01-01"},
          {"reference", "BL-1"},
          {"produit", "Alevins"},
          {"destination", "Niamey"},
          {"statut", "Livrée"}}}},
       "logistique.enregistrer",
       {{"livraison",
         {{"date", "2025-02-01"}, {"reference", "BL-3"}, {"produit", "Aliment"}, {"destination", "Say"}}}},
       "Échec de l'enregistrement. Vérifiez l'espace de stockage disponible."},
      {"transformation",
       "nivoka-pisci-transformation-v1",
       {{"date", "2025-01-01"},
        {"reference", "TR-1"},
        {"matiere", "Clarias"},
        {"produitFini", "Fumé"},
        {"statut", "Planifiée"},
        {"id", "t1"}},
       Json::array({{{"date", "2025-01-01"},
                     {"matiere", "Clarias"},
                     {"produitFini", "Fumé"},
                     {"statut", "Planifiée"},
                     {"id", "t2"}}}),
       "transformation.enregistrer",
       {{"id", "t1"},
        {"lot",
         {{"date", "2025-01-01"},
          {"reference", "TR-1"},
          {"matiere", "Clarias"},
          {"produitFini", "Fumé"},
          {"quantiteEntree", "100"},
          {"quantiteSortie", "25"}}}},
       "transformation.enregistrer",
       {{"lot",
         {{"date", "2025-02-01"}, {"reference", "TR-2"}, {"matiere", "Tilapia"}, {"produitFini", "Séché"}}}},
       "Impossible d'enregistrer localement. Vérifiez l'espace disponible."},
  };
}

// Adds to the harness the records that other registers point to. The two keys written here are
// also those of the équipements and personnel entries, so a test must call references() before it
// stores the list under test, or that list would be overwritten.
class RegistresConserves : public essais::EssaiNoyau {
 protected:
  // The equipment and the employee the maintenance and attendance records point to.
  void references() {
    ecrire("nivoka-pisci-equipements-v1", Json::array({{{"code", "EQP-0001"}, {"nom", "Senne"}}}));
    ecrire("nivoka-pisci-rh-v1", Json::array({{{"matricule", "M1"}, {"nom", "Issa"}}}));
  }
};

TEST_F(RegistresConserves, UneModificationGardeLesElementsSautes) {
  for (const Registre& r : registres()) {
    // Called again for each register because an earlier pass may have changed the equipment or the
    // staff list; every pass starts from EQP-0001 and M1.
    references();
    Json stocke = r.sautes;
    // The target goes first, with the skipped elements behind it. For maintenance the list is
    // MNT-0001, 5, "x", null, [1].
    stocke.insert(stocke.begin(), r.cible);
    ecrire(r.cle, stocke);
    // Without a modification command, the creation serves as the change that rewrites the list.
    const char* commande = r.commandeModification ? r.commandeModification : r.commandeCreation;
    const Json& arguments = r.commandeModification ? r.modification : r.creation;
    // Stops the test at the first refusal, because the comparisons below make sense only after a
    // successful write. An answer without `ok` counts as a refusal.
    ASSERT_EQ(appeler(commande, arguments).value("ok", false), true) << r.nom;
    const Json apres = liste(r.cle);
    // The skipped elements stay, in their place, whatever was changed or added around them.
    Json attendu = r.sautes;
    if (r.commandeModification) {
      // The changed record is taken from the result itself, so the final comparison bears on the
      // skipped elements and the length of the list, not on the details of the modification.
      attendu.insert(attendu.begin(), apres[0]);
      // Without this check, a command that answers ok and changes nothing would pass.
      EXPECT_NE(apres[0], r.cible) << r.nom;
    } else {
      // After a creation the target must be intact at the head and the new record at the end.
      // Registers that put new records first do not come here, since they have a modification
      // command.
      attendu.insert(attendu.begin(), r.cible);
      attendu.push_back(apres.back());
    }
    // Comparing the whole arrays catches an element that was lost, added, moved or altered.
    EXPECT_EQ(apres, attendu) << r.nom;
  }
}

TEST_F(RegistresConserves, UneListeIllisibleEstRefuseeEtGardee) {
  for (const Registre& r : registres()) {
    for (auto forme : {Illisible::Texte, Illisible::Ligne}) {
      references();
      // Written after the references, so that for the équipements and personnel keys the
      // unreadable content replaces the good list.
      ecrireIllisible(r.cle, forme, Json::array({r.cible}));
      // Keeps the raw text, since the list cannot be parsed; the comparison at the end is thus
      // exact to the byte.
      const std::string avant = *texte(r.cle);
      // A creation needs no existing record, so nothing but the state of the list can make it fail
      // here.
      EXPECT_EQ(erreur(appeler(r.commandeCreation, r.creation)), r.echec) << r.nom;
      if (r.commandeModification) {
        // The register must give its failure text, not say that the record no longer exists: an
        // unreadable list proves nothing about the record.
        EXPECT_EQ(erreur(appeler(r.commandeModification, r.modification)), r.echec) << r.nom;
      }
      // Checked after both commands, so neither may have touched the stored text.
      EXPECT_EQ(*texte(r.cle), avant) << r.nom;
    }
  }
}

TEST_F(RegistresConserves, UneEcritureRefuseeDitLEchecEtNeChangeRien) {
  // Each key refuses its writes from its turn on: the references are written once, before.
  references();
  for (const Registre& r : registres()) {
    // The target is stored while the key still accepts writes. It also serves later passes:
    // maintenance finds EQP-0001 and attendance finds M1 in the lists left by the équipements and
    // personnel passes.
    ecrire(r.cle, Json::array({r.cible}));
    const std::string avant = *texte(r.cle);
    refuserEcritures(r.cle);
    EXPECT_EQ(erreur(appeler(r.commandeCreation, r.creation)), r.echec) << r.nom;
    // A refused write must leave the earlier list whole, not a partial or empty one.
    EXPECT_EQ(*texte(r.cle), avant) << r.nom;
  }
}

}  // namespace
}  // namespace nivoka
