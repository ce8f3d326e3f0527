/*
 * A separate window that shows the user manual as Markdown from the application's resources, in
 * English or Chinese by the current language, with a find box. Enter or 下一处 searches from the
 * cursor onward and wraps to the top once; the label beside the box reports a miss.
 */
#include "ui/main_dialog/ManualWindow.h"

#include "core/Tr.h"

#include "ui/controls/UiThread.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include "ui/controls/Translations.h"

CManualWindow::CManualWindow(QWidget* parent) : QDialog(parent) {
    AssertUiThread("CManualWindow");
    setWindowTitle(TrQ("ManualWindow", "霁帆相册下载 使用手册"));
    // The window deletes itself when closed, so the caller need not delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(720, 640);

    auto* label = new QLabel(TrQ("ManualWindow", "查找："), this);
    m_pSearch = new QLineEdit(this);
    m_pSearch->setPlaceholderText(TrQ("ManualWindow", "输入要找的字，按回车找下一处"));
    m_pSearch->setClearButtonEnabled(true);
    m_pSearch->setAccessibleName(TrQ("ManualWindow", "查找"));
    auto* next = new QPushButton(TrQ("ManualWindow", "下一处"), this);
    // Not auto-default, so Enter in the search box runs find only once, through returnPressed,
    // without also pressing this button.
    next->setAutoDefault(false);
    auto* found = new QLabel(this);
    m_pText = new QTextBrowser(this);
    m_pText->setOpenExternalLinks(true);
    m_pText->setMarkdown(ManualText());
    m_pText->setAccessibleName(TrQ("ManualWindow", "使用手册"));

    auto* search = new QHBoxLayout;
    search->addWidget(label);
    search->addWidget(m_pSearch, 1);
    search->addWidget(next);
    search->addWidget(found);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(m_pText, 1);

    auto find = [this, found] {
        const QString word = m_pSearch->text();
        // An empty word clears the label without searching; a hit clears it too.
        found->setText(word.isEmpty() || FindNext(word) ? QString() : TrQ("ManualWindow", "没有找到"));
    };
    connect(m_pSearch, &QLineEdit::returnPressed, this, find);
    connect(next, &QPushButton::clicked, this, find);
}

bool CManualWindow::FindNext(const QString& word) {
    AssertUiThread("CManualWindow::FindNext");
    if (m_pText->find(word))
        return true;
    // Round again from the start.
    QTextCursor start = m_pText->textCursor();
    start.movePosition(QTextCursor::Start);
    m_pText->setTextCursor(start);
    return m_pText->find(word);
}

QString CManualWindow::ManualText() {
    QFile file(CurrentLanguage() == Language::English ? QStringLiteral(":/res/manual_en.md") : QStringLiteral(":/res/manual.md"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
