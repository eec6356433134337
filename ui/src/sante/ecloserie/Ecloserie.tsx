import { useState } from 'preact/hooks';
import { SuitePage, usePages } from '../../core/AfficherPlus';
import { Badge } from '../../core/Badge';
import { BoutonsLigne, type ActionLigne } from '../../core/BoutonsLigne';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { EtatVide } from '../../core/EtatVide';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { Question } from '../../core/Question';
import { useRequete } from '../../core/requete';
import { Tableau, type Colonne } from '../../core/Tableau';
import { annonce, type TonToast } from '../../core/toast';
import { Cellule } from '../../production/Cellules';
import { Eclosion, MiseEnLot, NouvellePonte } from './FormulairesEcloserie';
import type { FormulaireEclosionPonte, LignePonte, VueEcloserie } from './reponses';
import './ecloserie.css';

type DialogueEcloserie =
  | { genre: 'nouvelle' }
  | { genre: 'eclosion'; ligne: { id: string; formulaireEclosion?: FormulaireEclosionPonte } }
  | { genre: 'lot'; ligne: LignePonte }
  | { genre: 'supprimer'; ligne: LignePonte; titre: string; texte: string };

const NOTE =
  'Taux d’éclosion = larves écloses ÷ œufs pondus. Survie larvaire = alevins mis en lot ÷ larves. Pour le tilapia (incubation buccale), saisissez la date de récolte des œufs ou des alevins libérés par la femelle.';

/** The "Écloserie" module: spawnings, hatchings and the fry batches made from them. */
export function Ecloserie({ afficherToast }: ProprietesEcran) {
  const [filtre, setFiltre] = useState('En cours');
  const [dialogue, setDialogue] = useState<DialogueEcloserie | null>(null);
  const [occupe, setOccupe] = useState(false);
  const { limite, suite } = usePages();
  const { donnees: vue, erreur, recharger } = useRequete<VueEcloserie>('reproduction.lire', { filtre, limite });

  const fermer = () => setDialogue(null);
  const termine = (message: string, ton?: TonToast) => {
    setDialogue(null);
    afficherToast(message, ton);
    void recharger();
  };
  const nouvelle = () => setDialogue({ genre: 'nouvelle' });

  async function supprimer(ligne: LignePonte, confirme: boolean) {
    setOccupe(true);
    const reponse = await appeler<{ message: string; confirmation?: { titre: string; texte: string } }>(
      'reproduction.supprimer',
      { id: ligne.id, confirme },
    );
    setOccupe(false);
    if (reponse.ok && reponse.confirmation) {
      setDialogue({ genre: 'supprimer', ligne, ...reponse.confirmation });
      return;
    }
    termine(...annonce(reponse));
  }

  const actions = (ligne: LignePonte): ActionLigne[] => [
    ...(ligne.peutEclore ? [{ libelle: 'Éclosion', executer: () => setDialogue({ genre: 'eclosion', ligne }) }] : []),
    ...(ligne.peutMettreEnLot ? [{ libelle: 'Mettre en lot', executer: () => setDialogue({ genre: 'lot', ligne }) }] : []),
    ...(ligne.peutSupprimer
      ? [{ libelle: 'Supprimer', executer: () => void supprimer(ligne, false), danger: true, desactive: occupe }]
      : []),
  ];

  const colonnes: readonly Colonne<LignePonte>[] = [
    { titre: 'Code', rendu: (l) => <strong>{l.code}</strong> },
    {
      titre: 'Femelle',
      rendu: (l) => <Cellule principal={l.femelle} detail={l.espece || null} gras />,
    },
    {
      titre: 'Mâle / méthode',
      secondaire: true,
      rendu: (l) => <Cellule principal={l.male} detail={l.methode || null} />,
    },
    { titre: 'Ponte', rendu: (l) => l.ponte },
    {
      titre: 'Œufs',
      nombre: true,
      rendu: (l) => <Cellule principal={l.oeufs} detail={l.poidsOeufs || null} />,
    },
    {
      titre: 'Éclosion',
      rendu: (l) => <Cellule principal={l.eclosion.date} detail={l.eclosion.sous || null} gras={l.eclosion.gras} />,
    },
    {
      titre: 'Issue',
      rendu: (l) => (
        <Cellule principal={<Badge ton={l.issueReussie ? 'vert' : 'gris'}>{l.issue}</Badge>} detail={l.sousIssue || null} />
      ),
    },
    {
      titre: 'Larves / alevins',
      rendu: (l) => <Cellule principal={l.larvesAlevins} detail={l.lot || null} />,
    },
    { titre: 'Actions', rendu: (l) => <BoutonsLigne actions={actions(l)} /> },
  ];

  return (
    <>
      <EnTeteModule
        surtitre="ÉCLOSERIE"
        titre="Écloserie"
        texte="Pontes (naturelles ou induites), incubation, éclosions et alevinage : à la fin de l’alevinage, les alevins forment automatiquement un nouveau lot de poissons."
        actions={vue ? [{ libelle: '+ Nouvelle ponte', executer: nouvelle }] : []}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="En incubation" valeur={vue.cartes.incubation.valeur} detail={vue.cartes.incubation.detail} />
            <CarteChiffre libelle="En alevinage" valeur={vue.cartes.alevinage.valeur} detail={vue.cartes.alevinage.detail} />
            <CarteChiffre libelle={vue.cartes.alevins.libelle} valeur={vue.cartes.alevins.valeur} detail={vue.cartes.alevins.detail} />
            <CarteChiffre libelle="Taux d’éclosion" valeur={vue.cartes.taux.valeur} detail={vue.cartes.taux.detail} />
          </GrilleChiffres>
          {vue.attendues.length > 0 && (
            <section class="carte ecloserie-panneau" aria-label="Éclosions attendues">
              <h2>Éclosions attendues</h2>
              <p class="texte-secondaire">7 prochains jours</p>
              {vue.attendues.map((a) => (
                <button key={a.id} type="button" class="ecloserie-attendue" onClick={() => setDialogue({ genre: 'eclosion', ligne: a })}>
                  <strong>{a.femelle}</strong>
                  <span class="texte-secondaire">{a.texte}</span>
                  <Badge ton={a.depassee ? 'gris' : 'ambre'}>{a.badge}</Badge>
                </button>
              ))}
            </section>
          )}
          <div class="ecloserie-filtre">
            <label>
              Filtrer les pontes{' '}
              <select value={filtre} onChange={(e) => setFiltre(e.currentTarget.value)}>
                {vue.filtres.map((f) => (
                  <option key={f} value={f}>
                    {f}
                  </option>
                ))}
              </select>
            </label>
            <span class="texte-secondaire">{vue.delais}</span>
          </div>
          <Tableau
            libelle="Registre des pontes"
            colonnes={colonnes}
            lignes={vue.pontes}
            cle={(l) => l.id}
            vide={
              <EtatVide
                icone="🥚"
                titre={vue.nombreTotal > 0 ? 'Aucune ponte dans ce filtre' : 'Aucune ponte enregistrée'}
                texte="Déclarez une ponte pour suivre l’incubation, l’éclosion et l’alevinage."
                action={vue.nombreTotal > 0 ? undefined : { libelle: 'Nouvelle ponte', executer: nouvelle }}
              />
            }
          />
          <SuitePage
            affichees={vue.pontes.length}
            total={vue.nombreLignes}
            executer={suite(vue.pontes.length, vue.nombreLignes)}
          />
          <p class="texte-secondaire ecloserie-note">{NOTE}</p>
        </>
      )}
      {vue && dialogue?.genre === 'nouvelle' && <NouvellePonte vue={vue} fermer={fermer} enregistre={termine} />}
      {vue && dialogue?.genre === 'eclosion' && (
        <Eclosion ligne={dialogue.ligne} vue={vue} fermer={fermer} enregistre={termine} />
      )}
      {vue && dialogue?.genre === 'lot' && <MiseEnLot ligne={dialogue.ligne} vue={vue} fermer={fermer} enregistre={termine} />}
      {dialogue?.genre === 'supprimer' && (
        <Question
          titre={dialogue.titre}
          libelleNon="Annuler"
          libelleOui="Supprimer définitivement"
          non={fermer}
          oui={() => void supprimer(dialogue.ligne, true)}
          danger
          occupe={occupe}
        >
          {dialogue.texte}
        </Question>
      )}
    </>
  );
}
