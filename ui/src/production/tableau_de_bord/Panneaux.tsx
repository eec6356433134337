import type { ComponentChildren } from 'preact';
import { Badge } from '../../core/Badge';
import type { Intention } from '../../core/ecran';
import { EtatVide } from '../../core/EtatVide';
import { classePriorite } from '../../core/priorites';
import type { VueTableauDeBord } from './reponses';
import '../../registre/registre.css';

type OuvrirModule = (id: string, intention?: Intention) => void;

interface ProprietesPanneau {
  titre: string;
  sousTitre: string;
  /** What the panel says when it has no row; its rows otherwise. */
  vide?: ComponentChildren;
  /** Drawn below the rows or the empty state. */
  pied?: ComponentChildren;
  children: ComponentChildren;
}

function Panneau({ titre, sousTitre, vide, pied, children }: ProprietesPanneau) {
  return (
    <section class="carte panneau-accueil" aria-label={titre}>
      <header class="panneau-accueil__en-tete">
        <h2>{titre}</h2>
        <span class="texte-secondaire">{sousTitre}</span>
      </header>
      {vide ?? <ul class="liste-accueil">{children}</ul>}
      {pied}
    </section>
  );
}

interface ProprietesLigne {
  icone: ComponentChildren;
  texte: string;
  ligne: string;
  /** The colours of the row; neutral when absent. */
  classe?: string;
  /** Drawn at the end of the row (a badge). */
  fin?: ComponentChildren;
  executer: () => void;
}

/** A row of a panel: a button with its pictogram, a bold line and the line below. */
function Ligne(props: ProprietesLigne) {
  return (
    <li>
      <button
        type="button"
        class={'ligne-accueil ' + (props.classe ?? 'ligne-accueil--neutre')}
        onClick={props.executer}
      >
        {props.icone}
        <span class="ligne-accueil__textes">
          <strong>{props.texte}</strong>
          <span class="ligne-accueil__detail">{props.ligne}</span>
        </span>
        {props.fin}
      </button>
    </li>
  );
}

/** The pictogram of a row, left out of its accessible name. */
function Icone({ icone }: { icone: string }) {
  return (
    <span class="ligne-accueil__icone" aria-hidden="true">
      {icone}
    </span>
  );
}

interface ProprietesAlertes {
  panneau: VueTableauDeBord['alertes'];
  ouvrirModule: OuvrirModule;
}

export function PanneauAlertes({ panneau, ouvrirModule }: ProprietesAlertes) {
  const vide = (
    <EtatVide
      icone="✅"
      titre="Aucune alerte urgente"
      texte="Qualité de l’eau, mortalités, densités, traitements et stocks sont à jour."
    />
  );
  const toutes = panneau.voirToutes !== null && (
    <button type="button" class="bouton-secondaire panneau-accueil__suite" onClick={() => ouvrirModule('alertes')}>
      {panneau.voirToutes}
    </button>
  );
  return (
    <Panneau
      titre="Alertes prioritaires"
      sousTitre={panneau.titre}
      vide={panneau.alertes.length === 0 ? vide : undefined}
      pied={toutes}
    >
      {panneau.alertes.map((alerte) => (
        <Ligne
          key={alerte.id}
          icone={<Icone icone={alerte.icone} />}
          texte={alerte.titre}
          ligne={alerte.ligne}
          classe={classePriorite(alerte.priorite)}
          fin={<Badge ton={alerte.priorite === 'Urgent' ? 'rouge' : 'vert'}>{alerte.priorite}</Badge>}
          executer={() => ouvrirModule(alerte.cible)}
        />
      ))}
    </Panneau>
  );
}

interface ProprietesMouvements {
  mouvements: VueTableauDeBord['mouvements'];
  ouvrirModule: OuvrirModule;
}

export function PanneauMouvements({ mouvements, ouvrirModule }: ProprietesMouvements) {
  const ouvrirLots = () => ouvrirModule('lots');
  const vide = (
    <EtatVide
      icone="🐟"
      titre="Aucun lot enregistré"
      texte="Empoissonnez un bassin pour suivre effectifs, croissance, récoltes et pertes."
      action={{ libelle: 'Ouvrir les lots de poissons', executer: ouvrirLots }}
    />
  );
  return (
    <Panneau
      titre="Mouvements des lots"
      sousTitre="Empoissonnements, récoltes, mortalités"
      vide={mouvements.length === 0 ? vide : undefined}
    >
      {mouvements.map((mouvement, rang) => (
        <Ligne
          key={rang}
          icone={<Icone icone={mouvement.icone} />}
          texte={mouvement.texte}
          ligne={mouvement.ligne}
          executer={ouvrirLots}
        />
      ))}
    </Panneau>
  );
}

interface ProprietesActivite {
  activite: VueTableauDeBord['activite'];
  ouvrirModule: OuvrirModule;
}

export function PanneauActivite({ activite, ouvrirModule }: ProprietesActivite) {
  const nouveau = () => ouvrirModule('pisciculteurs', { genre: 'nouveau' });
  const vide = (
    <EtatVide
      icone="🧑🏾"
      titre="Aucun pisciculteur enregistré"
      texte="Commencez par créer la première fiche."
      action={{ libelle: 'Ajouter un pisciculteur', executer: nouveau }}
    />
  );
  return (
    <Panneau titre="Activité récente" sousTitre="Pisciculteurs" vide={activite.length === 0 ? vide : undefined}>
      {activite.map((pisciculteur) => (
        <Ligne
          key={pisciculteur.id}
          icone={
            <span class="registre-avatar" aria-hidden="true">
              {pisciculteur.initiales}
            </span>
          }
          texte={pisciculteur.nom}
          ligne={pisciculteur.ligne}
          fin={<Badge ton={pisciculteur.statut === 'Actif' ? 'vert' : 'ambre'}>{pisciculteur.statut}</Badge>}
          executer={() => ouvrirModule('pisciculteurs', { genre: 'modifier', id: pisciculteur.id })}
        />
      ))}
    </Panneau>
  );
}
