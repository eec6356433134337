import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { api } from './api.mjs';
import { ouvrirModule, preparerLot } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { attendre, attendreChoix } from './pilotes.mjs';

// French grouping uses the narrow no-break space.
const fcfa = (texte) => texte.replace(/ /g, '\u202f') + ' FCFA';

test('ventes, encaissements et documents commerciaux : le parcours principal', async () => {
  // The server writes the documents in a temporary folder of the test and "opens" them with a program
  // that does nothing and succeeds.
  const temporaire = mkdtempSync(join(tmpdir(), 'nivoka-e2e-documents-'));
  const { page, adresse, fermer } = await ouvrirApplication({ ouvreur: '/bin/true', temporaire });
  try {
    const toast = page.getByRole('status').filter({ hasText: '✓' });
    await preparerLot(page, { nombre: '100' });
    await api(adresse)('stocks.enregistrer', {
      article: {
        produit: 'Tilapia fumé',
        categorie: 'Production',
        quantite: '50',
        unite: 'kg',
        emplacement: '',
        seuilAlerte: '0',
        observations: '',
      },
    });

    await ouvrirModule(page, 'Ventes & achats');
    await page.getByText('Aucune vente enregistrée').waitFor();

    // ---- The tax settings, reached from this screen's header.
    await page.getByRole('button', { name: '⚙ Fiscalité' }).click();
    const fiscalite = page.getByRole('dialog', { name: 'Paramètres fiscaux' });
    await fiscalite.getByLabel('Taux (%)').fill('18');
    await fiscalite.getByRole('button', { name: '+ Ajouter cette taxe' }).click();
    await fiscalite.getByRole('cell', { name: 'TVA — 18 %' }).waitFor();
    await fiscalite.getByRole('button', { name: 'Enregistrer et fermer' }).click();
    await fiscalite.waitFor({ state: 'detached' });

    // ---- A client whose name looks like markup.
    const client = '<b>Awa & fils</b>';
    await page.getByRole('button', { name: '+ Nouveau client' }).click();
    const fiche = page.getByRole('dialog', { name: 'Nouveau client' });
    await fiche.getByLabel('Nom / raison sociale').fill(client);
    await fiche.getByLabel('Téléphone').fill('90 12 34 56');
    await fiche.getByRole('button', { name: 'Enregistrer le client' }).click();
    await toast.getByText('✓ Client CLI-0001 enregistré').waitFor();
    await page.getByRole('heading', { name: 'Registre des clients (1)' }).waitFor();
    await page.getByRole('table', { name: 'Registre des clients' }).getByRole('cell', { name: client }).waitFor();

    // ---- 3 units at 335 FCFA with 18 % tax.
    await page.getByRole('button', { name: '+ Vendre un produit' }).click();
    const vente = page.getByRole('dialog', { name: 'Vente de produit' });
    await vente.getByLabel('Client').fill(client);
    await attendreChoix(vente, 'Article du stock', 'STK-0001 · Tilapia fumé · 50 kg disponibles');
    await vente.getByLabel('Quantité').fill('3');
    await vente.getByLabel('Prix unitaire (FCFA)').fill('335');
    await vente.getByRole('checkbox', { name: 'TVA — 18 %' }).check();
    await vente.getByRole('definition').filter({ hasText: fcfa('1 186') }).waitFor();
    assert.deepEqual(await vente.getByRole('definition').allTextContents(), [fcfa('1 005'), fcfa('181'), fcfa('1 186')]);
    await vente.getByRole('button', { name: 'Valider la vente et sortir du stock' }).click();
    await toast.getByText('✓ Vente VTE-0001 enregistrée').waitFor();
    const ventes = page.getByRole('table', { name: 'Ventes enregistrées' });
    const ligneProduit = ventes.getByRole('row', { name: /VTE-0001/ });
    await ligneProduit.getByText(fcfa('1 186'), { exact: true }).waitFor();
    await ligneProduit.getByText('À confirmer').waitFor();

    // ---- Live fish: more than the batch holds is refused, all of it is sold.
    await page.getByRole('button', { name: '+ Vendre des poissons vivants' }).click();
    const vivants = page.getByRole('dialog', { name: 'Vente de poissons vivants' });
    await vivants.getByLabel('Client').fill('Moussa');
    // The form starts on the batch, named with its fish as the searchable choice offers it.
    const lot = vivants.getByRole('combobox', { name: 'Lot de poissons', exact: true });
    await attendre(async () => (/^LOT-0001 · .* · 100 poisson\(s\) de /.test(await lot.inputValue()) ? true : undefined), 'lot');
    await vivants.getByLabel('Nombre de poissons').fill('120');
    await vivants.getByLabel('Prix par poisson (FCFA)').fill('50');
    await vivants.getByRole('button', { name: 'Valider la vente et sortir du lot' }).click();
    await vivants.getByText('Vente refusée : 100 poisson(s) disponible(s) dans LOT-0001').waitFor();
    await vivants.getByLabel('Nombre de poissons').fill('100');
    await vivants.getByRole('button', { name: 'Valider la vente et sortir du lot' }).click();
    await toast.getByText('✓ Vente VTE-0002 enregistrée · 100 poisson(s) sorti(s) du lot LOT-0001').waitFor();
    await ventes.getByRole('row', { name: /VTE-0002/ }).getByText(/^Lot LOT-0001 · /).waitFor();

    // ---- The 1 186 FCFA sale paid in two instalments.
    const encaisser = async (montant, attendu) => {
      await ligneProduit.getByRole('button', { name: '+ Encaisser' }).click();
      const versement = page.getByRole('dialog', { name: 'Confirmer un versement' });
      await versement.getByLabel('Montant réellement reçu (FCFA)').fill(montant);
      await versement.getByRole('button', { name: 'Confirmer l’encaissement réel' }).click();
      await toast.getByText(attendu).waitFor();
    };
    await encaisser('600', '✓ REC-0001 confirmé · 600 FCFA');
    await ligneProduit.getByText('Partiellement payée').waitFor();
    await ligneProduit.getByText('Reste : ' + fcfa('586')).waitFor();
    await encaisser('586', '✓ REC-0002 confirmé · 586 FCFA');
    await ligneProduit.getByText('Soldée').waitFor();
    assert.equal(await ligneProduit.getByRole('button', { name: '+ Encaisser' }).isDisabled(), true);
    // A third payment sent anyway is refused by the core.
    const { ventes: lignes } = await api(adresse)('ventes.lire');
    const venteId = lignes.find((ligne) => ligne.code === 'VTE-0001').id;
    await assert.rejects(
      api(adresse)('encaissements.confirmer', { venteId, montant: '1', date: '2026-01-05', mode: 'Espèces' }),
      /Montant refusé : vérifiez le solde restant/,
    );
    await page.getByRole('heading', { name: 'Reçus des encaissements confirmés (2)' }).waitFor();

    // ---- The invoice and a receipt: written by the server, shown in a tab of their own.
    const [onglet] = await Promise.all([
      page.waitForEvent('popup'),
      ligneProduit.getByRole('button', { name: 'Imprimer facture' }).click(),
    ]);
    await page.getByRole('dialog', { name: 'Facture VTE-0001' }).getByRole('button', { name: 'OK' }).click();
    await onglet.getByRole('heading', { name: 'FACTURE' }).waitFor();
    await onglet.getByText(client, { exact: true }).waitFor();
    const recus = page.getByRole('table', { name: 'Reçus des encaissements' });
    await Promise.all([
      page.waitForEvent('popup'),
      recus.getByRole('row', { name: /REC-0001/ }).getByRole('button', { name: 'Imprimer reçu' }).click(),
    ]);
    const dossier = join(temporaire, 'nivoka-pisci-documents-commerciaux');
    let fichiers = [];
    for (let essai = 0; essai < 50 && fichiers.length < 2; essai += 1) {
      fichiers = readdirSync(dossier);
      if (fichiers.length < 2) await new Promise((resoudre) => setTimeout(resoudre, 100));
    }
    const facture = fichiers.find((nom) => nom.startsWith('Facture-VTE-0001-'));
    assert.ok(facture, fichiers.join(', '));
    assert.ok(fichiers.some((nom) => nom.startsWith('Reçu-REC-0001-')), fichiers.join(', '));
    const html = readFileSync(join(dossier, facture), 'utf8');
    assert.ok(html.startsWith('<!doctype html>'));
    assert.ok(html.includes('&lt;b&gt;Awa &amp; fils&lt;/b&gt;'));
    assert.ok(!html.includes('<b>Awa'));

    // ---- Each payment's protected income in Finances, and the stock that fell.
    await ouvrirModule(page, 'Finances');
    await page.getByText('🔒 Encaissement REC-0001').waitFor();
    await page.getByText('🔒 Encaissement REC-0002').waitFor();
    await ouvrirModule(page, 'Stocks');
    await page.getByRole('table', { name: 'Liste des stocks' }).getByRole('row', { name: /STK-0001/ }).getByText('47 kg').waitFor();
  } finally {
    await fermer();
    rmSync(temporaire, { recursive: true, force: true });
  }
});
