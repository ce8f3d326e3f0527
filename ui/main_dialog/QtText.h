#pragma once
// GBK text (the records', the pages', the line files') to the window's text and back. Any thread.
#include "core/CString.h"

#include <QString>

QString ToQt(const CString& gbk);
CString FromQt(const QString& text);
