import assert from 'node:assert/strict';
import { test } from 'node:test';
import { creerBassin, dateFrDans, ouvrirModule, preparerLot } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { attendreChoix, choisir } from './pilotes.mjs';

test('géniteurs et écloserie : deux Clarias, une ponte, son éclosion et un lot d’alevins créé une seule fois', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    const toast = (texte) => page.getByRole('status').getByText('✓ ' + texte, { exact: true }).waitFor();

    // Pond "Étang A" goes into its drying period once its batch is closed; "Étang B" is free.
    await preparerLot(page);
    await creerBassin(page, { nom: 'Étang B', surface: '50', profondeur: '1' });
    await ouvrirModule(page, 'Lots de poissons');
    await page.getByRole('table', { name: 'Liste des lots' }).getByRole('button', { name: 'Clôturer' }).click();
    const cloture = page.getByRole('dialog', { name: 'Clôturer LOT-0001' });
    await cloture.getByLabel('Motif').fill('Fin de cycle');
    await cloture.getByRole('button', { name: 'Clôturer le lot' }).click();
    await cloture.waitFor({ state: 'detached' });

    // A female and a male Clarias.
    await ouvrirModule(page, 'Géniteurs');
    await page.getByText('Aucun géniteur enregistré').waitFor();
    for (const [identifiant, sexe, code] of [
      ['CL-F-012', 'Femelle', 'GEN-0001'],
      ['CL-M-001', 'Mâle', 'GEN-0002'],
    ]) {
      await page.getByRole('button', { name: '+ Nouveau géniteur' }).click();
      const fiche = page.getByRole('dialog', { name: 'Nouveau géniteur' });
      await fiche.getByLabel('Identifiant (marque, étiquette, puce)').fill(identifiant);
      await fiche.getByLabel('Sexe').selectOption(sexe);
      await fiche.getByLabel('Poids (g)').fill('1250,5');
      await fiche.getByRole('button', { name: 'Créer la fiche' }).click();
      await fiche.waitFor({ state: 'detached' });
      await toast(`Géniteur ${code} enregistré.`);
    }
    const geniteurs = page.getByRole('table', { name: 'Liste des géniteurs' });
    await geniteurs.getByRole('row', { name: /GEN-0001/ }).getByText('1\u202f251 g').waitFor();

    // A spawning of 1 000 eggs: hatching expected tomorrow.
    await ouvrirModule(page, 'Écloserie');
    await page.getByText('Aucune ponte enregistrée').waitFor();
    await page.getByRole('button', { name: '+ Nouvelle ponte' }).click();
    const ponte = page.getByRole('dialog', { name: 'Nouvelle ponte' });
    await ponte.getByText('Choisissez la femelle et la date').waitFor();
    await ponte.getByLabel('Femelle').selectOption({ label: 'CL-F-012 · Clarias' });
    await ponte.getByLabel('Mâle').selectOption({ label: 'CL-M-001 · Clarias' });
    await ponte.getByLabel('Nombre d’œufs estimé').fill('1000');
    const demain = dateFrDans(1);
    await ponte.getByText(`${demain} · 1 jour(s) (Clarias)`).waitFor();
    await ponte.getByRole('button', { name: 'Enregistrer la ponte' }).click();
    await ponte.waitFor({ state: 'detached' });
    await toast(`PON-0001 enregistrée · éclosion prévue le ${demain}.`);
    const attendues = page.getByRole('region', { name: 'Éclosions attendues' });
    await attendues.getByText('dans 1 j').waitFor();

    // Its hatching, opened from the expected hatchings: 900 larvae.
    const registre = page.getByRole('table', { name: 'Registre des pontes' });
    const ligne = registre.getByRole('row', { name: /PON-0001/ });
    await ligne.getByRole('button', { name: 'Éclosion' }).waitFor();
    await attendues.getByRole('button', { name: /CL-F-012/ }).click();
    const eclosion = page.getByRole('dialog', { name: 'CL-F-012' });
    const larves = eclosion.getByLabel('Larves écloses (estimation)');
    // 60 % of the eggs proposed.
    assert.equal(await larves.inputValue(), '600');
    await larves.fill('900');
    await eclosion.getByLabel('Taux d’éclosion').getByText('90 %').waitFor();
    await eclosion.getByRole('button', { name: 'Enregistrer l’éclosion' }).click();
    await eclosion.waitFor({ state: 'detached' });
    await toast('PON-0001 : 900 larves en alevinage.');
    await ligne.getByText('alevinage en cours').waitFor();

    // The same batch form opened in a second tab: only one batch will come of it.
    const onglet = await page.context().browser().newPage();
    await onglet.goto(adresse);
    await ouvrirModule(onglet, 'Écloserie');
    await onglet
      .getByRole('table', { name: 'Registre des pontes' })
      .getByRole('row', { name: /PON-0001/ })
      .getByRole('button', { name: 'Mettre en lot' })
      .click();
    const lotPerime = onglet.getByRole('dialog', { name: 'Créer le lot d’alevins' });
    await lotPerime.getByLabel('Alevins comptés').fill('100');

    // 800 fry into a pond: 901 is more than the larvae, a pond in its drying period is refused.
    await ligne.getByRole('button', { name: 'Mettre en lot' }).click();
    const lot = page.getByRole('dialog', { name: 'Créer le lot d’alevins' });
    assert.equal(await lot.getByLabel('Nom du lot').inputValue(), 'Alevins Clarias PON-0001');
    await attendreChoix(lot, 'Bassin', 'BAS-0002 · Étang B · Disponible');
    await lot.getByLabel('Alevins comptés').fill('901');
    await lot.getByRole('button', { name: 'Créer le lot' }).click();
    await lot.getByText('Nombre d’alevins invalide (au plus le nombre de larves).').waitFor();
    await lot.getByLabel('Alevins comptés').fill('800');
    await lot.getByLabel('Survie larvaire').getByText('89 % des 900 larves').waitFor();
    await choisir(lot, 'Bassin', 'BAS-0001 · Étang A · En assec');
    await lot.getByRole('button', { name: 'Créer le lot' }).click();
    await lot.getByText(`Bassin en assec : prêt le ${dateFrDans(15)}.`).waitFor();
    await choisir(lot, 'Bassin', 'BAS-0002 · Étang B · Disponible');
    await lot.getByRole('button', { name: 'Créer le lot' }).click();
    await lot.waitFor({ state: 'detached' });
    await toast('PON-0001 : lot LOT-0002 créé avec 800 alevins dans Étang B.');

    // The hatching rate on the hatchery screen; the spawning is finished.
    await page.getByText('survie larvaire 89 %').waitFor();
    await page.getByText('90 %', { exact: true }).waitFor();
    await page.getByText('Aucune ponte dans ce filtre').waitFor();
    await page.getByLabel('Filtrer les pontes').selectOption('Tous');
    await ligne.getByText('✓ LOT-0002').waitFor();

    // The stale form of the second tab creates nothing.
    await lotPerime.getByRole('button', { name: 'Créer le lot' }).click();
    await lotPerime.getByText('Ponte déjà mise en lot.').waitFor();
    await onglet.close();

    // The batch is an ordinary batch.
    await ouvrirModule(page, 'Lots de poissons');
    await page.getByLabel('Statut').selectOption('Tous');
    const nouveau = page.getByRole('table', { name: 'Liste des lots' }).getByRole('row', { name: /LOT-0002/ });
    await nouveau.getByText('Alevins Clarias PON-0001').waitFor();
    await nouveau.getByText('800', { exact: true }).waitFor();

    // The female's card lists her spawning; with it, she can no longer be deleted.
    await ouvrirModule(page, 'Géniteurs');
    const femelle = geniteurs.getByRole('row', { name: /GEN-0001/ });
    await femelle.getByRole('button', { name: 'Fiche' }).click();
    const carte = page.getByRole('dialog', { name: '♀ CL-F-012' });
    await carte.getByText('Reproductions (1)').waitFor();
    await carte.getByRole('table', { name: 'Reproductions' }).getByText('900 / 800').waitFor();
    await carte.getByText('Fermer', { exact: true }).click();
    await carte.waitFor({ state: 'detached' });
    await femelle.getByRole('button', { name: 'Supprimer' }).click();
    await page
      .getByRole('status')
      .getByText('Suppression refusée : 1 enregistrement(s) liés (santé, reproductions). Déclarez plutôt une sortie.', {
        exact: true,
      })
      .waitFor();
  } finally {
    await fermer();
  }
});
