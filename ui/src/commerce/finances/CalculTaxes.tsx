import { Fragment } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { formatMontant, formatNombre } from '../../core/formats';
import { appeler } from '../../core/passerelle';
import type { Taxe, VentilationFiscale } from '../../core/types';
import type { ReponseVentilation } from './reponses';

interface Proprietes {
  /** What the amount before tax is made of ({montant} or {quantite, prixUnitaire}, as typed); null: nothing yet. */
  base: Record<string, string> | null;
  /** Said when no tax is configured. */
  sansTaxe?: string;
  taxes: Taxe[];
  /** Ids of the checked taxes. */
  choisies: string[];
  modifierChoisies: (ids: string[]) => void;
}

/** The tax check boxes and the HT / TTC totals that the core computes for them. */
export function CalculTaxes({ base, sansTaxe = 'Aucune taxe configurée.', taxes, choisies, modifierChoisies }: Proprietes) {
  const [ventilation, setVentilation] = useState<VentilationFiscale | null>(null);
  const [refus, setRefus] = useState<string | null>(null);
  const choisiesTexte = JSON.stringify(choisies);
  const baseTexte = JSON.stringify(base);

  useEffect(() => {
    let actuel = true;
    const donnees = JSON.parse(baseTexte) as Record<string, string> | null;
    if (donnees === null) {
      setVentilation(null);
      setRefus(null);
      return;
    }
    void appeler<ReponseVentilation>('fiscalite.calculer', { ...donnees, taxes: JSON.parse(choisiesTexte) }).then(
      (reponse) => {
        if (!actuel) return;
        setVentilation(reponse.ok ? reponse.ventilation : null);
        setRefus(reponse.ok ? null : reponse.erreur);
      },
    );
    return () => {
      actuel = false;
    };
  }, [baseTexte, choisiesTexte, taxes]);

  const basculer = (id: string, coche: boolean) =>
    modifierChoisies(coche ? [...choisies, id] : choisies.filter((autre) => autre !== id));

  return (
    <>
      <fieldset class="commerce-cases">
        <legend>Taxes applicables (sélection manuelle)</legend>
        {taxes.length === 0 && <span class="texte-secondaire">{sansTaxe}</span>}
        {taxes.map((taxe) => (
          <label key={taxe.id}>
            <input
              type="checkbox"
              checked={choisies.includes(taxe.id)}
              onChange={(e) => basculer(taxe.id, e.currentTarget.checked)}
            />{' '}
            {taxe.nom + ' — ' + formatNombre(taxe.taux) + ' %'}
          </label>
        ))}
      </fieldset>
      <p class="texte-secondaire">
        Aucune taxe n’est appliquée par défaut. Les taux sont saisis par l’administrateur, sans validation fiscale
        automatique.
      </p>
      <dl class="commerce-totaux" aria-live="polite">
        <dt>Total HT</dt>
        <dd>{ventilation ? formatMontant(ventilation.ht) : (refus ?? '—')}</dd>
        {ventilation?.taxes.map((taxe, rang) => (
          <Fragment key={rang}>
            <dt>{taxe.nom + ' (' + formatNombre(taxe.taux) + ' %)'}</dt>
            <dd>{formatMontant(taxe.montant)}</dd>
          </Fragment>
        ))}
        <dt>Total TTC calculé</dt>
        <dd>{ventilation ? formatMontant(ventilation.ttc) : '—'}</dd>
      </dl>
    </>
  );
}
