import { useState } from 'preact/hooks';
import { ChampNombre } from '../../core/Champs';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { CalculTaxes } from './CalculTaxes';
import type { VueFiscalite } from './reponses';

/** The tax settings in use and what they give on an amount before tax; they are changed from the sales screen. */
export function PanneauFiscalite() {
  const { donnees: fiscalite, erreur } = useRequete<VueFiscalite>('fiscalite.lire');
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
          <p class="texte-secondaire">Les taxes se règlent dans Ventes &amp; achats, bouton « ⚙ Fiscalité ».</p>
        </div>
      </div>
      <div class="grille-formulaire">
        <ChampNombre entier libelle="Montant HT (FCFA)" valeur={montant} modifier={setMontant} />
      </div>
      <CalculTaxes
        base={montant.trim() === '' ? null : { montant }}
        taxes={parametres.taxes}
        choisies={choisiesExistantes}
        modifierChoisies={setChoisies}
      />
    </section>
  );
}
