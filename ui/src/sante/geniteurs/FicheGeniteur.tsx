import { CarteChiffre } from '../../core/CarteChiffre';
import { Dialogue } from '../../core/Dialogue';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { Tableau } from '../../core/Tableau';
import type { FicheGeniteur as Fiche, LibelleValeur } from './reponses';

interface Proprietes {
  id: string;
  fermer: () => void;
  modifier: () => void;
}

function Boite({ titre, lignes }: { titre: string; lignes: LibelleValeur[] }) {
  return (
    <section class="carte geniteurs-boite">
      <h2>{titre}</h2>
      {lignes.map((ligne) => (
        <p key={ligne.libelle}>
          <span class="texte-secondaire">{ligne.libelle}</span>
          {ligne.valeur}
        </p>
      ))}
    </section>
  );
}

/** "Fiche": one breeder with its spawnings and health records. */
export function FicheGeniteur({ id, fermer, modifier }: Proprietes) {
  const { donnees: fiche, erreur } = useRequete<Fiche>('geniteurs.fiche', { id });
  return (
    <Dialogue legende={fiche?.tag ?? 'FICHE GÉNITEUR'} titre={fiche?.titre ?? ''} fermer={fermer} large>
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {fiche && (
        <>
          <GrilleChiffres>
            {fiche.figures.map((f) => (
              <CarteChiffre key={f.libelle} libelle={f.libelle} valeur={f.valeur} detail={f.detail} />
            ))}
          </GrilleChiffres>
          <div class="geniteurs-boites">
            <Boite titre="Identification" lignes={fiche.identification} />
            <Boite titre="Productivité" lignes={fiche.productivite} />
          </div>
          <h2>Reproductions ({fiche.reproductions.length})</h2>
          <Tableau
            libelle="Reproductions"
            colonnes={[
              { titre: 'Ponte', rendu: (r) => r.ponte },
              { titre: 'Méthode', rendu: (r) => r.methode },
              { titre: 'Partenaire', rendu: (r) => r.partenaire },
              { titre: 'Œufs', nombre: true, rendu: (r) => r.oeufs },
              { titre: 'Issue', rendu: (r) => r.issue },
              { titre: 'Larves / alevins', rendu: (r) => r.larvesAlevins },
            ]}
            lignes={fiche.reproductions}
            cle={(r) => r.id}
            vide={<p class="texte-secondaire">Aucune reproduction enregistrée.</p>}
          />
          <h2>Santé ({fiche.sante.length})</h2>
          <Tableau
            libelle="Santé"
            colonnes={[
              { titre: 'Date', rendu: (s) => s.date },
              { titre: 'Type', rendu: (s) => s.type },
              { titre: 'Motif / produit', rendu: (s) => s.motifProduit },
              { titre: 'Intervenant', rendu: (s) => s.intervenant },
              { titre: 'Rappel', rendu: (s) => s.rappel },
            ]}
            lignes={fiche.sante}
            cle={(s) => s.id}
            vide={<p class="texte-secondaire">Aucune intervention sanitaire enregistrée.</p>}
          />
        </>
      )}
      <div class="actions">
        <button type="button" class="bouton-secondaire" onClick={fermer}>
          Fermer
        </button>
        <button type="button" class="bouton-principal" onClick={modifier} disabled={!fiche}>
          Modifier la fiche
        </button>
      </div>
    </Dialogue>
  );
}
