import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { api } from './api.mjs';
import { boutonsSurDeuxLignes, coupures, ECRANS, horsCadre, remplir, tableauxRemplis } from './mise-en-page.mjs';
import { ouvrirApplication } from './navigateur.mjs';

const ACCUEIL = 'Pilotez vos bassins et vos lots de poissons';

for (const [largeur, hauteur] of [
  [1440, 900],
  [1000, 700],
  [1366, 768],
]) {
  test(`mise en page ${largeur} × ${hauteur} : tout tient, rien ne défile de côté, aucune valeur coupée`, async () => {
    const { page, adresse, fermer } = await ouvrirApplication({ largeur, hauteur });
    try {
      await remplir(api(adresse));
      // The profile is read when the page starts.
      await page.reload();
      const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
      for (const [module, titre, tableaux] of ECRANS) {
        await menu.getByRole('button', { name: module, exact: true }).click();
        await page.getByRole('heading', { name: titre, level: 1 }).waitFor();
        // Every table of the screen holds its records before it is measured.
        await page.waitForFunction(`(${tableauxRemplis.toString()})() >= ${tableaux}`);
        const ecran = `${module} à ${largeur} × ${hauteur}`;
        assert.deepEqual(await page.evaluate(horsCadre), [], ecran);
        assert.deepEqual(await page.evaluate(coupures), [], ecran);
        if (largeur === 1440) assert.deepEqual(await page.evaluate(boutonsSurDeuxLignes), [], module);
        // The screen as an old laptop shows it; kept for a person to look at when asked (NIVOKA_CAPTURES
        // names a folder).
        if (largeur === 1366 || process.env.NIVOKA_CAPTURES) {
          const image = await page.screenshot({ fullPage: true });
          if (process.env.NIVOKA_CAPTURES) writeFileSync(join(process.env.NIVOKA_CAPTURES, `${largeur}-${module}.png`), image);
        }
      }
      if (largeur !== 1440) return;
      // A text beyond its field's length is refused in the form, named, and nothing is stored.
      await menu.getByRole('button', { name: 'Bassins & cages', exact: true }).click();
      await page.getByRole('button', { name: '+ Nouveau bassin' }).click();
      const bassin = page.getByRole('dialog', { name: 'Nouveau bassin' });
      await bassin.getByLabel('Nom', { exact: true }).fill('Étang '.repeat(800));
      await bassin.getByLabel('Surface en eau (m²)').fill('100');
      await bassin.getByRole('button', { name: 'Enregistrer' }).click();
      await bassin.getByRole('alert').getByText('Nom : 160 caractères au plus.', { exact: true }).waitFor();
      assert.equal((await api(adresse)('bassins.lister')).bassins.length, 11);
      await menu.getByRole('button', { name: 'Tableau de bord', exact: true }).evaluate((bouton) => bouton.click());
      await page
        .getByRole('dialog', { name: 'Abandonner la saisie en cours ?' })
        .getByRole('button', { name: 'Abandonner et changer de module' })
        .click();
      await page.getByRole('heading', { name: ACCUEIL, level: 1 }).waitFor();
    } finally {
      await fermer();
    }
  });
}
