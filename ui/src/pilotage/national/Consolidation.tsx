import { CarteChiffre } from '../../core/CarteChiffre';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { SectionRegistre } from '../../core/SectionRegistre';
import { Tableau, type Colonne } from '../../core/Tableau';
import { Barre } from '../Barre';
import type { LigneRegion, VueNational } from './reponses';

const COLONNES: Colonne<LigneRegion>[] = [
  { titre: 'Région', rendu: (r) => <strong>{r.region}</strong> },
  { titre: 'Pisciculteurs', rendu: (r) => r.pisciculteurs, nombre: true },
  { titre: 'Fermes', rendu: (r) => r.fermes, nombre: true },
  { titre: 'Poissons', rendu: (r) => r.poissons, nombre: true },
  {
    titre: 'Couverture',
    rendu: (r) => <span class={r.renseigne ? 'badge badge--vert' : 'badge badge--ambre'}>{r.couverture}</span>,
  },
];

/** The figures, panels and regional table of every sector but processing. */
export function Consolidation({ vue }: { vue: VueNational }) {
  const { cartes = [], recoltes = [], especes = [], regions = [], stocks } = vue;
  return (
    <>
      <GrilleChiffres>
        {cartes.map((carte) => (
          <CarteChiffre key={carte.libelle} libelle={carte.libelle} valeur={carte.valeur} detail={carte.detail} />
        ))}
      </GrilleChiffres>
      <SectionRegistre titre="Récoltes par produit" texte="Volumes regroupés par produit et par unité, sans conversion implicite.">
        {recoltes.length === 0 ? (
          <p class="texte-secondaire">Aucune récolte correspondant à la sélection.</p>
        ) : (
          <ul class="indicateurs">
            {recoltes.map((l) => (
              <li key={l.cle}>
                <span>{l.cle}</span>
                <span class="indicateurs__valeur">{l.valeur}</span>
              </li>
            ))}
          </ul>
        )}
      </SectionRegistre>
      <SectionRegistre titre="Poissons par espèce">
        {especes.length === 0 ? (
          <p class="texte-secondaire">Aucun lot en cours pour cette sélection.</p>
        ) : (
          <ul class="indicateurs">
            {especes.map((l) => (
              <li key={l.espece}>
                <span>{l.espece}</span>
                <span class="indicateurs__valeur">{l.valeur}</span>
              </li>
            ))}
          </ul>
        )}
      </SectionRegistre>
      <SectionRegistre titre="Couverture territoriale" texte="Poissons en bassin enregistrés dans les huit régions du Niger.">
        <ul class="barres">
          {regions.map((r) => (
            <Barre key={r.region} libelle={r.region} valeur={r.poissons} part={r.part} />
          ))}
        </ul>
      </SectionRegistre>
      <SectionRegistre
        titre="Synthèse par région"
        texte="Un territoire sans donnée enregistrée n'est pas assimilé à une production nulle."
      >
        <Tableau libelle="Synthèse par région" colonnes={COLONNES} lignes={regions} cle={(r) => r.region} vide={null} />
      </SectionRegistre>
      {stocks && (
        <SectionRegistre titre="Vigilance sur les stocks">
          {stocks.explication && <p>{stocks.explication}</p>}
          {stocks.resume && <p>{stocks.resume}</p>}
          {stocks.alertes.length > 0 && (
            <ul class="indicateurs">
              {stocks.alertes.map((alerte, rang) => (
                <li key={rang}>{alerte}</li>
              ))}
            </ul>
          )}
          {stocks.aucune && <p class="texte-secondaire">{stocks.aucune}</p>}
        </SectionRegistre>
      )}
    </>
  );
}
