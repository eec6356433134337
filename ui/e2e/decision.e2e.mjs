// Business intelligence on a small data set of two regions: what each register holds, the harvested
// kilograms of tonnes and kilograms together, and the domain filter.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api } from './api.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { preparerDeuxRegions } from './pilotage.mjs';
import { chiffreDeCarte, ouvrirModule } from './registres.mjs';

test('business intelligence : registres comptés, kilos récoltés et domaine', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    await ouvrirModule(page, 'Business Intelligence', 'Business Intelligence');
    await page.getByText('0 / 18').waitFor();
    await preparerDeuxRegions(api(adresse));
    await page.getByRole('button', { name: '↻ Actualiser les indicateurs' }).click();
    await page.getByText('5 / 18').waitFor();
    // Two farmers, two farms, two ponds, two batches, two harvests.
    assert.equal(await chiffreDeCarte(page, 'Enregistrements analysés'), '10');
    assert.equal(await chiffreDeCarte(page, 'Lots en cours'), '2');
    await page.getByText('0 lot(s) clôturé(s) · 2\u202F500 kg récoltés').waitFor();
    const etat = page.getByRole('table', { name: 'État des sources de données' });
    const ligne = async (titre) =>
      (await etat.getByRole('row').filter({ hasText: titre }).first().getByRole('cell').allTextContents()).map((t) => t.trim());
    assert.deepEqual(await ligne('Pisciculteurs'), ['Pisciculteurs', 'Production piscicole', '2', 'Données disponibles']);
    assert.deepEqual(await ligne('Formations'), ['Formations', 'Organisation', '0', 'Aucune donnée']);

    const activite = page.getByRole('region', { name: 'Activité par module' });
    await activite.getByLabel('Domaine').selectOption('Opérations');
    // The domain's answer has come once the production registers are gone from the list.
    await activite.getByText('Pisciculteurs').waitFor({ state: 'detached' });
    const lignes = await activite.getByRole('listitem').allTextContents();
    assert.deepEqual(lignes, ['Récoltes2', 'Rations0', 'Stocks0', 'Qualité0', 'Logistique0', 'Transformation0']);
  } finally {
    await fermer();
  }
});
