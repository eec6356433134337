import type { ComponentChildren } from 'preact';

export interface Colonne<T> {
  titre: string;
  rendu: (ligne: T) => ComponentChildren;
  /** Right-aligned figures. */
  nombre?: boolean;
  /**
   * A column the row can do without when the table is narrow: it is then folded into the first cell, under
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

function classe(colonne: Colonne<unknown>): string | undefined {
  const classes = [colonne.nombre && 'tableau__nombre', colonne.secondaire && 'tableau__secondaire'];
  return classes.filter(Boolean).join(' ') || undefined;
}

/** A real <table> of records; screens give the columns and what an empty list says. */
export function Tableau<T>({ libelle, colonnes, lignes, cle, vide }: Proprietes<T>) {
  if (lignes.length === 0) return <section class="carte tableau-carte">{vide}</section>;
  const repliees = colonnes.filter((colonne) => colonne.secondaire);
  return (
    <section class="carte tableau-carte">
      <table class="tableau" aria-label={libelle}>
        <thead>
          <tr>
            {colonnes.map((colonne) => (
              <th key={colonne.titre} scope="col" class={classe(colonne as Colonne<unknown>)}>
                {colonne.titre}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {lignes.map((ligne) => (
            <tr key={cle(ligne)}>
              {colonnes.map((colonne, rang) => (
                <td key={colonne.titre} class={classe(colonne as Colonne<unknown>)}>
                  {colonne.rendu(ligne)}
                  {rang === 0 &&
                    repliees.map((repliee) => (
                      <span key={repliee.titre} class="tableau__repli">
                        <span class="tableau__repli-titre">{repliee.titre + ' : '}</span>
                        {repliee.rendu(ligne)}
                      </span>
                    ))}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
