import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { api } from './api.mjs';
import { ouvrirModule, preparerLot } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';

const INTEGRITE = "Sauvegarde endommagée ou modifiée : le contrôle d'intégrité a échoué. Rien n'a été restauré.";

test('sauvegarde, restauration et fichiers refusés : le parcours principal', async () => {
  const accueil = mkdtempSync(join(tmpdir(), 'nivoka-e2e-accueil-'));
  mkdirSync(join(accueil, 'Documents'));
  const dossier = join(accueil, 'Documents', 'NIVOKA Sauvegardes', 'Pisciculture');
  const temporaire = mkdtempSync(join(tmpdir(), 'nivoka-e2e-tmp-'));
  const { page, adresse, fermer } = await ouvrirApplication({ accueil, temporaire, ouvreur: '/bin/true' });
  try {
    await preparerLot(page);
    const appeler = api(adresse);

    // ---- Browser mode makes no automatic backup at start, even with records stored: the page does not
    // ask for it, and the server would not make it.
    const demandes = [];
    page.on('request', (requete) => demandes.push(new URL(requete.url()).pathname));
    const accueilLu = page.waitForResponse((reponse) => reponse.url().endsWith('/api/tableauDeBord.lire'));
    await page.reload();
    await accueilLu;
    assert.ok(demandes.includes('/api/structure.lire'));
    assert.ok(!demandes.includes('/api/sauvegarde.quotidienne'));
    assert.deepEqual(await appeler('sauvegarde.quotidienne'), { ok: true, valeur: { faite: false } });

    // ---- A backup made now, whose digest the test computes itself.
    await ouvrirModule(page, 'Paramètres');
    await page.getByRole('button', { name: '💾 Sauvegarder maintenant' }).click();
    const statut = page.getByRole('status').filter({ hasText: 'Sauvegarde terminée : ' });
    await statut.waitFor();
    assert.deepEqual(readdirSync(dossier).filter((fichier) => fichier.startsWith('sauvegarde-auto-')), []);
    const [nom] = readdirSync(dossier).filter((fichier) => fichier.startsWith('sauvegarde-'));
    assert.match(nom, /^sauvegarde-\d{4}-\d{2}-\d{2}-\d{6}\.json$/);
    assert.ok((await statut.textContent()).includes('« ' + join(dossier, nom) + ' »'));
    const texte = readFileSync(join(dossier, nom), 'utf8');
    const document = JSON.parse(texte);
    const empreinte = createHash('sha256').update(JSON.stringify(document.donnees), 'utf8').digest('hex');
    assert.equal(document.controle, empreinte);
    assert.ok(texte.startsWith('{"format":"nivoka-sauvegarde","versionFormat":1,'));

    // ---- The batch deleted, then the backup restored: a safety copy first, the batch back.
    const { lots } = await appeler('lots.lister');
    await appeler('lots.supprimer', { id: lots[0].id });
    assert.equal((await appeler('lots.lister')).lots.length, 0);
    const choisir = async (chemin) => {
      await page.getByLabel('Fichier de sauvegarde à restaurer').setInputFiles(chemin);
    };
    await choisir(join(dossier, nom));
    const question = page.getByRole('dialog', { name: 'Restaurer cette sauvegarde ?' });
    await question.getByText("Contrôle d'intégrité : ✓ fichier complet et non modifié").waitFor();
    await question.getByRole('button', { name: 'Remplacer mes données par cette sauvegarde' }).click();
    await page.getByText('Restauration terminée. Le logiciel redémarre avec les données de la sauvegarde…').waitFor();
    await page.waitForEvent('load');
    assert.ok(readdirSync(dossier).some((fichier) => /^avant-restauration-[\d-]+\.json$/.test(fichier)));
    await ouvrirModule(page, 'Lots de poissons');
    await page.getByText('LOT-0001').first().waitFor();

    // ---- A copy changed in one character, and one with two members swapped: refused, nothing changes.
    const modifie = join(temporaire, 'modifie.json');
    writeFileSync(modifie, texte.replace('Étang A', 'Étang B'));
    const cles = Object.keys(document.donnees);
    const permute = { ...document, donnees: { [cles[1]]: document.donnees[cles[1]], [cles[0]]: document.donnees[cles[0]] } };
    for (const cle of cles.slice(2)) permute.donnees[cle] = document.donnees[cle];
    const permuteChemin = join(temporaire, 'permute.json');
    writeFileSync(permuteChemin, JSON.stringify(permute));
    await ouvrirModule(page, 'Paramètres');
    for (const chemin of [modifie, permuteChemin]) {
      await choisir(chemin);
      await page.getByRole('alert').filter({ hasText: INTEGRITE }).waitFor();
    }
    assert.equal((await appeler('lots.lister')).lots.length, 1);
  } finally {
    await fermer();
    rmSync(accueil, { recursive: true, force: true });
    rmSync(temporaire, { recursive: true, force: true });
  }
});

test('une sauvegarde aux listes illisibles les nomme avant la restauration et garde leurs textes', async () => {
  const accueil = mkdtempSync(join(tmpdir(), 'nivoka-e2e-accueil-'));
  mkdirSync(join(accueil, 'Documents'));
  const temporaire = mkdtempSync(join(tmpdir(), 'nivoka-e2e-tmp-'));
  const { page, adresse, fermer } = await ouvrirApplication({ accueil, temporaire, ouvreur: '/bin/true' });
  try {
    await preparerLot(page);
    const appeler = api(adresse);
    const { valeur } = await appeler('sauvegarde.creer', { motif: 'manuelle' });
    const document = JSON.parse(readFileSync(valeur.chemin, 'utf8'));
    // The batches' text damaged, the digest computed again: the file is whole, its list unreadable.
    document.donnees['nivoka-pisci-lots-v1'] = 'pas du JSON';
    document.controle = createHash('sha256').update(JSON.stringify(document.donnees), 'utf8').digest('hex');
    const chemin = join(temporaire, 'lots-illisibles.json');
    writeFileSync(chemin, JSON.stringify(document));

    await ouvrirModule(page, 'Paramètres');
    await page.getByLabel('Fichier de sauvegarde à restaurer').setInputFiles(chemin);
    const question = page.getByRole('dialog', { name: 'Restaurer cette sauvegarde ?' });
    await question.getByText('Listes illisibles dans ce fichier : lots').waitFor();
    // Given up: the host keeps no copy of it.
    await question.getByRole('button', { name: 'Annuler' }).click();
    const recues = join(temporaire, 'nivoka-pisci-restaurations');
    for (let essai = 0; essai < 50 && readdirSync(recues).length > 0; essai += 1) await page.waitForTimeout(100);
    assert.deepEqual(readdirSync(recues), []);

    await page.getByLabel('Fichier de sauvegarde à restaurer').setInputFiles(chemin);
    await question.getByRole('button', { name: 'Remplacer mes données par cette sauvegarde' }).click();
    await page.waitForEvent('load');
    assert.deepEqual(readdirSync(recues), []);
    await ouvrirModule(page, 'Lots de poissons');
    await page.getByText('La liste enregistrée des lots est illisible : elle n’est pas modifiée.').waitFor();
  } finally {
    await fermer();
    rmSync(accueil, { recursive: true, force: true });
    rmSync(temporaire, { recursive: true, force: true });
  }
});
