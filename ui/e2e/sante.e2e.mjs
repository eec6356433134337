import { test } from 'node:test';
import { preparerLot } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { attendreChoix } from './pilotes.mjs';

// Local calendar dates, as the core computes "today" in the same time zone.
const deuxChiffres = (n) => String(n).padStart(2, '0');
const dateFr = (date) => `${deuxChiffres(date.getDate())}/${deuxChiffres(date.getMonth() + 1)}/${date.getFullYear()}`;
const dansJours = (jours) => {
  const date = new Date();
  date.setDate(date.getDate() + jours);
  return date;
};

test('santé : une mortalité baisse l’effectif, un traitement avec délai d’attente bloque le lot', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    const ouvrir = async (module) => {
      await menu.getByRole('button', { name: module, exact: true }).click();
      await page.getByRole('heading', { name: module, level: 1 }).waitFor();
    };
    const toast = (texte) => page.getByRole('status').getByText('✓ ' + texte, { exact: true }).waitFor();

    // A farmer, a farm, a pond and a batch of 2 000 fish.
    await preparerLot(page);
    const lot = page.getByRole('table', { name: 'Liste des lots' }).getByRole('row', { name: /LOT-0001/ });
    await lot.getByText('2\u202f000', { exact: true }).waitFor();
    await lot.getByText(/^100 %/).waitFor();

    // Thirty dead fish found today.
    await ouvrir('Santé & mortalités');
    await page.getByText('Aucune intervention enregistrée').waitFor();
    await page.getByRole('button', { name: '+ Déclarer une mortalité' }).click();
    const mortalite = page.getByRole('dialog', { name: 'Déclarer une mortalité' });
    await attendreChoix(mortalite, 'Lot de poissons', 'LOT-0001 · Tilapia saison sèche · Tilapia (2\u202f000 poissons)');
    await mortalite.getByLabel('Poissons morts constatés').fill('30');
    await mortalite.getByLabel('Cause probable').fill('Manque d’oxygène');
    await mortalite.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await mortalite.waitFor({ state: 'detached' });
    await toast('Mortalité de 30 poisson(s) SAN-0001 enregistrée.');
    const registre = page.getByRole('table', { name: 'Registre sanitaire' });
    await registre.getByRole('row', { name: /SAN-0001/ }).getByText('Manque d’oxygène').waitFor();
    const semaine = page.getByRole('table', { name: 'Mortalité des 7 derniers jours' });
    await semaine.getByRole('row', { name: /LOT-0001/ }).getByText('1,5 %').waitFor();

    await ouvrir('Lots de poissons');
    await lot.getByText('1\u202f970', { exact: true }).waitFor();
    await lot.getByText(/^98,5 %/).waitFor();
    await lot.getByText('30 mort(s)').waitFor();

    // A treatment with ten days of withdrawal, its cost booked in Finances.
    await ouvrir('Santé & mortalités');
    await page.getByRole('button', { name: '+ Traitement' }).click();
    const traitement = page.getByRole('dialog', { name: 'Nouvelle intervention' });
    await traitement.getByLabel('Maladie / motif').fill('Streptococcose');
    await traitement.getByLabel('Produit').fill('Oxytétracycline');
    await traitement.getByLabel('Délai d’attente avant récolte (jours)').fill('10');
    await traitement.getByLabel('Coût (FCFA)').fill('7500');
    await traitement.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await traitement.waitFor({ state: 'detached' });
    await toast('Intervention SAN-0002 enregistrée et dépense ajoutée dans Finances.');
    const fin = dateFr(dansJours(10));
    await page
      .getByText(
        `⚠️ Délai d’attente en cours : LOT-0001 · Tilapia saison sèche (→ ${fin}). Ces poissons ne doivent être ni récoltés pour la consommation ni vendus.`,
      )
      .waitFor();
    const ligne = registre.getByRole('row', { name: /SAN-0002/ });
    await ligne.getByText(`10 j → ${fin}`).waitFor();
    await ligne.getByText('✓ comptabilisé').waitFor();

    // A booked treatment is kept for traceability.
    await ligne.getByRole('button', { name: 'Supprimer' }).click();
    await page
      .getByRole('status')
      .getByText('Intervention comptabilisée dans Finances : suppression refusée pour préserver la traçabilité.', {
        exact: true,
      })
      .waitFor();

    await ouvrir('Lots de poissons');
    await lot.getByText(`délai d’attente → ${fin}`).waitFor();

    // Deleting the mortality gives the fish back, after a confirmation.
    await ouvrir('Santé & mortalités');
    await registre.getByRole('row', { name: /SAN-0001/ }).getByRole('button', { name: 'Supprimer' }).click();
    const confirmation = page.getByRole('dialog', { name: 'Supprimer SAN-0001 ?' });
    await confirmation.getByText('Les 30 poissons morts seront réintégrés à l’effectif du lot.', { exact: false }).waitFor();
    await confirmation.getByRole('button', { name: 'Supprimer définitivement' }).click();
    await toast('Intervention supprimée.');
    await ouvrir('Lots de poissons');
    await lot.getByText('2\u202f000', { exact: true }).waitFor();
  } finally {
    await fermer();
  }
});
