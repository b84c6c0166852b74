#pragma once

class QCoreApplication;

// Loads Qt's own translations (context menus, standard buttons) for the
// user's locale from where the system's Qt keeps them, so that they match
// the desktop's language. The game's own texts are German in every locale.
void InstallQtTranslations(QCoreApplication& application);
