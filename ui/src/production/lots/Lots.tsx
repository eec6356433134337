import { useState } from 'preact/hooks';
import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { BarreFiltres, ChampFiltre } from '../../core/BarreFiltres';
import { BoutonsLigne, type ActionLigne } from '../../core/BoutonsLigne';
import { useChoixFormulaire } from '../../core/choixFormulaire';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVide } from '../../core/EtatVide';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { Tableau, type Colonne } from '../../core/Tableau';
import { BoiteMessage, GrilleCartes } from '../AffichageElevage';
import { ConfirmationElevage } from '../ConfirmationElevage';
import { useEcranElevage } from '../elevage';
import { LotsCloture } from './LotsCloture';
import { LotsFiche } from './LotsFiche';
import { LotsFormulaire } from './LotsFormulaire';
import { LotsTransfert } from './LotsTransfert';
import type { ChoixLots, LigneLot, VueLots } from './types';
import '../elevage.css';

type DialogueLot =
  { genre: 'nouveau' } | { genre: 'modifier' | 'fiche' | 'transfert' | 'cloture' | 'supprimer'; lot: LigneLot };

const AIDE =
  'Effectif = nombre empoissonné − mortalités (Santé & mortalités) − poissons récoltés (Récoltes) − poissons vendus vivants (Ventes). Le poids moyen provient du dernier échantillonnage. Une pêche totale clôture le lot automatiquement ; « Clôturer » sert aux pertes ou aux fins de lot exceptionnelles.';

/** Rows asked for at a time; "Afficher plus" asks for the next ones. */

function SousLigne({ children }: { children: string }) {
  return <span class="elevage-sous-ligne">{children}</span>;
}

/** The "Lots de poissons" module: stockings, live figures, transfers, closings. */
export function Lots(_: ProprietesEcran) {
  const [recherche, setRecherche] = useState('');
  const [statut, setStatut] = useState('En cours');
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueLots>('lots.lister', { recherche, statut, limite });
  const { dialogue, setDialogue, message, setMessage, occupe, fermer, reussi, refuse, supprimer } =
    useEcranElevage<DialogueLot>(recharger);
  const formulaire = dialogue?.genre === 'nouveau' || dialogue?.genre === 'modifier' ? dialogue : null;
  const { choix, erreur: erreurChoix } = useChoixFormulaire<ChoixLots>('lots.choix', formulaire);
  const refus = erreur ?? erreurChoix;
  const nouveau = () => setDialogue({ genre: 'nouveau' });

  const actions = (lot: LigneLot): ActionLigne[] => [
    { libelle: 'Fiche', executer: () => setDialogue({ genre: 'fiche', lot }) },
    ...(lot.enCours
      ? [
          { libelle: 'Transférer', executer: () => setDialogue({ genre: 'transfert', lot }) },
          { libelle: 'Clôturer', executer: () => setDialogue({ genre: 'cloture', lot }) },
        ]
      : []),
    { libelle: 'Modifier', executer: () => setDialogue({ genre: 'modifier', lot }) },
    { libelle: 'Supprimer', executer: () => setDialogue({ genre: 'supprimer', lot }), danger: true },
  ];

  const colonnes: readonly Colonne<LigneLot>[] = [
    { titre: 'Code', rendu: (lot) => <strong>{lot.code}</strong> },
    {
      titre: 'Lot',
      rendu: (lot) => (
        <>
          <span aria-hidden="true">{lot.icone} </span>
          <strong>{lot.nom}</strong>
          <SousLigne>{lot.description}</SousLigne>
        </>
      ),
    },
    {
      titre: 'Bassin',
      rendu: (lot) => (
        <>
          {lot.bassin}
          <SousLigne>{lot.empoissonne}</SousLigne>
        </>
      ),
    },
    {
      titre: 'Effectif',
      nombre: true,
      rendu: (lot) => (
        <>
          <strong>{lot.effectif}</strong>
          <SousLigne>{lot.depart}</SousLigne>
        </>
      ),
    },
    {
      titre: 'Survie', secondaire: true,
      nombre: true,
      rendu: (lot) => (
        <>
          {lot.survie}
          <SousLigne>{lot.morts}</SousLigne>
        </>
      ),
    },
    {
      titre: 'Poids moyen',
      nombre: true,
      rendu: (lot) => (
        <>
          {lot.poids}
          <SousLigne>{lot.objectif}</SousLigne>
        </>
      ),
    },
    {
      titre: 'Biomasse', secondaire: true,
      nombre: true,
      rendu: (lot) => (
        <>
          {lot.biomasse}
          {lot.densite !== null && <SousLigne>{lot.densite}</SousLigne>}
        </>
      ),
    },
    {
      titre: 'Statut',
      rendu: (lot) => (
        <>
          <Badge ton={lot.enCours ? 'vert' : 'gris'}>{lot.statut}</Badge>
          {lot.attente !== null && <span class="elevage-attente">{lot.attente}</span>}
        </>
      ),
    },
    { titre: 'Actions', rendu: (lot) => <BoutonsLigne actions={actions(lot)} /> },
  ];

  return (
    <>
      <EnTeteModule
        surtitre="PRODUCTION PISCICOLE"
        titre="Lots de poissons"
        texte="Empoissonnez vos bassins par lots (une espèce, une date, une origine) et suivez en temps réel l’effectif, la survie, le poids moyen et la biomasse."
        action={{ libelle: '+ Nouveau lot (empoissonnement)', executer: nouveau, desactive: !vue }}
      />
      {refus && <LigneMessage ton="erreur">{refus}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      <BoiteMessage message={message} effacer={() => setMessage(null)} />
      {vue && (
        <>
          <GrilleCartes
            cartes={[
              ['Lots en cours', vue.cartes.enCours],
              ['Poissons en bassin', vue.cartes.poissons],
              ['Biomasse estimée', vue.cartes.biomasse],
              ['Survie globale', vue.cartes.survie],
            ]}
          />
          <BarreFiltres
            recherche={recherche}
            modifierRecherche={setRecherche}
            placeholder="Rechercher par code, nom, espèce, bassin, fournisseur…"
            reinitialiser={() => {
              setRecherche('');
              setStatut('Tous');
            }}
          >
            <ChampFiltre libelle="Statut" valeur={statut} modifier={setStatut} options={vue.filtresStatut} />
          </BarreFiltres>
          <Tableau
            libelle="Liste des lots"
            colonnes={colonnes}
            lignes={vue.lots}
            cle={(lot) => lot.id}
            vide={
              <EtatVide
                icone="🐟"
                titre={vue.nombreTotal > 0 ? 'Aucun lot pour ces filtres' : 'Aucun lot de poissons'}
                texte={
                  vue.nombreBassins > 0
                    ? 'Empoissonnez un bassin pour créer votre premier lot.'
                    : 'Créez d’abord un bassin dans le module Bassins & cages.'
                }
                action={{ libelle: '+ Nouveau lot', executer: nouveau }}
              />
            }
          />
          <AfficherPlus executer={suite(vue.lots.length, vue.nombreLignes)} />
          <p class="texte-secondaire elevage-aide">{AIDE}</p>
        </>
      )}
      {vue && formulaire && choix && (
        <LotsFormulaire
          edite={formulaire.genre === 'modifier' ? formulaire.lot : undefined}
          vue={{ ...vue, ...choix }}
          fermer={fermer}
          enregistre={reussi}
          refuse={refuse}
        />
      )}
      {dialogue?.genre === 'fiche' && (
        <LotsFiche id={dialogue.lot.id} titre={dialogue.lot.code + ' · ' + dialogue.lot.nom} fermer={fermer} />
      )}
      {dialogue?.genre === 'transfert' && (
        <LotsTransfert lot={dialogue.lot} fermer={fermer} transfere={reussi} refuse={refuse} />
      )}
      {vue && dialogue?.genre === 'cloture' && (
        <LotsCloture
          lot={dialogue.lot}
          issues={vue.issues}
          aujourdhui={vue.aujourdhui}
          fermer={fermer}
          cloture={reussi}
          refuse={refuse}
        />
      )}
      {dialogue?.genre === 'supprimer' && (
        <ConfirmationElevage
          legende="CONFIRMATION"
          titre={'Supprimer ' + dialogue.lot.code + ' ?'}
          libelleConfirmer="Supprimer"
          annuler={fermer}
          confirmer={() => void supprimer('lots.supprimer', dialogue.lot.id)}
          occupe={occupe}
        >
          {'Le lot '}
          <strong>{dialogue.lot.nom}</strong>
          {' sera supprimé de cet ordinateur.'}
        </ConfirmationElevage>
      )}
    </>
  );
}
