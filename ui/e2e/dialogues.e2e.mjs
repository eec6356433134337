import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api, jourLocal, preparerElevage } from './api.mjs';
import { ouvrirModule } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';

/** True when the focused element is inside the dialog. */
const focusDans = (dialogue) => dialogue.evaluate((d) => d.contains(document.activeElement));

/** Presses Tab (or Shift+Tab) more times than the dialog has controls; the focus never leaves it. */
async function tabulerSansSortir(page, dialogue, nom) {
  for (const touche of ['Tab', 'Shift+Tab']) {
    for (let fois = 0; fois < 30; fois += 1) {
      await page.keyboard.press(touche);
      assert.ok(await focusDans(dialogue), `${nom} : ${touche} n° ${fois + 1} est sorti du dialogue`);
    }
  }
}

test('clavier : Tab reste dans le dialogue ouvert, Échap le ferme même après un refus', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    await ouvrirModule(page, 'Pisciculteurs');
    await page.getByRole('button', { name: '+ Ajouter un pisciculteur' }).click();
    const formulaire = page.getByRole('dialog', { name: 'Nouveau pisciculteur' });
    await tabulerSansSortir(page, formulaire, 'formulaire');

    // A refused submit, by the button and by Enter in a field: the refusal shows in the dialog, the focus
    // stays there, and Escape still closes it.
    await formulaire.getByRole('button', { name: 'Créer le pisciculteur' }).click();
    await formulaire.getByRole('alert').getByText('Le prénom du pisciculteur est obligatoire.').waitFor();
    assert.ok(await focusDans(formulaire));
    await tabulerSansSortir(page, formulaire, 'formulaire refusé');
    await formulaire.getByLabel('Téléphone').focus();
    await page.keyboard.press('Enter');
    await formulaire.getByRole('alert').waitFor();
    assert.ok(await focusDans(formulaire));
    await page.keyboard.press('Escape');
    await formulaire.waitFor({ state: 'detached' });
    // The refusal was said in the form only, never in the toast as well.
    assert.equal(await page.getByRole('status').filter({ hasText: 'obligatoire' }).count(), 0);

    // A deletion asked from inside a dialog: the confirmation keeps the keyboard, and once the reading is
    // deleted the focus is back in the history, which Escape closes.
    const appeler = api(adresse);
    const { bassinId } = await preparerElevage(appeler);
    for (const date of [jourLocal(-2), jourLocal(-1)]) {
      await appeler('eau.enregistrer', { releve: { bassinId, date, heure: '06:30', oxygene: '5' } });
    }
    await ouvrirModule(page, 'Qualité de l’eau');
    await page
      .getByRole('row', { name: /Étang A/ })
      .getByRole('button', { name: 'Historique' })
      .click();
    const historique = page.getByRole('dialog', { name: 'Étang A' });
    await historique.getByRole('row', { name: /EAU-0002/ }).waitFor();
    await tabulerSansSortir(page, historique, 'historique');
    await historique
      .getByRole('row', { name: /EAU-0002/ })
      .getByRole('button', { name: 'Supprimer' })
      .focus();
    await page.keyboard.press('Enter');
    const confirmation = page.getByRole('dialog', { name: /^Supprimer le relevé EAU-0002/ });
    await confirmation.waitFor();
    await tabulerSansSortir(page, confirmation, 'confirmation');
    await confirmation.getByRole('button', { name: 'Supprimer définitivement' }).focus();
    await page.keyboard.press('Enter');
    await confirmation.waitFor({ state: 'detached' });
    await historique.getByRole('row', { name: /EAU-0001/ }).waitFor();
    await historique.getByRole('row', { name: /EAU-0002/ }).waitFor({ state: 'detached' });
    assert.ok(await focusDans(historique), 'le focus revient dans l’historique');
    await tabulerSansSortir(page, historique, 'historique après suppression');
    await page.keyboard.press('Escape');
    await historique.waitFor({ state: 'detached' });
  } finally {
    await fermer();
  }
});

test('changer de module avec un formulaire commencé demande avant de l’abandonner', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    // The backdrop covers the sidebar for the mouse: the switch comes from an assistive tool or a script.
    const activerFermes = () =>
      menu.getByRole('button', { name: 'Fermes piscicoles', exact: true }).evaluate((bouton) => bouton.click());
    await ouvrirModule(page, 'Pisciculteurs');

    // A form left untouched goes without a question.
    await page.getByRole('button', { name: '+ Ajouter un pisciculteur' }).click();
    const formulaire = page.getByRole('dialog', { name: 'Nouveau pisciculteur' });
    await formulaire.waitFor();
    await activerFermes();
    await page.getByRole('heading', { name: 'Fermes piscicoles', level: 1 }).waitFor();
    await ouvrirModule(page, 'Pisciculteurs');

    await page.getByRole('button', { name: '+ Ajouter un pisciculteur' }).click();
    await formulaire.getByLabel('Prénom').fill('Aïcha');
    await activerFermes();
    const question = page.getByRole('dialog', { name: 'Abandonner la saisie en cours ?' });
    await question.getByText('Le formulaire ouvert n’est pas enregistré : ce qui y est saisi sera perdu.').waitFor();
    await tabulerSansSortir(page, question, 'question');
    await page.keyboard.press('Escape');
    await question.waitFor({ state: 'detached' });
    assert.equal(await formulaire.getByLabel('Prénom').inputValue(), 'Aïcha');
    await page.getByRole('heading', { name: 'Pisciculteurs', level: 1 }).waitFor();

    await activerFermes();
    await question.getByRole('button', { name: 'Abandonner et changer de module' }).click();
    await page.getByRole('heading', { name: 'Fermes piscicoles', level: 1 }).waitFor();
    assert.equal(await page.getByRole('dialog').count(), 0);
  } finally {
    await fermer();
  }
});

// The forms drawn in the page stay on screen once saved, emptied: what they held is stored, so leaving the
// module asks nothing. Each is filled, saved, and left for the next one's module.
const FORMULAIRES_EN_PAGE = [
  {
    module: 'Équipements',
    titre: 'Équipements & maintenance',
    region: 'Enregistrer un équipement',
    champs: [
      ["Nom de l'équipement *", 'Aérateur à palettes'],
      ['Catégorie *', 'aération'],
    ],
    valider: "+ Ajouter l'équipement",
    fait: 'Équipement enregistré.',
  },
  {
    module: 'Équipements',
    titre: 'Équipements & maintenance',
    region: 'Planifier une maintenance',
    champs: [
      ['Équipement *', { choix: 'EQP-0001' }],
      ['Date de maintenance *', '2025-03-01'],
      ['Description *', 'Joint à changer'],
    ],
    valider: 'Enregistrer la maintenance',
    fait: 'Maintenance enregistrée.',
  },
  {
    module: 'Ressources humaines',
    titre: 'Ressources humaines',
    region: 'Nouvelle fiche du personnel',
    champs: [
      ['Matricule *', 'MAT-2026-045'],
      ['Nom complet *', 'Issa Garba'],
      ['Fonction / Poste *', 'gardien'],
    ],
    valider: "Enregistrer l'employé",
    fait: { ligne: /MAT-2026-045 Issa Garba/ },
  },
  {
    module: 'Ressources humaines',
    titre: 'Ressources humaines',
    region: 'Suivi des présences',
    champs: [
      ['Employé', { choix: 'Issa Garba' }],
      ['Date', '2025-03-04'],
      ['Observation', 'Retard'],
    ],
    valider: 'Enregistrer la présence',
    fait: { ligne: /Issa Garba .*Retard/ },
  },
  {
    module: 'Formations',
    titre: '🎓 Formations en pisciculture',
    region: 'Nouvelle session de formation',
    champs: [
      ['Thème *', "Qualité de l'eau"],
      ['Formateur *', 'Awa Diallo'],
      ['Lieu *', 'Say'],
      ['Date de début *', '2025-03-05'],
      ['Date de fin *', '2025-03-06'],
    ],
    valider: '+ Enregistrer la session',
    fait: 'Session enregistrée avec succès.',
  },
  {
    module: 'Qualité',
    titre: 'Qualité et traçabilité',
    region: 'Nouveau contrôle qualité',
    champs: [
      ['Date du contrôle', '2025-03-04'],
      ['Produit / Lot', 'Tilapia frais – LOT-0003'],
    ],
    valider: 'Enregistrer le contrôle',
    fait: 'Contrôle qualité enregistré avec succès.',
  },
  {
    module: 'Logistique',
    titre: 'Logistique et livraisons',
    region: 'Nouvelle livraison',
    champs: [
      ['Date de livraison', '2025-03-04'],
      ['Référence / Bon de livraison', 'BL-2026-001'],
      ['Poissons ou produits transportés', 'Alevins de tilapia'],
      ['Quantité et unité', '25 têtes'],
      ['Destination', 'Marché de Niamey'],
    ],
    valider: 'Enregistrer la livraison',
    fait: 'Livraison enregistrée avec succès.',
  },
  {
    module: 'Transformation',
    titre: 'Transformation et production',
    region: 'Nouveau lot de transformation',
    champs: [
      ['Date de production', '2025-03-04'],
      ['Référence du lot', 'TR-2026-001'],
      ['Matière première', 'Clarias frais'],
      ['Produit fini', 'Poisson fumé'],
      ['Quantité entrante', '1 250'],
      ['Quantité sortante', '312,5'],
    ],
    valider: 'Enregistrer le lot',
    fait: 'Lot de transformation enregistré avec succès.',
  },
];

test('un formulaire de la page enregistré ne demande rien au changement de module ; commencé, il demande', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    const question = page.getByRole('dialog', { name: 'Abandonner la saisie en cours ?' });
    const aller = async (module, titre) => {
      await menu.getByRole('button', { name: module, exact: true }).click();
      await page.getByRole('heading', { name: titre, level: 1 }).waitFor();
    };
    for (const { module, titre, region, champs, valider, fait } of FORMULAIRES_EN_PAGE) {
      await aller(module, titre);
      const formulaire = page.getByRole('region', { name: region, exact: true });
      for (const [libelle, valeur] of champs) {
        const champ = formulaire.getByLabel(libelle, { exact: true });
        if (typeof valeur === 'string') {
          await champ.fill(valeur);
        } else {
          const option = champ.locator('option', { hasText: valeur.choix });
          await option.waitFor({ state: 'attached' });
          await champ.selectOption({ label: await option.textContent() });
        }
      }
      await formulaire.getByRole('button', { name: valider }).click();
      const indice = fait.ligne ? page.getByRole('row', { name: fait.ligne }) : page.getByText(fait, { exact: true });
      await indice.first().waitFor();
      await aller('Tableau de bord', 'Pilotez vos bassins et vos lots de poissons');
      assert.equal(await question.count(), 0, `${region} : question après l’enregistrement`);
    }

    // Typed and not saved: the question comes, and "Continuer la saisie" keeps what was typed.
    await aller('Formations', '🎓 Formations en pisciculture');
    const session = page.getByRole('region', { name: 'Nouvelle session de formation' });
    await session.getByLabel('Thème *').fill('Alimentation');
    await menu.getByRole('button', { name: 'Qualité', exact: true }).click();
    await question.getByRole('button', { name: 'Continuer la saisie' }).click();
    assert.equal(await session.getByLabel('Thème *').inputValue(), 'Alimentation');
    // Typed, then put back as it was: nothing to lose.
    await session.getByLabel('Thème *').fill('');
    await aller('Qualité', 'Qualité et traçabilité');
    assert.equal(await question.count(), 0);
  } finally {
    await fermer();
  }
});
