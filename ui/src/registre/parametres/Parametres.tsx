import { BoiteMiseAJour } from '../../core/BoiteMiseAJour';
import { EnTeteModule } from '../../core/EnTeteModule';
import { sauvegardeManuelle } from '../../core/sauvegarde';
import type { ProprietesEcran } from '../../core/ecran';
import { PanneauSauvegardes } from './PanneauSauvegardes';
import './parametres.css';

interface ProprietesTuile {
  libelle: string;
  valeur: string;
}

function Tuile({ libelle, valeur }: ProprietesTuile) {
  return (
    <div class="parametres-tuile">
      <dt>{libelle}</dt>
      <dd>{valeur || 'Non renseigné'}</dd>
    </div>
  );
}

/** The settings screen: the organisation profile, preferences to come, backups and the application. */
export function Parametres({ structure, ouvrirStructure }: ProprietesEcran) {
  return (
    <>
      <EnTeteModule
        surtitre="CONFIGURATION · NIVOKA PISCICULTURE PRO"
        titre="Paramètres"
        texte="Administration de la structure, préférences et configuration de la plateforme."
      />

      <section class="carte parametres-carte" aria-labelledby="parametres-organisation">
        <header class="parametres-carte__en-tete">
          <div>
            <p class="legende">01 · ORGANISATION</p>
            <h2 id="parametres-organisation">🏢 Informations de la structure</h2>
          </div>
          <button type="button" class="bouton-principal" onClick={ouvrirStructure}>
            Modifier ma structure
          </button>
        </header>
        <dl class="parametres-tuiles">
          <Tuile libelle="Nom de la structure" valeur={structure.nom} />
          <Tuile libelle="Type de structure" valeur={structure.type} />
          <Tuile libelle="Région" valeur={structure.region} />
          <Tuile libelle="Commune" valeur={structure.commune} />
          <Tuile libelle="Responsable principal" valeur={structure.responsable} />
        </dl>
      </section>

      <section class="carte parametres-carte" aria-labelledby="parametres-preferences">
        <p class="legende">02 · PRÉFÉRENCES</p>
        <h2 id="parametres-preferences">🌍 Préférences générales</h2>
        <p class="texte-secondaire">Langue, devise, unités de mesure, saison de production et formats régionaux.</p>
        <p class="parametres-note">
          Configuration prévue pour une prochaine étape. Aucun réglage existant n'est modifié.
        </p>
      </section>

      <PanneauSauvegardes />

      <section class="carte parametres-carte" aria-labelledby="parametres-application">
        <p class="legende">04 · APPLICATION</p>
        <h2 id="parametres-application">💻 Application et mises à jour</h2>
        <dl class="parametres-tuiles">
          <Tuile libelle="Application" valeur="NIVOKA Pisciculture Pro" />
        </dl>
        <BoiteMiseAJour sauvegarder={sauvegardeManuelle} />
      </section>
    </>
  );
}
