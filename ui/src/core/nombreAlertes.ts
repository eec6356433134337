import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { surModification } from './modifications';
import { appeler } from './passerelle';

/**
 * The number of alerts to follow (not "Information"), counted by the core again when the module shown
 * changes and after every command that may have changed a register.
 */
export function useNombreAlertes(moduleActif: string): number {
  const [nombre, setNombre] = useState(0);
  // Counts asked in a row may come back out of order: only the latest one is shown.
  const dernier = useRef(0);
  const compter = useCallback(async () => {
    const numero = ++dernier.current;
    const reponse = await appeler<{ nombre: number }>('alertes.nombre');
    if (numero === dernier.current && reponse.ok) setNombre(reponse.nombre);
  }, []);
  useEffect(() => {
    void compter();
  }, [moduleActif, compter]);
  useEffect(() => surModification(() => void compter()), [compter]);
  return nombre;
}
