/*
 * Converts between CString and QString, both sides holding UTF-8 text.
 */
#include "ui/main_dialog/QtText.h"


QString ToQt(const CString& text) { return QString::fromStdString(text.Str()); }
CString FromQt(const QString& text) { return CString(text.toStdString()); }
