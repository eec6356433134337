import { useCallback, useEffect, useState } from 'preact/hooks';
import { BarreLaterale } from './BarreLaterale';
import { moduleOuAccueil } from './catalogue';
import { EcranDemarrage } from './EcranDemarrage';
import type { RegistreEcrans } from './ecran';
import { EnTete } from './EnTete';
import { LigneMessage } from './LigneMessage';
import { appeler, nomPlateforme } from './passerelle';
import { Toast, useToast } from './Toast';
import type { Structure } from './types';

interface Proprietes {
  /** Read before the first drawing, so the sidebar and header never flash a wrong name. */
  structureInitiale: Structure;
  ecrans: RegistreEcrans;
}

type DialogueOuvert = 'structure' | null;

export function Shell({ structureInitiale, ecrans }: Proprietes) {
  const [structure, setStructure] = useState(structureInitiale);
  const [moduleActif, setModuleActif] = useState('dashboard');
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

  const choisirModule = useCallback((id: string) => setModuleActif(moduleOuAccueil(id).id), []);
  const ouvrirStructure = useCallback(() => setDialogue('structure'), []);
  const fermerDialogue = useCallback(() => setDialogue(null), []);

  // Each module starts at the top of the page, like a new screen.
  useEffect(() => window.scrollTo(0, 0), [moduleActif]);

  const module = moduleOuAccueil(moduleActif);
  const Ecran = ecrans.ecranDuModule(module.id);
  const { DialogueStructure } = ecrans;

  return (
    <>
      <div class="cadre">
        <BarreLaterale
          moduleActif={module.id}
          nomStructure={structure.nom}
          choisirModule={choisirModule}
          nombreAlertes={0}
          plateforme={plateforme}
        />
        <div class="colonne-principale">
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
      <Toast message={message} />
      <EcranDemarrage demarre={demarre} />
    </>
  );
}
