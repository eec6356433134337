import { useState } from 'preact/hooks';
import { SuitePage, usePages } from '../../core/AfficherPlus';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { DessinCarte } from './DessinCarte';
import type { Position } from './navigation';
import { PanneauContours } from './PanneauContours';
import { PanneauPacks, PanneauRegions } from './PanneauPacks';
import { RechercheLocalite } from './RechercheLocalite';
import { TableauBassinsCarte } from './TableauBassinsCarte';
import type { EtatCarte, Localite, NomCouche } from './types';
import { useVueCarte } from './vueCarte';
import './carte.css';

const ETAT_INITIAL: EtatCarte = {
  zoom: 1,
  panLat: 0,
  panLon: 0,
  vue: 'fond',
  localite: null,
  contour: '',
  selection: '',
  actif: 'principal',
  superposes: [],
  couches: {
    regions: true,
    nomsRegions: true,
    departements: true,
    nomsDepartements: true,
    routes: true,
    villages: true,
    bassins: true,
    noms: true,
    contours: true,
  },
  recherche: '',
};

const REINITIALISE = { zoom: 1, panLat: 0, panLon: 0 };

/** The "Carte SIG" module: ponds at their GPS positions over imported background packs, offline. */
export function CarteSig(_: ProprietesEcran) {
  const [etat, setEtat] = useState<EtatCarte>(ETAT_INITIAL);
  const pagesBassins = usePages();
  const pagesMarqueurs = usePages();
  const { carte, erreur, recharger } = useVueCarte({
    ...etat,
    limite: pagesBassins.limite,
    limiteMarqueurs: pagesMarqueurs.limite,
  });
  const modifier = (changement: Partial<EtatCarte>) => setEtat((avant) => ({ ...avant, ...changement }));

  const choisirBassin = (id: string) =>
    modifier({ selection: id, localite: null, contour: '', vue: 'bassins', ...REINITIALISE });
  const choisirLocalite = (localite: Localite) =>
    modifier({ localite, vue: 'fond', ...REINITIALISE, recherche: localite.nom });
  const basculer = (couche: NomCouche, active: boolean) =>
    setEtat((avant) => ({ ...avant, couches: { ...avant.couches, [couche]: active } }));

  return (
    <>
      <EnTeteModule
        surtitre="INFRASTRUCTURES · HORS LIGNE"
        titre="Carte SIG"
        texte="Visualisation des étangs, bacs et cages géolocalisés, sans connexion Internet."
        action={{
          libelle: '↻ Actualiser les bassins',
          executer: () => {
            modifier({ selection: '', ...REINITIALISE });
            recharger();
          },
        }}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {carte && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="Bassins & cages" valeur={carte.cartes.bassins} detail="dans le registre" />
            <CarteChiffre libelle="Géolocalisées" valeur={carte.cartes.geolocalises} detail="positions GPS valides" />
            <CarteChiffre libelle="Sans GPS" valeur={carte.cartes.sansGps} detail="à compléter dans Bassins" />
            <CarteChiffre
              libelle="Surface en eau géolocalisée"
              valeur={carte.cartes.surface}
              detail="surface déclarée, non mesurée"
            />
          </GrilleChiffres>
          <section class="carte carte-sig" aria-labelledby="carte-sig-titre">
            <header class="carte-sig__tete">
              <div>
                <h2 id="carte-sig-titre">Carte géographique hors ligne</h2>
                <p class="texte-secondaire">
                  Fond GeoJSON local facultatif (routes, localités, limites) · aucun accès Internet.
                </p>
              </div>
              <div class="carte-sig__vues">
                <button
                  type="button"
                  class="bouton-secondaire"
                  disabled={!carte.fondAvecPositions}
                  onClick={() => modifier({ vue: 'fond', localite: null, contour: '', ...REINITIALISE })}
                >
                  Voir tout le Niger
                </button>
                <button
                  type="button"
                  class="bouton-secondaire"
                  disabled={!carte.bassinGeolocalise}
                  onClick={() => modifier({ vue: 'bassins', localite: null, contour: '', ...REINITIALISE })}
                >
                  Voir les bassins
                </button>
                <button type="button" class="bouton-secondaire" onClick={() => modifier(REINITIALISE)}>
                  Recentrer et réinitialiser
                </button>
              </div>
            </header>
            <RechercheLocalite
              carte={carte}
              recherche={etat.recherche}
              modifierRecherche={(recherche) => modifier({ recherche })}
              noms={etat.couches.noms}
              basculerNoms={(actif) => basculer('noms', actif)}
              choisir={choisirLocalite}
            />
            <PanneauContours
              carte={carte}
              afficher={etat.couches.contours}
              basculer={(actif) => basculer('contours', actif)}
              importe={(code) => {
                setEtat((avant) => ({
                  ...avant,
                  couches: { ...avant.couches, contours: true },
                  contour: code,
                  localite: null,
                  vue: 'bassins',
                  ...REINITIALISE,
                }));
                recharger();
              }}
              centrer={(code) => modifier({ contour: code, localite: null, vue: 'bassins', ...REINITIALISE })}
              retire={() => {
                modifier({ contour: '' });
                recharger();
              }}
            />
            <PanneauRegions carte={carte} etat={{ ...etat, actif: carte.actif }} modifier={modifier} basculer={basculer} />
            <p class="texte-secondaire">
              Navigation : cliquer-glisser pour déplacer · molette à sensibilité réduite · boutons +, − et recentrage
              dans la carte · double-clic pour agrandir.
            </p>
            <DessinCarte
              carte={carte}
              position={{ zoom: etat.zoom, panLat: etat.panLat, panLon: etat.panLon }}
              deplacer={(position: Position) => modifier(position)}
              choisirBassin={choisirBassin}
              choisirLocalite={choisirLocalite}
            />
            <SuitePage
              affichees={carte.marqueurs.length}
              total={carte.nombreMarqueurs}
              executer={pagesMarqueurs.suite(carte.marqueurs.length, carte.nombreMarqueurs)}
            />
            <PanneauPacks carte={carte} etat={{ ...etat, actif: carte.actif }} modifier={modifier} recharger={recharger} />
          </section>
          {carte.localite && (
            <section class="carte carte-sig__encadre" aria-label="Localité choisie">
              <p>
                <strong>{carte.localite.titre}</strong>
              </p>
              <p>{carte.localite.gps}</p>
              <button
                type="button"
                class="bouton-secondaire"
                onClick={() => modifier({ localite: null, vue: 'fond', ...REINITIALISE })}
              >
                Retour à la vue générale
              </button>
            </section>
          )}
          {carte.selection && (
            <section class="carte carte-sig__encadre" aria-label="Bassin sélectionné">
              <p>
                <strong>{carte.selection.titre}</strong>
              </p>
              <p>{carte.selection.detail}</p>
              <p>{carte.selection.gps}</p>
            </section>
          )}
          <TableauBassinsCarte
            lignes={carte.bassins}
            nombre={carte.nombreBassins}
            afficherPlus={pagesBassins.suite(carte.bassins.length, carte.nombreBassins)}
            voir={choisirBassin}
          />
        </>
      )}
    </>
  );
}
