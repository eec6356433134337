import type { ComponentChildren } from 'preact';
import type { ActionEnTete } from './EnTeteModule';

interface Proprietes {
  titre: string;
  /** A line under the title ("3 résultat(s)", "Historique enregistré localement sur cet appareil."). */
  texte?: ComponentChildren;
  action?: ActionEnTete;
  children: ComponentChildren;
}

/** A card of a register screen: its title, a line, an optional button, then a form or a table. */
export function SectionRegistre({ titre, texte, action, children }: Proprietes) {
  return (
    <section class="carte section-registre" aria-label={titre}>
      <header class="section-registre__en-tete">
        <div>
          <h2>{titre}</h2>
          {texte !== undefined && <p class="texte-secondaire">{texte}</p>}
        </div>
        {action && (
          <button type="button" class="bouton-principal" onClick={action.executer} disabled={action.desactive}>
            {action.libelle}
          </button>
        )}
      </header>
      {children}
    </section>
  );
}
