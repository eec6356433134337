import type { ComponentChildren } from 'preact';

export interface ActionEnTete {
  libelle: string;
  executer: () => void;
  desactive?: boolean;
  /** Drawn as a secondary button beside the main one. */
  secondaire?: boolean;
}

interface Proprietes {
  /** Small orange line above the title, e.g. "REGISTRE MÉTIER". */
  surtitre: string;
  titre: string;
  texte?: ComponentChildren;
  /** The module's main action, e.g. "+ Ajouter un pisciculteur". */
  action?: ActionEnTete;
  /** Several actions, in the order they are drawn (the main one last). */
  actions?: ActionEnTete[];
  /** A pill on the right of the banner ("NIVOKA PISCICULTURE PRO"). */
  badge?: string;
}

/** The banner at the top of a module screen. */
export function EnTeteModule({ surtitre, titre, texte, action, actions, badge }: Proprietes) {
  const boutons = actions ?? (action ? [action] : []);
  return (
    <header class="carte en-tete-module">
      <div>
        <p class="surtitre">{surtitre}</p>
        <h1 class="en-tete-module__titre">{titre}</h1>
        {texte !== undefined && <p class="texte-secondaire">{texte}</p>}
      </div>
      {badge && <span class="badge badge--vert">{badge}</span>}
      {boutons.length > 0 && (
        <div class="en-tete-module__actions">
          {boutons.map((bouton) => (
            <button
              key={bouton.libelle}
              type="button"
              class={bouton.secondaire ? 'bouton-secondaire' : 'bouton-principal'}
              onClick={bouton.executer}
              disabled={bouton.desactive}
            >
              {bouton.libelle}
            </button>
          ))}
        </div>
      )}
    </header>
  );
}
