/*
 * Keeps two translators: the English catalogue, loaded once and read by Tr through LookUp, and
 * Qt's own texts, replaced on each switch. UseLanguage always switches Tr. Only when an
 * application object exists does it reinstall the catalogue (for English only) and load Qt's texts
 * for the chosen locale.
 */
#include "lang/Catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// Loaded once and never freed: job threads may look a text up until the process ends.
QTranslator* g_english = nullptr;
QTranslator* g_qtTexts = nullptr; // Qt's own texts in the language in use, while an application runs

CString LookUp(const char* context, const char* source) {
    // Plugged into Tr only after a successful load, so g_english is set here.
    return CString(g_english->translate(context, source).toUtf8().toStdString());
}

bool InstallQtTexts(Language language) {
    auto* qt = new QTranslator(QCoreApplication::instance());
    const QLocale locale = language == Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                         : QLocale(QLocale::Chinese, QLocale::China);
    if (!qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A missing qtbase file is not fatal: Qt's texts just stay untranslated.
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    g_qtTexts = qt;
    return true;
}
} // namespace

bool LoadCatalogue() {
    // A second call keeps the first catalogue.
    if (g_english != nullptr)
        return true;
    auto* english = new QTranslator;
    if (!english->load(QStringLiteral(":/i18n/albumdownload_en.qm"))) {
        delete english;
        return false;
    }
    g_english = english;
    SetTextLookup(&LookUp);
    return true;
}

void UseLanguage(Language language) {
    SetLanguage(language);
    if (QCoreApplication::instance() == nullptr)
        return;
    if (g_qtTexts != nullptr) {
        QCoreApplication::removeTranslator(g_qtTexts);
        delete g_qtTexts;
        g_qtTexts = nullptr;
    }
    if (g_english != nullptr) {
        // Removed first, so a repeated switch to English never installs it twice; for Chinese it
        // stays out.
        QCoreApplication::removeTranslator(g_english);
        if (language == Language::English)
            QCoreApplication::installTranslator(g_english);
    }
    InstallQtTexts(language);
}
