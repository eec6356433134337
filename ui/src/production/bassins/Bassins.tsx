import { useState } from 'preact/hooks';
import { AfficherPlus, usePages } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { BarreFiltres } from '../../core/BarreFiltres';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { useChoixFormulaire } from '../../core/choixFormulaire';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVide } from '../../core/EtatVide';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { useRequete } from '../../core/requete';
import { Tableau, type Colonne } from '../../core/Tableau';
import { GrilleCartes } from '../AffichageElevage';
import { ConfirmationElevage } from '../ConfirmationElevage';
import { useEcranElevage } from '../elevage';
import { BassinsFormulaire } from './BassinsFormulaire';
import type { ChoixBassins, LigneBassin, VueBassins } from './types';
import '../elevage.css';

type DialogueBassin = { genre: 'nouveau' } | { genre: 'modifier' | 'supprimer'; bassin: LigneBassin };


const AIDE =
  'Charge = biomasse estimée des lots en cours (effectif × poids moyen du dernier échantillonnage). Capacité = volume × densité maximale. Densités indicatives : étang en terre sans aération 1 à 2 kg/m³, bac avec renouvellement d’eau 20 à 50 kg/m³, cage flottante 30 à 80 kg/m³. L’assec est la période de vidange et de séchage entre deux cycles.';

/** The "Bassins & cages" module: ponds, tanks, cages and pens, their state, load and capacity. */
export function Bassins(_: ProprietesEcran) {
  const [recherche, setRecherche] = useState('');
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueBassins>('bassins.lister', { recherche, limite });
  const { dialogue, setDialogue, message, setMessage, occupe, fermer, reussi, refuse, supprimer } =
    useEcranElevage<DialogueBassin>(recharger);
  const formulaire = dialogue?.genre === 'nouveau' || dialogue?.genre === 'modifier' ? dialogue : null;
  const { choix, erreur: erreurChoix } = useChoixFormulaire<ChoixBassins>('bassins.choix', formulaire);
  const refus = erreur ?? erreurChoix;

  // The linked records are counted before the confirmation opens, and again when it is confirmed.
  async function demanderSuppression(bassin: LigneBassin) {
    const reponse = await appeler('bassins.verifierSuppression', { id: bassin.id });
    if (reponse.ok) setDialogue({ genre: 'supprimer', bassin });
    else refuse(reponse.erreur);
  }

  const colonnes: readonly Colonne<LigneBassin>[] = [
    { titre: 'Code', rendu: (ligne) => <strong>{ligne.code}</strong> },
    {
      titre: 'Bassin',
      rendu: (ligne) => (
        <>
          <span aria-hidden="true">{ligne.icone} </span>
          <strong>{ligne.nom}</strong>
          <span class="elevage-sous-ligne">{ligne.type}</span>
        </>
      ),
    },
    { titre: 'Ferme', rendu: (ligne) => ligne.ferme },
    {
      titre: 'Surface / volume',
      nombre: true,
      rendu: (ligne) => (
        <>
          {ligne.surface}
          <span class="elevage-sous-ligne">{ligne.volume}</span>
        </>
      ),
    },
    {
      titre: 'Charge / capacité',
      nombre: true,
      rendu: (ligne) => (
        <span class={ligne.surdensite ? 'elevage-alerte' : undefined}>
          {ligne.charge}
          {ligne.densite !== null && <span class="elevage-sous-ligne">{ligne.densite}</span>}
        </span>
      ),
    },
    { titre: 'Localisation', secondaire: true, rendu: (ligne) => ligne.localisation },
    { titre: 'GPS', secondaire: true, rendu: (ligne) => ligne.gps },
    {
      titre: 'État',
      rendu: ({ etat }) => (
        <>
          <Badge ton={etat.disponible ? 'vert' : 'ambre'}>{etat.libelle}</Badge>
          <span class="elevage-sous-ligne">{etat.detail}</span>
        </>
      ),
    },
    {
      titre: 'Actions',
      rendu: (bassin) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Modifier', executer: () => setDialogue({ genre: 'modifier', bassin }) },
            { libelle: 'Supprimer', executer: () => void demanderSuppression(bassin), danger: true },
          ]}
        />
      ),
    },
  ];

  return (
    <>
      <EnTeteModule
        surtitre="INFRASTRUCTURES PISCICOLES"
        titre="Bassins & cages"
        texte="Étangs en terre, bacs, cages flottantes, enclos et bassins d’écloserie : surface en eau, volume, densité maximale et localisation GPS."
        action={{
          libelle: '+ Nouveau bassin',
          executer: () => {
            setMessage(null);
            setDialogue({ genre: 'nouveau' });
          },
          desactive: !vue,
        }}
      />
      {refus && <LigneMessage ton="erreur">{refus}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleCartes
            cartes={[
              ['Bassins & cages', vue.cartes.bassins],
              ['Surface en eau', vue.cartes.surface],
              ['Volume utile', vue.cartes.volume],
              ['Avec aération', vue.cartes.aeration],
            ]}
          />
          {message && <LigneMessage ton={message.ton}>{message.texte}</LigneMessage>}
          <BarreFiltres
            recherche={recherche}
            modifierRecherche={setRecherche}
            placeholder="Rechercher un bassin, une cage, une commune, une ferme…"
            reinitialiser={() => setRecherche('')}
          />
          <Tableau
            libelle="Liste des bassins"
            colonnes={colonnes}
            lignes={vue.bassins}
            cle={(ligne) => ligne.id}
            vide={
              <EtatVide
                icone="🌊"
                titre={vue.nombreTotal > 0 ? 'Aucun résultat' : 'Aucun bassin enregistré'}
                texte="Créez un étang, un bac ou une cage pour commencer."
              />
            }
          />
          <AfficherPlus executer={suite(vue.bassins.length, vue.nombreLignes)} />
          <p class="texte-secondaire elevage-aide">{AIDE}</p>
        </>
      )}
      {vue && formulaire && choix && (
        <BassinsFormulaire
          edite={formulaire.genre === 'modifier' ? formulaire.bassin : undefined}
          modele={vue.modele}
          choix={choix.choix}
          fermer={fermer}
          enregistre={reussi}
          refuse={refuse}
        />
      )}
      {dialogue?.genre === 'supprimer' && (
        <ConfirmationElevage
          legende="MODULE BASSINS"
          titre="Confirmer la suppression"
          libelleConfirmer="Supprimer définitivement"
          annuler={fermer}
          confirmer={() => void supprimer('bassins.supprimer', dialogue.bassin.id)}
          occupe={occupe}
        >
          {'Supprimer définitivement le bassin ' + dialogue.bassin.code + ' ?'}
        </ConfirmationElevage>
      )}
    </>
  );
}
