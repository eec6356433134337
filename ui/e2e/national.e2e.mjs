// The national dashboard on a small data set of two regions: the figures of all sectors, the regional
// table, a region chosen (names typed in lower case still count for it) and one sector.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api } from './api.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { preparerDeuxRegions } from './pilotage.mjs';
import { chiffreDeCarte, ouvrirModule } from './registres.mjs';

async function ligneRegion(page, region) {
  const ligne = page.getByRole('table', { name: 'Synthèse par région' }).getByRole('row').filter({ hasText: region });
  return (await ligne.getByRole('cell').allTextContents()).map((texte) => texte.trim());
}

test('tableau national : deux régions, filtre de région et filière', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    await preparerDeuxRegions(api(adresse));
    await ouvrirModule(page, 'Tableau national', '🇳🇪 Tableau national du Niger');
    await page.getByRole('heading', { name: 'Poissons en bassin' }).waitFor();
    assert.equal(await chiffreDeCarte(page, 'Pisciculteurs'), '2');
    assert.equal(await chiffreDeCarte(page, 'Surface des sites'), '5,5');
    assert.equal(await chiffreDeCarte(page, 'Poissons en bassin'), '1\u202F300');
    await page.getByText('2 lot(s) · toutes espèces').waitFor();
    const produits = page.getByRole('region', { name: 'Récoltes par produit' });
    await produits.getByText('Poisson fumé · kg').waitFor();
    await produits.getByText('Poisson frais · tonnes').waitFor();
    assert.deepEqual(await ligneRegion(page, 'Dosso'), ['Dosso', '1', '1', '400', 'Données locales']);
    assert.deepEqual(await ligneRegion(page, 'Tillabéri'), ['Tillabéri', '1', '1', '900', 'Données locales']);
    assert.deepEqual(await ligneRegion(page, 'Agadez'), ['Agadez', '0', '0', '0', 'Non renseigné']);

    await page.getByLabel('Région', { exact: true }).selectOption('Dosso');
    await page.getByText('Non ventilables par territoire').waitFor();
    assert.equal(await chiffreDeCarte(page, 'Pisciculteurs'), '1');
    assert.equal(await chiffreDeCarte(page, 'Stocks en alerte'), '—');
    assert.deepEqual(await page.getByLabel('Département', { exact: true }).locator('option').allTextContents(), ['Tous les départements', 'Gaya']);
    assert.deepEqual(await ligneRegion(page, 'Tillabéri'), ['Tillabéri', '1', '1', '900', 'Données locales']);

    await page.getByRole('button', { name: '↻ Actualiser / Réinitialiser' }).click();
    await page.getByRole('button', { name: /Silures/ }).click();
    await page.getByText('1 lot(s) · Silures').waitFor();
    assert.equal(await chiffreDeCarte(page, 'Poissons en bassin'), '400');
    assert.equal(await chiffreDeCarte(page, 'Récoltes'), '1');
  } finally {
    await fermer();
  }
});
