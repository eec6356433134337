import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api } from './api.mjs';
import { ouvrirApplication } from './navigateur.mjs';

// French grouping uses the narrow no-break space.
const fcfa = (texte) => texte.replace(/ /g, '\u202f') + ' FCFA';

test('stocks, finances et fiscalité : le parcours principal', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    const toast = page.getByRole('status').filter({ hasText: '✓' });

    // ---- A stock item with its initial quantity and a threshold.
    await menu.getByRole('button', { name: 'Stocks', exact: true }).click();
    await page.getByText('Aucun stock enregistré').waitFor();
    await page.getByRole('button', { name: '+ Nouveau stock' }).click();
    const fiche = page.getByRole('dialog', { name: 'Nouveau stock' });
    await fiche.getByLabel('Produit').fill('Granulé flottant 3 mm');
    await fiche.getByLabel('Catégorie').selectOption('Aliment');
    await fiche.getByLabel('Quantité initiale (modifications via « Mouvement »)').fill('50');
    await fiche.getByLabel('Seuil d’alerte').fill('20');
    await fiche.getByRole('button', { name: 'Créer le stock' }).click();
    await toast.getByText('✓ Article créé').waitFor();
    const ligne = page.getByRole('table', { name: 'Liste des stocks' }).getByRole('row', { name: /STK-0001/ });
    await ligne.getByText('50 kg').waitFor();
    await ligne.getByText('Disponible').waitFor();

    // ---- Entry, exit and adjustment.
    const mouvements = [
      ['Entrée', 'Quantité', '10', 'Réception', '60 kg'],
      ['Sortie', 'Quantité', '25', 'Consommation', '35 kg'],
      ['Ajustement', 'Nouveau solde', '15', 'Inventaire', '15 kg'],
    ];
    for (const [operation, libelleQuantite, quantite, motif, attendu] of mouvements) {
      await ligne.getByRole('button', { name: 'Mouvement' }).click();
      const dialogue = page.getByRole('dialog', { name: 'Mouvement : Granulé flottant 3 mm' });
      await dialogue.getByLabel('Opération').selectOption(operation);
      await dialogue.getByLabel(libelleQuantite, { exact: true }).fill(quantite);
      await dialogue.getByLabel('Motif obligatoire').fill(motif);
      await dialogue.getByRole('button', { name: 'Enregistrer le mouvement' }).click();
      await dialogue.waitFor({ state: 'detached' });
      await ligne.getByText(attendu, { exact: true }).waitFor();
    }

    // ---- At threshold: the badge and the card.
    await ligne.getByText('À réapprovisionner').waitFor();
    const alertes = page.getByRole('article').filter({ has: page.getByRole('heading', { name: 'Alertes' }) });
    await alertes.getByText('1', { exact: true }).waitFor();
    await page.getByRole('heading', { name: 'Historique des mouvements (4)' }).waitFor();
    const historique = page.getByRole('table', { name: 'Historique des mouvements' });
    await historique.getByRole('row', { name: /Stock initial/ }).waitFor();
    assert.equal(await historique.getByRole('row').count(), 5);

    // ---- Deletion refused: the item has a history.
    await ligne.getByRole('button', { name: 'Supprimer' }).click();
    const confirmation = page.getByRole('dialog', { name: 'Supprimer ce stock ?' });
    await confirmation.getByRole('button', { name: 'Supprimer définitivement' }).click();
    await page
      .getByRole('status')
      .getByText('Suppression refusée : cet article possède un historique', { exact: true })
      .waitFor();
    await confirmation.waitFor({ state: 'detached' });
    await ligne.waitFor();

    // ---- A long register comes a page at a time, with its count.
    const appeler = api(adresse);
    for (let i = 1; i <= 200; i++) {
      await appeler('stocks.enregistrer', {
        article: { produit: 'Sel ' + i, categorie: 'Santé', quantite: '0', unite: 'kg', emplacement: '', seuilAlerte: '0', observations: '' },
      });
    }
    await menu.getByRole('button', { name: 'Finances', exact: true }).click();
    await menu.getByRole('button', { name: 'Stocks', exact: true }).click();
    const stocks = page.getByRole('table', { name: 'Liste des stocks' });
    await page.getByText('200 sur 201', { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Afficher plus' }).first().click();
    await stocks.getByRole('row', { name: /STK-0001/ }).waitFor();
    assert.equal(await stocks.getByRole('row').count(), 202);

    // ---- Income and expenses.
    await menu.getByRole('button', { name: 'Finances', exact: true }).click();
    await page.getByText('Aucune opération enregistrée').waitFor();
    const operations = [
      ['Recette', 'Vente de tilapia frais au marché', 'Vente de poissons', '150000'],
      ['Dépense', 'Carburant de la pompe', 'Énergie et pompage', '40000'],
    ];
    for (const [type, libelle, categorie, montant] of operations) {
      await page.getByRole('button', { name: '+ Nouvelle opération' }).click();
      const formulaire = page.getByRole('dialog', { name: 'Nouvelle opération' });
      await formulaire.getByLabel('Type').selectOption(type);
      await formulaire.getByLabel('Libellé').fill(libelle);
      await formulaire.getByLabel('Catégorie').selectOption(categorie);
      await formulaire.getByLabel('Montant (FCFA)').fill(montant);
      await formulaire.getByRole('button', { name: 'Créer l’opération' }).click();
      await toast.getByText('✓ Opération financière enregistrée').waitFor();
      await page.getByRole('row', { name: new RegExp(libelle) }).waitFor();
    }
    const carte = (titre) => page.getByRole('article').filter({ has: page.getByRole('heading', { name: titre }) });
    await carte('Recettes').getByText(fcfa('150 000')).waitFor();
    await carte('Dépenses').getByText(fcfa('40 000')).waitFor();
    await carte('Solde').getByText(fcfa('110 000')).waitFor();

    // ---- A tax, set from the sales screen, and an amount before and after it in Finances.
    await menu.getByRole('button', { name: 'Ventes & achats', exact: true }).click();
    await page.getByRole('button', { name: '⚙ Fiscalité' }).click();
    const fiscalite = page.getByRole('dialog', { name: 'Paramètres fiscaux' });
    assert.equal(await fiscalite.getByLabel('Nom de taxe').inputValue(), 'TVA');
    await fiscalite.getByLabel('Taux (%)').fill('18');
    await fiscalite.getByRole('button', { name: '+ Ajouter cette taxe' }).click();
    await fiscalite.getByRole('cell', { name: 'TVA — 18 %' }).waitFor();
    await fiscalite.getByRole('button', { name: 'Enregistrer et fermer' }).click();
    await fiscalite.waitFor({ state: 'detached' });
    await menu.getByRole('button', { name: 'Finances', exact: true }).click();

    await page.getByLabel('Montant HT (FCFA)').fill('1005');
    await page.getByRole('checkbox', { name: 'TVA — 18 %' }).check();
    const totaux = page.getByRole('region', { name: 'Fiscalité' });
    await totaux
      .getByRole('definition')
      .filter({ hasText: fcfa('1 186') })
      .waitFor();
    assert.deepEqual(await totaux.getByRole('term').allTextContents(), ['Total HT', 'TVA (18 %)', 'Total TTC calculé']);
    assert.deepEqual(await totaux.getByRole('definition').allTextContents(), [
      fcfa('1 005'),
      fcfa('181'),
      fcfa('1 186'),
    ]);
  } finally {
    await fermer();
  }
});
