#pragma once
// The window's texts through Qt's own translators (the English catalogue and Qt's own texts, which
// lang/ installs): the code writes each text in Chinese, as the window shows it by default.
#include <QString>

// QCoreApplication::translate: the text in the language the window speaks now.
QString TrQ(const char* context, const char* source);
