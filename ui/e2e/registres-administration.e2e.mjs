// Users, equipment and staff as a new user clicks through them: create, search, edit, the module's own
// action, and one refusal each.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ouvrirApplication } from './navigateur.mjs';
import { chiffreDeCarte, ouvrirModule } from './registres.mjs';

test('utilisateurs : création, refus, recherche, modification, suspension', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    await ouvrirModule(page, 'Utilisateurs', 'Utilisateurs et permissions');
    await page.getByText('Registre administratif local.').waitFor();
    await page.getByText('Aucun utilisateur à afficher.', { exact: false }).waitFor();
    const registre = page.getByRole('table', { name: 'Registre des utilisateurs' });
    const creer = async (prenom, nom, identifiant, role) => {
      await page.getByRole('button', { name: '+ Nouvel utilisateur' }).click();
      const formulaire = page.getByRole('region', { name: 'Créer un utilisateur' });
      await formulaire.getByLabel('Nom *', { exact: true }).fill(nom);
      await formulaire.getByLabel('Prénom *').fill(prenom);
      await formulaire.getByLabel('Identifiant *').fill(identifiant);
      if (role) await formulaire.getByLabel('Rôle administratif').selectOption(role);
      await formulaire.getByRole('button', { name: 'Enregistrer' }).click();
      return formulaire;
    };
    const aicha = await creer('Aïcha', 'Moussa', 'amoussa', 'Administrateur');
    await aicha.waitFor({ state: 'detached' });
    await registre.getByRole('row', { name: /Aïcha Moussa/ }).waitFor();

    // The same identifier in other capitals is refused; the form stays open with what was typed.
    const double = await creer('Issa', 'Garba', 'AMOUSSA', 'Comptable');
    await double.getByRole('alert').getByText('Cet identifiant existe déjà.').waitFor();
    assert.equal(await double.getByLabel('Prénom *').inputValue(), 'Issa');
    await double.getByLabel('Identifiant *').fill('igarba');
    await double.getByRole('button', { name: 'Enregistrer' }).click();
    await double.waitFor({ state: 'detached' });
    const issa = registre.getByRole('row', { name: /Issa Garba/ });
    await issa.waitFor();

    // Searching the role in lower case.
    const recherche = page.getByRole('searchbox', { name: 'Rechercher' });
    await recherche.fill('comptable');
    await page.getByText('1 résultat(s)').waitFor();
    await issa.waitFor();
    await recherche.fill('');

    // Editing keeps the identifier; a blank name is refused.
    await issa.getByRole('button', { name: 'Modifier' }).click();
    const modification = page.getByRole('region', { name: "Modifier l'utilisateur" });
    await modification.getByLabel('Nom *', { exact: true }).fill('   ');
    await modification.getByRole('button', { name: 'Enregistrer' }).click();
    await modification.getByRole('alert').getByText('Nom, prénom et identifiant sont obligatoires.').waitFor();
    await modification.getByLabel('Nom *', { exact: true }).fill('Garba Diallo');
    await modification.getByLabel('Fonction').fill('Caissier');
    await modification.getByRole('button', { name: 'Enregistrer' }).click();
    await modification.waitFor({ state: 'detached' });
    const issaDiallo = registre.getByRole('row', { name: /Issa Garba Diallo/ });
    await issaDiallo.getByText('Caissier').waitFor();

    // Suspending the only administrator: still counted as administrator, no longer active.
    const admin = registre.getByRole('row', { name: /Aïcha Moussa/ });
    await admin.getByRole('button', { name: 'Suspendre' }).click();
    await admin.getByText('Suspendu', { exact: true }).waitFor();
    assert.equal(await chiffreDeCarte(page, 'Comptes actifs'), '1');
    assert.equal(await chiffreDeCarte(page, 'Profils administrateurs'), '1');
    await page.getByLabel('Statut').selectOption('Suspendu');
    await issaDiallo.waitFor({ state: 'detached' });
    await admin.getByRole('button', { name: 'Réactiver' }).click();
    await page.getByText('Aucun utilisateur à afficher.', { exact: false }).waitFor();
  } finally {
    await fermer();
  }
});

test('équipements : inventaire, recherche, modification, maintenance et refus', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    await ouvrirModule(page, 'Équipements', 'Équipements & maintenance');
    const formulaire = page.getByRole('region', { name: 'Enregistrer un équipement' });
    // A name made of blanks is refused, nothing is added.
    await formulaire.getByLabel("Nom de l'équipement *").fill('  ');
    await formulaire.getByLabel('Catégorie *').fill('aération');
    await formulaire.getByRole('button', { name: "+ Ajouter l'équipement" }).click();
    await page.getByText("Renseignez le nom et la catégorie de l'équipement.").waitFor();
    await page.getByText('Aucun équipement ne correspond aux critères.').waitFor();

    await formulaire.getByLabel("Nom de l'équipement *").fill('Aérateur à palettes');
    await formulaire.getByLabel('Affectation').fill('Bassin 2');
    await formulaire.getByRole('button', { name: "+ Ajouter l'équipement" }).click();
    await page.getByText('Équipement enregistré.').waitFor();
    await formulaire.getByLabel("Nom de l'équipement *").fill('Motopompe');
    await formulaire.getByLabel('Catégorie *').fill('pompage');
    await formulaire.getByLabel('État').selectOption('En panne');
    await formulaire.getByRole('button', { name: "+ Ajouter l'équipement" }).click();
    const registre = page.getByRole('table', { name: 'Registre du matériel' });
    const pompe = registre.getByRole('row', { name: /EQP-0002/ });
    await pompe.getByText('En panne').waitFor();

    const recherche = page.getByRole('searchbox', { name: 'Rechercher' });
    await recherche.fill('bassin');
    await pompe.waitFor({ state: 'detached' });
    await registre.getByRole('row', { name: /EQP-0001/ }).waitFor();
    await page.getByRole('button', { name: 'Réinitialiser' }).click();

    await pompe.getByRole('button', { name: 'Modifier' }).click();
    const edition = page.getByRole('region', { name: "Modifier l'équipement EQP-0002" });
    assert.equal(await edition.getByLabel("Nom de l'équipement *").inputValue(), 'Motopompe');
    await edition.getByLabel("Nom de l'équipement *").fill('Motopompe 3 CV');
    await edition.getByLabel('État').selectOption('En service');
    await edition.getByRole('button', { name: 'Enregistrer les modifications' }).click();
    await page.getByText('Équipement modifié.').waitFor();
    await pompe.getByText('Motopompe 3 CV').waitFor();

    // A maintenance: refused without a description, then logged with its code.
    const maintenance = page.getByRole('region', { name: 'Planifier une maintenance' });
    await maintenance.getByLabel('Équipement *').selectOption('EQP-0002');
    await maintenance.getByLabel('Date de maintenance *').fill('2025-03-01');
    await maintenance.getByRole('button', { name: 'Enregistrer la maintenance' }).click();
    await maintenance.getByText("Choisissez un équipement, une date de maintenance et décrivez l'intervention.").waitFor();
    await maintenance.getByLabel('Description *').fill('Joint à changer');
    await maintenance.getByRole('button', { name: 'Enregistrer la maintenance' }).click();
    await maintenance.getByText('Maintenance enregistrée.').waitFor();
    const historique = page.getByRole('table', { name: 'Historique des maintenances' });
    const ligne = historique.getByRole('row', { name: /MNT-0001/ });
    await ligne.getByText('Motopompe 3 CV').waitFor();
    await ligne.getByText('Prévue').waitFor();
    assert.equal(await maintenance.getByLabel('Description *').inputValue(), '');
    assert.equal(await maintenance.getByLabel('Équipement *').inputValue(), 'EQP-0002');
    assert.equal(await chiffreDeCarte(page, 'Maintenances non terminées'), '1');
  } finally {
    await fermer();
  }
});

test('ressources humaines : fiche, modification, présence et doublon refusé', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    await ouvrirModule(page, 'Ressources humaines', 'Ressources humaines');
    await page.getByText('Aucun employé enregistré pour le moment.').waitFor();
    const fiche = page.getByRole('region', { name: 'Nouvelle fiche du personnel' });
    await fiche.getByLabel('Matricule *').fill('MAT-2026-045');
    await fiche.getByLabel('Nom complet *').fill('Issa Garba');
    await fiche.getByLabel('Fonction / Poste *').fill('gardien');
    await fiche.getByLabel('Date de fin').fill('2025-01-01');
    await fiche.getByRole('button', { name: "Enregistrer l'employé" }).click();
    await fiche.getByRole('alert').getByText('La date de fin doit être postérieure ou égale à la date de début.').waitFor();
    await fiche.getByLabel('Date de début').fill('2025-01-01');
    await fiche.getByRole('button', { name: "Enregistrer l'employé" }).click();
    const registre = page.getByRole('table', { name: 'Registre du personnel' });
    const issa = registre.getByRole('row', { name: /MAT-2026-045/ });
    await issa.getByText('Saisonnier').waitFor();

    // The number is locked while editing.
    await issa.getByRole('button', { name: 'Modifier' }).click();
    const edition = page.getByRole('region', { name: 'Modifier la fiche du personnel' });
    assert.equal(await edition.getByLabel('Matricule *').isDisabled(), true);
    await edition.getByText("Conservé pour protéger l'historique des présences").waitFor();
    await edition.getByLabel('Statut').selectOption('En congé');
    await edition.getByRole('button', { name: 'Enregistrer les modifications' }).click();
    await issa.getByText('En congé').waitFor();

    // Attendance: one record per employee and day.
    const presence = page.getByRole('region', { name: 'Suivi des présences' });
    await presence.getByLabel('Employé').selectOption('MAT-2026-045');
    await presence.getByLabel('Date').fill('2025-03-04');
    await presence.getByLabel('Observation').fill('Retard');
    await presence.getByRole('button', { name: 'Enregistrer la présence' }).click();
    const historique = page.getByRole('table', { name: 'Historique des présences' });
    const jour = historique.getByRole('row', { name: /2025-03-04/ });
    await jour.getByText('Issa Garba').waitFor();
    await jour.getByText('Retard').waitFor();
    await presence.getByLabel('Présence').selectOption('Absent');
    await presence.getByRole('button', { name: 'Enregistrer la présence' }).click();
    await presence.getByRole('alert').getByText('Une présence existe déjà pour cet employé à cette date.').waitFor();

    await jour.getByRole('button', { name: 'Supprimer' }).click();
    await jour.getByRole('button', { name: 'Confirmer la suppression' }).click();
    await page.getByText('Aucune présence enregistrée.').waitFor();
  } finally {
    await fermer();
  }
});
