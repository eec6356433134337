import { describe, expect, it } from 'vitest';
import { formatHorodatageFr } from './horodatage';

describe('formatHorodatageFr', () => {
  it('montre la date et l’heure locales', () => {
    const instant = new Date(2025, 2, 4, 9, 5, 7);
    expect(formatHorodatageFr(instant.toISOString())).toBe('04/03/2025 09:05:07');
  });

  it.each([
    ['texte vide', '', '—'],
    ['absent', undefined, '—'],
    ['texte qui n’est pas un horodatage', 'hier', 'hier'],
  ])('%s', (_nom, valeur, attendu) => {
    expect(formatHorodatageFr(valeur)).toBe(attendu);
  });
});
