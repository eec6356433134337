import { formatDateFr, formatNombre } from './formats';

/** A dated value of a curve, as the core answers it. */
export interface PointCourbe {
  id: string;
  date: string;
  valeur: number | null;
}

const LARGEUR = 640;
const MARGE = 38;

export interface PointPlace {
  id: string;
  x: number;
  y: number;
  valeur: string;
  date: string;
}

export interface GeometrieCourbe {
  /** Height of the base line. */
  yBase: number;
  points: PointPlace[];
}

/** The noon of a YYYY-MM-DD day in local time, so that a daylight-saving change never moves a point. */
function midiLocal(date: string): number {
  const iso = /^(\d{4})-(\d{2})-(\d{2})$/.exec(date);
  return iso ? new Date(Number(iso[1]), Number(iso[2]) - 1, Number(iso[3]), 12).getTime() : Number.NaN;
}

/**
 * Where each point stands in a 640 × hauteur drawing; null when fewer than two points have a positive
 * value and a readable date.
 */
export function geometrieCourbe(points: readonly PointCourbe[], hauteur: number, unite: string): GeometrieCourbe | null {
  const retenus = points
    .map((point) => ({ point, t: midiLocal(point.date), v: point.valeur ?? Number.NaN }))
    .filter(({ t, v }) => Number.isFinite(t) && Number.isFinite(v) && v > 0)
    .sort((a, b) => (a.point.date < b.point.date ? -1 : a.point.date > b.point.date ? 1 : 0));
  if (retenus.length < 2) return null;
  const temps = retenus.map(({ t }) => t);
  const valeurs = retenus.map(({ v }) => v);
  const tMin = Math.min(...temps);
  const tMax = Math.max(...temps);
  const vMin = 0.9 * Math.min(...valeurs);
  const vMax = 1.1 * Math.max(...valeurs);
  const yBase = hauteur - MARGE + 10;
  return {
    yBase,
    points: retenus.map(({ point, t, v }) => {
      const f = tMax === tMin ? 0.5 : (t - tMin) / (tMax - tMin);
      return {
        id: point.id,
        x: MARGE + f * (LARGEUR - 2 * MARGE),
        y: yBase - ((v - vMin) / Math.max(0.001, vMax - vMin)) * (hauteur - 1.4 * MARGE),
        valeur: formatNombre(v, 1) + ' ' + unite,
        date: formatDateFr(point.date),
      };
    }),
  };
}

interface Proprietes {
  points: readonly PointCourbe[];
  /** "g" when not given. */
  unite?: string;
  /** 170 when not given. */
  hauteur?: number;
}

/** A line through dated values: growth of a batch, oxygen or temperature of a pond. */
export function CourbeCroissance({ points, unite = 'g', hauteur = 170 }: Proprietes) {
  const geometrie = geometrieCourbe(points, hauteur, unite);
  if (!geometrie) {
    return <p class="texte-secondaire">Au moins deux mesures sont nécessaires pour tracer la courbe de croissance.</p>;
  }
  const { yBase, points: places } = geometrie;
  return (
    <svg
      class="courbe-croissance"
      viewBox={`0 0 ${LARGEUR} ${hauteur}`}
      width="100%"
      role="img"
      aria-label="Courbe de croissance"
    >
      <line x1={MARGE} x2={LARGEUR - MARGE} y1={yBase} y2={yBase} stroke="var(--bordure)" stroke-width="2" />
      <polyline
        points={places.map(({ x, y }) => `${x},${y}`).join(' ')}
        fill="none"
        stroke="var(--vert)"
        stroke-width="3"
      />
      {places.map((point, rang) => (
        <g key={point.id + '/' + rang}>
          <circle cx={point.x} cy={point.y} r={5} fill="var(--vert)" />
          <text x={point.x} y={point.y - 10} text-anchor="middle" font-size="12" font-weight="700" fill="var(--texte)">
            {point.valeur}
          </text>
          <text x={point.x} y={hauteur - 8} text-anchor="middle" font-size="11" fill="var(--texte-secondaire)">
            {point.date}
          </text>
        </g>
      ))}
    </svg>
  );
}
