#include "ui/main_dialog/QtText.h"

#include "core/CodePage.h"

QString ToQt(const CString& gbk) { return QString::fromStdString(ToUtf8(gbk)); }
CString FromQt(const QString& text) { return CString(Utf8ToGbk(text.toStdString())); }
