import { useState } from 'preact/hooks';
import { ChampDate, ChampSaisie } from '../../core/Champs';
import { ChampRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import type { Destinations, LigneLot } from './types';

interface Proprietes {
  lot: LigneLot;
  fermer: () => void;
  transfere: (message: string) => void;
  refuse: (message: string) => void;
}

/** "TRANSFERT": the dialog stays open on a refusal, even a failed write. */
export function LotsTransfert({ lot, fermer, transfere, refuse }: Proprietes) {
  const { donnees, erreur } = useRequete<Destinations>('lots.destinations', { id: lot.id });
  const [destination, setDestination] = useState('');
  const [date, setDate] = useState<string | null>(null);
  const [motif, setMotif] = useState('');
  const { occupe, refus, envoyer } = useEnvoi(transfere, refuse);
  const jour = date ?? donnees?.aujourdhui ?? '';

  return (
    <Dialogue legende="TRANSFERT" titre={'Transférer ' + lot.code} fermer={fermer}>
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {donnees && (
        <>
          <p>{'Bassin actuel : ' + donnees.bassinActuel + '. L’ancien bassin passera en assec.'}</p>
          <Formulaire
            libelleValider="Transférer"
            valider={() =>
              void envoyer('lots.transferer', { id: lot.id, versBassinId: destination, date: jour, motif })
            }
            annuler={fermer}
            occupe={occupe || destination === ''}
            message={refus}
          >
            <ChampRecherche
              libelle="Bassin de destination"
              commande="lots.destinations"
              arguments={{ id: lot.id }}
              valeur={destination}
              modifier={setDestination}
              invite="Choisir un bassin"
              indisponible={(option) => option.selectionnable === false}
              pleineLargeur
            />
            <ChampDate libelle="Date" valeur={jour} modifier={setDate} />
            <ChampSaisie
              libelle="Motif"
              valeur={motif}
              modifier={setMotif}
              placeholder="Ex. passage en grossissement, vidange de l’étang"
            />
          </Formulaire>
        </>
      )}
    </Dialogue>
  );
}
