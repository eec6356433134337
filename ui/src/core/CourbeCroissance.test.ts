import { describe, expect, it } from 'vitest';
import { geometrieCourbe, type PointCourbe } from './CourbeCroissance';

const p = (id: string, date: string, valeur: number | null): PointCourbe => ({ id, date, valeur });

describe('geometrieCourbe', () => {
  it.each([
    ['aucun point', []],
    ['un seul point', [p('a', '2024-01-10', 5)]],
    ['zéro, négatif et non mesuré écartés', [p('a', '2024-01-10', 0), p('b', '2024-01-11', -2), p('c', '2024-01-12', null), p('d', '2024-01-13', 7)]],
    ['date illisible écartée', [p('a', 'hier', 5), p('b', '2024-01-13', 7)]],
  ])('%s : pas de courbe', (_nom, points) => {
    expect(geometrieCourbe(points, 170, 'g')).toBeNull();
  });

  it('place les dates sur la largeur et les valeurs entre 0,9 × min et 1,1 × max', () => {
    const g = geometrieCourbe([p('c', '2024-01-30', 45), p('a', '2024-01-10', 5), p('b', '2024-01-20', 25)], 170, 'g');
    expect(g?.yBase).toBe(142);
    // Sorted by date; 38 → 602 across.
    expect(g?.points.map(({ id, x }) => [id, x])).toEqual([['a', 38], ['b', 320], ['c', 602]]);
    const [bas, milieu, haut] = g?.points.map(({ y }) => y) ?? [];
    expect(bas).toBeCloseTo(142 - ((5 - 4.5) / (49.5 - 4.5)) * (170 - 1.4 * 38));
    expect(milieu).toBeCloseTo(142 - ((25 - 4.5) / 45) * 116.8);
    expect(haut).toBeCloseTo(142 - ((45 - 4.5) / 45) * 116.8);
    expect(g?.points.map(({ valeur, date }) => [valeur, date])).toEqual([
      ['5 g', '10/01/2024'],
      ['25 g', '20/01/2024'],
      ['45 g', '30/01/2024'],
    ]);
  });

  it('au même jour, tous au milieu ; valeurs à une décimale avec leur unité', () => {
    const g = geometrieCourbe([p('a', '2024-03-31', 4.25), p('b', '2024-03-31', 6)], 150, 'mg/L');
    expect(g?.points.map(({ x }) => x)).toEqual([320, 320]);
    expect(g?.yBase).toBe(122);
    expect(g?.points.map(({ valeur }) => valeur)).toEqual(['4,3 mg/L', '6 mg/L']);
  });
});
