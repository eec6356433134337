import { Tableau, type Colonne } from '../../core/Tableau';
import type { LigneBassinCarte } from './types';

/** "Bassins et coordonnées": every pond with its declared position. */
export function TableauBassinsCarte({ lignes, voir }: { lignes: LigneBassinCarte[]; voir: (id: string) => void }) {
  const colonnes: readonly Colonne<LigneBassinCarte>[] = [
    { titre: 'Code', rendu: (ligne) => <strong>{ligne.code}</strong> },
    { titre: 'Bassin', rendu: (ligne) => ligne.nom },
    { titre: 'Surface en eau', nombre: true, rendu: (ligne) => ligne.surface },
    { titre: 'Latitude', rendu: (ligne) => ligne.latitude },
    { titre: 'Longitude', rendu: (ligne) => ligne.longitude },
    {
      titre: 'État GPS',
      rendu: (ligne) =>
        ligne.geolocalise ? (
          <button type="button" class="bouton-secondaire" onClick={() => voir(ligne.id)}>
            Voir le point
          </button>
        ) : (
          'À renseigner dans Bassins'
        ),
    },
  ];
  return (
    <section class="carte carte-sig__tableau">
      <h2>Bassins et coordonnées</h2>
      <Tableau
        libelle="Bassins et coordonnées"
        colonnes={colonnes}
        lignes={lignes}
        cle={(ligne) => ligne.id}
        vide={<p class="texte-secondaire">Aucun bassin enregistré.</p>}
      />
    </section>
  );
}
