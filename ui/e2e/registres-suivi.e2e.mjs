// Training sessions, quality checks, deliveries and processing batches as a new user clicks through them:
// create, edit, the module's own action, delete, and one refusal each.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ouvrirApplication } from './navigateur.mjs';
import { chiffreDeCarte, ouvrirModule } from './registres.mjs';

/** Deletes a row once confirmed on the row itself. */
async function supprimer(ligne, confirmer) {
  await ligne.getByRole('button', { name: 'Supprimer' }).click();
  await ligne.getByRole('button', { name: confirmer }).click();
}

test('formations : session, dates refusées, clôture et suppression', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    await ouvrirModule(page, 'Formations', '🎓 Formations en pisciculture');
    const formulaire = page.getByRole('region', { name: 'Nouvelle session de formation' });
    await formulaire.getByLabel('Thème *').fill("Qualité de l'eau");
    await formulaire.getByLabel('Formateur *').fill('Awa Diallo');
    await formulaire.getByLabel('Lieu *').fill('Say');
    await formulaire.getByLabel('Date de début *').fill('2025-03-05');
    await formulaire.getByLabel('Date de fin *').fill('2025-03-04');
    await formulaire.getByRole('button', { name: '+ Enregistrer la session' }).click();
    await formulaire.getByText('Les dates de formation sont invalides.').waitFor();
    await formulaire.getByLabel('Date de fin *').fill('2025-03-06');
    await formulaire.getByRole('button', { name: '+ Enregistrer la session' }).click();
    await formulaire.getByText('Session enregistrée avec succès.').waitFor();
    const sessions = page.getByRole('table', { name: 'Sessions enregistrées (1)' });
    const session = sessions.getByRole('row', { name: /Qualité de l'eau/ });
    await session.getByText('06/03/2025').waitFor();
    await session.getByText('Planifiée').waitFor();

    // Closing the session.
    await session.getByRole('button', { name: 'Modifier' }).click();
    const edition = page.getByRole('region', { name: 'Modifier la session de formation' });
    assert.equal(await edition.getByLabel('Formateur *').inputValue(), 'Awa Diallo');
    await edition.getByLabel('Statut').selectOption('Terminée');
    await edition.getByRole('button', { name: 'Enregistrer les modifications' }).click();
    await page.getByText('Session modifiée avec succès.').waitFor();
    await session.getByText('Terminée').waitFor();

    // Confirmed in a panel above the list.
    await session.getByRole('button', { name: 'Supprimer' }).click();
    const panneau = page.getByRole('region', { name: 'Confirmer la suppression' });
    await panneau.getByText("Supprimer définitivement la formation « Qualité de l'eau » ?").waitFor();
    await panneau.getByRole('button', { name: 'Annuler' }).click();
    await panneau.waitFor({ state: 'detached' });
    await session.getByRole('button', { name: 'Supprimer' }).click();
    await panneau.getByRole('button', { name: 'Confirmer la suppression' }).click();
    await panneau.waitFor({ state: 'detached' });
    await page.getByText('Session supprimée avec succès.').waitFor();
    await page.getByText('Aucune session de formation enregistrée.').waitFor();
  } finally {
    await fermer();
  }
});

test('qualité : contrôle, produit manquant refusé, verdict, suppression', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    await ouvrirModule(page, 'Qualité', 'Qualité et traçabilité');
    const formulaire = page.getByRole('region', { name: 'Nouveau contrôle qualité' });
    await formulaire.getByLabel('Date du contrôle').fill('2025-03-04');
    await formulaire.getByLabel('Produit / Lot').fill('   ');
    await formulaire.getByRole('button', { name: 'Enregistrer le contrôle' }).click();
    await formulaire.getByText("Renseignez la date et le produit / lot avant d'enregistrer.").waitFor();
    await formulaire.getByLabel('Produit / Lot').fill('Tilapia frais – LOT-0003');
    await formulaire.getByRole('button', { name: 'Enregistrer le contrôle' }).click();
    await formulaire.getByText('Contrôle qualité enregistré avec succès.').waitFor();
    const registre = page.getByRole('table', { name: /Registre des contrôles qualité/ });
    const controle = registre.getByRole('row', { name: /Tilapia frais/ });
    await controle.getByText('04/03/2025').waitFor();
    await controle.getByText('—').waitFor();

    // The verdict.
    await controle.getByRole('button', { name: 'Modifier' }).click();
    await page.getByText('Modification en cours : ajustez les champs, puis enregistrez.').waitFor();
    const edition = page.getByRole('region', { name: 'Modifier un contrôle qualité' });
    await edition.getByLabel('Résultat du contrôle').selectOption('Non conforme');
    await edition.getByLabel('Observations').fill('Odeur suspecte');
    await edition.getByRole('button', { name: 'Enregistrer les modifications' }).click();
    await page.getByText('Contrôle qualité modifié avec succès.').waitFor();
    await controle.getByText('Non conforme').waitFor();
    assert.equal(await chiffreDeCarte(page, 'Non conformes'), '1');

    await controle.getByRole('button', { name: 'Supprimer' }).click();
    await controle.getByText('Confirmer la suppression ?').waitFor();
    await controle.getByRole('button', { name: 'Confirmer' }).click();
    await page.getByText('Aucun contrôle qualité enregistré pour le moment.').waitFor();
  } finally {
    await fermer();
  }
});

test('logistique : livraison, destination manquante refusée, livrée, suppression', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    await ouvrirModule(page, 'Logistique', 'Logistique et livraisons');
    const formulaire = page.getByRole('region', { name: 'Nouvelle livraison' });
    await formulaire.getByLabel('Date de livraison').fill('2025-03-04');
    await formulaire.getByLabel('Référence / Bon de livraison').fill('BL-2026-001');
    await formulaire.getByLabel('Poissons ou produits transportés').fill('Alevins de tilapia');
    await formulaire.getByLabel('Quantité et unité').fill('25 têtes');
    await formulaire.getByRole('button', { name: 'Enregistrer la livraison' }).click();
    await formulaire.getByText('Veuillez renseigner la date, la référence, le produit et la destination.').waitFor();
    await formulaire.getByLabel('Destination').fill('Marché de Niamey');
    await formulaire.getByRole('button', { name: 'Enregistrer la livraison' }).click();
    await formulaire.getByText('Livraison enregistrée avec succès.').waitFor();
    const registre = page.getByRole('table', { name: /Registre des livraisons/ });
    const livraison = registre.getByRole('row', { name: /BL-2026-001/ });
    await livraison.getByText('Alevins de tilapia · 25 têtes').waitFor();
    await livraison.getByText('— → Marché de Niamey').waitFor();

    // Delivered.
    await livraison.getByRole('button', { name: 'Modifier' }).click();
    const edition = page.getByRole('region', { name: 'Modifier une livraison' });
    await edition.getByLabel('Statut de livraison').selectOption('Livrée');
    await edition.getByRole('button', { name: 'Enregistrer les modifications' }).click();
    await page.getByText('Livraison modifiée avec succès.').waitFor();
    await livraison.getByText('Livrée').waitFor();
    assert.equal(await chiffreDeCarte(page, 'Livrées'), '1');

    await supprimer(livraison, 'Confirmer');
    await page.getByText('Livraison supprimée.').waitFor();
    await page.getByText('Aucune livraison enregistrée pour le moment.').waitFor();
  } finally {
    await fermer();
  }
});

test('transformation : rendement calculé, sortie négative refusée, lot terminé', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    await ouvrirModule(page, 'Transformation', 'Transformation et production');
    const formulaire = page.getByRole('region', { name: 'Nouveau lot de transformation' });
    await formulaire.getByLabel('Date de production').fill('2025-03-04');
    await formulaire.getByLabel('Référence du lot').fill('TR-2026-001');
    await formulaire.getByLabel('Matière première').fill('Clarias frais');
    await formulaire.getByLabel('Produit fini').fill('Poisson fumé');
    await formulaire.getByLabel('Quantité entrante').fill('1 250');
    await formulaire.getByLabel('Quantité sortante').fill('-5');
    const rendement = formulaire.getByLabel('Rendement indicatif');
    await formulaire.getByRole('button', { name: 'Enregistrer le lot' }).click();
    await formulaire.getByText('La quantité sortante doit être un nombre positif ou nul.').waitFor();
    await formulaire.getByLabel('Quantité sortante').fill('312,5');
    await page.waitForFunction(() =>
      [...document.querySelectorAll('output')].some((sortie) => sortie.textContent === '25 %'),
    );
    assert.equal(await rendement.textContent(), '25 %');
    await formulaire.getByRole('button', { name: 'Enregistrer le lot' }).click();
    await formulaire.getByText('Lot de transformation enregistré avec succès.').waitFor();
    const registre = page.getByRole('table', { name: /Registre des transformations/ });
    const lot = registre.getByRole('row', { name: /TR-2026-001/ });
    await lot.getByText('1 250 / 312,5 kg').waitFor();
    await lot.getByText('25 %').waitFor();

    await lot.getByRole('button', { name: 'Modifier' }).click();
    const edition = page.getByRole('region', { name: 'Modifier un lot' });
    await edition.getByLabel('Statut').selectOption('Terminée');
    await edition.getByRole('button', { name: 'Enregistrer les modifications' }).click();
    await page.getByText('Lot modifié avec succès.').waitFor();
    await lot.getByText('Terminée').waitFor();

    await supprimer(lot, 'Confirmer');
    await page.getByText('Lot supprimé.').waitFor();
    await page.getByText('Aucun lot de transformation enregistré pour le moment.').waitFor();
  } finally {
    await fermer();
  }
});
