export interface ActionLigne {
  libelle: string;
  executer: () => void;
  desactive?: boolean;
  /** Drawn in red (deletion). */
  danger?: boolean;
}

/** The action buttons at the end of a table row ("Modifier", "Supprimer"…). */
export function BoutonsLigne({ actions }: { actions: readonly ActionLigne[] }) {
  return (
    <div class="actions-ligne">
      {actions.map(({ libelle, executer, desactive, danger }) => (
        <button
          key={libelle}
          type="button"
          class={danger ? 'bouton-lien bouton-lien--danger' : 'bouton-lien'}
          disabled={desactive}
          onClick={executer}
        >
          {libelle}
        </button>
      ))}
    </div>
  );
}
