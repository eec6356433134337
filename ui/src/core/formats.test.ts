import { describe, expect, it } from 'vitest';
import cas from '../../../tests/cas/formats_fr.json';
import { formatDateFr, formatDateHeureFr, formatMontant, formatNombre } from './formats';

// Shared with the C++ core: the same table checks both implementations.
describe('formats français (table partagée)', () => {
  it('vérifie chaque table du fichier, aucune vide', () => {
    expect(Object.keys(cas).sort()).toEqual(['formatDateFr', 'formatDateHeureFr', 'formatMontant', 'formatNombre']);
    for (const table of Object.values(cas)) expect(table.length).toBeGreaterThan(0);
  });

  it.each(cas.formatNombre.map((c) => [c.nom, c] as const))('formatNombre : %s', (_nom, c) => {
    const resultat = 'decimales' in c ? formatNombre(c.valeur, c.decimales) : formatNombre(c.valeur);
    expect(resultat).toBe(c.attendu);
  });

  it.each(cas.formatMontant.map((c) => [c.nom, c] as const))('formatMontant : %s', (_nom, c) => {
    expect(formatMontant(c.valeur)).toBe(c.attendu);
  });

  it.each(cas.formatDateFr.map((c) => [c.nom, c] as const))('formatDateFr : %s', (_nom, c) => {
    expect(formatDateFr(c.date)).toBe(c.attendu);
  });

  it.each(cas.formatDateHeureFr.map((c) => [c.nom, c] as const))('formatDateHeureFr : %s', (_nom, c) => {
    expect(formatDateHeureFr(new Date(c.local))).toBe(c.attendu);
  });
});
