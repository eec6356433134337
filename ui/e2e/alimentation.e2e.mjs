import assert from 'node:assert/strict';
import { test } from 'node:test';
import { preparerLot } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { attendreChoix } from './pilotes.mjs';

test('alimentation : un aliment en stock, une ration distribuée, le stock baisse et l’indice paraît', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    const ouvrir = async (module, titre = module) => {
      await menu.getByRole('button', { name: module, exact: true }).click();
      await page.getByRole('heading', { name: titre, level: 1 }).waitFor();
    };
    const message = (texte) => page.getByText(texte, { exact: true }).waitFor();
    const toast = page.getByRole('status').filter({ hasText: '✓' });

    // A farmer, a farm, a pond and a batch of 2 000 fish at 5 g.
    await preparerLot(page);
    await message('Lot LOT-0001 empoissonné : 2\u202f000 poissons dans Étang A.');

    // A weighing at 50 g: 100 kg of fish, 90 kg produced since the stocking.
    await ouvrir('Échantillonnages', 'Échantillonnages & croissance');
    await page.getByRole('button', { name: '+ Nouvel échantillonnage' }).click();
    const pesee = page.getByRole('dialog', { name: 'Nouvel échantillonnage' });
    await pesee.getByLabel('Nombre de poissons pesés').fill('30');
    await pesee.getByLabel('Poids total de l’échantillon (g)').fill('1500');
    await pesee.getByRole('button', { name: 'Enregistrer' }).click();
    await pesee.waitFor({ state: 'detached' });

    // The feed item, created from the feeding screen's empty list.
    await ouvrir('Alimentation');
    await page.getByText('Aucun aliment enregistré').waitFor();
    await page.getByRole('button', { name: 'Créer un aliment' }).click();
    const article = page.getByRole('dialog', { name: 'Nouveau stock' });
    assert.equal(await article.getByLabel('Catégorie').inputValue(), 'Aliment');
    assert.equal(await article.getByLabel('Emplacement').inputValue(), 'Magasin à aliments');
    await article.getByLabel('Produit').fill('Granulé flottant 2 mm');
    await article.getByLabel('Quantité initiale (modifications via « Mouvement »)').fill('50');
    await article.getByRole('button', { name: 'Créer le stock' }).click();
    await article.waitFor({ state: 'detached' });
    const aliments = page.getByRole('table', { name: 'Liste des aliments' });
    const granule = aliments.getByRole('row', { name: /STK-0001/ });
    await granule.getByText('50 kg', { exact: true }).waitFor();

    // The ration: advised from the batch's biomass, taken out of the item.
    await page.getByRole('button', { name: '+ Distribuer une ration' }).click();
    const ration = page.getByRole('dialog', { name: 'Distribuer une ration' });
    await attendreChoix(ration, 'Lot de poissons', 'LOT-0001 · Tilapia saison sèche');
    await attendreChoix(ration, 'Aliment', 'STK-0001 · Granulé flottant 2 mm · 50 kg disponibles');
    await ration
      .getByText('Ration conseillée : 3 kg / jour (3 % de 100 kg de biomasse, poids moyen 50 g).')
      .waitFor();
    await ration.getByLabel('Quantité distribuée').fill('9');
    await ration.getByLabel('Observations').fill('2 repas');
    await ration.getByRole('button', { name: 'Distribuer et sortir du stock' }).click();
    await ration.waitFor({ state: 'detached' });
    await toast.getByText('✓ Ration ALI-0001 distribuée · sortie de stock enregistrée').waitFor();

    await granule.getByText('41 kg', { exact: true }).waitFor();
    await granule.getByText('136 jour(s)').waitFor();
    await page.getByRole('heading', { name: 'Rations distribuées (1)' }).waitFor();
    const distribuees = page.getByRole('table', { name: 'Rations distribuées' });
    const ligne = distribuees.getByRole('row', { name: /ALI-0001/ });
    await ligne.getByText('STK-0001 · Granulé flottant 2 mm').waitFor();
    await ligne.getByText('9 kg', { exact: true }).waitFor();
    await ligne.getByText('2 repas').waitFor();
    const conseillees = page.getByRole('table', { name: 'Ration conseillée par lot' });
    const lot = conseillees.getByRole('row', { name: /LOT-0001/ });
    await lot.getByText('0,1', { exact: true }).waitFor();
    await lot.getByText('9 kg', { exact: true }).first().waitFor();

    // The same exit in the shared stock register.
    await ouvrir('Stocks');
    await page.getByText('Ration LOT-0001 · Tilapia saison sèche').waitFor();
  } finally {
    await fermer();
  }
});
