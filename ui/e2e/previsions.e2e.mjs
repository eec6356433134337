// The forecasts screen: two harvests of one product grouped at ±20 %, the scenario percentages, and the
// batch's projected harvest date with the day its feed runs out.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api, enregistrerRecolte, jourLocal, preparerElevage } from './api.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { ouvrirModule } from './registres.mjs';

const enFrancais = (jour) => jour.split('-').reverse().join('/');

async function cellules(ligne) {
  return (await ligne.getByRole('cell').allTextContents()).map((texte) => texte.trim());
}

test('prévisions : récoltes regroupées, scénarios et date de récolte de chaque lot', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    const appeler = api(adresse);
    const elevage = await preparerElevage(appeler);
    await enregistrerRecolte(appeler, elevage, { quantite: '100' });
    await enregistrerRecolte(appeler, elevage, { quantite: '50' });
    // 65 g ten days ago, 85 g today: 2 g a day to the 400 g aimed at.
    for (const [jours, total] of [[-10, '1950'], [0, '2550']]) {
      await appeler('echantillonnages.enregistrer', {
        echantillonnage: { lotId: elevage.lotId, date: jourLocal(jours), nbPeses: '30', poidsTotal: total, observations: '' },
      });
    }
    const { articles } = await appeler('stocks.lire');
    await appeler('alimentation.distribuer', {
      lotId: elevage.lotId,
      stockId: articles[0].article.id,
      quantite: '10',
      date: jourLocal(0),
      observations: '',
    });

    await ouvrirModule(page, 'Prévisions', '📈 Prévisions et simulations piscicoles');
    const recoltes = page.getByRole('table', { name: 'Simulation des récoltes' });
    assert.deepEqual(await cellules(recoltes.getByRole('row').filter({ hasText: 'Poisson frais' })), [
      'Poisson frais', 'kg', '150', '120', '150', '180',
    ]);
    await page.getByLabel('🔻 Pessimiste : baisse de 20 %').selectOption('80');
    await page.getByLabel('🔻 Pessimiste : baisse de 80 %').waitFor();
    assert.equal((await cellules(recoltes.getByRole('row').filter({ hasText: 'Poisson frais' })))[3], '30');

    const lots = page.getByRole('table', { name: 'Récoltes prévues par lot' });
    const lot = lots.getByRole('row').filter({ hasText: 'LOT-0001' });
    await lot.getByText(enFrancais(jourLocal(158))).waitFor();
    await lot.getByText('dans 158 jour(s)').waitFor();
    await lot.getByText('commander avant le ' + enFrancais(jourLocal(3))).waitFor();
    const aliments = page.getByRole('table', { name: 'Aliment nécessaire par article' });
    await aliments.getByRole('row').filter({ hasText: 'Granulé 2 mm' }).getByText('990 kg').waitFor();

    await page.getByRole('button', { name: '📦 Stocks' }).click();
    await page.getByRole('table', { name: 'Simulation des stocks' }).getByText('Granulé 2 mm').waitFor();
  } finally {
    await fermer();
  }
});
