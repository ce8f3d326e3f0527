#pragma once
// The main window's controls: one table (DialogControls.cpp) gives each control its id, its kind
// (the type of its member below), caption, rectangle in dialog units, accessible name and buddy
// label; the table's order is the tab order. Code reaches a control through its typed member;
// Widget(id) is for what is laid out or inspected by id only. Created and used on the UI thread.

class CAnimatedImageCtrl;
class CXListCtrl;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QString;
class QWidget;

#include <map>

// The ids of the window's controls (the download and quit buttons keep the values dialogs give them).
enum DialogControlId {
    IDC_DOWNLOAD = 1,
    IDC_QUIT = 2,
    IDC_BANNER = 1000,
    IDC_SEARCH = 1005,
    IDC_BROWSE = 1008,
    IDC_LIST = 1009,
    IDC_UP = 1012,
    IDC_ABOUT = 1013,
    IDC_SELECT_ALL = 1014,
    IDC_SETTINGS = 1015,
    IDC_SELECT_NONE = 1016,
    IDC_STOP = 1017,
    IDC_CHECK_UPDATE = 1018,
    IDC_ADDRESS = 1019,
    IDC_FOLDER = 1020,
    IDC_PANEL = 1022,
    IDC_REPORT_MODE = 1024,
    IDC_THUMB_MODE = 1025,
    IDC_ALBUM_PROGRESS = 1026,
    IDC_SAVE_LABEL = 1031,
    IDC_ALBUM_COUNT = 1032,
    IDC_PHOTO_COUNT = 1033,
    IDC_STATUS = 1034,
    IDC_ALBUM_PERCENT = 1035,
    IDC_SITE_IMAGE = 1040,
    IDC_PHOTO_PERCENT = 1041,
    IDC_CURRENT_ALBUM = 1042,
    IDC_CURRENT_PHOTO = 1043,
    IDC_PHOTO_PROGRESS = 1045,
    IDC_GALLERY_USER = 1046,
};

struct DialogControls {
    // Buttons.
    QPushButton* download = nullptr;
    QPushButton* quit = nullptr;
    QPushButton* search = nullptr;
    QPushButton* browse = nullptr;
    QPushButton* up = nullptr;
    QPushButton* about = nullptr;
    QPushButton* selectAll = nullptr;
    QPushButton* settings = nullptr;
    QPushButton* selectNone = nullptr;
    QPushButton* stop = nullptr;
    QPushButton* checkUpdate = nullptr;
    QPushButton* reportMode = nullptr;
    QPushButton* thumbMode = nullptr;
    // The list, the two boxes, and the vendor's images.
    CXListCtrl* list = nullptr;
    QComboBox* address = nullptr;
    QComboBox* folder = nullptr;
    CAnimatedImageCtrl* banner = nullptr;
    QLabel* siteImage = nullptr;
    // The left panel.
    QGroupBox* panel = nullptr;
    QLineEdit* galleryUser = nullptr;
    QLineEdit* albumCount = nullptr;
    QLineEdit* photoCount = nullptr;
    QLineEdit* status = nullptr;
    QProgressBar* albumProgress = nullptr;
    QProgressBar* photoProgress = nullptr;
    QLineEdit* albumPercent = nullptr;
    QLineEdit* photoPercent = nullptr;
    QLineEdit* currentAlbum = nullptr;
    QLineEdit* currentPhoto = nullptr;

    // Makes every control of the table on dlg, with its buddy label, in tab order.
    void Create(QDialog& dlg);
    // The control with an id of the table; nullptr for an id the table does not have.
    QWidget* Widget(int id) const;
    // Sets the table's captions, labels and names again in the language the window speaks now.
    void Retranslate();

private:
    std::map<int, QWidget*> m_byId;
    std::map<int, QLabel*> m_labels; // by the id of the control each names
};

// A read-only field's text: shown from its start, with a tooltip when it does not fit.
void SetFieldText(QLineEdit* field, const QString& text);
// A button's caption, which is also what a screen reader calls it.
void SetButtonText(QPushButton* button, const QString& text);
// A progress bar's range 0..count, taken as a 16-bit value as the bars take it.
void SetProgressRange(QProgressBar* bar, int count);
