import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { api } from './api.mjs';
import { ouvrirModule } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { attendreChoix } from './pilotes.mjs';

const F = '\u202f';

test('achats : aliment en stock, juvéniles en lot, dépenses protégées et bon d’achat', async () => {
  const temporaire = mkdtempSync(join(tmpdir(), 'nivoka-e2e-achats-'));
  const { page, adresse, fermer } = await ouvrirApplication({ ouvreur: '/bin/true', temporaire });
  try {
    const appeler = api(adresse);
    await appeler('pisciculteurs.enregistrer', { id: '', pisciculteur: { prenom: 'Aïcha', nom: 'Moussa' } });
    const { pisciculteurs } = await appeler('pisciculteurs.lister');
    await appeler('fermes.enregistrer', {
      id: '',
      ferme: { nom: 'Ferme de Say', pisciculteurId: pisciculteurs[0].id, superficie: '2' },
    });
    const { fermes } = await appeler('fermes.lister');
    await appeler('bassins.enregistrer', {
      id: '',
      bassin: { nom: 'Étang A', fermeId: fermes[0].id, surface: '1000', profondeur: '1', densiteMax: '2', assecMinJours: '15' },
    });
    const toast = page.getByRole('status').filter({ hasText: '✓' });

    await ouvrirModule(page, 'Ventes & achats');
    await page.getByRole('heading', { name: 'Achats (0)' }).waitFor();

    // ---- 25 kg of a new feed item; an amount of 0 is refused first.
    await page.getByRole('button', { name: '+ Nouvel achat' }).click();
    const achat = page.getByRole('dialog', { name: 'Nouvel achat' });
    assert.equal(await achat.getByLabel('Nature de l’achat').inputValue(), 'Aliments');
    await achat.getByLabel('Fournisseur').fill('Provenderie de Say');
    await achat.getByLabel('Quantité achetée').fill('25');
    await achat.getByLabel('Nom du nouvel article').fill('Granulé 2 mm');
    await achat.getByRole('button', { name: 'Enregistrer l’achat' }).click();
    await achat.getByText('Achat refusé : fournisseur, date ou montant invalide').waitFor();
    await achat.getByLabel('Montant total payé (FCFA)').fill('12 500');
    await achat.getByRole('button', { name: 'Enregistrer l’achat' }).click();
    await toast.getByText('✓ Achat ACH-0001 enregistré · dépense FIN-0001 · entrée en stock').waitFor();

    // ---- 1 000 juveniles into the free pond: a new batch.
    await page.getByRole('button', { name: '+ Nouvel achat' }).click();
    await achat.getByLabel('Nature de l’achat').selectOption('Alevins / juvéniles');
    await achat.getByLabel('Fournisseur').fill('Écloserie de Tillabéri');
    await achat.getByLabel('Montant total payé (FCFA)').fill('50000');
    await attendreChoix(achat, 'Bassin d’empoissonnement', 'BAS-0001 · Étang A · Disponible');
    await achat.getByLabel('Nombre de poissons').fill('1 000');
    await achat.getByLabel('Poids moyen (g)').fill('2,5');
    await achat
      .getByText(`Un nouveau lot de 1${F}000 poissons sera créé dans Lots de poissons (origine « Achat »), biomasse de départ 2,5 kg.`)
      .waitFor();
    await achat.getByRole('button', { name: 'Enregistrer l’achat' }).click();
    await toast.getByText('✓ Achat ACH-0002 enregistré · dépense FIN-0002 · lot LOT-0001 empoissonné').waitFor();

    await page.getByRole('heading', { name: 'Achats (2)' }).waitFor();
    const achats = page.getByRole('table', { name: 'Achats' });
    const juveniles = achats.getByRole('row', { name: /ACH-0002/ });
    await juveniles.getByText(`1${F}000 juvéniles de tilapia`).waitFor();
    await juveniles.getByText('FIN-0002 · LOT-0001').waitFor();
    await achats.getByRole('row', { name: /ACH-0001/ }).getByText(`12${F}500 FCFA`).waitFor();

    // ---- The purchase order, filed and opened in a tab of its own.
    const [onglet] = await Promise.all([
      page.waitForEvent('popup'),
      achats.getByRole('row', { name: /ACH-0001/ }).getByRole('button', { name: 'Imprimer bon' }).click(),
    ]);
    await page.getByRole('dialog', { name: 'Bon d’achat ACH-0001' }).getByRole('button', { name: 'OK' }).click();
    await onglet.getByRole('heading', { name: 'BON D’ACHAT' }).waitFor();
    await onglet.getByText('Granulé 2 mm (25 kg)').waitFor();

    // ---- The stock went from 0 to 25, the expenses are protected, the batch is in its pond.
    await ouvrirModule(page, 'Stocks');
    await page.getByRole('table', { name: 'Liste des stocks' }).getByRole('row', { name: /Granulé 2 mm/ }).getByText('25 kg').waitFor();
    await ouvrirModule(page, 'Finances');
    await page.getByText('🔒 Achat ACH-0001').waitFor();
    await page.getByText('🔒 Achat ACH-0002').waitFor();
    await ouvrirModule(page, 'Lots de poissons');
    await page.getByText('Tilapia acheté ACH-0002').waitFor();
  } finally {
    await fermer();
    rmSync(temporaire, { recursive: true, force: true });
  }
});
