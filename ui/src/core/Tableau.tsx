import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef, useState } from 'preact/hooks';

export interface Colonne<T> {
  titre: string;
  rendu: (ligne: T) => ComponentChildren;
  /** Right-aligned figures. */
  nombre?: boolean;
  /**
   * A column the row can do without when the table is narrow: it is then folded into the first cell, after
   * its title, so that nothing is lost and the actions stay in sight.
   */
  secondaire?: boolean;
}

interface Proprietes<T> {
  /** Accessible name of the table, e.g. "Liste des pisciculteurs". */
  libelle: string;
  colonnes: readonly Colonne<T>[];
  lignes: readonly T[];
  cle: (ligne: T) => string;
  /** Shown instead of the table when there is no row (EtatVide). */
  vide: ComponentChildren;
}

// Below this width of its card, a table folds its secondary columns.
const LARGEUR_REPLIEE = 1040;

// A cell's value this short (a code, a date, an amount, a status) stays on one line: a line may otherwise
// break at the hyphen of VTE-0001 or between a number and its unit.
const COURT = 24;

/** The text of a cell's value when it is one short text, alone or in one element (<strong>VTE-0001</strong>). */
function texteCourt(contenu: ComponentChildren): boolean {
  if (typeof contenu === 'string' || typeof contenu === 'number') return String(contenu).length <= COURT;
  if (contenu && typeof contenu === 'object' && 'props' in contenu) {
    const enfants = (contenu.props as { children?: ComponentChildren }).children;
    return (typeof enfants === 'string' || typeof enfants === 'number') && String(enfants).length <= COURT;
  }
  return false;
}

/** True while the element is narrower than LARGEUR_REPLIEE; measured, and again whenever it resizes. */
function useEtroit(actif: boolean) {
  const carte = useRef<HTMLElement>(null);
  const [etroit, setEtroit] = useState(false);
  useLayoutEffect(() => {
    const element = carte.current;
    if (!actif || !element) return undefined;
    const mesurer = () => setEtroit(element.clientWidth < LARGEUR_REPLIEE);
    mesurer();
    const observateur = new ResizeObserver(mesurer);
    observateur.observe(element);
    return () => observateur.disconnect();
  }, [actif]);
  return { carte, etroit: actif && etroit };
}

/** A real <table> of records; screens give the columns and what an empty list says. */
export function Tableau<T>({ libelle, colonnes, lignes, cle, vide }: Proprietes<T>) {
  const repliables = colonnes.filter((colonne) => colonne.secondaire);
  const { carte, etroit } = useEtroit(repliables.length > 0 && lignes.length > 0);
  if (lignes.length === 0) return <section class="carte tableau-carte">{vide}</section>;
  const affichees = etroit ? colonnes.filter((colonne) => !colonne.secondaire) : colonnes;
  const repliees = etroit ? repliables : [];
  return (
    <section ref={carte} class="carte tableau-carte">
      <table class="tableau" aria-label={libelle}>
        <thead>
          <tr>
            {affichees.map((colonne) => (
              <th key={colonne.titre} scope="col" class={colonne.nombre ? 'tableau__nombre' : undefined}>
                {colonne.titre}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {lignes.map((ligne) => (
            <tr key={cle(ligne)}>
              {affichees.map((colonne, rang) => {
                const contenu = colonne.rendu(ligne);
                return (
                <td key={colonne.titre} class={colonne.nombre ? 'tableau__nombre' : undefined}>
                  <div class={texteCourt(contenu) ? 'tableau__contenu tableau__contenu--insecable' : 'tableau__contenu'}>
                    {contenu}
                    {rang === 0 &&
                      repliees.map((repliee) => (
                        <span key={repliee.titre} class="tableau__repli">
                          <span class="tableau__repli-titre">{repliee.titre + ' : '}</span>
                          {repliee.rendu(ligne)}
                        </span>
                      ))}
                  </div>
                </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
