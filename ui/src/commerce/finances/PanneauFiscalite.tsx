import { useState } from 'preact/hooks';
import { ChampNombre } from '../../core/Champs';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { CalculTaxes } from './CalculTaxes';
import { DialogueFiscalite } from './DialogueFiscalite';
import type { VueFiscalite } from './reponses';

/** The tax settings in use, the way into them, and what they give on an amount before tax. */
export function PanneauFiscalite({ afficherToast }: { afficherToast: (message: string) => void }) {
  const { donnees: fiscalite, erreur, recharger } = useRequete<VueFiscalite>('fiscalite.lire');
  const [ouvert, setOuvert] = useState(false);
  const [montant, setMontant] = useState('');
  const [choisies, setChoisies] = useState<string[]>([]);

  if (!fiscalite) return erreur ? <LigneMessage ton="erreur">{erreur}</LigneMessage> : null;
  const { parametres } = fiscalite;
  // A removed tax is unchecked.
  const choisiesExistantes = choisies.filter((id) => parametres.taxes.some((taxe) => taxe.id === id));

  return (
    <section class="carte commerce-panneau" aria-labelledby="titre-fiscalite">
      <div class="commerce-actions-panneau">
        <div>
          <h2 id="titre-fiscalite">Fiscalité</h2>
          <p class="texte-secondaire">
            {parametres.pays + ' · Identifiant fiscal : ' + (parametres.identifiantFiscal || '—')}
          </p>
        </div>
        <button type="button" class="bouton-secondaire" onClick={() => setOuvert(true)}>
          ⚙ Fiscalité
        </button>
      </div>
      <div class="grille-formulaire">
        <ChampNombre entier libelle="Montant HT (FCFA)" valeur={montant} modifier={setMontant} />
      </div>
      <CalculTaxes
        montant={montant}
        taxes={parametres.taxes}
        choisies={choisiesExistantes}
        modifierChoisies={setChoisies}
      />
      {ouvert && (
        <DialogueFiscalite
          fiscalite={fiscalite}
          fermer={() => setOuvert(false)}
          enregistre={() => void recharger()}
          afficherToast={afficherToast}
        />
      )}
    </section>
  );
}
