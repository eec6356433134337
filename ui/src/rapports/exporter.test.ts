import { describe, expect, it } from 'vitest';
import { messageExport, texteProgression } from './exporter';

describe('messageExport', () => {
  it.each([
    ['pdf', { ok: true, valeur: { path: '/h/Downloads/lots-pisciculture-1.pdf', opened: true, lignes: 3 } }, 'PDF enregistré et ouvert : /h/Downloads/lots-pisciculture-1.pdf'],
    ['pdf', { ok: true, valeur: { path: '/h/Downloads/lots-pisciculture-1.pdf', opened: false, lignes: 3 } }, 'PDF enregistré : /h/Downloads/lots-pisciculture-1.pdf'],
    ['pdf', { ok: false, erreur: 'Dossier Téléchargements introuvable' }, "Impossible d'exporter le PDF : Dossier Téléchargements introuvable"],
    ['csv', { ok: true, valeur: { path: '/h/Downloads/lots-pisciculture-1.csv', opened: false, lignes: 3 } }, 'CSV enregistré : /h/Downloads/lots-pisciculture-1.csv'],
    ['csv', { ok: false, erreur: 'Dossier Telechargements introuvable' }, "Impossible d'enregistrer le CSV : Dossier Telechargements introuvable"],
  ] as const)('%s %j', (format, reponse, attendu) => {
    expect(messageExport(format, reponse)).toBe(attendu);
  });
});

describe('texteProgression', () => {
  it.each([
    [{ enCours: false, etape: 2, lignes: 10, total: 20 }, ''],
    [{ enCours: true, etape: 0, lignes: 0, total: 0 }, 'Préparation du rapport…'],
    [{ enCours: true, etape: 1, lignes: 1200, total: 50000 }, 'Lecture des registres : 1\u202F200 / 50\u202F000 lignes'],
    [{ enCours: true, etape: 2, lignes: 7, total: 50000 }, 'Écriture du fichier : 7 / 50\u202F000 lignes'],
  ])('%j', (progression, attendu) => {
    expect(texteProgression(progression)).toBe(attendu);
  });
});
