import assert from 'node:assert/strict';
import { test } from 'node:test';
import { preparerLot } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { attendreChoix, choisir } from './pilotes.mjs';

// Calendar dates of the UTC clock, as the harvest screen takes "today".
const deuxChiffres = (n) => String(n).padStart(2, '0');
const dansJours = (jours) => {
  const date = new Date();
  date.setUTCDate(date.getUTCDate() + jours);
  return date;
};
const dateIso = (date) =>
  `${date.getUTCFullYear()}-${deuxChiffres(date.getUTCMonth() + 1)}-${deuxChiffres(date.getUTCDate())}`;
const dateFr = (date) =>
  `${deuxChiffres(date.getUTCDate())}/${deuxChiffres(date.getUTCMonth() + 1)}/${date.getUTCFullYear()}`;

// A command sent through the page's own bridge to the server, with the session's token: what the screen
// does not offer is still refused by the core.
const commande = (page, nom, args) =>
  page.evaluate(
    async ([nom, args]) => {
      const reponse = await fetch('/api/' + nom, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Nivoka-Jeton': sessionStorage.getItem('nivoka-jeton') },
        body: JSON.stringify(args),
      });
      return reponse.json();
    },
    [nom, args],
  );

test('récoltes : pêche sous délai d’attente écartée, pêche totale clôturant le lot et entrée en stock', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    const ouvrir = async (module) => {
      await menu.getByRole('button', { name: module, exact: true }).click();
      await page.getByRole('heading', { name: module, level: 1 }).waitFor();
    };
    const toast = (texte) => page.getByRole('status').getByText('✓ ' + texte, { exact: true }).waitFor();

    // A farmer, his farm, a pond and a batch stocked 30 days ago.
    await preparerLot(page, { nomLot: 'Tilapia', dateEmpoissonnement: dateIso(dansJours(-30)), nombre: '1000', profondeur: '1' });

    // A treatment 20 days ago with a 10-day withdrawal, entered on the health screen.
    await ouvrir('Santé & mortalités');
    await page.getByRole('button', { name: '+ Traitement' }).click();
    const traitement = page.getByRole('dialog', { name: 'Nouvelle intervention' });
    await traitement.getByLabel('Date', { exact: true }).fill(dateIso(dansJours(-20)));
    await traitement.getByLabel('Maladie / motif').fill('Trichodinose');
    await traitement.getByLabel('Produit').fill('Sel');
    await traitement.getByLabel('Délai d’attente avant récolte (jours)').fill('10');
    await traitement.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await traitement.waitFor({ state: 'detached' });
    const finAttente = dateFr(dansJours(-10));
    await page
      .getByRole('table', { name: 'Registre sanitaire' })
      .getByRole('row', { name: /SAN-0001/ })
      .getByText(`10 j → ${finAttente}`)
      .waitFor();

    // A partial harvest during the withdrawal period: saved, but to be kept out of sale.
    await ouvrir('Récoltes');
    await page.getByText('Aucune récolte enregistrée').waitFor();
    await page.getByRole('button', { name: '+ Nouvelle récolte' }).click();
    const partielle = page.getByRole('dialog', { name: 'Nouvelle récolte' });
    await attendreChoix(partielle, 'Ferme', 'FRM-0001 · Ferme piscicole de Say');
    await choisir(partielle, 'Lot pêché', 'LOT-0001 · Tilapia (1\u202f000 poissons)');
    await partielle.getByText('Lot LOT-0001 : 1\u202f000 poissons de 5 g en moyenne, soit environ 5 kg.').waitFor();
    await partielle.getByLabel('Nombre de poissons pêchés').fill('100');
    await partielle.getByLabel('Date de récolte').fill(dateIso(dansJours(-15)));
    await partielle.getByLabel('Quantité récoltée').fill('25');
    await partielle
      .getByText(`Délai d’attente sanitaire en cours jusqu’au ${finAttente} : ce poisson devra être écarté de la vente.`)
      .waitFor();
    await partielle.getByRole('button', { name: 'Enregistrer la récolte' }).click();
    await partielle.waitFor({ state: 'detached' });
    await toast(`Récolte enregistrée · délai d'attente jusqu'au ${finAttente} : poisson à écarter de la vente`);
    const tableau = page.getByRole('table', { name: 'Liste des récoltes' });
    const premiere = tableau.getByRole('row', { name: /REC-0001/ });
    await premiere.getByText('À écarter').waitFor();
    await premiere.getByText('250 g/poisson').waitFor();
    assert.equal(await premiere.getByRole('button', { name: '+ Entrer en stock' }).count(), 0);
    // Even asked directly, the core refuses to put it into stock.
    const vue = await commande(page, 'production.lister', {});
    const refus = await commande(page, 'production.entrerEnStock', { id: vue.recoltes[0].id });
    assert.deepEqual(refus, { ok: false, erreur: `Entrée refusée : délai d'attente sanitaire jusqu'au ${finAttente}` });

    // A total harvest today takes the 900 fish left and closes the batch.
    await page.getByRole('button', { name: '+ Nouvelle récolte' }).click();
    const totale = page.getByRole('dialog', { name: 'Nouvelle récolte' });
    await totale.getByLabel('Type de récolte').selectOption('Pêche totale');
    await choisir(totale, 'Lot pêché', 'LOT-0001 · Tilapia (900 poissons)');
    await totale.getByLabel('Poissons restants dans le lot').getByText('900 poisson(s) · le lot sera clôturé').waitFor();
    await totale.getByLabel('Quantité récoltée').fill('200');
    await totale.getByLabel('Prix unitaire (FCFA)').fill('1500');
    await totale.getByRole('button', { name: 'Enregistrer la récolte' }).click();
    await totale.waitFor({ state: 'detached' });
    await toast('Récolte enregistrée · lot LOT-0001 clôturé, bassin en assec');
    await page.getByText('300\u202f000 FCFA').waitFor();

    const seconde = tableau.getByRole('row', { name: /REC-0002/ });
    await seconde.getByRole('button', { name: '+ Entrer en stock' }).click();
    const question = page.getByRole('dialog', { name: 'Entrer en stock' });
    await question
      .getByText('Entrer 200 kg de REC-0002 dans un nouvel article de stock ? Cette opération est irréversible.')
      .waitFor();
    await question.getByRole('button', { name: 'Confirmer' }).click();
    await question.waitFor({ state: 'detached' });
    await toast('Entrée en stock STK-0001 enregistrée');
    await seconde.getByText('✓ STK-0001').waitFor();
    assert.equal(await seconde.getByRole('button', { name: 'Modifier' }).isDisabled(), true);
    assert.equal(await seconde.getByRole('button', { name: 'Supprimer' }).isDisabled(), true);

    // The batch is closed, its pond dries from today, the product is in stock.
    await ouvrir('Lots de poissons');
    await page.getByLabel('Statut').selectOption('Tous');
    await page.getByRole('table', { name: 'Liste des lots' }).getByText('Récolté', { exact: true }).waitFor();
    await ouvrir('Bassins & cages');
    const etang = page.getByRole('table', { name: 'Liste des bassins' }).getByRole('row', { name: /BAS-0001/ });
    await etang.getByText('En assec').waitFor();
    await etang.getByText('prêt le ' + dateFr(dansJours(15))).waitFor();
    await ouvrir('Stocks');
    const article = page.getByRole('table', { name: 'Liste des stocks' }).getByRole('row', { name: /STK-0001/ });
    await article.getByText('Poisson frais').waitFor();
    await article.getByText('Issu de la récolte REC-0002 (LOT-0001) — Ferme piscicole de Say').waitFor();
    await article.getByText('200 kg').waitFor();
  } finally {
    await fermer();
  }
});
