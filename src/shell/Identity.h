#pragma once
// Who the program says it is to Qt and the desktop.

// Application name "Tollivar", version, organisation and desktop entry from
// the version record. Changes no settings path: the settings name their
// organisation and application themselves.
void SetApplicationIdentity();
