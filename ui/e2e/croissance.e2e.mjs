import assert from 'node:assert/strict';
import { test } from 'node:test';
import { preparerLot } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { attendreChoix } from './pilotes.mjs';

// Local calendar dates, as the core computes "today" in the same time zone.
const deuxChiffres = (n) => String(n).padStart(2, '0');
const ilYA = (jours) => {
  const date = new Date();
  date.setDate(date.getDate() - jours);
  return `${date.getFullYear()}-${deuxChiffres(date.getMonth() + 1)}-${deuxChiffres(date.getDate())}`;
};

test('croissance : trois échantillonnages sur six semaines, la courbe, puis un relevé d’eau pauvre en oxygène', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    const ouvrir = async (module, titre = module) => {
      await menu.getByRole('button', { name: module, exact: true }).click();
      await page.getByRole('heading', { name: titre, level: 1 }).waitFor();
    };
    const message = (texte) => page.getByText(texte, { exact: true }).waitFor();

    // A farmer, a farm, a pond and a batch of tilapia stocked seven weeks ago at 5 g.
    await preparerLot(page, { dateEmpoissonnement: ilYA(49) });
    await message('Lot LOT-0001 empoissonné : 2\u202f000 poissons dans Étang A.');

    // Never weighed: more than three weeks since stocking, no curve yet.
    await ouvrir('Échantillonnages', 'Échantillonnages & croissance');
    const tableau = page.getByRole('table', { name: 'Croissance des lots en cours' });
    const ligne = tableau.getByRole('row', { name: /LOT-0001/ });
    await ligne.getByText('Jamais mesuré').waitFor();
    assert.equal(await ligne.getByRole('button', { name: 'Courbe' }).isDisabled(), true);

    // Three weighings of 30 fish, six weeks, three weeks and one day ago.
    const pesees = [
      [42, '600', '20 g (précédent : 5 g)', 'Échantillonnage ECH-0001 enregistré · poids moyen 20 g · croissance 2,14 g/j.'],
      [21, '1500', '50 g (précédent : 20 g)', 'Échantillonnage ECH-0002 enregistré · poids moyen 50 g · croissance 1,43 g/j.'],
      [1, '2700', '90 g (précédent : 50 g)', 'Échantillonnage ECH-0003 enregistré · poids moyen 90 g · croissance 2 g/j.'],
    ];
    for (const [jours, total, apercu, resultat] of pesees) {
      await ligne.getByRole('button', { name: 'Échantillonner' }).click();
      const formulaire = page.getByRole('dialog', { name: 'Nouvel échantillonnage' });
      // The row's batch, named as the searchable choice offers it.
      await attendreChoix(formulaire, 'Lot', 'LOT-0001 · Tilapia saison sèche · Tilapia');
      await formulaire.getByLabel('Date').fill(ilYA(jours));
      assert.equal(await formulaire.getByLabel('Nombre de poissons pesés').inputValue(), '30');
      await formulaire.getByLabel('Poids total de l’échantillon (g)').fill(total);
      await formulaire.getByLabel('Poids moyen calculé').getByText(apercu).waitFor();
      await formulaire.getByRole('button', { name: 'Enregistrer' }).click();
      await formulaire.waitFor({ state: 'detached' });
      await message(resultat);
    }
    await ligne.getByText('3 échantillonnage(s)').waitFor();
    await ligne.getByText('90 g', { exact: true }).waitFor();
    await ligne.getByText('2 g/j', { exact: true }).waitFor();
    await ligne.getByText('1,77 g/j', { exact: true }).waitFor();
    await ligne.getByText('dans 130 j').waitFor();

    // The curve: stocking and three weighings, latest first in its table.
    await ligne.getByRole('button', { name: 'Courbe' }).click();
    const courbe = page.getByRole('dialog', { name: 'LOT-0001 · Tilapia saison sèche' });
    const dessin = courbe.getByRole('img', { name: 'Courbe de croissance' });
    await dessin.waitFor();
    assert.equal(await dessin.locator('circle').count(), 4);
    await dessin.getByText('90 g', { exact: true }).waitFor();
    const echantillonnages = courbe.getByRole('table', { name: 'Échantillonnages du lot' });
    assert.equal(await echantillonnages.getByRole('row').nth(1).getByRole('cell').first().textContent(), 'ECH-0003');
    await courbe.getByRole('button', { name: 'Fermer', exact: true }).last().click();
    await courbe.waitFor({ state: 'detached' });

    // A water reading at dawn with 1,5 mg/L of oxygen: urgent for tilapia.
    await ouvrir('Qualité de l’eau');
    const bassins = page.getByRole('table', { name: 'État de l’eau des bassins actifs' });
    const etang = bassins.getByRole('row', { name: /Étang A/ });
    await etang.getByText('BAS-0001 · Tilapia').waitFor();
    await etang.getByText('Aucun relevé').waitFor();
    await etang.getByRole('button', { name: 'Relever' }).click();
    const releve = page.getByRole('dialog', { name: 'Nouveau relevé' });
    await releve
      .getByText('Laissez vide un paramètre non mesuré. Seuils appliqués : ceux de l’espèce du lot en cours dans le bassin (Tilapia).')
      .waitFor();
    assert.equal(await releve.getByLabel('Heure').inputValue(), '06:30');
    await releve.getByLabel('Oxygène dissous (mg/L)').fill('1.5');
    await releve.getByLabel('Température (°C)').fill('27');
    await releve.getByRole('button', { name: 'Enregistrer le relevé' }).click();
    await releve.waitFor({ state: 'detached' });
    const avis = "Oxygène : 1,5 mg/L : aérer ou renouveler l'eau, réduire l'aliment";
    await message('Relevé EAU-0001 enregistré · ' + avis);
    const etat = etang.getByText('Urgent', { exact: true });
    await etat.waitFor();
    assert.equal(await etat.evaluate((badge) => getComputedStyle(badge).color), 'rgb(180, 35, 24)');
    await etang.getByText(avis, { exact: true }).waitFor();
    await etang.getByText('1,5 mg/L', { exact: true }).waitFor();
  } finally {
    await fermer();
  }
});
