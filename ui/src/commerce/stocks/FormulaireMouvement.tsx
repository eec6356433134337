import { useState } from 'preact/hooks';
import { ChampListe, ChampNombre, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { formatNombre } from '../../core/formats';
import { Formulaire } from '../../core/Formulaire';
import type { ArticleStock } from '../../core/types';

interface Proprietes {
  article: ArticleStock;
  operations: string[];
  fermer: () => void;
  enregistre: (message: string) => void;
}

/** Entry, exit or adjustment of one item; stays open on a refusal. */
export function FormulaireMouvement({ article, operations, fermer, enregistre }: Proprietes) {
  const [type, setType] = useState(operations[0] ?? '');
  const [quantite, setQuantite] = useState('0');
  const [motif, setMotif] = useState('');
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const valider = () => envoyer('stocks.mouvementer', { stockId: article.id, type, quantite, motif });

  return (
    <Dialogue legende="MODULE STOCKS" titre={'Mouvement : ' + article.produit} fermer={fermer}>
      <p>
        {'Quantité actuelle : '}
        <strong>{formatNombre(article.quantite) + ' ' + article.unite}</strong>
      </p>
      <Formulaire
        libelleValider="Enregistrer le mouvement"
        valider={valider}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampListe libelle="Opération" valeur={type} modifier={setType} choix={operations} />
        <ChampNombre
          libelle={type === 'Ajustement' ? 'Nouveau solde' : 'Quantité'}
          valeur={quantite}
          modifier={setQuantite}
        />
        <ChampSaisie
          libelle="Motif obligatoire"
          valeur={motif}
          modifier={setMotif}
          placeholder="Ex. Réception, consommation, inventaire, perte"
          requis
          pleineLargeur
        />
      </Formulaire>
    </Dialogue>
  );
}
