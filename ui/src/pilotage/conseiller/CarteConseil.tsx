import { classePriorite } from '../../core/priorites';
import type { Conseil } from './reponses';

/** One piece of advice in its priority's colours: what was found, then what to do. */
export function CarteConseil({ conseil }: { conseil: Conseil }) {
  return (
    <article class={'conseil ' + classePriorite(conseil.priorite)} aria-label={conseil.titre}>
      <p class="conseil__ligne">
        <strong>{conseil.priorite.toLocaleUpperCase('fr-FR')}</strong> · {conseil.domaine}
      </p>
      <h3 class="conseil__titre">{conseil.titre}</h3>
      <p>
        <strong>Constat :</strong> {conseil.explication}
      </p>
      <p>
        <strong>Conseil :</strong> {conseil.recommandation}
      </p>
    </article>
  );
}
