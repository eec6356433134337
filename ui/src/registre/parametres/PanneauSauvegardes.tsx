import { useRef, useState } from 'preact/hooks';
import { formatNombre } from '../../core/formats';
import { appeler } from '../../core/passerelle';
import { Question } from '../../core/Question';
import { useRequete } from '../../core/requete';
import { envoyerFichier } from './envoiFichier';

interface EtatSauvegardes {
  derniere: string | null;
  derniereTexte: string;
  /** None yet, or more than 7 whole days old. */
  ancienne: boolean;
  enregistrements: number;
  auto: boolean;
}

interface AnalyseSauvegarde {
  nom: string;
  version: string;
  creeLeTexte: string;
  tables: number;
  enregistrements: number;
  actuels: number;
  /** Names the lists of the file no screen can read; null when there is none. */
  avertissement: string | null;
}

type Statut = { ton: 'succes' | 'erreur'; texte: string } | null;

// The page starts again on the restored data after this delay, once the message has been seen.
const DELAI_RECHARGEMENT = 1500;

/** Card 03 of the settings: backups made now or daily, the folder they are in, and restore. */
export function PanneauSauvegardes() {
  const { donnees: etat, recharger } = useRequete<EtatSauvegardes>('sauvegarde.etat');
  const [occupe, setOccupe] = useState(false);
  const [statut, setStatut] = useState<Statut>(null);
  const [progres, setProgres] = useState<number | null>(null);
  // A backup of years of records takes a while: the bar says it is under way (the host gives no count).
  const [enCours, setEnCours] = useState<string | null>(null);
  const [analyse, setAnalyse] = useState<(AnalyseSauvegarde & { envoi: string }) | null>(null);
  const choix = useRef<HTMLInputElement>(null);

  async function sauvegarder() {
    setOccupe(true);
    setStatut(null);
    setEnCours('Sauvegarde en cours…');
    const reponse = await appeler<{ valeur: { chemin: string; enregistrements: number } }>('sauvegarde.creer', {
      motif: 'manuelle',
    });
    setEnCours(null);
    setOccupe(false);
    if (!reponse.ok) return setStatut({ ton: 'erreur', texte: 'Sauvegarde impossible : ' + reponse.erreur });
    const { chemin, enregistrements } = reponse.valeur;
    setStatut({
      ton: 'succes',
      texte: 'Sauvegarde terminée : ' + formatNombre(enregistrements) + ' enregistrement(s) dans « ' + chemin + ' ».',
    });
    void recharger();
  }

  async function ouvrirDossier() {
    const reponse = await appeler<{ valeur: string }>('open_backup_folder');
    if (!reponse.ok) setStatut({ ton: 'erreur', texte: reponse.erreur });
  }

  async function fichierChoisi(fichier: File | undefined) {
    if (!fichier) return;
    setOccupe(true);
    setStatut(null);
    setProgres(0);
    const envoi = await envoyerFichier(fichier, setProgres);
    setProgres(null);
    if (!envoi.ok) {
      setOccupe(false);
      return setStatut({ ton: 'erreur', texte: envoi.erreur });
    }
    const reponse = await appeler<{ valeur: AnalyseSauvegarde }>('sauvegarde.analyser', { envoi: envoi.envoi });
    setOccupe(false);
    if (!reponse.ok) return setStatut({ ton: 'erreur', texte: reponse.erreur });
    setAnalyse({ ...reponse.valeur, envoi: envoi.envoi });
  }

  function annuler() {
    // The host keeps no copy of a file the user did not restore.
    if (analyse) void appeler('sauvegarde.abandonner', { envoi: analyse.envoi });
    setAnalyse(null);
  }

  async function restaurer() {
    if (!analyse) return;
    setOccupe(true);
    setEnCours('Restauration en cours…');
    const reponse = await appeler<{ valeur: { message: string } }>('sauvegarde.restaurer', { envoi: analyse.envoi });
    setEnCours(null);
    setAnalyse(null);
    if (!reponse.ok) {
      setOccupe(false);
      return setStatut({ ton: 'erreur', texte: reponse.erreur });
    }
    setStatut({ ton: 'succes', texte: reponse.valeur.message });
    window.setTimeout(() => window.location.reload(), DELAI_RECHARGEMENT);
  }

  async function changerAuto(active: boolean) {
    await appeler('sauvegarde.auto', { active });
    void recharger();
  }

  return (
    <section class="carte parametres-carte" aria-labelledby="parametres-protection">
      <p class="legende">03 · PROTECTION</p>
      <h2 id="parametres-protection">💾 Données et sauvegardes</h2>
      {etat && (
        <dl class="parametres-tuiles">
          <div class="parametres-tuile">
            <dt>Dernière sauvegarde</dt>
            <dd class={etat.ancienne ? 'parametres-valeur--alerte' : 'parametres-valeur--ok'}>{etat.derniereTexte}</dd>
          </div>
          <div class="parametres-tuile">
            <dt>Données actuelles</dt>
            <dd>{formatNombre(etat.enregistrements) + ' enregistrement(s)'}</dd>
          </div>
          <div class="parametres-tuile">
            <dt>
              <label>
                <input
                  type="checkbox"
                  checked={etat.auto}
                  onChange={(e) => void changerAuto(e.currentTarget.checked)}
                />{' '}
                Sauvegarde automatique
              </label>
            </dt>
            <dd class="texte-secondaire">une par jour au démarrage, 14 jours conservés</dd>
          </div>
        </dl>
      )}
      <div class="parametres-actions">
        <button type="button" class="bouton-principal" disabled={occupe} onClick={() => void sauvegarder()}>
          💾 Sauvegarder maintenant
        </button>
        <button type="button" class="bouton-secondaire" onClick={() => void ouvrirDossier()}>
          📂 Ouvrir le dossier des sauvegardes
        </button>
        <button type="button" class="bouton-secondaire" disabled={occupe} onClick={() => choix.current?.click()}>
          ♻️ Restaurer une sauvegarde…
        </button>
        <input
          ref={choix}
          type="file"
          accept=".json,application/json"
          aria-label="Fichier de sauvegarde à restaurer"
          class="parametres-choix-fichier"
          onChange={(e) => {
            const fichier = e.currentTarget.files?.[0];
            // The same file may be chosen again.
            e.currentTarget.value = '';
            void fichierChoisi(fichier);
          }}
        />
      </div>
      {progres !== null && <progress class="parametres-progres" max={100} value={progres} aria-label="Envoi du fichier" />}
      {enCours && <progress class="parametres-progres" aria-label={enCours} />}
      {statut && (
        <p
          class={'parametres-statut parametres-statut--' + statut.ton}
          role={statut.ton === 'erreur' ? 'alert' : 'status'}
        >
          {statut.texte}
        </p>
      )}
      <p class="texte-secondaire">
        {'Les sauvegardes sont enregistrées dans '}
        <strong>Documents › NIVOKA Sauvegardes</strong>
        {'. Copiez ce dossier '}
        <strong>chaque semaine sur une clé USB</strong>
        {
          " rangée hors du bureau : en cas de panne, de vol ou de changement d'ordinateur, il suffit d'installer le logiciel et de restaurer la dernière sauvegarde."
        }
      </p>
      {analyse && (
        <Question
          titre="Restaurer cette sauvegarde ?"
          libelleNon="Annuler"
          libelleOui="Remplacer mes données par cette sauvegarde"
          non={annuler}
          oui={() => void restaurer()}
          danger
          occupe={occupe}
        >
          <span class="parametres-analyse">
            <span>{'Logiciel : ' + analyse.nom + ' (version ' + analyse.version + ')'}</span>
            <span>{'Créée le : ' + analyse.creeLeTexte}</span>
            <span>
              {'Contenu : ' +
                formatNombre(analyse.enregistrements) +
                ' enregistrement(s) dans ' +
                formatNombre(analyse.tables) +
                ' registre(s)'}
            </span>
            <span>Contrôle d'intégrité : ✓ fichier complet et non modifié</span>
            {analyse.avertissement && <strong class="parametres-analyse-alerte">{analyse.avertissement}</strong>}
            <span>
              {'Toutes les données actuelles (' + formatNombre(analyse.actuels) + ' enregistrement(s)) seront '}
              <strong>remplacées</strong>
              {". Une copie de sécurité de l'état actuel est d'abord enregistrée automatiquement (« avant-restauration »)."}
            </span>
          </span>
        </Question>
      )}
    </section>
  );
}
