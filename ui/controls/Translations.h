#pragma once
// Qt's own Chinese texts (the message boxes' 确定, the folder browser's 查找范围, 选择, 取消, the
// context menus), from the system's Qt translations. The interface is Chinese whatever the user's
// locale. UI thread, once, before the first window; false when the translations are not installed.
bool InstallQtTranslations();
