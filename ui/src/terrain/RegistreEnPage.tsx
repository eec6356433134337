import type { ComponentChildren } from 'preact';
import { useState } from 'preact/hooks';
import { BoutonsLigne } from '../core/BoutonsLigne';
import { ConfirmationLigne } from '../core/ConfirmationLigne';
import { Formulaire } from '../core/Formulaire';
import type { FormulaireRegistre } from '../core/formulaireRegistre';
import { LigneMessage, type TonMessage } from '../core/LigneMessage';
import { SectionRegistre } from '../core/SectionRegistre';
import { Tableau, type Colonne } from '../core/Tableau';

/** A record of a register keyed by `id`, as its list answers it, with the texts its edit form starts from. */
export interface LigneRegistre<C> {
  id: string;
  formulaire: C;
}

/** What differs between a new record and an edited one: [new, edit]. */
type Paire = readonly [string, string];

interface Proprietes<C extends Record<string, string>, L extends LigneRegistre<C>> {
  formulaire: FormulaireRegistre<C>;
  /** The command that saves, and the name its form goes under ("session", "livraison"…). */
  enregistrer: { commande: string; cle: string };
  supprimer: string;
  titres: Paire;
  textes?: Paire;
  libellesValider: Paire;
  /** "Annuler la modification" unless given. */
  libelleAnnuler?: string;
  /** Said when a record is loaded into the form, if the screen says something then. */
  messageEdition?: string;
  /** The colour of a refusal's line: red, or orange where the screen says so. */
  tonRefus?: TonMessage;
  champs: ComponentChildren;
  titreListe: string;
  texteListe?: string;
  colonnes: readonly Colonne<L>[];
  lignes: readonly L[];
  aucun: string;
  /** The question a row asks before deleting, if any ("Confirmer la suppression ?"). */
  question?: (ligne: L) => string;
  libelleConfirmer: string;
  /**
   * When given, "Supprimer" opens a panel above the list ("Confirmer la suppression") with this sentence,
   * instead of asking on the row.
   */
  phrasePanneau?: (ligne: L) => string;
}

/**
 * The form and the list of a field register: the form at the top creates or edits (its submit button waits
 * for the command), the list below edits a row or deletes it once confirmed on the row itself.
 */
export function RegistreEnPage<C extends Record<string, string>, L extends LigneRegistre<C>>(p: Proprietes<C, L>) {
  const { formulaire } = p;
  const [aSupprimer, setASupprimer] = useState<L | null>(null);
  // The row whose deletion waits for "Confirmer": one at a time, closed when a row is loaded for edition.
  const [enAttente, setEnAttente] = useState<string | null>(null);
  const [suppressionEnCours, setSuppressionEnCours] = useState(false);
  const confirmerPanneau = async (ligne: L) => {
    setSuppressionEnCours(true);
    await formulaire.supprimer(p.supprimer, ligne.id);
    setSuppressionEnCours(false);
    setASupprimer(null);
  };
  const rang = formulaire.edite ? 1 : 0;
  const valider = () =>
    void formulaire.envoyer(p.enregistrer.commande, {
      id: formulaire.edite ?? '',
      [p.enregistrer.cle]: formulaire.champs,
    });
  const editer = (ligne: L) => {
    setEnAttente(null);
    formulaire.editer(ligne.id, ligne.formulaire);
    if (p.messageEdition) formulaire.setMessage({ texte: p.messageEdition, ton: 'info' });
    window.scrollTo(0, 0);
  };
  const colonnes: readonly Colonne<L>[] = [
    ...p.colonnes,
    {
      titre: 'Actions',
      rendu: (ligne) =>
        p.phrasePanneau ? (
          <BoutonsLigne
            actions={[
              { libelle: 'Modifier', executer: () => editer(ligne) },
              { libelle: 'Supprimer', danger: true, executer: () => setASupprimer(ligne) },
            ]}
          />
        ) : (
          <ConfirmationLigne
            actions={[{ libelle: 'Modifier', executer: () => editer(ligne) }]}
            question={p.question?.(ligne)}
            libelleConfirmer={p.libelleConfirmer}
            supprimer={() => formulaire.supprimer(p.supprimer, ligne.id)}
            demande={{
              ouverte: enAttente === ligne.id,
              changer: (ouverte) => setEnAttente(ouverte ? ligne.id : null),
            }}
          />
        ),
    },
  ];
  const message = formulaire.message;
  return (
    <>
      <SectionRegistre titre={p.titres[rang]} texte={p.textes?.[rang]}>
        <Formulaire
          libelleValider={p.libellesValider[rang]}
          valider={valider}
          annuler={formulaire.edite ? formulaire.vider : undefined}
          libelleAnnuler={p.libelleAnnuler ?? 'Annuler la modification'}
          occupe={formulaire.occupe}
          enCours={formulaire.enCours}
        >
          {p.champs}
        </Formulaire>
        {message && (
          <LigneMessage ton={message.ton === 'erreur' ? (p.tonRefus ?? 'erreur') : message.ton}>{message.texte}</LigneMessage>
        )}
      </SectionRegistre>
      {aSupprimer && p.phrasePanneau && (
        <SectionRegistre titre="Confirmer la suppression" texte={p.phrasePanneau(aSupprimer)}>
          <BoutonsLigne
            actions={[
              { libelle: 'Annuler', executer: () => setASupprimer(null) },
              {
                libelle: p.libelleConfirmer,
                danger: true,
                desactive: suppressionEnCours,
                executer: () => void confirmerPanneau(aSupprimer),
              },
            ]}
          />
        </SectionRegistre>
      )}
      <SectionRegistre titre={p.titreListe} texte={p.texteListe}>
        <Tableau
          libelle={p.titreListe}
          colonnes={colonnes}
          lignes={p.lignes}
          cle={(ligne) => ligne.id}
          vide={<p class="texte-secondaire">{p.aucun}</p>}
        />
      </SectionRegistre>
    </>
  );
}
