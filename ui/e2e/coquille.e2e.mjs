import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ouvrirApplication } from './navigateur.mjs';

test('la coquille liste les 31 modules, change de module et confirme par un message', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    await menu.waitFor();
    assert.equal(await menu.getByRole('button').count(), 31);
    await page.getByText('Bonjour, Administrateur').waitFor();
    await menu.getByText('Coopérative de pisciculteurs pilote').waitFor();

    // The address no longer shows the token once the page has kept it.
    assert.ok(!page.url().includes('jeton='));

    await menu.getByRole('button', { name: 'Rapports', exact: true }).click();
    await page.getByRole('heading', { name: 'Rapports & exports', level: 1 }).waitFor();
    assert.equal(
      await menu.getByRole('button', { name: 'Rapports', exact: true }).getAttribute('aria-current'),
      'page',
    );

    await menu.getByRole('button', { name: 'Tableau de bord', exact: true }).click();
    await page.getByRole('button', { name: 'Configurer la structure' }).click();
    const formulaire = page.getByRole('dialog', { name: 'Votre structure' });
    await formulaire.getByLabel('Nom de la structure').fill('Coopérative de Say');
    await formulaire.getByLabel('Responsable principal').fill('Aïcha Moussa');
    // Typing shows at once in the sidebar and the header.
    await menu.getByText('Coopérative de Say').waitFor();
    await formulaire.getByRole('button', { name: 'Enregistrer' }).click();
    await page.getByRole('status').getByText('✓ Configuration de la structure enregistrée').waitFor();
    await page.getByText('Bonjour, Aïcha Moussa').waitFor();

    // A change closed with "Annuler" is not kept: the stored profile is shown again at once.
    await page.getByRole('button', { name: 'Configurer la structure' }).click();
    await formulaire.getByLabel('Nom de la structure').fill('Nom essayé');
    await menu.getByText('Nom essayé').waitFor();
    await formulaire.getByRole('button', { name: 'Annuler' }).click();
    await menu.getByText('Coopérative de Say').waitFor();

    // The saved profile is read back after a reload.
    await page.reload();
    await menu.getByText('Coopérative de Say').waitFor();
  } finally {
    await fermer();
  }
});

test('le serveur arrêté, la page le dit en français', async () => {
  const { page, fermer, arreterServeur } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    await menu.getByRole('button', { name: 'Pisciculteurs', exact: true }).click();
    await page.getByRole('button', { name: '+ Ajouter un pisciculteur' }).click();
    const formulaire = page.getByRole('dialog', { name: 'Nouveau pisciculteur' });
    await formulaire.getByLabel('Prénom').fill('Aïcha');
    await formulaire.getByLabel('Nom', { exact: true }).fill('Moussa');
    arreterServeur();
    const muet = 'Le serveur NIVOKA ne répond pas : relancez nivoka-serveur, puis réessayez.';
    await formulaire.getByRole('button', { name: 'Créer le pisciculteur' }).click();
    await formulaire.getByRole('alert').getByText(muet, { exact: true }).waitFor();
    await page.keyboard.press('Escape');
    await menu.getByRole('button', { name: 'Fermes piscicoles', exact: true }).click();
    await page.getByRole('alert').getByText(muet, { exact: true }).waitFor();
  } finally {
    await fermer();
  }
});
