import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { ouvrirModule } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';

function departement(nom, ouest) {
  const anneau = [[ouest, 13.45], [ouest + 0.05, 13.45], [ouest + 0.05, 13.55], [ouest, 13.55], [ouest, 13.45]];
  return { type: 'Feature', properties: { shapeName: nom }, geometry: { type: 'Polygon', coordinates: [anneau] } };
}

function village(nom, longitude, latitude) {
  return { type: 'Feature', properties: { name: nom, place: 'village' }, geometry: { type: 'Point', coordinates: [longitude, latitude] } };
}

function contour(code, dernier) {
  const anneau = [[2.11, 13.51], [2.111, 13.51], [2.111, 13.511], [2.11, 13.511], dernier];
  const objet = { type: 'Feature', properties: { code }, geometry: { type: 'Polygon', coordinates: [anneau] } };
  return JSON.stringify({ type: 'FeatureCollection', features: [objet] });
}

test('carte SIG : bassins géolocalisés, pack de départements, localité, contour, fond revenu à la réouverture', async () => {
  const dossier = mkdtempSync(join(tmpdir(), 'nivoka-e2e-carte-'));
  const { page, fermer, relancerServeur } = await ouvrirApplication();
  try {
    // ---- Two ponds with a GPS position, one without.
    await ouvrirModule(page, 'Bassins & cages');
    for (const [nom, latitude, longitude] of [
      ['Étang Nord', '13.51', '2.11'],
      ['Cage Sud', '13.49', '2.13'],
      ['Bac sans GPS', '', ''],
    ]) {
      await page.getByRole('button', { name: '+ Nouveau bassin' }).click();
      const bassin = page.getByRole('dialog', { name: 'Nouveau bassin' });
      await bassin.getByLabel('Nom', { exact: true }).fill(nom);
      await bassin.getByLabel('Surface en eau (m²)').fill('100');
      await bassin.getByLabel('Latitude GPS').fill(latitude);
      await bassin.getByLabel('Longitude GPS').fill(longitude);
      await bassin.getByRole('button', { name: 'Enregistrer' }).click();
      await bassin.waitFor({ state: 'detached' });
    }

    await ouvrirModule(page, 'Carte SIG');
    const carte = page.getByRole('img', { name: 'Carte géographique hors ligne' });
    const marqueurs = carte.getByRole('button', { name: /^Sélectionner / });
    await marqueurs.nth(1).waitFor();
    assert.equal(await marqueurs.count(), 2);
    assert.match(await page.getByRole('article').filter({ hasText: 'Sans GPS' }).textContent(), /Sans GPS1/);
    await page.getByText('Aucun fond cartographique installé').waitFor();

    // ---- Keyboard selection of a marker.
    await carte.getByRole('button', { name: 'Sélectionner Cage Sud' }).focus();
    await page.keyboard.press('Enter');
    await page.getByRole('region', { name: 'Bassin sélectionné' }).getByText('BAS-0002 · Cage Sud').waitFor();

    // ---- A departments pack: drawn, its names only from zoom 3.
    const pack = join(dossier, 'NER_ADM2_departements.geojson');
    writeFileSync(
      pack,
      JSON.stringify({
        type: 'FeatureCollection',
        features: [departement('Kollo', 2.15), departement('Say', 2.2), village('Namaro', 2.17, 13.48), village('Karma', 2.23, 13.52)],
      }),
    );
    await page.getByLabel('Ajouter un pack GeoJSON local').setInputFiles(pack);
    await page.getByText('4 objets cartographiques chargés · NER_ADM2_departements.geojson').waitFor();
    await page.getByRole('button', { name: 'Voir tout le Niger' }).click();
    const agrandir = page.getByRole('button', { name: 'Agrandir la carte' });
    for (let i = 0; i < 6; i += 1) await agrandir.click();
    // Zoom 1.2⁶ ≈ 2.99: no department name yet.
    await carte.getByText('Namaro', { exact: true }).waitFor();
    await page.waitForTimeout(300);
    assert.equal(await carte.getByText('Kollo', { exact: true }).count(), 0);
    await agrandir.click();
    await carte.getByText('Kollo', { exact: true }).waitFor();
    await carte.getByText('Say', { exact: true }).waitFor();

    // ---- A village of the pack searched and focused.
    await page.getByLabel('Rechercher une localité').fill('nama');
    await page.getByRole('button', { name: 'Namaro · village' }).click();
    const localite = page.getByRole('region', { name: 'Localité choisie' });
    await localite.getByText('Localité : Namaro').waitFor();
    await localite.getByText('GPS : 13.480000, 2.170000').waitFor();

    // ---- An outline with its area; one not closed by 0.000001° refused.
    const bon = join(dossier, 'contour.geojson');
    writeFileSync(bon, contour('BAS-0001', [2.11, 13.51]));
    await page.getByLabel('Importer un contour de bassin (GeoJSON)').setInputFiles(bon);
    await page.getByText(/^Étang Nord · BAS-0001 · superficie calculée du polygone : 1,20\d* ha \(indicative\)\./).waitFor();
    await carte.getByText('BAS-0001 · contour').waitFor();
    const ouvert = join(dossier, 'ouvert.geojson');
    writeFileSync(ouvert, contour('BAS-0001', [2.110001, 13.51]));
    await page.getByLabel('Importer un contour de bassin (GeoJSON)').setInputFiles(ouvert);
    await page.getByRole('alert').filter({ hasText: 'Le polygone doit être fermé.' }).waitFor();

    // ---- Outline removal goes through the application's own confirmation.
    await page.getByRole('button', { name: 'Retirer ce contour' }).click();
    const question = page.getByRole('dialog', { name: 'Retirer le contour GPS de BAS-0001 ?' });
    await question.getByText('Le registre Bassins ne sera pas modifié.').waitFor();
    await question.getByRole('button', { name: 'Retirer ce contour' }).click();
    await carte.getByText('BAS-0001 · contour').waitFor({ state: 'detached' });

    // ---- Leaving the module and opening it again, then after a restart: the imported background is drawn
    // again, shown as the active pack.
    const packActif = page.getByLabel('Pack actif').locator('option:checked');
    const fondRevenu = async (nom, objets, lieu) => {
      await page.getByText(`${objets} objets cartographiques chargés · ${nom}`).waitFor();
      await carte.getByText(lieu, { exact: true }).waitFor();
      assert.equal(await packActif.textContent(), nom);
    };
    await ouvrirModule(page, 'Bassins & cages');
    await ouvrirModule(page, 'Carte SIG');
    await fondRevenu('NER_ADM2_departements.geojson', 4, 'Namaro');
    await relancerServeur();
    await ouvrirModule(page, 'Carte SIG');
    await fondRevenu('NER_ADM2_departements.geojson', 4, 'Namaro');

    // ---- With a second pack imported, the module opens on the newest one.
    const villages = join(dossier, 'villages.geojson');
    writeFileSync(villages, JSON.stringify({ type: 'FeatureCollection', features: [village('Tondibia', 2.12, 13.52)] }));
    await page.getByLabel('Ajouter un pack GeoJSON local').setInputFiles(villages);
    await page.getByText('1 objets cartographiques chargés · villages.geojson').waitFor();
    await ouvrirModule(page, 'Bassins & cages');
    await ouvrirModule(page, 'Carte SIG');
    await fondRevenu('villages.geojson', 1, 'Tondibia');
    await page.getByLabel('Pack actif').selectOption({ label: 'NER_ADM2_departements.geojson' });
    await fondRevenu('NER_ADM2_departements.geojson', 4, 'Namaro');
  } finally {
    await fermer();
    rmSync(dossier, { recursive: true, force: true });
  }
});
