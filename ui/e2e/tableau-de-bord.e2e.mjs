import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api, enregistrerRecolte, jourLocal, preparerElevage } from './api.mjs';
import { ouvrirModule } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';

const titreAccueil = 'Pilotez vos bassins et vos lots de poissons';
const espace = '\u202f';

test('tableau de bord : vide à l’installation, puis registre, lot et récolte, et ses raccourcis', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    const principal = page.getByRole('main');
    const carte = (libelle) =>
      principal.getByRole('article').filter({ has: page.getByRole('heading', { name: libelle, exact: true }) });
    const lireCarte = async (libelle) => (await carte(libelle).locator('p').allTextContents()).join(' | ');
    const panneau = (titre) => principal.getByRole('region', { name: titre, exact: true });
    const accueil = async () => {
      await ouvrirModule(page, 'Tableau de bord', titreAccueil);
      await carte('Pisciculteurs').waitFor();
    };

    // A fresh installation: every figure at zero, the three panels empty, no species section.
    await page.getByRole('heading', { name: titreAccueil, level: 1 }).waitFor();
    await page.getByRole('img', { name: 'NIVOKA Sahel' }).waitFor();
    await carte('Pisciculteurs').waitFor();
    const nombreCartes = (groupe) => principal.getByRole('group', { name: groupe }).getByRole('article').count();
    assert.equal(await nombreCartes('Indicateurs d’impact'), 6);
    assert.equal(await nombreCartes('Indicateurs économiques'), 4);
    assert.equal(await nombreCartes('Comparaison annuelle'), 4);
    assert.deepEqual(
      await Promise.all(
        ['Pisciculteurs', 'Fermes piscicoles', 'Bassins & cages', 'Poissons en bassin', 'Biomasse estimée'].map(
          lireCarte,
        ),
      ),
      [
        '0 | 0 femme(s) · 0 jeune(s)',
        '0 | 0 active(s) · 0 ha',
        '0 | 0 en production · 0 m³',
        '0 | 0 lot(s) en cours',
        '0 kg | effectif × poids moyen',
      ],
    );
    assert.equal(await lireCarte('Récoltes enregistrées'), 'Aucune récolte | à saisir dans Récoltes');
    assert.equal(await lireCarte('Recettes'), '0 FCFA | opérations enregistrées');
    assert.equal(await lireCarte('Stocks'), '0 | 0 alerte(s) de seuil');
    assert.equal(await principal.getByRole('heading', { name: 'Effectifs par espèce' }).count(), 0);
    await panneau('Alertes prioritaires').getByText('Aucune alerte urgente').waitFor();
    await panneau('Alertes prioritaires').getByText('0 à suivre').waitFor();
    assert.equal(await panneau('Alertes prioritaires').getByRole('button').count(), 0);
    await panneau('Mouvements des lots').getByText('Aucun lot enregistré').waitFor();
    await panneau('Activité récente').getByText('Aucun pisciculteur enregistré').waitFor();

    // The empty panel's button opens the new-farmer form on the farmers' screen.
    await panneau('Activité récente').getByRole('button', { name: 'Ajouter un pisciculteur' }).click();
    await page.getByRole('dialog', { name: 'Nouveau pisciculteur' }).waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('heading', { name: 'Pisciculteurs', level: 1 }).waitFor();

    // A farmer, his farm, a pond of 1 000 m² × 1,2 m with 100 000 Tilapia stocked 60 days ago, a feed item,
    // then a harvest of 1 000 fish, 250 kg at 1 500 FCFA.
    const appeler = api(adresse);
    const elevage = await preparerElevage(appeler);
    await enregistrerRecolte(appeler, elevage, { nombrePoissons: '1000', quantite: '250', prixUnitaire: '1500' });

    await accueil();
    assert.equal(await lireCarte('Pisciculteurs'), '1 | 0 femme(s) · 0 jeune(s)');
    assert.equal(await lireCarte('Fermes piscicoles'), '1 | 1 active(s) · 2 ha');
    assert.equal(await lireCarte('Bassins & cages'), `1 | 1 en production · 1${espace}200 m³`);
    assert.equal(await lireCarte('Poissons en bassin'), `99${espace}000 | 1 lot(s) en cours`);
    assert.equal(await lireCarte('Récoltes enregistrées'), `250 kg | 1 récolte(s) · 375${espace}000 FCFA`);
    assert.equal(await lireCarte('Stocks'), '1 | 0 alerte(s) de seuil');
    await principal.getByRole('heading', { name: 'Effectifs par espèce' }).waitFor();
    assert.equal(await lireCarte('Tilapia'), `99${espace}000 | 1 lot(s) · 495 kg`);

    const date = (iso) => iso.split('-').reverse().join('/');
    const mouvements = panneau('Mouvements des lots').getByRole('button');
    assert.deepEqual(await mouvements.allTextContents(), [
      `🎣Pêche partielle · LOT-0001${date(jourLocal(-1))} · 250 kg de poisson frais`,
      `🐟Empoissonnement · LOT-0001${date(jourLocal(-60))} · 100${espace}000 tilapia · Étang A`,
    ]);
    // A movement leads to the batches' screen.
    await mouvements.first().click();
    await page.getByRole('heading', { name: 'Lots de poissons', level: 1 }).waitFor();

    // A farmer's row opens his edit form on the farmers' screen.
    await accueil();
    await panneau('Activité récente').getByRole('button', { name: /Aïcha Moussa/ }).click();
    const modification = page.getByRole('dialog', { name: 'Modifier le pisciculteur' });
    await modification.waitFor();
    assert.equal(await modification.getByLabel('Prénom').inputValue(), 'Aïcha');
    assert.equal(await modification.getByLabel('Nom', { exact: true }).inputValue(), 'Moussa');
    await modification.getByRole('button', { name: 'Annuler' }).click();

    // "Enregistrer une ferme" opens the new-farm form on the farms' screen.
    await accueil();
    await page.getByRole('button', { name: 'Enregistrer une ferme', exact: true }).click();
    await page.getByRole('dialog', { name: 'Nouvelle ferme' }).waitFor();
    await page.getByRole('heading', { name: 'Fermes piscicoles', level: 1 }).waitFor();
  } finally {
    await fermer();
  }
});
