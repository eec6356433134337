// The reports screen as a new user tries it in browser mode on a small farm: the general report, the
// batch register and the farmers register exported in PDF and CSV land in the downloads folder of the
// HOME the server runs with, and read back as they should with poppler's tools.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { test } from 'node:test';
import { api, enregistrerRecolte, jourLocal, preparerElevage } from './api.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { chiffreDeCarte, ouvrirModule } from './registres.mjs';

async function petiteFerme(appeler) {
  const elevage = await preparerElevage(appeler);
  await appeler('pisciculteurs.enregistrer', { id: '', pisciculteur: { prenom: 'Ɗanjuma', nom: 'Ƙwari' } });
  await appeler('bassins.enregistrer', {
    id: '',
    bassin: { nom: 'Étang B', fermeId: elevage.fermeId, surface: '500', profondeur: '1', densiteMax: '2' },
  });
  await appeler('echantillonnages.enregistrer', {
    echantillonnage: { lotId: elevage.lotId, date: jourLocal(-10), nbPeses: '30', poidsTotal: '4500', observations: '' },
  });
  await appeler('sante.enregistrer', {
    id: '',
    comptabiliser: false,
    intervention: {
      type: 'Mortalité',
      statut: 'Réalisé',
      date: jourLocal(-5),
      cible: 'Lot',
      lotId: elevage.lotId,
      geniteurId: '',
      nbMorts: '250',
      motif: 'Manque d’oxygène',
      produit: '',
      dose: '',
      voie: '',
      delaiAttenteJours: '0',
      prochainRappel: '',
      veterinaire: '',
      cout: '0',
      observations: '',
    },
  });
  await enregistrerRecolte(appeler, elevage);
  for (const [type, montant] of [
    ['Recette', '150000'],
    ['Dépense', '40000'],
  ]) {
    await appeler('finances.enregistrer', {
      operation: {
        type,
        dateOperation: jourLocal(-2),
        libelle: type + ' du mois',
        categorie: 'Autre',
        montant,
        modePaiement: 'Espèces',
        observations: '',
      },
    });
  }
}

/** Clicks a card's button and answers the path the message box gives, after closing it. */
async function exporter(page, carte, format, debut) {
  const rapport = page.getByRole('article', { name: carte, exact: true });
  await rapport.getByRole('button', { name: format, exact: true }).click();
  const boite = page.getByRole('dialog', { name: format === 'PDF' ? 'Rapport PDF' : 'Export CSV' });
  const texte = (await boite.getByText(/^(PDF|CSV) enregistré/).textContent()) ?? '';
  await boite.getByRole('button', { name: 'OK' }).click();
  assert.ok(texte.startsWith(debut), texte);
  await rapport.getByRole('button', { name: format, exact: true, disabled: false }).waitFor();
  return texte.slice(debut.length);
}

const texteDuPdf = (chemin) => execFileSync('pdftotext', ['-raw', chemin, '-'], { encoding: 'utf8' });
const policesDuPdf = (chemin) => execFileSync('pdffonts', [chemin], { encoding: 'utf8' });

test('rapports : rapport général, lots et pisciculteurs en PDF et CSV dans Téléchargements', async () => {
  const accueil = mkdtempSync(join(tmpdir(), 'nivoka-e2e-accueil-'));
  const telechargements = join(accueil, 'Downloads');
  mkdirSync(telechargements);
  const { page, adresse, fermer } = await ouvrirApplication({ accueil, ouvreur: '/bin/true' });
  try {
    await petiteFerme(api(adresse));
    await ouvrirModule(page, 'Rapports', 'Rapports & exports');
    assert.equal(await chiffreDeCarte(page, 'Poissons'), '99\u202F650');
    assert.equal(await chiffreDeCarte(page, 'Solde'), '110\u202F000');
    await page.getByText('2 fiche(s) enregistrée(s).').waitFor();
    await page.getByText('1 lot(s) en cours sur 1.').waitFor();

    const general = await exporter(page, 'Rapport général', 'PDF', 'PDF enregistré et ouvert : ');
    assert.equal(join(telechargements, basename(general)), general);
    assert.match(basename(general), /^rapport-general-pisciculture-\d{19}\.pdf$/);
    const texteGeneral = texteDuPdf(general);
    // Sixteen rows of 25 points under the summary and the heading row: the last one goes to a second page.
    for (const attendu of ['Rapport général NIVOKA Pisciculture', 'Indicateur', 'Valeur', 'Structure :', '1 / 2', '2 / 2']) {
      assert.ok(texteGeneral.includes(attendu), attendu);
    }
    assert.match(texteGeneral, /Poissons en bassin\s+99 650/);
    assert.match(texteGeneral, /Solde\s+110 000 FCFA/);

    const lots = await exporter(page, 'Lots de poissons', 'PDF', 'PDF enregistré et ouvert : ');
    const texteLots = texteDuPdf(lots);
    for (const attendu of ['Rapport des lots de poissons', 'Code', 'Nombre initial', 'Statut', 'LOT-0001', 'Étang A', '1 / 1']) {
      assert.ok(texteLots.includes(attendu), attendu);
    }
    const policesLots = policesDuPdf(lots);
    assert.match(policesLots, /^Helvetica\s+Type 1\s+WinAnsi/m);
    assert.match(policesLots, /^Helvetica-Bold\s+Type 1\s+WinAnsi/m);

    const pisciculteurs = await exporter(page, 'Pisciculteurs', 'PDF', 'PDF enregistré et ouvert : ');
    const textePisciculteurs = texteDuPdf(pisciculteurs);
    assert.ok(textePisciculteurs.includes('Ɗanjuma Ƙwari'), textePisciculteurs);
    assert.ok(textePisciculteurs.includes('Aïcha Moussa'));
    // The letters Helvetica lacks come from an embedded subset of Liberation Sans.
    assert.match(policesDuPdf(pisciculteurs), /^[A-Z]{6}\+LiberationSans\s+CID TrueType\s+Identity-H\s+yes yes yes/m);

    const csvGeneral = await exporter(page, 'Rapport général', 'CSV', 'CSV enregistré : ');
    const csvLots = await exporter(page, 'Lots de poissons', 'CSV', 'CSV enregistré : ');
    assert.match(basename(csvLots), /^lots-pisciculture-\d{19}\.csv$/);
    const lire = (chemin) => new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(readFileSync(chemin));
    const general2 = lire(csvGeneral);
    assert.ok(general2.startsWith('\uFEFF"Indicateur";"Valeur"\r\n"Pisciculteurs";"2"\r\n'), general2);
    const lignesLots = lire(csvLots).slice(1).split('\r\n');
    assert.equal(
      lignesLots[0],
      '"Code";"Lot";"Espèce / souche";"Bassin";"Empoissonnement";"Nombre initial";"Effectif";"Survie";' +
        '"Poids moyen";"Biomasse";"Statut"',
    );
    assert.equal(lignesLots.length, 2);
    assert.match(lignesLots[1], /^"LOT-0001";"Tilapia saison sèche";"Tilapia";"Étang A";"\d{4}-\d\d-\d\d";"100000";"99650";/);
    assert.deepEqual(readdirSync(telechargements).sort(), [csvGeneral, csvLots, general, lots, pisciculteurs].map((c) => basename(c)).sort());
  } finally {
    await fermer();
    rmSync(accueil, { recursive: true, force: true });
  }
});
