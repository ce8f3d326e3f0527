#pragma once
// The text inside (UTF-8: the records', the messages') to the window's text and back. Any thread.
#include "core/CString.h"

#include <QString>

QString ToQt(const CString& text);
CString FromQt(const QString& text);
