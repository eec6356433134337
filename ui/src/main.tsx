import '@fontsource/inter/latin-400.css';
import '@fontsource/inter/latin-600.css';
import '@fontsource/inter/latin-700.css';
import '@fontsource/inter/latin-800.css';
import './core/theme.css';
import './core/composants.css';
import './core/listes.css';

import { render } from 'preact';
import { appeler, estApplicationBureau } from './core/passerelle';
import { sauvegardeManuelle } from './core/sauvegarde';
import { EcranPreparation } from './core/EcranPreparation';
import { attendrePreparation } from './core/preparation';
import { Shell } from './core/Shell';
import { lireStructure } from './core/structure';
import { registreEcrans } from './ecrans';

// Start-up: the data's preparation when an older folder needs one, then the profile (the frame shows its
// name), then the frame and its splash.
async function demarrer(): Promise<void> {
  const racine = document.getElementById('racine')!;
  await attendrePreparation((pourcentage) => render(<EcranPreparation pourcentage={pourcentage} />, racine));
  const structure = await lireStructure();
  render(
    <Shell structureInitiale={structure} ecrans={registreEcrans} sauvegarder={sauvegardeManuelle} />,
    document.getElementById('racine')!,
  );
  // The day's automatic backup, once the frame is shown, in the desktop application only; the host says
  // nothing of a failure and tries again at the next start of the day.
  if (estApplicationBureau()) void appeler('sauvegarde.quotidienne');
}

void demarrer();
