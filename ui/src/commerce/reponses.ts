// What the commerce commands that change records answer.

/** A command that changed records answers the message the page shows once it is done. */
export interface ReponseMessage {
  message: string;
}
