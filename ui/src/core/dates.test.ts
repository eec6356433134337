import { describe, expect, it } from 'vitest';
import {
  dateAffichee,
  decalerMois,
  grouperDate,
  jourDe,
  jourEnLettres,
  semainesDuMois,
} from './dates';

describe('champ date', () => {
  it.each([
    ['3', '3'],
    ['31', '31'],
    ['310', '31/0'],
    ['3102', '31/02'],
    ['31022', '31/02/2'],
    ['31022026', '31/02/2026'],
    ['310220261', '31/02/2026'],
    ['31/', '31'],
    ['31/02/', '31/02'],
    ['31/02/2026', '31/02/2026'],
    ['3/1/2027', '3/1/2027'],
    ['3/', '3/'],
    ['2026-02-10', '2026-02-10'],
    ['hier', 'hier'],
    ['', ''],
  ])('"%s" tapé se lit "%s"', (tape, lu) => expect(grouperDate(tape)).toBe(lu));

  it('une date stockée se montre à la française, une saisie telle quelle', () => {
    expect(dateAffichee('2027-01-03')).toBe('03/01/2027');
    expect(dateAffichee('31/02/2026')).toBe('31/02/2026');
    expect(dateAffichee('')).toBe('');
  });

  it.each([
    ['03/01/2027', { annee: 2027, mois: 1, jour: 3 }],
    ['3/1/2027', { annee: 2027, mois: 1, jour: 3 }],
    ['2024-02-29', { annee: 2024, mois: 2, jour: 29 }],
    ['31/02/2026', null],
    ['29/02/2025', null],
    ['13/13/2026', null],
    ['31022026', null],
  ])('"%s" nomme %o', (texte, jour) => expect(jourDe(texte)).toEqual(jour));

  it('les semaines commencent le lundi', () => {
    // March 2026 begins on a Sunday.
    const mars = semainesDuMois(2026, 3);
    expect(mars[0].map((jour) => jour?.jour ?? null)).toEqual([null, null, null, null, null, null, 1]);
    expect(mars.at(-1)?.map((jour) => jour?.jour ?? null)).toEqual([30, 31, null, null, null, null, null]);
    expect(semainesDuMois(2021, 2)).toHaveLength(4);
    expect(jourEnLettres({ annee: 2026, mois: 3, jour: 3 })).toBe('mardi 3 mars 2026');
  });

  it('un mois plus tard garde le jour, ou le dernier du mois', () => {
    expect(decalerMois({ annee: 2026, mois: 1, jour: 31 }, 1)).toEqual({ annee: 2026, mois: 2, jour: 28 });
    expect(decalerMois({ annee: 2026, mois: 12, jour: 15 }, 1)).toEqual({ annee: 2027, mois: 1, jour: 15 });
    expect(decalerMois({ annee: 2026, mois: 1, jour: 15 }, -1)).toEqual({ annee: 2025, mois: 12, jour: 15 });
  });
});
