#pragma once
// The window's fixed texts that are resources of their own rather than captions of one control.
#include <QString>

// The About item of the window's context menu.
inline QString AboutMenuText() { return QStringLiteral("关于 pixvane(&A)..."); }
