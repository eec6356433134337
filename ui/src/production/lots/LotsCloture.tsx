import { useState } from 'preact/hooks';
import { ChampDate, ChampListe, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import type { LigneLot } from './types';

interface Proprietes {
  lot: LigneLot;
  issues: readonly string[];
  aujourdhui: string;
  fermer: () => void;
  cloture: (message: string) => void;
  refuse: (message: string) => void;
}

/** "CLÔTURE": losses and exceptional ends; a normal harvest goes through the harvests module. */
export function LotsCloture({ lot, issues, aujourdhui, fermer, cloture, refuse }: Proprietes) {
  const [issue, setIssue] = useState(issues[0] ?? '');
  const [date, setDate] = useState(aujourdhui);
  const [motif, setMotif] = useState('');
  const { occupe, refus, envoyer } = useEnvoi(cloture, refuse);
  return (
    <Dialogue legende="CLÔTURE" titre={'Clôturer ' + lot.code} fermer={fermer}>
      <p>
        Pour une récolte normale, utilisez plutôt le module Récoltes (« Pêche totale ») : il enregistre les kilos et
        clôture le lot.
      </p>
      <Formulaire
        libelleValider="Clôturer le lot"
        valider={() => void envoyer('lots.cloturer', { id: lot.id, issue, date, motif })}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampListe libelle="Issue" valeur={issue} modifier={setIssue} choix={issues} />
        <ChampDate libelle="Date" valeur={date} modifier={setDate} />
        <ChampSaisie
          libelle="Motif"
          valeur={motif}
          modifier={setMotif}
          placeholder="Ex. inondation, vol, mortalité massive"
          pleineLargeur
        />
      </Formulaire>
    </Dialogue>
  );
}
