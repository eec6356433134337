import { useRef } from 'preact/hooks';
import { HAUTEUR, LARGEUR, glisser, montantMolette, zoomMolette, type Position } from './navigation';
import type { Calque, Localite, VueCarte } from './types';

interface Proprietes {
  carte: VueCarte;
  position: Position;
  deplacer: (position: Position) => void;
  choisirBassin: (id: string) => void;
  choisirLocalite: (localite: Localite) => void;
}

const COULEURS_MARQUEUR = { selection: '#d87517', cage: '#2c6fb0', autre: '#087b4a' } as const;
const HALO = { stroke: '#ffffff', 'stroke-width': 3, 'paint-order': 'stroke', 'stroke-linejoin': 'round' } as const;

function CalqueFond({ calque, superpose }: { calque: Calque; superpose?: boolean }) {
  return (
    <g>
      {calque.polygones && (
        <path
          d={calque.polygones}
          fill={superpose ? '#e6b96a' : '#dce9da'}
          fill-opacity={superpose ? 0.12 : 1}
          fill-rule="evenodd"
          stroke={superpose ? '#bc7726' : '#8aaa91'}
          stroke-width={superpose ? 2 : 1}
        />
      )}
      {calque.lignes && <path d={calque.lignes} fill="none" stroke="#9a8765" stroke-width={1.6} />}
      {calque.points && <path d={calque.points} stroke="#516b75" stroke-width={4.8} stroke-linecap="round" />}
    </g>
  );
}

function Grille() {
  return (
    <g stroke="#d1ded6" stroke-width={1}>
      {Array.from({ length: 9 }, (_, k) => (
        <line key={'v' + k} x1={50 + 100 * k} y1={20} x2={50 + 100 * k} y2={410} />
      ))}
      {Array.from({ length: 5 }, (_, k) => (
        <line key={'h' + k} x1={20} y1={35 + 90 * k} x2={880} y2={35 + 90 * k} />
      ))}
    </g>
  );
}

/** The map: 900 × 430 units drawn from what the core answered, names always as text. */
export function DessinCarte({ carte, position, deplacer, choisirBassin, choisirLocalite }: Proprietes) {
  const svg = useRef<SVGSVGElement>(null);
  const glissement = useRef<{ x: number; y: number; panLat: number; panLon: number } | null>(null);

  function zoomer(facteur: number) {
    deplacer({ ...position, zoom: Math.min(64, Math.max(0.75, position.zoom * facteur)) });
  }

  function molette(e: WheelEvent) {
    e.preventDefault();
    const cadre = svg.current?.getBoundingClientRect();
    if (!cadre || cadre.width === 0) return;
    const x = ((e.clientX - cadre.left) / cadre.width) * LARGEUR;
    const y = ((e.clientY - cadre.top) / cadre.height) * HAUTEUR;
    const suivante = zoomMolette(position, carte.vue, montantMolette(e.deltaY, e.deltaMode), x, y);
    if (suivante !== position) deplacer(suivante);
  }

  function commencer(e: MouseEvent) {
    if (e.button !== 0) return;
    glissement.current = { x: e.clientX, y: e.clientY, panLat: position.panLat, panLon: position.panLon };
    const vue = carte.vue;
    const bouger = (m: MouseEvent) => {
      const depart = glissement.current;
      const cadre = svg.current?.getBoundingClientRect();
      if (!depart || !cadre || cadre.width === 0) return;
      const pan = glisser(depart, vue, m.clientX - depart.x, m.clientY - depart.y, cadre.width, cadre.height);
      deplacer({ zoom: position.zoom, ...pan });
    };
    const finir = () => {
      glissement.current = null;
      window.removeEventListener('mousemove', bouger);
      window.removeEventListener('mouseup', finir);
    };
    window.addEventListener('mousemove', bouger);
    window.addEventListener('mouseup', finir);
  }

  return (
    <div class="carte-sig__dessin">
      <div class="carte-sig__zoom">
        <button type="button" aria-label="Agrandir la carte" title="Zoom avant" onClick={() => zoomer(1.2)}>
          +
        </button>
        <button type="button" aria-label="Réduire la carte" title="Zoom arrière" onClick={() => zoomer(1 / 1.2)}>
          −
        </button>
        <button
          type="button"
          aria-label="Recentrer la carte"
          title="Recentrer"
          onClick={() => deplacer({ zoom: 1, panLat: 0, panLon: 0 })}
        >
          ⌖
        </button>
      </div>
      <svg
        ref={svg}
        viewBox={`0 0 ${LARGEUR} ${HAUTEUR}`}
        role="img"
        aria-label="Carte géographique hors ligne"
        onWheel={molette}
        onDblClick={() => zoomer(1.2)}
        onMouseDown={commencer}
      >
        <defs>
          <clipPath id="carte-sig-cadre">
            <rect x={12} y={12} width={876} height={406} />
          </clipPath>
        </defs>
        <rect x={0} y={0} width={LARGEUR} height={HAUTEUR} fill="#f6faf7" />
        <g clip-path="url(#carte-sig-cadre)">
          {carte.fond && <CalqueFond calque={carte.fond} />}
          {carte.superpositions.map((calque, i) => (
            <CalqueFond key={i} calque={calque} superpose />
          ))}
          {carte.contours.map((contour) => (
            <g key={contour.code}>
              <path d={contour.d} fill="#efb04a" fill-opacity={0.3} stroke="#d46b11" stroke-width={3} />
              <text x={contour.x} y={contour.y} font-size={14} font-weight="bold" fill="#a74e0b">
                {contour.code + ' · contour'}
              </text>
            </g>
          ))}
          {carte.localites.map((localite, i) => (
            <g
              key={'l' + i}
              class="carte-sig__localite"
              onClick={() => choisirLocalite(localite)}
              onMouseDown={(e) => e.stopPropagation()}
            >
              <circle cx={localite.x} cy={localite.y} r={3} fill="#375b74" />
              <text x={localite.x + 5} y={localite.y - 5} font-size={10} fill="#263c49" {...HALO}>
                {localite.nom}
              </text>
            </g>
          ))}
          {carte.nomsAdministratifs.map((nom, i) => (
            <text
              key={'a' + i}
              x={nom.x}
              y={nom.y}
              text-anchor="middle"
              font-size={nom.niveau === 1 ? 12 : 10}
              font-weight={nom.niveau === 1 ? 'bold' : 'normal'}
              fill={nom.niveau === 1 ? '#753b0d' : '#163c55'}
              {...HALO}
            >
              {nom.nom}
            </text>
          ))}
          <Grille />
          <text x={22} y={27} font-size={12} fill="#66736a">
            N ↑
          </text>
          <text x={780} y={408} font-size={12} fill="#66736a">
            Longitude →
          </text>
        </g>
        {carte.marqueurs.map((marqueur) => (
          <g
            key={marqueur.id}
            role="button"
            tabindex={0}
            aria-label={'Sélectionner ' + marqueur.nom}
            class="carte-sig__marqueur"
            onMouseDown={(e) => e.stopPropagation()}
            onClick={() => choisirBassin(marqueur.id)}
            onKeyDown={(e) => {
              if (e.key === 'Enter' || e.key === ' ') {
                e.preventDefault();
                choisirBassin(marqueur.id);
              }
            }}
          >
            <circle
              cx={marqueur.x}
              cy={marqueur.y}
              r={marqueur.rayon}
              fill={COULEURS_MARQUEUR[marqueur.couleur]}
              stroke="#ffffff"
              stroke-width={3}
            />
            <text x={marqueur.x + 14} y={marqueur.y - 13} font-size={13} font-weight="bold" fill="#163b29">
              {marqueur.code}
            </text>
          </g>
        ))}
        {carte.aucunBassinGeolocalise && (
          <g text-anchor="middle" fill="#17231c">
            <text x={450} y={205} font-size={20} font-weight="bold">
              Aucun bassin géolocalisé
            </text>
            <text x={450} y={232} font-size={15}>
              Renseignez latitude et longitude dans le module Bassins.
            </text>
          </g>
        )}
      </svg>
    </div>
  );
}
