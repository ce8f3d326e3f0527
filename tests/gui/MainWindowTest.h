#pragma once
// What the window tests share: a sandbox as the working directory, the sample gallery on
// 127.0.0.1, the replaced desktop, the window, and the steps a user takes.
#include "download/FailureList.h"
#include "tests/gui/GuiTestHost.h"
#include "tests/testlib/TestUtils.h"
#include "tools/sample-gallery/SampleGallery.h"
#include "ui/main_dialog/AlbumDownloadDlg.h"

#include "settings/ListFiles.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

namespace fs = std::filesystem;

class CMainWindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<CSandbox> m_box;
    std::unique_ptr<CSampleGallery> m_server;
    std::unique_ptr<CTestHost> m_host;
    std::unique_ptr<CAlbumDownloadDlg> m_dlg;

    void Open() { m_dlg = OpenWindow(*m_host); }
    void StartServer(const SampleFaults& faults = SampleFaults(), int bulk = 20) {
        SampleCatalogOptions catalog;
        catalog.bulkPhotos = bulk;
        m_server = std::make_unique<CSampleGallery>(catalog, faults);
        QVERIFY(m_server->Start());
    }
    QString Address(SampleService service, const char* user) const {
        return QString::fromStdString(m_server->GalleryAddress(*m_server->Catalog().FindUser(service, user)));
    }
    QPushButton* Button(int id) const { return ButtonOf(*m_dlg, id); }
    QComboBox* Combo(int id) const { return ComboOf(*m_dlg, id); }
    QProgressBar* Bar(int id) const { return ControlOf<QProgressBar>(*m_dlg, id); }
    CXListCtrl* List() const { return ListOf(*m_dlg); }
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }

    void Search(const QString& address, int rows) {
        Combo(IDC_ADDRESS)->setEditText(address);
        Click(IDC_SEARCH);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dlg->IsSearching() && List()->GetItemCount() == rows, 20000);
    }
    QRect RowRect(int row) const {
        QTableView* view = List()->ReportView();
        return view->visualRect(view->model()->index(row, 1));
    }
    void DoubleClickRow(int row) {
        QTableView* view = List()->ReportView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowRect(row).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, RowRect(row).center());
    }
    void ToggleRow(int row) {
        QTableView* view = List()->ReportView();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Space);
    }
    std::vector<int> AlbumTicks() const {
        std::vector<int> ticks;
        for (const AlbumPtr& a : m_dlg->Gallery().m_albums)
            ticks.push_back(a->m_bChecked);
        return ticks;
    }
    // The sample gallery, the window, and target chosen as the folder photos go to.
    void OpenWithTarget(const CSandbox& target) {
        StartServer();
        Open();
        m_host->folder = QString::fromStdString(target.Path());
        Click(IDC_BROWSE);
    }
    // A download of three albums of 100 photos from a server that answers after 30 ms, into target.
    void StartSlowDownload(const CSandbox& target) {
        SampleFaults slow;
        slow.latencyMs = 30;
        StartServer(slow, 300);
        Open();
        m_host->folder = QString::fromStdString(target.Path());
        Click(IDC_BROWSE);
        Search(Address(SampleService::Yupoo, "bulk"), 3);
        Click(IDC_DOWNLOAD);
    }
    void WaitForNoJobs() { QTRY_COMPARE_WITH_TIMEOUT(m_dlg->LiveJobCount(), 0, 20000); }

    // Every file under folder is one of the user's photos, whole (or an update record, or the list of
    // the photos given up), and no staging folder is left: nothing under a photo's name is empty or
    // cut short.
    void ExpectOnlyWholePhotos(const fs::path& folder, const char* user, SampleService service = SampleService::Yupoo) {
        std::set<std::string> photos;
        const SampleUser& u = *m_server->Catalog().FindUser(service, user);
        for (const SampleAlbum& album : u.albums)
            for (const SamplePhoto& photo : album.photos)
                photos.insert(m_server->PhotoBytes(photo));
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            QVERIFY2(name.rfind(".albumdownload-", 0) != 0, qPrintable(QString::fromStdString(e.path().string())));
            if (e.is_regular_file() && name != ".albumdownload" && name != FailureListFileName().Str())
                QVERIFY2(photos.count(ReadFileBytes(e.path().string())) == 1,
                         qPrintable(QString::fromStdString(e.path().string())));
        }
    }
    // The entries of an album folder but its record (".albumdownload", which every download keeps).
    static int PhotoCount(const fs::path& folder) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder))
            n += e.path().filename() != ".albumdownload";
        return n;
    }
    // Writes download.ini as the settings dialog does, before the window opens.
    void WriteDownloadSettings(int jobs, int retries) {
        QVERIFY(SaveDownloadSettings(g_szDownloadFile, DownloadSettings{jobs, retries, true}));
    }

    void SetUp() {
        m_box = std::make_unique<CSandbox>();
        m_box->EnterAsWorkingDirectory();
        m_host = std::make_unique<CTestHost>();
    }
    void TearDown() {
        m_dlg.reset();
        m_server.reset();
        m_box.reset();
    }
};
