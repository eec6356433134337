// Printing an invoice where every opener fails, and where one works: the document reaches the user once,
// in a browser tab or in the application itself, and its folder can be shown to print it again.
import assert from 'node:assert/strict';
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { api } from './api.mjs';
import { ouvrirModule } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';

test('impression : montrée une fois, et dans l’application quand aucun programme ne l’ouvre', async () => {
  const temporaire = mkdtempSync(join(tmpdir(), 'nivoka-e2e-impression-'));
  // The opener notes each path it is given and exits with the code written in its file: 0 where a default
  // browser opens documents, 4 as xdg-open answers without a desktop session.
  const appels = join(temporaire, 'appels');
  const code = join(temporaire, 'code');
  const ouvreur = join(temporaire, 'ouvreur');
  writeFileSync(appels, '');
  writeFileSync(code, '0');
  writeFileSync(ouvreur, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${appels}'\nexit "$(cat '${code}')"\n`);
  chmodSync(ouvreur, 0o755);
  const lireAppels = () => readFileSync(appels, 'utf8').split('\n').filter(Boolean);
  const { page, adresse, fermer } = await ouvrirApplication({ ouvreur, temporaire });
  try {
    const appeler = api(adresse);
    await appeler('stocks.enregistrer', {
      article: { produit: 'Tilapia fumé', categorie: 'Production', quantite: '50', unite: 'kg', seuilAlerte: '0' },
    });
    const stockId = (await appeler('stocks.lire')).articles[0].article.id;
    await appeler('ventes.vendre', {
      nature: 'Produit',
      client: 'Awa',
      stockId,
      quantite: '1,5',
      prixUnitaire: '3000',
      paiement: 'Espèces',
      taxes: [],
    });
    await ouvrirModule(page, 'Ventes & achats');
    const imprimer = page.getByRole('row', { name: /VTE-0001/ }).getByRole('button', { name: 'Imprimer facture' });

    // ---- A tab of its own shows the invoice; the server writes it without opening it a second time.
    const [onglet] = await Promise.all([page.waitForEvent('popup'), imprimer.click()]);
    await onglet.getByRole('heading', { name: 'FACTURE' }).waitFor();
    // Its quantity written as every screen writes it.
    await onglet.getByText('1,5 kg', { exact: true }).waitFor();
    const avis = page.getByRole('dialog', { name: 'Facture VTE-0001' });
    await avis.getByText('Sur Linux : Ctrl + P, puis Imprimer dans un fichier (PDF).', { exact: false }).waitFor();
    assert.deepEqual(lireAppels(), []);
    // Its folder, for printing it again later.
    const dossier = join(temporaire, 'nivoka-pisci-documents-commerciaux');
    await avis.getByRole('button', { name: 'Ouvrir le dossier des documents' }).click();
    await avis.getByText(`Dossier des documents : « ${dossier} ».`).waitFor();
    assert.deepEqual(lireAppels(), [dossier]);
    await avis.getByRole('button', { name: 'OK' }).click();
    await onglet.close();

    // ---- The browser refuses the tab and no program opens the file: where it is, and the invoice shown
    // in the application, printed from there.
    writeFileSync(code, '4');
    await page.evaluate(() => {
      window.open = () => null;
    });
    await imprimer.click();
    await avis.getByRole('button', { name: 'Afficher le document ici' }).waitFor();
    const ecrit = lireAppels().at(-1);
    assert.match(ecrit, new RegExp(`^${dossier}/Facture-VTE-0001-\\d+-\\d+\\.html$`));
    await avis
      .getByText(
        `Aucun programme n’a pu ouvrir le document. Il est enregistré dans « ${ecrit} » : affichez-le ici pour l’imprimer, ou retrouvez-le dans le dossier des documents.`,
      )
      .waitFor();
    await avis.getByRole('button', { name: 'Afficher le document ici' }).click();
    const apercu = page.getByRole('dialog', { name: 'Facture VTE-0001' });
    const feuille = apercu.frameLocator('iframe');
    await feuille.getByRole('heading', { name: 'FACTURE' }).waitFor();
    await feuille.getByText('Awa', { exact: true }).waitFor();
    assert.equal(await apercu.locator('iframe').getAttribute('srcdoc'), readFileSync(ecrit, 'utf8'));
    await apercu.locator('iframe').evaluate((cadre) => {
      cadre.contentWindow.print = () => (window.nivokaImpressions = (window.nivokaImpressions ?? 0) + 1);
    });
    if (process.env.NIVOKA_CAPTURES) await page.screenshot({ path: join(process.env.NIVOKA_CAPTURES, 'apercu.png') });
    await apercu.getByRole('button', { name: '🖨 Imprimer' }).click();
    assert.equal(await page.evaluate(() => window.nivokaImpressions), 1);
    await page.keyboard.press('Escape');
    await apercu.waitFor({ state: 'detached' });

    // What is left of the item, in its edit form, the French way as on the screen.
    await ouvrirModule(page, 'Stocks');
    await page.getByRole('row', { name: /Tilapia fumé/ }).getByRole('button', { name: 'Modifier' }).click();
    const edition = page.getByRole('dialog', { name: 'Modifier le stock' });
    assert.equal(await edition.getByLabel('Quantité initiale (modifications via « Mouvement »)').inputValue(), '48,5');
  } finally {
    await fermer();
    rmSync(temporaire, { recursive: true, force: true });
  }
});
