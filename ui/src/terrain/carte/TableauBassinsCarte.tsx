import { SuitePage } from '../../core/AfficherPlus';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { LigneBassinCarte } from './types';

interface Proprietes {
  /** A page of the ponds, of `nombre` in all; `afficherPlus` asks for the next page. */
  lignes: LigneBassinCarte[];
  nombre: number;
  afficherPlus?: () => void;
  voir: (id: string) => void;
}

/** "Bassins et coordonnées": the ponds with their declared positions, a page at a time. */
export function TableauBassinsCarte({ lignes, nombre, afficherPlus, voir }: Proprietes) {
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
      <SuitePage affichees={lignes.length} total={nombre} executer={afficherPlus} />
    </section>
  );
}
