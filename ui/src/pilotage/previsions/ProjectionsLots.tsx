import { SectionRegistre } from '../../core/SectionRegistre';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { BesoinAliment, ProjectionLot, VuePrevisions } from './reponses';

const COLONNES_LOTS: Colonne<ProjectionLot>[] = [
  {
    titre: 'Lot',
    rendu: (l) => (
      <>
        <strong>{l.lot}</strong>
        <span class="texte-secondaire previsions-detail">{l.espece}</span>
      </>
    ),
  },
  { titre: 'Poids moyen', rendu: (l) => l.poids, nombre: true },
  { titre: 'Poids visé', rendu: (l) => l.cible, nombre: true },
  { titre: 'Croissance récente', rendu: (l) => l.croissance, nombre: true, secondaire: true },
  {
    titre: 'Récolte prévue',
    rendu: (l) => (
      <>
        <strong>{l.date}</strong>
        <span class="texte-secondaire previsions-detail">{l.detail}</span>
      </>
    ),
  },
  { titre: 'Aliment', rendu: (l) => l.aliment, secondaire: true },
  {
    titre: "Besoin jusqu'à la récolte",
    rendu: (l) => (
      <>
        {l.besoin}
        {l.commande && <strong class="previsions-alerte previsions-detail">{l.commande}</strong>}
      </>
    ),
    nombre: true,
  },
];

const COLONNES_ALIMENTS: Colonne<BesoinAliment>[] = [
  { titre: 'Aliment', rendu: (a) => <strong>{a.aliment}</strong> },
  { titre: 'Stock', rendu: (a) => a.stock, nombre: true },
  { titre: 'Besoin des lots', rendu: (a) => a.besoin, nombre: true },
  { titre: 'Approvisionnement', rendu: (a) => (a.alerte ? <strong class="previsions-alerte">{a.message}</strong> : a.message) },
];

/** When each running batch reaches its target weight, and the feed it eats until then. */
export function ProjectionsLots({ projections }: { projections: VuePrevisions['projections'] }) {
  return (
    <>
      <SectionRegistre
        titre="Récoltes prévues par lot"
        texte={
          'Date à laquelle chaque lot en cours atteint son poids visé, au rythme de ses derniers échantillonnages ' +
          '(ralenti les jours où la météo enregistrée sort de la plage de l’espèce), et aliment consommé ' +
          "d'ici là selon le taux de rationnement. " +
          projections.nombreLignes +
          ' lot(s) en cours.'
        }
      >
        <Tableau
          libelle="Récoltes prévues par lot"
          colonnes={COLONNES_LOTS}
          lignes={projections.lots}
          cle={(l) => l.id}
          vide={<p class="texte-secondaire">Aucun lot en cours.</p>}
        />
      </SectionRegistre>
      <SectionRegistre titre="Aliment nécessaire par article" texte={projections.nombreAliments + ' article(s) d’aliment.'}>
        <Tableau
          libelle="Aliment nécessaire par article"
          colonnes={COLONNES_ALIMENTS}
          lignes={projections.aliments}
          cle={(a) => a.aliment + a.stock}
          vide={<p class="texte-secondaire">Aucune ration enregistrée pour les lots en cours.</p>}
        />
      </SectionRegistre>
    </>
  );
}
