interface Proprietes {
  libelle: string;
  accept: string;
  occupe: boolean;
  choisi: (fichier: File | undefined) => void;
}

/** A button-like label that opens the file chooser; the same file may be chosen again. */
export function ChoixFichier({ libelle, accept, occupe, choisi }: Proprietes) {
  return (
    <label class="bouton-secondaire carte-sig__fichier">
      {libelle}
      <input
        type="file"
        accept={accept}
        disabled={occupe}
        onChange={(e) => {
          const fichier = e.currentTarget.files?.[0];
          e.currentTarget.value = '';
          choisi(fichier);
        }}
      />
    </label>
  );
}
