#pragma once
// The settings dialog: the naming option as three radio buttons (a click takes effect at once, OK
// also writes it to config.ini), the photos fetched at once and the requests for one photo before it
// is given up, the update mode and the window's language (taken and written to download.ini by OK),
// and a button that opens the user's manual.
// UI thread only; the option it changes is the window's, which a running download reads for every
// photo.
#include <QDialog>

#include "settings/ListFiles.h"

#include <atomic>
#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

// The user's manual, opened by bare name from the working directory: the Chinese one, the English
// one, and the one for the language the window speaks.
extern const char* const g_szManualFile;
extern const char* const g_szEnglishManualFile;
const char* ManualFile();

class CSetPictureDlg : public QDialog {
    Q_OBJECT
public:
    // namingOption: the window's option, set at once by a click. download: the window's download
    // settings, changed by OK. openDocument opens a file of the working directory with the desktop's
    // application for it.
    CSetPictureDlg(std::atomic<int>& namingOption, DownloadSettings& download,
                   std::function<void(const QString&)> openDocument,
                   QWidget* parent = nullptr);
    QRadioButton* Radio(int option) const; // 0, 1 or 2
    QSpinBox* TransfersBox() const { return m_pTransfers; }
    QSpinBox* RetriesBox() const { return m_pRetries; }
    QCheckBox* UpdateBox() const { return m_pUpdate; }
    QCheckBox* RecheckBox() const { return m_pRecheck; }
    QComboBox* LanguageBox() const { return m_pLanguage; }

    void accept() override; // OnOK

private:
    void OnInitDialog();
    std::atomic<int>& m_nNamingOption;
    DownloadSettings& m_download;
    QSpinBox* m_pTransfers = nullptr;
    QSpinBox* m_pRetries = nullptr;
    QCheckBox* m_pUpdate = nullptr;
    QCheckBox* m_pRecheck = nullptr;
    QComboBox* m_pLanguage = nullptr;
    std::function<void(const QString&)> m_openDocument;
    QRadioButton* m_radios[3] = {};
};
