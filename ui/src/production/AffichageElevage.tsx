import { CarteChiffre } from '../core/CarteChiffre';
import { GrilleChiffres } from '../core/GrilleChiffres';
import type { Carte, Message } from './elevage';

/** The figure cards as the core answers them, each under its label. */
export function GrilleCartes({ cartes }: { cartes: readonly [libelle: string, carte: Carte][] }) {
  return (
    <GrilleChiffres>
      {cartes.map(([libelle, carte]) => (
        <CarteChiffre key={libelle} libelle={libelle} valeur={carte.valeur} detail={carte.detail} />
      ))}
    </GrilleChiffres>
  );
}

/** A screen's message box: it stays until it is clicked or replaced. */
export function BoiteMessage({ message, effacer }: { message: Message | null; effacer: () => void }) {
  if (!message) return null;
  return (
    <p
      class={'ligne-message elevage-message ligne-message--' + message.ton}
      role={message.ton === 'erreur' ? 'alert' : 'status'}
      title="Cliquer pour masquer"
      onClick={effacer}
    >
      {message.texte}
    </p>
  );
}
