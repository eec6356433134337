import { textePreparation } from './preparation';

/** Full-window screen shown while the core prepares the data, before the frame can be drawn. */
export function EcranPreparation({ pourcentage }: { pourcentage: number }) {
  const texte = textePreparation(pourcentage);
  return (
    <div class="demarrage" role="status">
      <img src="/logo-nivoka.png" alt="" width="96" height="96" />
      <p class="demarrage__titre">NIVOKA Pisciculture Pro</p>
      <div
        class="demarrage__progression demarrage__progression--mesuree"
        role="progressbar"
        aria-label="Préparation des données"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={pourcentage}
      >
        <span style={{ width: `${pourcentage}%` }} />
      </div>
      <p class="demarrage__etape">{texte}</p>
    </div>
  );
}
