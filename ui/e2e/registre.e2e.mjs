import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ouvrirApplication } from './navigateur.mjs';

test('registre : un pisciculteur et sa ferme, recherche, modification, suppressions gardées', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    const toast = (texte) => page.getByRole('status').getByText('✓ ' + texte, { exact: true }).waitFor();
    const recherche = page.getByRole('searchbox', { name: 'Rechercher' });
    const ouvrir = async (module) => {
      await menu.getByRole('button', { name: module, exact: true }).click();
      await page.getByRole('heading', { name: module, level: 1 }).waitFor();
    };

    // A farmer.
    await ouvrir('Pisciculteurs');
    await page.getByText('Votre registre est vide').waitFor();
    await page.getByRole('button', { name: '+ Ajouter un pisciculteur' }).click();
    const nouveauPisciculteur = page.getByRole('dialog', { name: 'Nouveau pisciculteur' });
    await nouveauPisciculteur.getByLabel('Prénom').fill('Aïcha');
    await nouveauPisciculteur.getByLabel('Nom', { exact: true }).fill('Moussa');
    await nouveauPisciculteur.getByLabel('Sexe').selectOption('Femme');
    await nouveauPisciculteur.getByLabel('Téléphone').fill('90 11 22 33');
    await nouveauPisciculteur.getByLabel('Commune').fill('Say');
    await nouveauPisciculteur.getByRole('button', { name: 'Créer le pisciculteur' }).click();
    await toast('Pisciculteur enregistré');
    const pisciculteurs = page.getByRole('table', { name: 'Liste des pisciculteurs' });
    const aicha = pisciculteurs.getByRole('row', { name: /PIS-0001/ });
    await aicha.getByText('Aïcha Moussa').waitFor();

    // Her farm: the form proposes the most recent farmer.
    await ouvrir('Fermes piscicoles');
    await page.getByText('Aucune ferme enregistrée').waitFor();
    await page.getByRole('button', { name: '+ Ajouter une ferme' }).click();
    const nouvelleFerme = page.getByRole('dialog', { name: 'Nouvelle ferme' });
    const responsable = nouvelleFerme.getByLabel('Pisciculteur responsable');
    assert.equal(
      await responsable.evaluate((choix) => choix.selectedOptions[0].textContent),
      'PIS-0001 · Aïcha Moussa',
    );
    await nouvelleFerme.getByLabel('Nom de la ferme').fill('Ferme piscicole de Say');
    await nouvelleFerme.getByLabel('Surface totale du site (ha)').fill('2.5');
    await nouvelleFerme.getByLabel('Village / site').fill('Kirtachi');
    await nouvelleFerme.getByRole('button', { name: 'Créer la ferme' }).click();
    await toast('Ferme enregistrée');
    const fermes = page.getByRole('table', { name: 'Liste des fermes' });
    const ferme = fermes.getByRole('row', { name: /FRM-0001/ });
    await ferme.getByText('Aïcha Moussa').waitFor();
    await ferme.getByText('2,5 ha').waitFor();
    await ferme.getByText('0 poisson(s)').waitFor();

    // Searching farms: by name, by the farmer's first name, and a search that finds nothing.
    for (const texte of ['say', 'aïcha']) {
      await recherche.fill(texte);
      await ferme.waitFor();
    }
    await recherche.fill('tombouctou');
    await page.getByText('Aucun résultat').waitFor();
    await page.getByRole('button', { name: 'Réinitialiser' }).click();
    await ferme.waitFor();

    // Searching farmers, then editing one.
    await ouvrir('Pisciculteurs');
    await recherche.fill('90 11');
    await aicha.waitFor();
    await page.getByLabel('Statut').selectOption('Inactif');
    await page.getByText('Aucun résultat').waitFor();
    await page.getByRole('button', { name: 'Réinitialiser' }).click();
    await aicha.getByRole('button', { name: 'Modifier' }).click();
    const modification = page.getByRole('dialog', { name: 'Modifier le pisciculteur' });
    assert.equal(await modification.getByLabel('Commune').inputValue(), 'Say');
    await modification.getByLabel('Nom', { exact: true }).fill('Moussa Diallo');
    await modification.getByRole('button', { name: 'Enregistrer les modifications' }).click();
    await toast('Pisciculteur modifié');
    await aicha.getByText('Aïcha Moussa Diallo').waitFor();

    // The farmer cannot go while her farm points to her.
    await aicha.getByRole('button', { name: 'Supprimer' }).click();
    const confirmation = page.getByRole('dialog', { name: 'Supprimer ce pisciculteur ?' });
    await confirmation.getByText('Aïcha Moussa Diallo').waitFor();
    await confirmation.getByRole('button', { name: 'Supprimer définitivement' }).click();
    // A refusal is said as it is, never marked as a success.
    await page
      .getByRole('status')
      .getByText('Suppression refusée : 1 ferme(s) rattachée(s) à ce pisciculteur', { exact: true })
      .waitFor();
    await confirmation.waitFor({ state: 'detached' });
    await aicha.waitFor();

    // The farm goes, then the farmer.
    await ouvrir('Fermes piscicoles');
    await ferme.getByText('Aïcha Moussa Diallo').waitFor();
    await ferme.getByRole('button', { name: 'Supprimer' }).click();
    await page
      .getByRole('dialog', { name: 'Supprimer cette ferme ?' })
      .getByRole('button', { name: 'Supprimer définitivement' })
      .click();
    await toast('Ferme supprimée');
    await page.getByText('Aucune ferme enregistrée').waitFor();

    await ouvrir('Pisciculteurs');
    await aicha.getByRole('button', { name: 'Supprimer' }).click();
    await confirmation.getByRole('button', { name: 'Supprimer définitivement' }).click();
    await toast('Pisciculteur supprimé');
    await page.getByText('Votre registre est vide').waitFor();
  } finally {
    await fermer();
  }
});
