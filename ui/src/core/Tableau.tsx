import type { ComponentChildren } from 'preact';

export interface Colonne<T> {
  titre: string;
  rendu: (ligne: T) => ComponentChildren;
  /** Right-aligned figures. */
  nombre?: boolean;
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

/** A real <table> of records; screens give the columns and what an empty list says. */
export function Tableau<T>({ libelle, colonnes, lignes, cle, vide }: Proprietes<T>) {
  if (lignes.length === 0) return <section class="carte tableau-carte">{vide}</section>;
  return (
    <section class="carte tableau-carte">
      <table class="tableau" aria-label={libelle}>
        <thead>
          <tr>
            {colonnes.map((colonne) => (
              <th key={colonne.titre} scope="col" class={colonne.nombre ? 'tableau__nombre' : undefined}>
                {colonne.titre}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {lignes.map((ligne) => (
            <tr key={cle(ligne)}>
              {colonnes.map((colonne) => (
                <td key={colonne.titre} class={colonne.nombre ? 'tableau__nombre' : undefined}>
                  {colonne.rendu(ligne)}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
