/** Version of this build, shown at the bottom of the sidebar. */
export const versionApplication = '1.0.4';
