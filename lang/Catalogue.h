#pragma once
// The English catalogue compiled into the programs (albumdownload_en.ts, made into a .qm at build
// time) and the switch between the two languages, for the window and the command line alike.
#include "core/Tr.h"

// Loads the catalogue and plugs it into Tr. Once, on the main thread, before any job runs; false
// when the compiled catalogue cannot be read (the program then speaks Chinese only).
bool LoadCatalogue();

// Makes Tr speak `language`; where an application object exists, Qt's tr() and Qt's own texts
// (the message boxes' buttons, the folder browser, context menus) follow, and every widget is told
// (QEvent::LanguageChange). Main thread.
void UseLanguage(Language language);
