import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { BanniereMiseAJour } from './BanniereMiseAJour';
import { BarreLaterale } from './BarreLaterale';
import { moduleOuAccueil } from './catalogue';
import { EcranDemarrage } from './EcranDemarrage';
import type { Intention, RegistreEcrans } from './ecran';
import { EnTete } from './EnTete';
import { LigneMessage } from './LigneMessage';
import { sauvegardeIndisponible } from './miseAJour';
import { useNombreAlertes } from './nombreAlertes';
import { appeler, nomPlateforme } from './passerelle';
import { Question } from './Question';
import { SaisiesEnCours, type SuiviSaisies } from './saisieEnCours';
import { Toast, useToast } from './Toast';
import type { Structure } from './types';

interface Proprietes {
  /** Read before the first drawing, so the sidebar and header never flash a wrong name. */
  structureInitiale: Structure;
  ecrans: RegistreEcrans;
  /** The backup made before an update found at start-up is installed. */
  sauvegarder?: () => Promise<void>;
}

type DialogueOuvert = 'structure' | null;

export function Shell({ structureInitiale, ecrans, sauvegarder = sauvegardeIndisponible }: Proprietes) {
  const [structure, setStructure] = useState(structureInitiale);
  const [moduleActif, setModuleActif] = useState('dashboard');
  const [intention, setIntention] = useState<Intention>();
  const [dialogue, setDialogue] = useState<DialogueOuvert>(null);
  const [demarre, setDemarre] = useState(false);
  const [plateforme, setPlateforme] = useState('');
  const { message, afficherToast } = useToast();
  // What the core could not complete when it opened (a pending journal): said, and the shell starts anyway.
  const [alertesDemarrage, setAlertesDemarrage] = useState<string[]>([]);

  useEffect(() => {
    void appeler<{ messages: string[] }>('demarrage.etat').then((reponse) => {
      if (reponse.ok) setAlertesDemarrage(reponse.messages);
    });
  }, []);

  useEffect(() => {
    void nomPlateforme().then((nom) => {
      setPlateforme(nom);
      setDemarre(true);
    });
  }, []);

  // The forms holding typing not saved yet, and the module asked for while one does.
  const saisies = useRef(new Set<string>());
  const suiviSaisies = useMemo<SuiviSaisies>(
    () => ({
      signaler: (formulaire, enCours) => {
        if (enCours) saisies.current.add(formulaire);
        else saisies.current.delete(formulaire);
      },
    }),
    [],
  );
  const [moduleDemande, setModuleDemande] = useState<{ id: string; intention?: Intention } | null>(null);
  const moduleCourant = useRef(moduleActif);
  moduleCourant.current = moduleActif;

  const changerModule = useCallback((id: string, demandee?: Intention) => {
    setModuleDemande(null);
    setDialogue(null);
    setModuleActif(moduleOuAccueil(id).id);
    setIntention(demandee);
  }, []);
  const choisirModule = useCallback(
    (id: string, demandee?: Intention) => {
      const cible = moduleOuAccueil(id).id;
      if (cible === moduleCourant.current) return;
      // Leaving a module closes its forms: typing not saved yet is lost only once the user said so.
      if (saisies.current.size > 0) setModuleDemande({ id: cible, intention: demandee });
      else changerModule(cible, demandee);
    },
    [changerModule],
  );
  const ouvrirStructure = useCallback(() => setDialogue('structure'), []);
  const fermerDialogue = useCallback(() => setDialogue(null), []);

  // Each module starts at the top of the page, like a new screen.
  useEffect(() => window.scrollTo(0, 0), [moduleActif]);

  const nombreAlertes = useNombreAlertes(moduleActif);
  const module = moduleOuAccueil(moduleActif);
  const Ecran = ecrans.ecranDuModule(module.id);
  const { DialogueStructure } = ecrans;

  return (
    <SaisiesEnCours.Provider value={suiviSaisies}>
      <div class="cadre">
        <BarreLaterale
          moduleActif={module.id}
          nomStructure={structure.nom}
          choisirModule={choisirModule}
          nombreAlertes={nombreAlertes}
          plateforme={plateforme}
        />
        <div class="colonne-principale">
          <BanniereMiseAJour demarre={demarre} sauvegarder={sauvegarder} />
          {alertesDemarrage.map((alerte) => (
            <LigneMessage key={alerte} ton="erreur">
              {alerte}
            </LigneMessage>
          ))}
          <EnTete structure={structure} />
          <main class="zone-module">
            <Ecran
              key={module.id}
              module={module}
              structure={structure}
              afficherToast={afficherToast}
              ouvrirModule={choisirModule}
              intention={intention}
              ouvrirStructure={ouvrirStructure}
            />
          </main>
        </div>
      </div>
      {dialogue === 'structure' && (
        <DialogueStructure
          structure={structure}
          modifierStructure={setStructure}
          fermer={fermerDialogue}
          afficherToast={afficherToast}
        />
      )}
      {moduleDemande !== null && (
        <Question
          titre="Abandonner la saisie en cours ?"
          libelleNon="Continuer la saisie"
          libelleOui="Abandonner et changer de module"
          non={() => setModuleDemande(null)}
          oui={() => changerModule(moduleDemande.id, moduleDemande.intention)}
          danger
        >
          Le formulaire ouvert n’est pas enregistré : ce qui y est saisi sera perdu.
        </Question>
      )}
      <Toast message={message} />
      <EcranDemarrage demarre={demarre} />
    </SaisiesEnCours.Provider>
  );
}
