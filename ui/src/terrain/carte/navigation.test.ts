import { describe, expect, it } from 'vitest';
import { glisser, montantMolette, zoomMolette } from './navigation';

const vue = { centreLat: 13.5, centreLon: 2.1, dLat: 0.1, dLon: 0.2, zoom: 1, vueFond: true };

describe('navigation de la carte', () => {
  it('borne la molette et compte lignes et pages', () => {
    expect(montantMolette(3, 1)).toBe(48);
    expect(montantMolette(1, 2)).toBe(100);
    expect(montantMolette(-500, 0)).toBe(-100);
  });

  it('garde sous le pointeur le point géographique visé', () => {
    const x = 700;
    const y = 100;
    const avant = { lon: vue.centreLon + ((x - 450) / 360) * vue.dLon, lat: vue.centreLat - ((y - 215) / 165) * vue.dLat };
    const apres = zoomMolette({ zoom: 1, panLat: 0, panLon: 0 }, vue, -100, x, y);
    expect(apres.zoom).toBeCloseTo(Math.exp(0.12));
    // The core divides the ranges by the zoom and adds the pan to the centre.
    const nouvelle = { dLat: vue.dLat / apres.zoom, dLon: vue.dLon / apres.zoom, lat: vue.centreLat + apres.panLat, lon: vue.centreLon + apres.panLon };
    expect(nouvelle.lon + ((x - 450) / 360) * nouvelle.dLon).toBeCloseTo(avant.lon, 10);
    expect(nouvelle.lat - ((y - 215) / 165) * nouvelle.dLat).toBeCloseTo(avant.lat, 10);
  });

  it('ne bouge plus au-delà du zoom 64', () => {
    const position = { zoom: 64, panLat: 1, panLon: 2 };
    expect(zoomMolette(position, vue, -100, 10, 10)).toBe(position);
  });

  it('déplace le centre en glissant', () => {
    const pan = glisser({ panLat: 0, panLon: 0 }, vue, 450, -215, 450, 215);
    expect(pan.panLon).toBeCloseTo(-0.5);
    expect(pan.panLat).toBeCloseTo(-(430 / 165) * 0.1);
  });
});
