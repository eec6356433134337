import { useId, useState } from 'preact/hooks';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { SectionRegistre } from '../../core/SectionRegistre';
import { ProjectionsLots } from './ProjectionsLots';
import type { VuePrevisions } from './reponses';
import { TableSimulation } from './TableSimulation';
import './previsions.css';

const ONGLETS = [
  {
    id: 'recoltes',
    libelle: '🎣 Récoltes',
    titre: 'Simulation des récoltes',
    texte: 'Quantités regroupées par produit et unité, sans conversion implicite.',
    premiere: 'Produit',
  },
  {
    id: 'biomasse',
    libelle: '🐟 Biomasse des lots',
    titre: 'Simulation de la biomasse',
    texte:
      'Biomasse des lots en cours par espèce (kg) ; les variations traduisent une croissance plus ou moins rapide ou des pertes hypothétiques.',
    premiere: 'Espèce',
  },
  {
    id: 'stocks',
    libelle: '📦 Stocks',
    titre: 'Simulation des stocks',
    texte: "Seuils cumulés par produit et unité. L'alerte compare chaque scénario au seuil correspondant.",
    premiere: 'Produit',
  },
  {
    id: 'transformation',
    libelle: '🏭 Transformation',
    titre: 'Simulation de transformation',
    texte: 'Rendement historique = somme des sorties / somme des entrées pour chaque produit et unité.',
    premiere: 'Produit',
  },
] as const;

const pas = (maximum: number) => Array.from({ length: maximum / 5 + 1 }, (_, i) => String(i * 5));

function ChoixPourcentage(props: { libelle: string; valeur: string; maximum: number; modifier: (v: string) => void }) {
  const id = useId();
  return (
    <div class="previsions-hypothese">
      <label for={id}>{props.libelle}</label>
      <select id={id} value={props.valeur} onChange={(e) => props.modifier(e.currentTarget.value)}>
        {pas(props.maximum).map((v) => (
          <option key={v} value={v}>
            {v + ' %'}
          </option>
        ))}
      </select>
    </div>
  );
}

/** The "Prévisions" module: read-only scenarios over the recorded quantities, and each batch's harvest date. */
export function Previsions(_: ProprietesEcran) {
  const [baisse, setBaisse] = useState('20');
  const [hausse, setHausse] = useState('20');
  const [onglet, setOnglet] = useState<(typeof ONGLETS)[number]['id']>('recoltes');
  const { donnees: vue, erreur, recharger } = useRequete<VuePrevisions>('previsions.lire', {
    baisse: Number(baisse),
    hausse: Number(hausse),
  });
  const choisi = ONGLETS.find((o) => o.id === onglet) ?? ONGLETS[0];
  return (
    <>
      <EnTeteModule
        surtitre="PRÉVISIONS"
        titre="📈 Prévisions et simulations piscicoles"
        texte="Scénarios indicatifs, calculés localement à partir des données enregistrées."
        action={{ libelle: '↻ Actualiser les données', executer: () => void recharger() }}
      />
      <section class="carte previsions-avis" aria-label="Simulation uniquement">
        <strong>🔒 Simulation uniquement — aucune modification des données réelles</strong>
        <p>
          Aucune écriture dans le stockage local. Les scénarios ne sont ni des prévisions météorologiques ni des
          engagements de production. Les unités ne sont jamais mélangées et les productions déjà entrées en stock ne
          sont pas additionnées aux stocks.
        </p>
      </section>
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue && (
        <>
          {vue.illisibles && <LigneMessage ton="erreur">{vue.illisibles}</LigneMessage>}
          <GrilleChiffres>
            {vue.cartes.map((carte) => (
              <CarteChiffre key={carte.libelle} libelle={carte.libelle} valeur={carte.valeur} />
            ))}
          </GrilleChiffres>
          <SectionRegistre titre="Hypothèses des scénarios">
            <div class="previsions-hypotheses">
              <ChoixPourcentage libelle={vue.hypotheses.pessimiste} valeur={baisse} maximum={80} modifier={setBaisse} />
              <ChoixPourcentage libelle={vue.hypotheses.optimiste} valeur={hausse} maximum={100} modifier={setHausse} />
            </div>
            <p class="texte-secondaire">
              Central = données observées (0 %). Les variations s'appliquent aux quantités, pas aux prix. Pour la
              transformation, le rendement historique reste constant et seule la quantité d'entrée varie.
            </p>
          </SectionRegistre>
          <div class="previsions-onglets" role="group" aria-label="Simulations">
            {ONGLETS.map((o) => (
              <button
                key={o.id}
                type="button"
                class={o.id === onglet ? 'bouton-principal' : 'bouton-secondaire'}
                aria-pressed={o.id === onglet}
                onClick={() => setOnglet(o.id)}
              >
                {o.libelle}
              </button>
            ))}
          </div>
          <SectionRegistre titre={choisi.titre} texte={choisi.texte}>
            <TableSimulation
              titre={choisi.titre}
              premiere={choisi.premiere}
              reference={onglet === 'transformation' ? 'Rendement' : 'Référence'}
              lignes={vue.simulations[onglet]}
            />
            <p class="texte-secondaire">
              Valeurs indicatives arrondies à deux décimales. Aucune transaction, entrée de stock, lot ou modification de
              récolte n'est créé.
            </p>
          </SectionRegistre>
          <ProjectionsLots projections={vue.projections} />
        </>
      )}
    </>
  );
}
