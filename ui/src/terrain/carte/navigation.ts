// Pan and zoom gestures turned into the view state's zoom and pan offset. The drawing is 900 × 430
// units; a view answered by the core gives the centre and half-ranges the gestures move from.

import type { Vue } from './types';

export const ZOOM_MIN = 0.75;
export const ZOOM_MAX = 64;
export const LARGEUR = 900;
export const HAUTEUR = 430;

export interface Position {
  zoom: number;
  panLat: number;
  panLon: number;
}

export function borneZoom(zoom: number): number {
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, zoom));
}

/** The wheel amount in pixels: lines count 16, pages 160, kept within −100..100. */
export function montantMolette(delta: number, mode: number): number {
  const pixels = mode === 1 ? delta * 16 : mode === 2 ? delta * 160 : delta;
  return Math.min(100, Math.max(-100, pixels));
}

/** Zooms by the wheel keeping the geographic point under the pointer (x, y in drawing units) in place. */
export function zoomMolette(position: Position, vue: Vue, montant: number, x: number, y: number): Position {
  const zoom = borneZoom(position.zoom * Math.exp(-0.0012 * montant));
  if (zoom === position.zoom) return position;
  const longitude = vue.centreLon + ((x - 450) / 360) * vue.dLon;
  const latitude = vue.centreLat - ((y - 215) / 165) * vue.dLat;
  const rapport = position.zoom / zoom;
  const centreLon = longitude - ((x - 450) / 360) * vue.dLon * rapport;
  const centreLat = latitude + ((y - 215) / 165) * vue.dLat * rapport;
  return {
    zoom,
    panLon: position.panLon + centreLon - vue.centreLon,
    panLat: position.panLat + centreLat - vue.centreLat,
  };
}

/** The pan offset after dragging by (dx, dy) screen pixels over a drawing shown `largeur` × `hauteur`. */
export function glisser(
  depart: { panLat: number; panLon: number },
  vue: Vue,
  dx: number,
  dy: number,
  largeur: number,
  hauteur: number,
): { panLat: number; panLon: number } {
  return {
    panLon: depart.panLon - ((dx / largeur) * LARGEUR / 360) * vue.dLon,
    panLat: depart.panLat + ((dy / hauteur) * HAUTEUR / 165) * vue.dLat,
  };
}
