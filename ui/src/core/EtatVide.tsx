interface Proprietes {
  icone: string;
  titre: string;
  texte: string;
  action?: { libelle: string; executer: () => void };
}

/** What an empty list says, with an optional way forward. */
export function EtatVide({ icone, titre, texte, action }: Proprietes) {
  return (
    <div class="etat-vide">
      <span class="etat-vide__icone" aria-hidden="true">
        {icone}
      </span>
      <h2 class="etat-vide__titre">{titre}</h2>
      <p class="texte-secondaire">{texte}</p>
      {action && (
        <button type="button" class="bouton-principal" onClick={action.executer}>
          {action.libelle}
        </button>
      )}
    </div>
  );
}
