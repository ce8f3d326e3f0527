/*
 * Looks up a source text under a context in Qt's installed translators.
 */
#include "ui/controls/Translations.h"

#include <QCoreApplication>

QString TrQ(const char* context, const char* source) { return QCoreApplication::translate(context, source); }
