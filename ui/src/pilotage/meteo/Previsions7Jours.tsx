import { CarteChiffre } from '../../core/CarteChiffre';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { SectionRegistre } from '../../core/SectionRegistre';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { JourPrevu, Prevision } from './reponses';

const SEUILS =
  'Seuils indicatifs : chaleur ≥ 40 °C, froid ≤ 2 °C, pluie ≥ 30 mm/jour, vent ≥ 50 km/h. Ces alertes ne ' +
  'remplacent pas les bulletins officiels ni les conseils des services des pêches et de l’aquaculture.';

const COLONNES: Colonne<JourPrevu>[] = [
  { titre: 'Date', rendu: (j) => j.date },
  { titre: 'Conditions', rendu: (j) => j.conditions },
  { titre: 'Min.', rendu: (j) => j.min, nombre: true },
  { titre: 'Max.', rendu: (j) => j.max, nombre: true },
  { titre: 'Pluie', rendu: (j) => j.pluie, nombre: true },
  { titre: 'Prob. pluie', rendu: (j) => j.probabilite, nombre: true },
  { titre: 'Vent max.', rendu: (j) => j.vent, nombre: true },
];

/** The stored forecast: current figures, conditions, the week and the pond risks it brings. */
export function Previsions7Jours({ prevision }: { prevision: Prevision }) {
  return (
    <>
      <GrilleChiffres>
        {prevision.cartes.map((carte) => (
          <CarteChiffre key={carte.libelle} libelle={carte.libelle} valeur={carte.valeur} />
        ))}
      </GrilleChiffres>
      <SectionRegistre titre="Conditions actuelles">
        <p>{prevision.conditions}</p>
      </SectionRegistre>
      <SectionRegistre titre="Prévisions sur 7 jours">
        <Tableau
          libelle="Prévisions sur 7 jours"
          colonnes={COLONNES}
          lignes={prevision.jours}
          cle={(jour) => jour.date}
          vide={<p class="texte-secondaire">Aucun jour prévu.</p>}
        />
      </SectionRegistre>
      <SectionRegistre titre="Alertes piscicoles indicatives">
        {prevision.risques.length === 0 ? (
          <p>Aucun seuil indicatif dépassé dans les prévisions disponibles.</p>
        ) : (
          <ul class="meteo-risques">
            {prevision.risques.map((risque) => (
              <li key={risque}>{risque}</li>
            ))}
          </ul>
        )}
        <p class="texte-secondaire">{SEUILS}</p>
      </SectionRegistre>
    </>
  );
}
